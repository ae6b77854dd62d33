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
const glm::vec3 kRightEye{0.14f, 0.13f, 0.36f};
const glm::vec3 kTemple{0.3f, 0.22f, 0.2f};
// Far behind the head, along its flight when it is knocked off.
const glm::vec3 kVanishingPoint{0.0f, 0.3f, -5.0f};

const glm::vec4 kBlood{0.8f, 0.03f, 0.07f, 1.0f};
const glm::vec4 kTear{0.5f, 0.8f, 1.0f, 0.92f};
const glm::vec4 kSpark{1.0f, 0.88f, 0.3f, 1.0f};
const glm::vec4 kSmoke{0.86f, 0.83f, 0.8f, 0.55f};
const glm::vec4 kStar{1.0f, 1.0f, 0.7f, 1.0f};

// One emitter of a variant's look, in the look's own metres.
struct Piece {
    const char* name;
    glm::vec3 at;
    glm::vec3 direction;
    glm::vec4 color;
    float rate; // a second, or the count of a burst when `burst`
    bool burst;
    float lifetime, speed, spread, size, gravity;
    float stretch = 0.0f, drag = 0.6f, grow = 0.0f, darken = 0.0f;
    float rateDecay = 0.0f, rateFloor = 0.0f;
    bool late = false; // shown only once the head is gone
};

constexpr float kAll = glm::pi<float>();

// Each variant's look, on top of the head's own sprays.
const std::vector<Piece>& Pieces(int variant) {
    static const std::vector<Piece> looks[BurstLook::kVariants] = {
        // 1 spheres fly out: a shower of sparks, then smoke where the head was.
        {{"Sparks",
          {0, 0, 0},
          {0, 0.3f, 1},
          kSpark,
          140,
          true,
          1.0f,
          3.6f,
          kAll,
          0.06f,
          -3.0f,
          0.04f},
         {"Smoke",
          {0, 0, 0},
          {0, 1, 0},
          kSmoke,
          40,
          false,
          2.6f,
          0.35f,
          0.9f,
          0.24f,
          0.25f,
          0.0f,
          1.0f,
          1.6f,
          0.0f,
          0.6f,
          0.35f,
          true}},
        // 2 head flies off: a star twinkles where it vanished.
        {{"Spray", kNose, {0, 0.2f, 1}, kBlood, 40, true, 1.0f, 2.4f, 0.6f, 0.07f, -6.0f, 0.03f},
         {"Twinkle",
          kVanishingPoint,
          {0, 1, 0},
          kStar,
          24,
          false,
          0.4f,
          0.25f,
          kAll,
          0.12f,
          0.0f,
          0.0f,
          2.0f,
          -0.6f,
          0.0f,
          0.0f,
          0.0f,
          true}},
        // 3 left nosebleed: a splat of big drops.
        {{"Splat",
          kLeftNostril,
          {-0.3f, -0.2f, 1},
          kBlood,
          30,
          true,
          1.1f,
          2.2f,
          0.55f,
          0.11f,
          -6.0f,
          0.02f,
          0.8f,
          0.0f,
          0.4f}},
        // 4 right nosebleed: a ring of spatter from the spurts.
        {{"Spatter",
          kRightNostril,
          {0.3f, 0.1f, 1},
          kBlood,
          50,
          true,
          0.9f,
          3.0f,
          1.1f,
          0.05f,
          -6.0f,
          0.03f}},
        // 5 both nostrils: two fountains arching up.
        {{"Fountain_l",
          kLeftNostril,
          {-0.35f, 1.2f, 1},
          kBlood,
          120,
          false,
          1.1f,
          3.0f,
          0.12f,
          0.055f,
          -8.0f,
          0.03f,
          0.6f,
          0.0f,
          0.35f},
         {"Fountain_r",
          kRightNostril,
          {0.35f, 1.2f, 1},
          kBlood,
          120,
          false,
          1.1f,
          3.0f,
          0.12f,
          0.055f,
          -8.0f,
          0.03f,
          0.6f,
          0.0f,
          0.35f}},
        // 6 mouth: a flood of fat blobs pouring down.
        {{"Flood",
          kMouth,
          {0, -1, 0.5f},
          kBlood,
          70,
          false,
          1.4f,
          0.7f,
          0.5f,
          0.1f,
          -5.0f,
          0.08f,
          1.2f,
          0.2f,
          0.5f}},
        // 7 eye: a spurt from the eye and a stream down the cheek.
        {{"Spurt",
          kLeftEye,
          {-0.4f, 0.3f, 1},
          kBlood,
          40,
          true,
          1.0f,
          2.0f,
          0.5f,
          0.06f,
          -6.0f,
          0.03f},
         {"Stream",
          kLeftEye + glm::vec3(0, -0.06f, 0.02f),
          {0, -1, 0.3f},
          kBlood,
          40,
          false,
          1.6f,
          0.3f,
          0.15f,
          0.045f,
          -2.0f,
          0.2f,
          2.0f}},
        // 8 tears: two fountains of tears that arc out and fall.
        {{"Stream_l",
          kLeftEye,
          {-1, 0.4f, 0.6f},
          kTear,
          110,
          false,
          1.3f,
          1.5f,
          0.15f,
          0.06f,
          -7.0f,
          0.04f,
          0.6f},
         {"Stream_r",
          kRightEye,
          {1, 0.4f, 0.6f},
          kTear,
          110,
          false,
          1.3f,
          1.5f,
          0.15f,
          0.06f,
          -7.0f,
          0.04f,
          0.6f}},
        // 9 none: one bead of cold sweat.
        {{"Sweat",
          kTemple,
          {0, -1, 0},
          kTear,
          3,
          false,
          1.6f,
          0.12f,
          0.1f,
          0.09f,
          -0.5f,
          0.25f,
          1.0f}},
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

    look.punchlines = {{
        {"KA-BOOM!", "ドカーン！"},
        {"BYE-BYE!", "さようなら〜！"},
        {"NOSEBLEED!", "鼻血ブー！"},
        {"SPURT!", "ピューッ！"},
        {"DOUBLE GUSH!", "ダブル鼻血！"},
        {"BLEGH!", "オエーッ！"},
        {"TEARS OF BLOOD!", "血の涙！"},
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
    Text& punchline = AddText(canvas, "Text_punchline", {0, 620}, 118, palette::kOrange);
    punchline.outline = true;
    punchline.Object().SetActive(false);
    look.punchline = scene.RefTo(punchline.Object());
    return root;
}

} // namespace bopple
