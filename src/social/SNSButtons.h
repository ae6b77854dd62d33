#pragma once
// The title's social buttons: share a screenshot of the game (two buttons,
// one for each network: both go through the system's share sheet), review
// the game on its store page, and open the information popup.
#include "platform/device/Device.h"
#include "platform/files/DataFolderFiles.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

#include <string>

namespace bopple {

class Button;
class Device;
class EffectCollection;
class GameObject;

class SNSButtons : public Component {
public:
    // Scene fields, set by the scene content.
    Ref<EffectCollection> Effect;
    Ref<GameObject> PopupObject;

    // Found among this object's children when it is created.
    Ref<Button> facebookButton;
    Ref<Button> twitterButton;
    Ref<Button> infoButton;
    Ref<Button> reviewButton;

    // The snapshot written for a share, in the data folder.
    static constexpr const char* kSnapshotFileName = kShareSnapshotFileName;
    // The game's web page, shared along with the snapshot (a build setting).
    static const std::string webPageURL;
    // This game's page in the store, for the review button (build settings):
    // the store app's address where an Android store handles it, and the
    // store's web page everywhere else (a desktop or iOS opens no market://).
    static const std::string reviewStoreURL;
    static const std::string reviewWebURL;
    static const std::string reviewIosURL;
    static const std::string& ReviewURL(PlatformKind kind);

    void Awake() override;
    void Start() override;

    // Shows or hides the information button (and nothing else).
    void ActivateInfoButton(bool on_off);

    // Captures the screen after this frame is drawn, waits a second for the
    // file, then hands text, web page and picture to the share sheet of a
    // phone; on a desktop it ends once the file is written.
    Routine ShareIt();

    // The address a share sends: the game's web page, with the match just
    // played (or watched) in its fragment, "#replay=CODE", where there is one
    // and the page's address is set.
    static std::string SharedURL(const std::string& page, const std::string& replay_code);

    // The text a share starts with, in the device's language.
    static std::string ShareText(const Device& device);

private:
    void PlayClickSound();
    void OnInfoButton();
    void OnReviewButton();
};

} // namespace bopple
