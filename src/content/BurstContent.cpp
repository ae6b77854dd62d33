#include "content/BurstContent.h"

#include "content/ScenePaths.h"
#include "content/UiBuild.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "presentation/BurstLook.h"

#include <glm/gtc/constants.hpp>

#include <vector>

namespace bopple {

namespace {

// The face's features, in metres from the head's centre (the face toward +z).
const glm::vec3 kNose{0.0f, -0.04f, 0.40f};
const glm::vec3 kLeftNostril{-0.036f, -0.096f, 0.43f};
const glm::vec3 kRightNostril{0.036f, -0.096f, 0.43f};
const glm::vec3 kMouth{0.0f, -0.19f, 0.40f};
const glm::vec3 kLeftEye{-0.14f, 0.13f, 0.36f};
const glm::vec3 kTemple{0.3f, 0.22f, 0.2f};
// Far behind the head, along its flight when it is knocked off.
const glm::vec3 kVanishingPoint{0.0f, 0.3f, -5.0f};

const glm::vec4 kBlood{0.8f, 0.03f, 0.07f, 1.0f};
const glm::vec4 kTear{0.5f, 0.8f, 1.0f, 0.92f};
const glm::vec4 kSpark{1.0f, 0.88f, 0.3f, 1.0f};
const glm::vec4 kSmoke{0.86f, 0.83f, 0.8f, 0.55f};
const glm::vec4 kStar{1.0f, 1.0f, 0.7f, 1.0f};

// One emitter of a variant's look, in the look's own metres. The fields a
// piece leaves out are 0 (false), or the default given here.
struct Piece {
    const char* name;
    glm::vec3 at;
    glm::vec3 direction;
    glm::vec4 color;
    float rate; // a second, or the count of a burst when `burst`
    bool burst = false;
    float lifetime, speed, spread, size, gravity;
    float stretch = 0.0f, drag = 0.6f, grow = 0.0f, darken = 0.0f;
    float rateDecay = 0.0f, rateFloor = 0.0f;
    bool late = false; // shown only once the head is gone
};

// The same piece on the face's other side, as the right of a left one.
Piece Mirrored(Piece piece, const char* name) {
    piece.name = name;
    piece.at.x = -piece.at.x;
    piece.direction.x = -piece.direction.x;
    return piece;
}

constexpr float kAll = glm::pi<float>();

// Each variant's look, on top of the head's own sprays.
const std::vector<Piece>& Pieces(int variant) {
    // 5: a fountain from each nostril, arching up.
    static const Piece fountain{.name = "Fountain_l",
                                .at = kLeftNostril,
                                .direction = {-0.35f, 1.2f, 1},
                                .color = kBlood,
                                .rate = 120,
                                .lifetime = 1.1f,
                                .speed = 3.0f,
                                .spread = 0.12f,
                                .size = 0.055f,
                                .gravity = -8.0f,
                                .stretch = 0.03f,
                                .drag = 0.6f,
                                .darken = 0.35f};
    // 8: a fountain of tears from each eye, arcing out and falling.
    static const Piece tears{.name = "Stream_l",
                             .at = kLeftEye,
                             .direction = {-1, 0.4f, 0.6f},
                             .color = kTear,
                             .rate = 110,
                             .lifetime = 1.3f,
                             .speed = 1.5f,
                             .spread = 0.15f,
                             .size = 0.06f,
                             .gravity = -7.0f,
                             .stretch = 0.04f,
                             .drag = 0.6f};
    static const std::vector<Piece> looks[BurstLook::kVariants] = {
        // 1 spheres fly out: a shower of sparks, then smoke where the head was.
        {{.name = "Sparks",
          .at = {0, 0, 0},
          .direction = {0, 0.3f, 1},
          .color = kSpark,
          .rate = 140,
          .burst = true,
          .lifetime = 1.0f,
          .speed = 3.6f,
          .spread = kAll,
          .size = 0.06f,
          .gravity = -3.0f,
          .stretch = 0.04f},
         {.name = "Smoke",
          .at = {0, 0, 0},
          .direction = {0, 1, 0},
          .color = kSmoke,
          .rate = 40,
          .lifetime = 2.6f,
          .speed = 0.35f,
          .spread = 0.9f,
          .size = 0.24f,
          .gravity = 0.25f,
          .stretch = 0.0f,
          .drag = 1.0f,
          .grow = 1.6f,
          .darken = 0.0f,
          .rateDecay = 0.6f,
          .rateFloor = 0.35f,
          .late = true}},
        // 2 head flies off: a star twinkles where it vanished.
        {{.name = "Spray",
          .at = kNose,
          .direction = {0, 0.2f, 1},
          .color = kBlood,
          .rate = 40,
          .burst = true,
          .lifetime = 1.0f,
          .speed = 2.4f,
          .spread = 0.6f,
          .size = 0.07f,
          .gravity = -6.0f,
          .stretch = 0.03f},
         {.name = "Twinkle",
          .at = kVanishingPoint,
          .direction = {0, 1, 0},
          .color = kStar,
          .rate = 24,
          .lifetime = 0.4f,
          .speed = 0.25f,
          .spread = kAll,
          .size = 0.12f,
          .gravity = 0.0f,
          .stretch = 0.0f,
          .drag = 2.0f,
          .grow = -0.6f,
          .late = true}},
        // 3 left nosebleed: a splat of big drops.
        {{.name = "Splat",
          .at = kLeftNostril,
          .direction = {-0.3f, -0.2f, 1},
          .color = kBlood,
          .rate = 30,
          .burst = true,
          .lifetime = 1.1f,
          .speed = 2.2f,
          .spread = 0.55f,
          .size = 0.11f,
          .gravity = -6.0f,
          .stretch = 0.02f,
          .drag = 0.8f,
          .darken = 0.4f}},
        // 4 right nosebleed: a ring of spatter from the spurts.
        {{.name = "Spatter",
          .at = kRightNostril,
          .direction = {0.3f, 0.1f, 1},
          .color = kBlood,
          .rate = 50,
          .burst = true,
          .lifetime = 0.9f,
          .speed = 3.0f,
          .spread = 1.1f,
          .size = 0.05f,
          .gravity = -6.0f,
          .stretch = 0.03f}},
        // 5 both nostrils: two fountains arching up.
        {fountain, Mirrored(fountain, "Fountain_r")},
        // 6 mouth: a flood of fat blobs pouring down.
        {{.name = "Flood",
          .at = kMouth,
          .direction = {0, -1, 0.5f},
          .color = kBlood,
          .rate = 70,
          .lifetime = 1.4f,
          .speed = 0.7f,
          .spread = 0.5f,
          .size = 0.1f,
          .gravity = -5.0f,
          .stretch = 0.08f,
          .drag = 1.2f,
          .grow = 0.2f,
          .darken = 0.5f}},
        // 7 eye: a spurt from the eye and a stream down the cheek.
        {{.name = "Spurt",
          .at = kLeftEye,
          .direction = {-0.4f, 0.3f, 1},
          .color = kBlood,
          .rate = 40,
          .burst = true,
          .lifetime = 1.0f,
          .speed = 2.0f,
          .spread = 0.5f,
          .size = 0.06f,
          .gravity = -6.0f,
          .stretch = 0.03f},
         {.name = "Stream",
          .at = kLeftEye + glm::vec3(0, -0.06f, 0.02f),
          .direction = {0, -1, 0.3f},
          .color = kBlood,
          .rate = 40,
          .lifetime = 1.6f,
          .speed = 0.3f,
          .spread = 0.15f,
          .size = 0.045f,
          .gravity = -2.0f,
          .stretch = 0.2f,
          .drag = 2.0f}},
        // 8 tears: two fountains of tears that arc out and fall.
        {tears, Mirrored(tears, "Stream_r")},
        // 9 none: one bead of cold sweat.
        {{.name = "Sweat",
          .at = kTemple,
          .direction = {0, -1, 0},
          .color = kTear,
          .rate = 3,
          .lifetime = 1.6f,
          .speed = 0.12f,
          .spread = 0.1f,
          .size = 0.09f,
          .gravity = -0.5f,
          .stretch = 0.25f,
          .drag = 1.0f}},
    };
    return looks[variant - 1];
}

GameObject& AddPiece(GameObject& parent, const Piece& piece) {
    GameObject& object = parent.GetScene().CreateObject(piece.name, &parent);
    object.SetLocalPosition(piece.at);
    ParticleEmitter& e = object.AddComponent<ParticleEmitter>();
    e.color = piece.color;
    e.direction = piece.direction;
    e.burst = piece.burst;
    e.burstCount = static_cast<int>(piece.rate);
    e.rate = piece.rate;
    e.lifetime = piece.lifetime;
    e.speed = piece.speed;
    e.spread = piece.spread;
    e.size = piece.size;
    e.gravity = piece.gravity;
    e.stretch = piece.stretch;
    e.drag = piece.drag;
    e.grow = piece.grow;
    e.darken = piece.darken;
    e.rateDecay = piece.rateDecay;
    e.rateFloor = piece.rateFloor;
    return object;
}

} // namespace

GameObject& BuildBurstLook(Scene& scene, GameObject& canvas) {
    GameObject& root = scene.CreateObject("BurstLook");
    BurstLook& look = root.AddComponent<BurstLook>();
    for (int variant = 1; variant <= BurstLook::kVariants; ++variant) {
        GameObject& flair = scene.CreateObject("Burst_look_" + std::to_string(variant), &root);
        GameObject* late = nullptr;
        for (const Piece& piece : Pieces(variant)) {
            if (piece.late && !late) {
                late = &scene.CreateObject(std::string(paths::kBurstLate.Text()), &flair);
                late->SetActive(false);
            }
            AddPiece(piece.late ? *late : flair, piece);
        }
        flair.SetActive(false);
        look.flair[static_cast<std::size_t>(variant - 1)] = scene.RefTo(flair);
    }

    // Each fits the screen's width as it lands (BurstLook::kPunchInScale);
    // the longer ones take two lines.
    look.punchlines = {{
        {"KA-BOOM!", "ドカーン！"},
        {"BYE-BYE!", "さよなら〜！"},
        {"NOSEBLEED!", "鼻血ブー！"},
        {"SPURT!", "ピューッ！"},
        {"DOUBLE\nGUSH!", "ダブル鼻血！"},
        {"BLEGH!", "オエーッ！"},
        {"TEARS OF\nBLOOD!", "血の涙！"},
        {"WAAAH!", "うわーん！"},
        {"...PHEW?", "……セーフ？"},
    }};

    // Over the whole screen, and then some (the letterbox never shows its edge).
    GameObject& flash = AddUi(canvas, "Image_burst_flash", Canvas::kDesignSize * 1.2f, {0, 0});
    AddImage(flash, glm::vec4(1.0f, 1.0f, 0.96f, 0.0f), ImageShape::Rectangle);
    flash.SetActive(false);
    look.flash = scene.RefTo(flash);

    // Above the head in the close-up, between the upper caption and the
    // share row.
    Text& punchline = AddText(canvas, "Text_punchline", {0, 600}, 112, palette::kOrange);
    punchline.outline = true;
    punchline.Object().SetActive(false);
    look.punchline = scene.RefTo(punchline.Object());
    return root;
}

} // namespace bopple
