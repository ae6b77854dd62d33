#pragma once
// The game manager: the one component that runs the game. It owns the
// per-player objects (index 0 = player 1, index 1 = player 2) and runs the
// game's state machine once per physics step; its work is split by phase
// over the files of this folder.
#include "match/GState.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"
#include "platform/time/Routine.h"
#include "presentation/sound/SoundOperations.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace bopple {

class AdsManager;
class AnimationController;
class AudioSource;
class Button;
class GameObject;
class MultiLanguage;
class PlayerController;
class RigidBody;
class Text;

class GameManager : public Component {
public:
    GameManager();
    ~GameManager() override;

    // Scene fields, set by the scene content.
    std::vector<struct Material> PlayerFaceMaterials;
    Ref<GameObject> BoppleObject;
    Ref<GameObject> StrawObject;
    Ref<GameObject> SnsButtons;
    std::array<Ref<AudioSource>, 2> CorrectIncorrectAudioSource;
    Ref<Button> StartButton;
    Ref<Button> SoloStartButton;
    Ref<Button> GoToTitleButton;
    Ref<Text> TitleText;
    Ref<Text> ReadyText, Ready2Text;
    Ref<Text> GoText, Go2Text;
    Ref<GameObject> ShockFrameObject;
    Ref<GameObject> CompletePopup;
    Ref<Button> CompleteOkButton;
    Template HeadPrefab;
    Template PlayerSelectPopupPrefab;
    Template ControllerPopupPrefab;
    Template PlayerResultTextPrefab;
    Template MissPrefab;
    Template ComboPrefab;
    Template WarningTextPrefab;
    Template GoshTextPrefab;
    Template opponentSelectPopupPrefab;
    Template PlayerResultDestroyPopupPrefab;
    Template FireworksPrefab;
    // The champion's crown, put on player 1's head on the completion screen.
    Template CrownPrefab;
    float boppleForce = 0.02f;
    // The sound fields (AudioObjectPrefab, the two music sources, the mixer
    // and its two snapshots) and the sound operations.
    SoundOperations sound;

    // Made at creation.
    std::unique_ptr<MultiLanguage> textResources;
    std::array<Ref<GameObject>, 2> playerSelectPopups;
    std::array<Ref<GameObject>, 2> controllerPopups;
    std::array<Ref<GameObject>, 2> playerResultTexts;
    std::array<Ref<GameObject>, 2> playerHeadObjects;
    std::array<Ref<GameObject>, 2> warningTextObjects;
    std::vector<int> randomNumber;
    std::array<int, 2> callbackPlayerScores{0, 0};
    Ref<GameObject> GoshTextObject;
    Ref<GameObject> opponentSelectPopup;
    Ref<GameObject> playerResultDestroyPopup;
    std::array<Ref<AnimationController>, 2> HeadAnimators;
    std::array<float, 2> meterLevels{0.0f, 0.0f};
    std::array<int, 2> buttonPatternCounters{0, 0};
    std::array<int, 2> comboContinuousCounts{0, 0};
    std::array<float, 2> boppleLimits{0.0f, 0.0f};
    std::array<RoutineHandle, 2> levelMeterAnimationCoroutines{};
    glm::vec3 lastBopplePosition{0.0f};
    int playerNumber = 1;
    int stageNumber = 1;
    bool cpuButtonIntervalFlag = true;
    // While set, the computer's rhythm leaves its flag alone: a replay sets it
    // at the steps the computer pushed in the match it replays.
    bool cpuRhythmHeld = false;
    // Hears each of the computer's pushes, in the step that makes it (a replay's recorder).
    std::function<void()> cpuPushWatcher;
    Ref<Button> retryButton;
    Ref<Button> goToTitleFromSoloPlayButton;
    Ref<Button> goToNextStageButton;
    Ref<Button> cancelFromOpponentSelectButton;
    bool isInterstitialDone = true;
    int winPlayer = 0;
    int currentPlayerClass = 0;

    void Awake() override;
    void Start() override;
    void FixedStep() override;

    // Set-up.
    void ClearScreenObject();
    void CreateRenewHead();
    void InitializeTextResources();

    // Pads.
    void Player1ButtonPushed(int ok_ng_x5);
    void Player2ButtonPushed(int ok_ng_x5);

    // Pattern sequence and the computer opponent.
    void MakeRandomNumberArray(int level);
    void CpuButtonPushProc(int speed, int accuracy);
    Routine CountCpuButtonInterval(int speed);

    // Match end.
    Routine FaceExplosionAnimation(int lose_player_zero_origin);
    // Its two longest variants, each started by it and lasting a fixed time.
    Routine SpheresFlyOut(Ref<GameObject> headRef, int loser);
    Routine HeadFliesOff(Ref<GameObject> headRef, int loser);
    // The burst's look (flash, particles, punchline), or nullptr.
    class BurstLook* Look() const;

    // Progression and rank.
    // The stored rank, within 0..16 (written back so when it was not).
    int ReadPlayerClass();
    // The completion screen's champion: player 1's head, crowned, in its portrait.
    void CrownChampion(GameObject& popup);
    void PromotePlayerClass();
    void SetPlayerClassText();
    void InterstitialClosed();
    void InterstitialFailed();

    // Feedback animations.
    Routine TextDisappearAnimation(Ref<GameObject> obj, float duration, float delta,
                                   float delta_pos, bool destroy);
    void LevelMeterShake(int player, bool on_off);
    Routine LevelMeterShakeAnimation(int player, bool on_off);
    Routine ButtonPushProcAnimation(int player);

    // Sound operations, through this component's own copy.
    void PlaySound(const std::string& source, const std::string& mixer, float pitch);
    void PlaySound(AudioSource& src, const std::string& source);
    void StopSound(AudioSource& src);
    void PlayBgmSound(const std::string& intro_source, const std::string& loop_source);
    void StopBgmSound();
    void ChangeAudioSnapshot(const MixerSnapshot* snap);

private:
    // The work of each state, one physics step at a time.
    void IdleProc();
    void StartProc();
    void TitleProc();
    void PlayerSelectProc();
    void SoloPlayOpponentSelectProc();
    void PrePlayProc();
    void PlayProc();
    void GameOverProc();
    void LoseAnimationProc();
    void NextStageStartProc();
    void WaitNextStageStartProc();
    void GameCompleteProc();

    // Button handlers.
    void OnStartButton();
    void OnSoloStartButton();
    void OnGoToTitleButton();
    void OnRetryButton();
    void OnNextStageButton();
    void OnCompleteOkButton();
    void OnCancelFromOpponentSelect();
    void OnInterstitialEnded();

    // Look-ups shared by the phases.
    AdsManager* Ads() const;
    PlayerController* Pad(int player) const;
    GameObject* Head(int player) const;
    AnimationController* HeadAnimator(int player) const;
    RigidBody* BallBody() const;
    void SetHeadBool(int player, const char* name, bool value);
    void ShowPushLabel(int player, int score);

    std::function<void()> opponentOkCallback_;
};

} // namespace bopple
