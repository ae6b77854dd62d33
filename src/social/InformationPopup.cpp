#include "social/InformationPopup.h"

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

namespace {

// The scrolling body of the popup, and the list of games inside it.
const std::string kBody = "Image_base/Scroll View_select_base/Viewport/Content/Image_body/";
const std::string kGame = kBody + "Scroll View/Viewport/Content/Image_games/Button_game";

} // namespace

void InformationPopup::Start() {
    // Start runs once, on the first showing: closing and opening again keeps
    // one listener on each button.
    Scene& scene = GetScene();
    auto find = [&](const std::string& path) {
        GameObject* object = Object().FindChild(path);
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        if (!button)
            GetServices().log.Warn("the information popup has no button at " + path);
        return button ? scene.RefTo(*button) : Ref<Button>();
    };
    vantrelButton = find(kBody + "Text_web/Button_vantrel");
    privacyPolicyButton = find(kBody + "Text_privacy/Button_privacy");
    appLinkButton1 = find(kGame);
    appLinkButton2 = find(kGame + " (1)");
    appLinkButton4 = find(kGame + " (2)");
    appLinkButton5 = find(kGame + " (3)");
    appLinkButton3 = find(kGame + " (4)");
    appLinkButton6 = find(kGame + " (5)");
    closeButton = find("Image_base/Button_X");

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
    StartRoutine(effect->DisappearAnimation(&Object(), Object().FindChild("Image_base"), 0.4f),
                 "DisappearAnimation");
}

} // namespace bopple
