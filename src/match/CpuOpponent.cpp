// The pattern sequence of a match and the computer opponent's pushes.
#include "match/GameManager.h"

namespace bopple {

void GameManager::MakeRandomNumberArray(int /*level*/) {}
void GameManager::CpuButtonPushProc(int /*speed*/, int /*accuracy*/) {}
Routine GameManager::CountCpuButtonInterval(int speed) {
    co_await WaitSeconds{1.0f / static_cast<float>(speed) + 0.1f};
    cpuButtonIntervalFlag = true;
}

} // namespace bopple
