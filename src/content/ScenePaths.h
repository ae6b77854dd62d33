#pragma once
// Every object the game finds by its name or by a path of names, in one
// place: the content builds these objects under these names, the game looks
// them up with the constants below, and a test resolves every entry of
// kScenePaths against the built scene. A look-up that misses at run time is
// said once in the log.
#include <string>

namespace bopple::paths {

// Found by name in the whole scene.
inline constexpr const char* kCanvas = "Canvas";
inline constexpr const char* kMainCamera = "Main Camera";
inline constexpr const char* kGameManager = "GameManager";

// The objects (and templates) that the paths below start from.
inline constexpr const char* kHeadPrefab = "HeadPrefab";
inline constexpr const char* kBoppleObject = "BoppleObject";
inline constexpr const char* kStrawObject = "StrawObject";
inline constexpr const char* kControllerPopup = "ControllerPopup";
inline constexpr const char* kPlayerSelectPopup = "PlayerSelectPopup";
inline constexpr const char* kOpponentSelectPopup = "OpponentSelectPopup";
inline constexpr const char* kPlayerResultDestroyPopup = "PlayerResultDestroyPopup";
inline constexpr const char* kPlayerResultText = "PlayerResultText";
inline constexpr const char* kWarningText = "WarningText";
inline constexpr const char* kSnsButtons = "SnsButtons";
inline constexpr const char* kInformationPopup = "InformationPopup";

// Below a head.
inline constexpr const char* kHeadMesh = "male head.obj";
inline constexpr const char* kSphereLeft = "male head.obj/Sphere_left";
inline constexpr const char* kSphereRight = "male head.obj/Sphere_right";
inline constexpr const char* kBloodLeft = "male head.obj/Particle_blood_l";
inline constexpr const char* kBloodRight = "male head.obj/Particle_blood_r";
inline constexpr const char* kBloodMouth = "male head.obj/Particle_blood_mouse";
inline constexpr const char* kEyeBloodLeft = "male head.obj/Particle_eye_blood_l";
inline constexpr const char* kTearLeft = "male head.obj/Particle_tear_l";
inline constexpr const char* kTearRight = "male head.obj/Particle_tear_r";

// Below the ball and the straw.
inline constexpr const char* kBallEffect = "effect";
inline constexpr const char* kIndicator1 = "indicator_1";
inline constexpr const char* kIndicator2 = "indicator_2";

// Below a pad.
inline constexpr const char* kLevelMeter = "Image_level_base/Image_level_meter";
inline constexpr const char* kLevelMeterText = "Image_level_base/Text_level_meter";

// Below a pad button (Button_1 to Button_4 of a pad).
inline constexpr const char* kPadButtonNg = "Image_ng";
inline constexpr const char* kPadButtonOk = "Image_ok";
inline constexpr const char* kPadButtonX5 = "Image_x5";

// Below the face select popup.
inline constexpr const char* kSelectOkText = "Text_ok";
inline constexpr const char* kSelectTypeText = "Text_type";
inline constexpr const char* kSelectNextButton = "Button_next";
inline constexpr const char* kSelectOkButton = "Button_ok";

// Below the opponent popup.
inline constexpr const char* kOpponentClassText = "Text_class";
inline constexpr const char* kOpponentTypeText = "Text_type";
inline constexpr const char* kPlayerClassText = "Text_player_class";
inline constexpr const char* kOpponentCancelButton = "Button_cancel";
inline constexpr const char* kOpponentOkButton = "Button_ok";

// Below the solo result popup.
inline constexpr const char* kResultDestroyText = "Text_result_destroy";
inline constexpr const char* kResultClassGetText = "Text_result_class_get";
inline constexpr const char* kResultContinueButton = "Image_button_base/Button_continue";
inline constexpr const char* kResultCancelButton = "Image_button_base/Button_cancel";
inline constexpr const char* kResultOkButton = "Image_button_base/Button_ok";

// Below a warning sign.
inline constexpr const char* kWarningLabel = "Text_warning";

// Below a player's result caption.
inline constexpr const char* kResultText = "Text_result";

// Below the social buttons.
inline constexpr const char* kFacebookButton = "Button_facebook";
inline constexpr const char* kTwitterButton = "Button_twitter";

// Below the information popup.
inline constexpr const char* kInfoBase = "Image_base";
inline constexpr const char* kInfoClose = "Image_base/Button_X";
inline constexpr const char* kInfoBody =
    "Image_base/Scroll View_select_base/Viewport/Content/Image_body/";
inline constexpr const char* kInfoGame =
    "Image_base/Scroll View_select_base/Viewport/Content/Image_body/Scroll "
    "View/Viewport/Content/Image_games/Button_game";
inline constexpr const char* kInfoVantrel =
    "Image_base/Scroll View_select_base/Viewport/Content/Image_body/Text_web/Button_vantrel";
inline constexpr const char* kInfoPrivacy =
    "Image_base/Scroll View_select_base/Viewport/Content/Image_body/Text_privacy/Button_privacy";
// The information popup's scrolling body (the mouse wheel scrolls it).
inline constexpr const char* kInfoScroll = "Image_base/Scroll View_select_base";

// The house advertisement (below the ads presenter) and its close button.
inline constexpr const char* kAdsPresenter = "AdsPresenter";
inline constexpr const char* kInterstitialAd = "Interstitial_ad";
inline constexpr const char* kCloseAdButton = "Button_close_ad";

// The information popup's game buttons after the first: kInfoGame + " (n)".
std::string InfoGame(int n);

// Each player's copy of a template made once per player (the pad, the face
// select, the result text, the warning) is named for its player, so that the
// trace and a script tell the two apart: "ControllerPopup_1", "ControllerPopup_2".
std::string PlayerCopy(const char* name, int player);

// One look-up: `path` below every object named `owner`, or, with no owner,
// an object of that name anywhere in the scene.
struct ScenePath {
    const char* owner;
    const char* path;
};

// Every look-up the game makes, for the test that resolves them all.
inline constexpr ScenePath kScenePaths[] = {
    {nullptr, kCanvas},
    {nullptr, kMainCamera},
    {nullptr, kGameManager},
    {kHeadPrefab, kHeadMesh},
    {kHeadPrefab, kSphereLeft},
    {kHeadPrefab, kSphereRight},
    {kHeadPrefab, kBloodLeft},
    {kHeadPrefab, kBloodRight},
    {kHeadPrefab, kBloodMouth},
    {kHeadPrefab, kEyeBloodLeft},
    {kHeadPrefab, kTearLeft},
    {kHeadPrefab, kTearRight},
    {kBoppleObject, kBallEffect},
    {kStrawObject, kIndicator1},
    {kStrawObject, kIndicator2},
    {kControllerPopup, kLevelMeter},
    {kControllerPopup, kLevelMeterText},
    {"Button_1", kPadButtonNg},
    {"Button_1", kPadButtonOk},
    {"Button_1", kPadButtonX5},
    {"Button_2", kPadButtonNg},
    {"Button_2", kPadButtonOk},
    {"Button_2", kPadButtonX5},
    {"Button_3", kPadButtonNg},
    {"Button_3", kPadButtonOk},
    {"Button_3", kPadButtonX5},
    {"Button_4", kPadButtonNg},
    {"Button_4", kPadButtonOk},
    {"Button_4", kPadButtonX5},
    {kPlayerSelectPopup, kSelectOkText},
    {kPlayerSelectPopup, kSelectTypeText},
    {kPlayerSelectPopup, kSelectNextButton},
    {kPlayerSelectPopup, kSelectOkButton},
    {kOpponentSelectPopup, kOpponentClassText},
    {kOpponentSelectPopup, kOpponentTypeText},
    {kOpponentSelectPopup, kPlayerClassText},
    {kOpponentSelectPopup, kOpponentCancelButton},
    {kOpponentSelectPopup, kOpponentOkButton},
    {kWarningText, kWarningLabel},
    {kPlayerResultDestroyPopup, kResultDestroyText},
    {kPlayerResultDestroyPopup, kResultClassGetText},
    {kPlayerResultDestroyPopup, kResultContinueButton},
    {kPlayerResultDestroyPopup, kResultCancelButton},
    {kPlayerResultDestroyPopup, kResultOkButton},
    {kPlayerResultText, kResultText},
    {kSnsButtons, kFacebookButton},
    {kSnsButtons, kTwitterButton},
    {kInformationPopup, kInfoBase},
    {kInformationPopup, kInfoClose},
    {kInformationPopup, kInfoGame},
    {kInformationPopup, kInfoVantrel},
    {kInformationPopup, kInfoPrivacy},
    {kInformationPopup, kInfoScroll},
    {kAdsPresenter, kInterstitialAd},
    {kInterstitialAd, kCloseAdButton},
};

} // namespace bopple::paths
