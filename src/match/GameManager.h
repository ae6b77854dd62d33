#pragma once
// The game manager: owns the match's per-player objects and runs the game's
// state machine once per physics step.
#include "match/GState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

#include <array>
#include <memory>
#include <vector>

namespace bopple {

class GameObject;
class MultiLanguage;
class PlayerController;

class GameManager : public Component {
public:
    // Scene fields.
    std::array<Ref<GameObject>, 2> controllerPopups;

    // The one text lookup, lent to the face select popups.
    std::unique_ptr<MultiLanguage> textResources;

    // Match data.
    std::vector<int> randomNumber;
    std::array<int, 2> buttonPatternCounters{0, 0};
    bool cpuButtonIntervalFlag = true;
    int stageNumber = 1;
    int playerNumber = 2;

    GameManager();
    ~GameManager() override;

    void Start() override;
    void InitializeTextResources();
    void FixedStep() override;

    // Pattern sequence and the computer opponent.
    void MakeRandomNumberArray(int level);
    void CpuButtonPushProc(int speed, int accuracy);
    Routine CountCpuButtonInterval(int speed);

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
};

} // namespace bopple
