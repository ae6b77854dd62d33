#include "social/SNSButtons.h"

#include "content/ScenePaths.h"
#include "match/GameManager.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/share/ShareServices.h"
#include "platform/ui/Button.h"
#include "presentation/EffectCollection.h"
#include "text/MultiLanguage.h"

#include "BuildSettings.h"

namespace bopple {

const std::string SNSButtons::webPageURL = settings::kWebUrl;
const std::string SNSButtons::reviewStoreURL = settings::kReviewStoreUrl;
const std::string SNSButtons::reviewWebURL = settings::kReviewWebUrl;
const std::string SNSButtons::reviewIosURL = settings::kReviewIosUrl;

// The store of the phone in hand (in a browser too: an iPhone's goes to the
// App Store, an Android phone's to its store app); a computer's, the store's
// web page.
const std::string& SNSButtons::ReviewURL(PlatformKind kind) {
    switch (kind) {
    case PlatformKind::Android: return reviewStoreURL;
    case PlatformKind::IOS: return reviewIosURL;
    default: return reviewWebURL;
    }
}

namespace {

// How long the capture has to reach its file before the share sheet reads it.
constexpr double kSnapshotWaitSeconds = 1.0;

} // namespace

void SNSButtons::Awake() {
    Scene& scene = GetScene();
    auto find = [&](ScenePath name, Ref<Button>& field) {
        GameObject* child = Object().FindChild(name);
        Button* button = child ? child->GetComponent<Button>() : nullptr;
        if (child && !button)
            GetServices().log.Warn("the social buttons have no " + std::string(name.Text()));
        field = button ? scene.RefTo(*button) : Ref<Button>();
    };
    find(paths::kFacebookButton, facebookButton);
    find(paths::kTwitterButton, twitterButton);
    find(paths::kInfoButton, infoButton);
    find(paths::kReviewButton, reviewButton);
}

void SNSButtons::Start() {
    // Both network buttons get this same listener; the choice of network is left to the share
    // sheet.
    auto share = [this] {
        PlayClickSound();
        StartRoutine(ShareIt(), "ShareIt");
    };
    if (Button* b = facebookButton.Get())
        b->AddListener(share);
    if (Button* b = twitterButton.Get())
        b->AddListener(share);
    if (Button* b = infoButton.Get())
        b->AddListener([this] {
            PlayClickSound();
            OnInfoButton();
        });
    if (Button* b = reviewButton.Get())
        b->AddListener([this] {
            PlayClickSound();
            OnReviewButton();
        });
}

void SNSButtons::PlayClickSound() {
    if (GameObject* object = GetScene().FindByName(paths::kGameManager))
        if (GameManager* manager = object->GetComponent<GameManager>())
            manager->PlaySound("click", "SE", 1.0f);
}

void SNSButtons::OnInfoButton() {
    EffectCollection* effect = Effect.Get();
    GameObject* popup = PopupObject.Get();
    if (!effect || !popup)
        return;
    StartRoutine(effect->AppearAnimation(popup, popup->FindChild(paths::kInfoBase), 0.4f),
                 "AppearAnimation");
}

void SNSButtons::OnReviewButton() {
    Services& services = GetServices();
    services.share.urls.Open(ReviewURL(services.device.PhoneKind()));
}

void SNSButtons::ActivateInfoButton(bool on_off) {
    // Works only once Awake has filled the Ref; before that it changes nothing.
    if (Button* info = infoButton.Get())
        info->Object().SetActive(on_off);
}

std::string SNSButtons::SharedURL(const std::string& page, const std::string& replay_code) {
    if (page.empty() || replay_code.empty())
        return page;
    // A page address that has a fragment of its own keeps it no longer.
    return page.substr(0, page.find('#')) + "#replay=" + replay_code;
}

std::string SNSButtons::ShareText(const Device& device) {
    static constexpr LocalText kShareText{"#ボップルゲーム\n ", "#BoppleGame\n "};
    // The text is a view, so it is copied into a string the caller owns.
    return std::string(TextFor(kShareText, device));
}

Routine SNSButtons::ShareIt() {
    // The routine ends with this object, so `this` holds across the waits.
    co_await WaitEndOfFrame{};
    Services& services = GetServices();
    const std::string folder = services.device.DataFolder();
    if (folder.empty())
        services.log.Warn("no data folder: the snapshot for sharing is not written");
    else
        services.share.capture.CaptureToFile(folder + "/" + kSnapshotFileName);
    co_await WaitSeconds{kSnapshotWaitSeconds};

    const std::string text = ShareText(services.device);
    const std::string imagePath =
        folder.empty() ? std::string() : services.device.DataFolder() + "/" + kSnapshotFileName;
    // Phones and browsers have a share sheet; a desktop has none.
    if (services.device.Kind() != PlatformKind::Desktop)
        services.share.sheet.Share(text, SharedURL(webPageURL, services.share.replayCode),
                                   imagePath);
}

} // namespace bopple
