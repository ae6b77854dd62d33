#include "content/Labels.h"

#include "content/UiBuild.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "presentation/WarningProc.h"

namespace bopple {

namespace {

void FloatingLabel(GameObject& label, const std::string& text, glm::vec4 color, float size) {
    // Labels float over the pads: they must never catch a finger.
    // The rect is about the text's own box ("12 COMBO!!"), which is kept inside the screen.
    label.AddComponent<UiRect>(glm::vec2{size * 6.0f, size * 1.3f}).raycastTarget = false;
    Text& t = label.AddComponent<Text>();
    t.fontSize = size;
    t.color = color;
    t.outline = true;
    if (!text.empty())
        t.SetText(text);
}

} // namespace

Template ComboPrefab() {
    return Template{"ComboText", [](GameObject& label) {
                        FloatingLabel(label, "", {1.0f, 0.85f, 0.15f, 1.0f}, 56);
                    }};
}

Template MissPrefab() {
    return Template{"MissText", [](GameObject& label) {
                        FloatingLabel(label, "MISS!!", {0.4f, 0.6f, 1.0f, 1.0f}, 64);
                    }};
}

Template WarningTextPrefab() {
    return Template{"WarningText", [](GameObject& warning) {
                        Scene& scene = warning.GetScene();
                        // Over player 1's end of the straw, the plate lying face up
                        // and the label on it reading from player 1's side; turned
                        // about y, the whole sign faces the other player.
                        warning.SetLocalPosition({0.0f, 0.35f, -1.55f});
                        Material plate;
                        plate.lit = false;
                        plate.color = {1.0f, 0.15f, 0.1f, 1.0f};
                        warning.AddComponent<MeshRenderer>("warning_plate", plate).castShadow =
                            false;
                        GameObject& label = scene.CreateObject(
                            std::string(WarningProc::kLabelChildName.Text()), &warning);
                        label.SetLocalPosition({0.0f, 0.01f, 0.0f});
                        label.SetLocalEuler({90, 0, 0});
                        Text& text = label.AddComponent<Text>();
                        text.fontSize = 0.22f; // metres: a label in the world
                        text.SetText("DANGER!");
                        warning.AddComponent<WarningProc>();
                    }};
}

Template GoshTextPrefab() {
    return Template{"GoshText", [](GameObject& gosh) {
                        FloatingLabel(gosh, "GOSH!!", {1.0f, 0.3f, 0.2f, 1.0f}, 120);
                    }};
}

Template FireworksPrefab() {
    return Template{"Fireworks", [](GameObject& firework) {
                        ParticleEmitter& burst = firework.AddComponent<ParticleEmitter>();
                        burst.burst = true;
                        // A big bright shell of streaks that droop and fade.
                        burst.burstCount = 160;
                        burst.spread = 3.14159f;
                        burst.speed = 4.5f;
                        burst.lifetime = 1.6f;
                        burst.gravity = -2.0f;
                        burst.size = 0.13f;
                        burst.stretch = 0.06f;
                        burst.drag = 1.2f;
                        burst.darken = 0.3f;
                        // One of five vivid colours a shell.
                        constexpr glm::vec4 kShells[] = {{1.0f, 0.35f, 0.45f, 1},
                                                         {1.0f, 0.85f, 0.2f, 1},
                                                         {0.35f, 0.85f, 1.0f, 1},
                                                         {0.5f, 1.0f, 0.45f, 1},
                                                         {0.85f, 0.5f, 1.0f, 1}};
                        burst.color = kShells[firework.Id().value % 5];
                    }};
}

} // namespace bopple
