#include "platform/time/Clock.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>

#include <map>

namespace bopple {
namespace {

struct CpuTest : ::testing::Test {
    CpuTest() {
        // Past the title's first entry, which makes the two-player sequence.
        world.RunSteps(3);
        GState::SetCurrentState(State::WaitNextStageStart);
        // The computer's pad, shown, reporting to this test.
        manager.controllerPopups[1]->SetActive(true);
        controller = manager.controllerPopups[1]->GetComponent<PlayerController>();
        controller->SetButtonCallback([this](int score) { ++scores[score]; });
        world.RunSteps(1); // the pad wires its buttons before its first frame
    }
    // Pushes `count` times, letting each report arrive before the next push.
    void Push(int count, int speed, int accuracy) {
        for (int i = 0; i < count; ++i) {
            manager.CpuButtonPushProc(speed, accuracy);
            world.RunSteps(3);
        }
    }

    test::GameWorld world{3};
    GameManager& manager = *world.manager;
    PlayerController* controller = nullptr;
    std::map<int, int> scores;
};

TEST_F(CpuTest, AnExactOpponentHitsTheOkButtonNineTimesInTenAndMore) {
    manager.randomNumber = {3};
    manager.buttonPatternCounters = {0, 0};
    controller->SetButtonPlace(3);
    const int pushes = 4000;
    Push(pushes, 10, 10);
    ASSERT_EQ(scores[1] + scores[-5], pushes);
    // Aims 90 %; the rest are random and hit OK one time in four.
    EXPECT_NEAR(static_cast<double>(scores[1]) / pushes, 0.9 + 0.1 * 0.25, 0.015);
}

TEST_F(CpuTest, AimingAtATwoDigitPatternTakesTheBonusThreeTimesInTen) {
    manager.randomNumber = {2, 31};
    manager.buttonPatternCounters = {0, 1};
    controller->SetButtonPlace(31);
    const int pushes = 4000;
    Push(pushes, 10, 10);
    EXPECT_NEAR(static_cast<double>(scores[5]) / pushes, 0.9 * 0.3 + 0.1 * 0.25, 0.02);
    EXPECT_NEAR(static_cast<double>(scores[1]) / pushes, 0.9 * 0.7 + 0.1 * 0.25, 0.02);
}

TEST_F(CpuTest, AWeakOpponentAimsLessOften) {
    manager.randomNumber = {1};
    controller->SetButtonPlace(1);
    const int pushes = 4000;
    Push(pushes, 1, 4);
    // Accuracy 4 aims 36 % of the pushes.
    EXPECT_NEAR(static_cast<double>(scores[1]) / pushes, 0.36 + 0.64 * 0.25, 0.02);
}

// Pushes whenever the rhythm allows, as the play rules do, and records when.
struct Rhythm : Component {
    GameManager* manager = nullptr;
    int speed = 1;
    std::vector<double> pushTimes;
    void FixedStep() override {
        if (!manager->cpuButtonIntervalFlag)
            return;
        manager->cpuButtonIntervalFlag = false;
        pushTimes.push_back(GetServices().clock.Now());
        manager->CpuButtonPushProc(speed, 10);
    }
};

TEST_F(CpuTest, PushesComeEveryOneOverSpeedPlusATenthOfASecond) {
    manager.randomNumber = {1};
    for (int speed : {1, 3, 6, 10}) {
        Rhythm& rhythm = world.scene.CreateObject("rhythm").AddComponent<Rhythm>();
        rhythm.manager = &manager;
        rhythm.speed = speed;
        world.RunSeconds(12.0);
        const double wait = 1.0f / static_cast<float>(speed) + 0.1f;
        ASSERT_GT(rhythm.pushTimes.size(), 8u);
        for (std::size_t i = 1; i < rhythm.pushTimes.size(); ++i) {
            const double interval = rhythm.pushTimes[i] - rhythm.pushTimes[i - 1];
            // Never early (beyond the float wait's rounding), and at the
            // first step that reaches the end of the wait.
            EXPECT_GE(interval + 1e-6, wait) << "speed " << speed;
            EXPECT_LT(interval, wait + Clock::kStepSeconds) << "speed " << speed;
        }
        world.scene.Destroy(rhythm.Object());
        world.RunSeconds(2.0);
        manager.cpuButtonIntervalFlag = true;
    }
}

} // namespace
} // namespace bopple
