// The game manager's text lookup, built once at set-up.
#include "match/GameManager.h"

#include "platform/services/Services.h"
#include "text/MultiLanguage.h"

namespace bopple {

void GameManager::InitializeTextResources() {
    textResources = std::make_unique<MultiLanguage>(GetServices().device);
    textResources->SetResources(GameTextTable());
}

} // namespace bopple
