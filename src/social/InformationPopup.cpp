/*
 * Connects the popup's buttons to web addresses and plays its closing animation. Start first looks
 * up the buttons by their paths below the popup, then gives each one a listener that opens its
 * address through the share services. The addresses are static strings, so all popups share them,
 * and each listener copies its own when it is added: a later change to the string does not reach
 * it. A missing button or an empty address leaves that one link dead and the rest working.
 */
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
// BOPPLE_APP_LINK_1_NAME to 6 name the games.
std::string InformationPopup::vantrelURL = settings::kMakerUrl;
std::string InformationPopup::privacyPolicyURL = settings::kPrivacyUrl;
std::string InformationPopup::appLinkURL1 = settings::kAppLink1;
std::string InformationPopup::appLinkURL2 = settings::kAppLink2;
std::string InformationPopup::appLinkURL3 = settings::kAppLink3;
std::string InformationPopup::appLinkURL4 = settings::kAppLink4;
std::string InformationPopup::appLinkURL5 = settings::kAppLink5;
std::string InformationPopup::appLinkURL6 = settings::kAppLink6;
std::string InformationPopup::appLinkNames[6] = {settings::kAppLink1Name, settings::kAppLink2Name,
                                                 settings::kAppLink3Name, settings::kAppLink4Name,
                                                 settings::kAppLink5Name, settings::kAppLink6Name};

// Returns the static string itself, so a change to it shows through the reference. A number
// outside 1..6 gives a local static empty string, which keeps the reference valid.
const std::string& InformationPopup::AppLinkURL(int n) {
    static const std::string none;
    switch (n) {
    case 1: return appLinkURL1;
    case 2: return appLinkURL2;
    case 3: return appLinkURL3;
    case 4: return appLinkURL4;
    case 5: return appLinkURL5;
    case 6: return appLinkURL6;
    default: return none;
    }
}

const std::string& InformationPopup::AppLinkName(int n) {
    static const std::string none;
    return n >= 1 && n <= kGameLinks ? appLinkNames[n - 1] : none;
}

void InformationPopup::Start() {
    // Start runs once, on the first showing: closing and opening again keeps
    // one listener on each button.
    Scene& scene = GetScene();
    // A missing child is passed over silently, while a child without a Button is logged. Both give
    // an empty Ref, which is tested again before a listener is added.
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
    // The fields do not follow the paths in order: kInfoGame2 goes to button 4 and kInfoGame4 to
    // button 3. kRowLinks in the header states the same order, so change both together.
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
    // A link without an address is not shown; its button opens nothing.
    if (url.empty())
        return;
    // The address is captured by value, since the listener runs long after this call.
    if (Button* b = button.Get())
        b->AddListener([this, url] { GetServices().share.urls.Open(url); });
}

void InformationPopup::OnCloseButton() {
    // Without an EffectCollection a click on the close button does nothing.
    EffectCollection* effect = Effect.Get();
    if (!effect)
        return;
    StartRoutine(effect->DisappearAnimation(&Object(), Object().FindChild(paths::kInfoBase), 0.4f),
                 "DisappearAnimation");
}

} // namespace bopple
