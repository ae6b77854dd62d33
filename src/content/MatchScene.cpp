#include "content/MatchScene.h"

#include "match/GameManager.h"
#include "platform/scene/Scene.h"

namespace bopple {

void BuildMatchScene(Scene& scene) {
    GameObject& manager = scene.CreateObject("GameManager");
    manager.AddComponent<GameManager>();
}

} // namespace bopple
