#include "content/Head.h"

#include "platform/animation/AnimationController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

#include <cmath>
#include <tuple>

namespace bopple {

namespace {

// The head mesh is modelled about 10 units across and placed at 0.08 scale.
constexpr glm::vec3 kHeadScale{0.08f};
// The face's parts sit on the head mesh's surface: big eyes bulging out
// above the nose, cheeks beside it, the grin under it.
const glm::vec3 kLeftEye{-1.75f, 1.6f, 4.05f};
const glm::vec3 kRightEye{1.75f, 1.6f, 4.05f};
constexpr float kCheekX = 2.6f;
const glm::vec3 kCheek{kCheekX, -1.2f, 2.9f};
const glm::vec3 kMouth{0.0f, -2.3f, 4.45f};

// How a spray of the burst looks; speeds and sizes in metres, the head
// being about 0.8 m across.
struct Spray {
    glm::vec4 color;
    glm::vec3 direction; // in the head's units, the face toward +z
    float rate, lifetime, speed, spread, size, gravity;
    float stretch = 0.0f, drag = 0.6f, grow = 0.0f, darken = 0.0f;
    float rateDecay = 0.0f, rateFloor = 0.0f, pulse = 0.0f;
};

const glm::vec4 kBlood{0.78f, 0.02f, 0.06f, 1.0f};
const glm::vec4 kTear{0.45f, 0.75f, 1.0f, 0.9f};

// A nostril's jet: it gushes forward and down, thins to a trickle, and the
// drops darken as they fall.
const Spray kLeftNostril{kBlood, {-0.15f, -0.35f, 1},
                         220,    0.9f,
                         2.4f,   0.2f,
                         0.055f, -7.0f,
                         0.035f, 0.8f,
                         0.0f,   0.4f,
                         1.2f,   0.35f};
// The right nostril spurts with the heart.
const Spray kRightNostril{kBlood, {0.15f, -0.2f, 1},
                          200,    0.9f,
                          2.8f,   0.25f,
                          0.06f,  -7.0f,
                          0.03f,  0.8f,
                          0.0f,   0.4f,
                          0.0f,   0.0f,
                          3.0f};
// A drip that runs down over the lip and falls.
const Spray kDrip{kBlood, {0, -1, 0.25f}, 18, 1.4f, 0.25f, 0.25f, 0.05f, -3.0f, 0.12f, 2.5f};
// The mouth: a wide gush of big drops.
const Spray kMouthGush{kBlood, {0, -0.1f, 1}, 260,  1.0f, 2.0f,  0.55f, 0.075f,
                       -6.0f,  0.02f,         1.0f, 0.3f, 0.45f, 1.0f,  0.3f};
// The eye: blood tears that run down the cheek in streaks.
const Spray kEyeBlood{
    kBlood, {-0.3f, -1, 0.45f}, 70, 1.3f, 0.5f, 0.3f, 0.05f, -2.5f, 0.15f, 1.8f, 0.0f, 0.3f};
// Tears: fat drops that well out and fall.
const Spray kTearLeft{kTear, {-0.5f, -1, 0.35f}, 90, 1.2f, 0.7f, 0.35f, 0.07f, -6.0f, 0.06f, 1.2f};
const Spray kTearRight{kTear, {0.5f, -1, 0.35f}, 90, 1.2f, 0.7f, 0.35f, 0.07f, -6.0f, 0.06f, 1.2f};

ParticleEmitter& AddSpray(GameObject& parent, const char* name, glm::vec3 at, const Spray& look) {
    GameObject& object = parent.GetScene().CreateObject(name, &parent);
    object.SetLocalPosition(at);
    ParticleEmitter& e = object.AddComponent<ParticleEmitter>();
    e.color = look.color;
    e.direction = look.direction;
    e.rate = look.rate;
    e.lifetime = look.lifetime;
    e.speed = look.speed;
    e.spread = look.spread;
    e.size = look.size;
    e.gravity = look.gravity;
    e.stretch = look.stretch;
    e.drag = look.drag;
    e.grow = look.grow;
    e.darken = look.darken;
    e.rateDecay = look.rateDecay;
    e.rateFloor = look.rateFloor;
    e.pulse = look.pulse;
    return e;
}

// A spray of the burst, hidden until the burst shows it, with a drip of its
// own when `drips`.
GameObject& AddParticles(GameObject& parent, const char* name, glm::vec3 at, const Spray& look,
                         bool drips = false) {
    GameObject& object = AddSpray(parent, name, at, look).Object();
    if (drips)
        AddSpray(object, "Drip", {0, -0.6f, -0.2f}, kDrip);
    object.SetActive(false);
    return object;
}

AnimationClip Pose(std::string name, float length, bool loop, std::vector<AnimationTrack> tracks) {
    return AnimationClip{std::move(name), length, loop, std::move(tracks)};
}

} // namespace

AnimatorDefinition HeadAnimatorDefinition() {
    const std::string cheekL = "male head.obj/Cheek_left";
    const std::string cheekR = "male head.obj/Cheek_right";
    const std::string mouth = "male head.obj/Mouth";
    const std::string eyeL = "male head.obj/Sphere_left";
    const std::string eyeR = "male head.obj/Sphere_right";
    const glm::vec3 one{1.0f};

    AnimatorDefinition d;
    d.parameters = {{"Cheek", false}, {"Mouse", false}, {"Eye", false}};
    d.defaultState = "Idle";
    d.states = {
        // A slow nod while waiting (the mesh nods; the head itself is the game's to move).
        {"Idle", Pose("Idle", 2.0f, true,
                      {EulerTrack("male head.obj",
                                  {{0.0f, {0, 0, 0}}, {1.0f, {4, 0, 0}}, {2.0f, {0, 0, 0}}},
                                  KeyInterpolation::Smooth)})},
        // Cheeks puffed out.
        {"Cheek", Pose("Cheek", 0.12f, false,
                       {ScaleTrack(cheekL, {{0.0f, one}, {0.12f, {1.6f, 1.6f, 1.6f}}}),
                        ScaleTrack(cheekR, {{0.0f, one}, {0.12f, {1.6f, 1.6f, 1.6f}}})})},
        // Mouth opening and closing.
        {"Mouse", Pose("Mouse", 0.6f, true,
                       {ScaleTrack(mouth, {{0.0f, one}, {0.3f, {1.2f, 2.4f, 1.0f}}, {0.6f, one}},
                                   KeyInterpolation::Smooth)})},
        // Eyes wide with delight once a face is chosen.
        {"Eye", Pose("Eye", 0.2f, false,
                     {ScaleTrack(eyeL, {{0.0f, one}, {0.2f, {1.5f, 1.5f, 1.5f}}}),
                      ScaleTrack(eyeR, {{0.0f, one}, {0.2f, {1.5f, 1.5f, 1.5f}}})})},
        // The cheeks swell until they burst.
        {"Animation_cheek_explosion",
         Pose("Animation_cheek_explosion", 0.6f, false,
              {ScaleTrack(cheekL,
                          {{0.0f, one}, {0.45f, {2.6f, 2.6f, 2.6f}}, {0.6f, {0.2f, 0.2f, 0.2f}}}),
               ScaleTrack(cheekR,
                          {{0.0f, one}, {0.45f, {2.6f, 2.6f, 2.6f}}, {0.6f, {0.2f, 0.2f, 0.2f}}}),
               ScaleTrack(mouth, {{0.0f, one}, {0.6f, {1.6f, 3.0f, 1.0f}}})})},
        // The same, with the eyes popping too.
        {"Animation_cheek_explosion_eye",
         Pose("Animation_cheek_explosion_eye", 0.6f, false,
              {ScaleTrack(cheekL,
                          {{0.0f, one}, {0.45f, {2.6f, 2.6f, 2.6f}}, {0.6f, {0.2f, 0.2f, 0.2f}}}),
               ScaleTrack(cheekR,
                          {{0.0f, one}, {0.45f, {2.6f, 2.6f, 2.6f}}, {0.6f, {0.2f, 0.2f, 0.2f}}}),
               ScaleTrack(eyeL, {{0.0f, one}, {0.6f, {2.2f, 2.2f, 2.2f}}}),
               ScaleTrack(eyeR, {{0.0f, one}, {0.6f, {2.2f, 2.2f, 2.2f}}})})},
    };
    auto on = [](const char* p) {
        return std::vector<AnimatorCondition>{{p, true}};
    };
    auto off = [](const char* p) {
        return std::vector<AnimatorCondition>{{p, false}};
    };
    d.transitions = {
        {"Idle", "Cheek", on("Cheek"), false, 0.05f},
        {"Cheek", "Idle", off("Cheek"), false, 0.08f},
        {"Idle", "Mouse", on("Mouse"), false, 0.1f},
        {"Mouse", "Idle", off("Mouse"), false, 0.1f},
        {"Idle", "Eye", on("Eye"), false, 0.1f},
        {"Eye", "Idle", off("Eye"), false, 0.1f},
        {"Mouse", "Cheek", on("Cheek"), false, 0.05f},
        {"Eye", "Cheek", on("Cheek"), false, 0.05f},
    };
    return d;
}

Template HeadPrefab() {
    static const AnimatorDefinition definition = HeadAnimatorDefinition();
    return Template{
        "HeadPrefab", [](GameObject& root) {
            Scene& scene = root.GetScene();
            root.SetLocalScale(kHeadScale);
            GameObject& mesh = scene.CreateObject("male head.obj", &root);
            Material skin;
            skin.color = {1.0f, 0.7233931f, 0.6509434f, 1.0f};
            mesh.AddComponent<MeshRenderer>("head", skin);

            Material white;
            white.color = {0.97f, 0.97f, 0.97f, 1.0f};
            white.SetFloat("_Glossiness", 0.8f);
            for (auto [name, at] :
                 {std::pair{"Sphere_left", kLeftEye}, std::pair{"Sphere_right", kRightEye}}) {
                GameObject& eye = scene.CreateObject(name, &mesh);
                eye.SetLocalPosition(at);
                eye.AddComponent<MeshRenderer>("eye", white);
            }
            // Bushy brows over the eyes, reaching out to the skull's rim so
            // that the play camera, straight above, sees where the face looks.
            Material brow;
            brow.color = {0.22f, 0.13f, 0.08f, 1.0f};
            for (auto [name, x, tilt] :
                 {std::tuple{"Brow_left", -1.8f, -12.0f}, std::tuple{"Brow_right", 1.8f, 12.0f}}) {
                GameObject& b = scene.CreateObject(name, &mesh);
                b.SetLocalPosition({x * 1.05f, 3.25f, 3.95f});
                b.SetLocalEuler({-30.0f, 0.0f, tilt});
                b.SetLocalScale({0.85f, 0.26f, 0.34f});
                b.AddComponent<MeshRenderer>("cheek", brow);
            }
            // Rosy cheeks, whatever the face's colour.
            Material blush;
            blush.color = {1.0f, 0.56f, 0.56f, 1.0f};
            blush.SetFloat("_Glossiness", 0.3f);
            for (auto [name, x] :
                 {std::pair{"Cheek_left", -kCheekX}, std::pair{"Cheek_right", kCheekX}}) {
                GameObject& cheek = scene.CreateObject(name, &mesh);
                cheek.SetLocalPosition({x, kCheek.y, kCheek.z});
                cheek.AddComponent<MeshRenderer>("cheek", blush);
            }
            GameObject& mouth = scene.CreateObject("Mouth", &mesh);
            mouth.SetLocalPosition(kMouth);
            Material dark;
            dark.color = {0.35f, 0.05f, 0.08f, 1.0f};
            mouth.AddComponent<MeshRenderer>("mouth", dark);

            // Nose bleeds from the nostrils under the nose's tip.
            AddParticles(mesh, "Particle_blood_l", {-0.45f, -1.2f, 5.4f}, kLeftNostril, true);
            AddParticles(mesh, "Particle_blood_r", {0.45f, -1.2f, 5.4f}, kRightNostril, true);
            AddParticles(mesh, "Particle_blood_mouse", kMouth + glm::vec3(0, 0, 0.6f), kMouthGush,
                         true);
            AddParticles(mesh, "Particle_eye_blood_l", kLeftEye + glm::vec3(0, -0.7f, 0.9f),
                         kEyeBlood);
            AddParticles(mesh, "Particle_tear_l", kLeftEye + glm::vec3(-0.6f, -0.8f, 0.5f),
                         kTearLeft);
            AddParticles(mesh, "Particle_tear_r", kRightEye + glm::vec3(0.6f, -0.8f, 0.5f),
                         kTearRight);

            root.AddComponent<AnimationController>(definition);
        }};
}

Template CrownPrefab() {
    return Template{"Crown", [](GameObject& crown) {
                        Scene& scene = crown.GetScene();
                        // On the top of the skull, tipped back and to the side.
                        crown.SetLocalPosition({0.0f, 4.4f, -0.3f});
                        crown.SetLocalEuler({-12.0f, 0.0f, 9.0f});
                        Material gold;
                        gold.color = {1.0f, 0.78f, 0.18f, 1.0f};
                        gold.SetFloat("_Metallic", 0.9f);
                        gold.SetFloat("_Glossiness", 0.75f);
                        GameObject& band = scene.CreateObject("Crown_band", &crown);
                        band.SetLocalEuler({90.0f, 0.0f, 0.0f}); // the tube's axis up
                        band.AddComponent<MeshRenderer>("crown_band", gold);
                        Material ruby;
                        ruby.color = {0.9f, 0.08f, 0.2f, 1.0f};
                        ruby.SetFloat("_Glossiness", 0.9f);
                        constexpr int kPoints = 5;
                        constexpr float kRadius = 3.3f;
                        for (int i = 0; i < kPoints; ++i) {
                            const float a = 6.2831853f * static_cast<float>(i) / kPoints;
                            const glm::vec3 rim{kRadius * std::sin(a), 0.0f, kRadius * std::cos(a)};
                            GameObject& point = scene.CreateObject("Crown_point", &crown);
                            point.SetLocalPosition(rim + glm::vec3(0.0f, 1.2f, 0.0f));
                            point.SetLocalScale({1.4f, 3.0f, 1.4f});
                            point.AddComponent<MeshRenderer>("ball", gold);
                            GameObject& tip = scene.CreateObject("Crown_tip", &crown);
                            tip.SetLocalPosition(rim + glm::vec3(0.0f, 2.8f, 0.0f));
                            tip.SetLocalScale(glm::vec3(0.8f));
                            tip.AddComponent<MeshRenderer>("ball", gold);
                            GameObject& jewel = scene.CreateObject("Crown_jewel", &crown);
                            jewel.SetLocalPosition(rim * 1.04f);
                            jewel.SetLocalScale(glm::vec3(1.1f));
                            jewel.AddComponent<MeshRenderer>("ball", ruby);
                        }
                    }};
}

} // namespace bopple
