#pragma once
// Every object the game finds by its name or by a path of names, in one
// table: the content builds these objects under these names, the game looks
// them up with the constants below (a look-up of a path that is not here
// does not compile), and a test resolves every row against the built scene.
// A look-up with FindChild or FindByName that misses at run time is said
// once in the log; FindChildOrNull and FindByNameOrNull are for the objects
// that are not always there.
#include "platform/scene/ScenePath.h"

#include <string>
#include <string_view>

// The information popup's scrolling body, which its links are below.
#define BOPPLE_INFO_BODY "Image_base/Scroll View_select_base/Viewport/Content/Image_body/"
#define BOPPLE_INFO_GAME BOPPLE_INFO_BODY "Scroll View/Viewport/Content/Image_games/Button_game"

// One row a look-up: X(constant, owners, path). `owners` names the objects
// that `path` is below, separated by "|" (a template made once per player is
// found as each player's copy too, "Name_1" and "Name_2"); nullptr for an
// active object found by its name in the whole scene.
#define BOPPLE_SCENE_PATHS(X)                                                                      \
    /* Found by name in the whole scene. */                                                        \
    X(kCanvas, nullptr, "Canvas")                                                                  \
    X(kMainCamera, nullptr, "Main Camera")                                                         \
    X(kGameManager, nullptr, "GameManager")                                                        \
    /* Below a head. */                                                                            \
    X(kHeadMesh, kHeadPrefab, "male head.obj")                                                     \
    X(kSphereLeft, kHeadPrefab, "male head.obj/Sphere_left")                                       \
    X(kSphereRight, kHeadPrefab, "male head.obj/Sphere_right")                                     \
    X(kBloodLeft, kHeadPrefab, "male head.obj/Particle_blood_l")                                   \
    X(kBloodRight, kHeadPrefab, "male head.obj/Particle_blood_r")                                  \
    X(kBloodMouth, kHeadPrefab, "male head.obj/Particle_blood_mouse")                              \
    X(kEyeBloodLeft, kHeadPrefab, "male head.obj/Particle_eye_blood_l")                            \
    X(kTearLeft, kHeadPrefab, "male head.obj/Particle_tear_l")                                     \
    X(kTearRight, kHeadPrefab, "male head.obj/Particle_tear_r")                                    \
    /* Below the ball and the straw. */                                                            \
    X(kBallEffect, kBoppleObject, "effect")                                                        \
    X(kIndicator1, kStrawObject, "indicator_1")                                                    \
    X(kIndicator2, kStrawObject, "indicator_2")                                                    \
    /* Below a pad. */                                                                             \
    X(kLevelMeter, kControllerPopup, "Image_level_base/Image_level_meter")                         \
    X(kLevelMeterText, kControllerPopup, "Image_level_base/Text_level_meter")                      \
    /* Below a pad button. */                                                                      \
    X(kPadButtonNg, kPadButtons, "Image_ng")                                                       \
    X(kPadButtonOk, kPadButtons, "Image_ok")                                                       \
    X(kPadButtonX5, kPadButtons, "Image_x5")                                                       \
    X(kPadButtonKey, kPadButtons, "Text_key")                                                      \
    /* Below the face select popup. */                                                             \
    X(kSelectOkText, kPlayerSelectPopup, "Text_ok")                                                \
    X(kSelectTypeText, kPlayerSelectPopup, "Text_type")                                            \
    X(kSelectNextButton, kPlayerSelectPopup, "Button_next")                                        \
    X(kSelectOkButton, kPlayerSelectPopup, "Button_ok")                                            \
    /* Below the opponent popup. */                                                                \
    X(kOpponentClassText, kOpponentSelectPopup, "Text_class")                                      \
    X(kOpponentTypeText, kOpponentSelectPopup, "Text_type")                                        \
    X(kPlayerClassText, kOpponentSelectPopup, "Text_player_class")                                 \
    X(kOpponentSpeedStars, kOpponentSelectPopup, "Text_star1")                                     \
    X(kOpponentAccuracyStars, kOpponentSelectPopup, "Text_star2")                                  \
    X(kOpponentCancelButton, kOpponentSelectPopup, "Button_cancel")                                \
    X(kOpponentOkButton, kOpponentSelectPopup, "Button_ok")                                        \
    /* Below the solo result popup. */                                                             \
    X(kResultDestroyText, kPlayerResultDestroyPopup, "Text_result_destroy")                        \
    X(kResultClassGetText, kPlayerResultDestroyPopup, "Text_result_class_get")                     \
    X(kResultContinueButton, kPlayerResultDestroyPopup, "Image_button_base/Button_continue")       \
    X(kResultCancelButton, kPlayerResultDestroyPopup, "Image_button_base/Button_cancel")           \
    X(kResultOkButton, kPlayerResultDestroyPopup, "Image_button_base/Button_ok")                   \
    /* Below a warning sign, and a player's result caption. */                                     \
    X(kWarningLabel, kWarningText, "Text_warning")                                                 \
    X(kResultText, kPlayerResultText, "Text_result")                                               \
    /* Below the social buttons. */                                                                \
    X(kFacebookButton, kSnsButtons, "Button_facebook")                                             \
    X(kTwitterButton, kSnsButtons, "Button_twitter")                                               \
    X(kInfoButton, kSnsButtons, "Button_info")                                                     \
    X(kReviewButton, kSnsButtons, "Button_review")                                                 \
    /* Below the information popup; its game buttons' captions below each. */                      \
    X(kInfoBase, kInformationPopup, "Image_base")                                                  \
    X(kInfoClose, kInformationPopup, "Image_base/Button_X")                                        \
    X(kInfoGame, kInformationPopup, BOPPLE_INFO_GAME)                                              \
    X(kInfoGame1, kInformationPopup, BOPPLE_INFO_GAME " (1)")                                      \
    X(kInfoGame2, kInformationPopup, BOPPLE_INFO_GAME " (2)")                                      \
    X(kInfoGame3, kInformationPopup, BOPPLE_INFO_GAME " (3)")                                      \
    X(kInfoGame4, kInformationPopup, BOPPLE_INFO_GAME " (4)")                                      \
    X(kInfoGame5, kInformationPopup, BOPPLE_INFO_GAME " (5)")                                      \
    X(kInfoVantrel, kInformationPopup, BOPPLE_INFO_BODY "Text_web/Button_vantrel")                 \
    X(kInfoPrivacy, kInformationPopup, BOPPLE_INFO_BODY "Text_privacy/Button_privacy")             \
    X(kInfoScroll, kInformationPopup, "Image_base/Scroll View_select_base")                        \
    X(kInfoGameList, kInformationPopup, BOPPLE_INFO_BODY "Scroll View")                             \
    X(kButtonCaption, kInfoGameButtons, "Text")                                                    \
    /* The house advertisement (below the ads presenter) and its close button. */                  \
    X(kInterstitialAd, kAdsPresenter, "Interstitial_ad")                                           \
    X(kCloseAdButton, kInterstitialAdName, "Button_close_ad")                                      \
    /* Below a burst's look: what shows once the head is gone. */                                  \
    X(kBurstLate, kBurstLooksWithLate, "Late")

namespace bopple {

struct ScenePaths : ScenePath::Table {
    // The objects (and templates) that the paths start from, by name.
    static constexpr const char* kHeadPrefab = "HeadPrefab";
    static constexpr const char* kBoppleObject = "BoppleObject";
    static constexpr const char* kStrawObject = "StrawObject";
    static constexpr const char* kControllerPopup = "ControllerPopup";
    static constexpr const char* kPadButtons = "Button_1|Button_2|Button_3|Button_4";
    static constexpr const char* kPlayerSelectPopup = "PlayerSelectPopup";
    static constexpr const char* kOpponentSelectPopup = "OpponentSelectPopup";
    static constexpr const char* kPlayerResultDestroyPopup = "PlayerResultDestroyPopup";
    static constexpr const char* kPlayerResultText = "PlayerResultText";
    static constexpr const char* kWarningText = "WarningText";
    static constexpr const char* kSnsButtons = "SnsButtons";
    static constexpr const char* kInformationPopup = "InformationPopup";
    static constexpr const char* kInfoGameButtons =
        "Button_game|Button_game (1)|Button_game (2)|Button_game (3)|Button_game (4)|"
        "Button_game (5)";
    static constexpr const char* kAdsPresenter = "AdsPresenter";
    static constexpr const char* kInterstitialAdName = "Interstitial_ad";
    // The looks of the bursts that have pieces shown late.
    static constexpr const char* kBurstLooksWithLate = "Burst_look_1|Burst_look_2";

#define BOPPLE_SCENE_PATH_CONSTANT(constant, owners, path)                                         \
    static constexpr ScenePath constant = Make(path);
    BOPPLE_SCENE_PATHS(BOPPLE_SCENE_PATH_CONSTANT)
#undef BOPPLE_SCENE_PATH_CONSTANT

    // Every row of the table, for the test that resolves them all.
    struct Row {
        const char* owners;
        ScenePath path;
    };
#define BOPPLE_SCENE_PATH_ROW(constant, owners, path) Row{owners, Make(path)},
    static constexpr Row kRows[] = {BOPPLE_SCENE_PATHS(BOPPLE_SCENE_PATH_ROW)};
#undef BOPPLE_SCENE_PATH_ROW

    // Each player's copy of a template made once per player (the pad, the
    // face select, the result text, the warning) is named for its player, so
    // that the trace and a script tell the two apart: "ControllerPopup_1".
    static std::string PlayerCopy(std::string_view name, int player);
};

// The game's short name for the table.
using paths = ScenePaths;

} // namespace bopple

#undef BOPPLE_SCENE_PATHS
#undef BOPPLE_INFO_GAME
#undef BOPPLE_INFO_BODY
