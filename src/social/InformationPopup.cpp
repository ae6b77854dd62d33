#include "social/InformationPopup.h"

#include "content/ScenePaths.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/share/ShareServices.h"
#include "platform/ui/Button.h"
#include "presentation/EffectCollection.h"

#include "BuildSettings.h"

namespace bopple {

// The addresses are build settings (BOPPLE_MAKER_URL, BOPPLE_PRIVACY_URL,
// BOPPLE_APP_LINK_1 to 6).
const std::string InformationPopup::vantrelURL = settings::kMakerUrl;
const std::string InformationPopup::privacyPolicyURL = settings::kPrivacyUrl;
const std::string InformationPopup::appLinkURL1 = settings::kAppLink1;
const std::string InformationPopup::appLinkURL2 = settings::kAppLink2;
const std::string InformationPopup::appLinkURL3 = settings::kAppLink3;
const std::string InformationPopup::appLinkURL4 = settings::kAppLink4;
const std::string InformationPopup::appLinkURL5 = settings::kAppLink5;
const std::string InformationPopup::appLinkURL6 = settings::kAppLink6;

void InformationPopup::Start() {
    // Start runs once, on the first showing: closing and opening again keeps
    // one listener on each button.
    Scene& scene = GetScene();
    auto find = [&](ScenePath path) {
        GameObject* object = Object().FindChild(path);
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        if (object && !button)
            GetServices().log.Warn("the information popup has no button at " +
                                   std::string(path.Text()));
        return button ? scene.RefTo(*button) : Ref<Button>();
    };
    vantrelButton = find(paths::kInfoVantrel);
    privacyPolicyButton = find(paths::kInfoPrivacy);
    appLinkButton1 = find(paths::kInfoGame);
    appLinkButton2 = find(paths::kInfoGame1);
    appLinkButton4 = find(paths::kInfoGame2);
    appLinkButton5 = find(paths::kInfoGame3);
    appLinkButton3 = find(paths::kInfoGame4);
    appLinkButton6 = find(paths::kInfoGame5);
    closeButton = find(paths::kInfoClose);

    OpenOnClick(vantrelButton, vantrelURL);
    OpenOnClick(privacyPolicyButton, privacyPolicyURL);
    OpenOnClick(appLinkButton1, appLinkURL1);
    OpenOnClick(appLinkButton2, appLinkURL2);
    OpenOnClick(appLinkButton3, appLinkURL3);
    OpenOnClick(appLinkButton4, appLinkURL4);
    OpenOnClick(appLinkButton5, appLinkURL5);
    OpenOnClick(appLinkButton6, appLinkURL6);
    if (Button* close = closeButton.Get())
        close->AddListener([this] { OnCloseButton(); });
}

void InformationPopup::OpenOnClick(const Ref<Button>& button, const std::string& url) {
    if (Button* b = button.Get())
        b->AddListener([this, url] { GetServices().share.urls.Open(url); });
}

void InformationPopup::OnCloseButton() {
    EffectCollection* effect = Effect.Get();
    if (!effect)
        return;
    StartRoutine(effect->DisappearAnimation(&Object(), Object().FindChild(paths::kInfoBase), 0.4f),
                 "DisappearAnimation");
}

} // namespace bopple
