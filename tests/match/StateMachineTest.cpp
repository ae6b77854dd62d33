/*
 * Checks how the current state and its step count move together. Setting a state puts the count at
 * 0, and the manager's FixedStep raises it before handling the state, so a count of 1 marks the
 * first entry. Some tests run the whole world, others call the manager's FixedStep directly to
 * count exact dispatches. The state is static and shared, so each test sets or resets it first.
 */
#include "match/GameManager.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>

namespace bopple {
namespace {

struct StateMachineTest : ::testing::Test {
    test::GameWorld world;
    // Bound from world, so it has to be declared after it: members are initialised in order of
    // declaration.
    GameManager& manager = *world.manager;
};

// Watches what the dispatch saw: the count is read after the increment.
struct Watcher : Component {
    std::vector<std::pair<State, int>> seen;
    void FixedStep() override {
        seen.emplace_back(GState::GetCurrentState(), GState::GetStateCount());
    }
};

TEST_F(StateMachineTest, TheFirstThreeStepsAreIdleStartTitle) {
    // The manager's wiring sets Idle before its first frame; a watcher placed
    // after it sees each state as the dispatch left it.
    Watcher& watcher = world.scene.CreateObject("watcher").AddComponent<Watcher>();
    GState::SetCurrentState(State::Start); // whatever came before, wiring resets it
    world.RunSteps(3);
    using P = std::pair<State, int>;
    // The first two steps each end by setting a new state, which leaves the count at 0. The third
    // stays in Title, so its count of 1 is visible.
    EXPECT_EQ(watcher.seen,
              (std::vector<P>{{State::Start, 0}, {State::Title, 0}, {State::Title, 1}}));
    EXPECT_TRUE(GState::IsFirstEntry()) << "the third step is the title's first entry";
}

TEST_F(StateMachineTest, SettingTheCurrentStateAgainRestartsIt) {
    GState::SetCurrentState(State::Title);
    for (int i = 0; i < 5; ++i)
        manager.FixedStep();
    EXPECT_EQ(GState::GetStateCount(), 5);
    EXPECT_FALSE(GState::IsFirstEntry());
    GState::SetCurrentState(State::Title);
    // Setting the same state is not ignored: the count drops from 5 to 0 and the entry work runs
    // again.
    EXPECT_EQ(GState::GetStateCount(), 0);
    manager.FixedStep();
    EXPECT_TRUE(GState::IsFirstEntry());
}

TEST_F(StateMachineTest, TheLastOfTwoSetsInOneStepWins) {
    GState::SetCurrentState(State::Title);
    manager.FixedStep();
    GState::SetCurrentState(State::PlayerSelect);
    GState::SetCurrentState(State::SoloPlayOpponentSelect);
    EXPECT_EQ(GState::GetCurrentState(), State::SoloPlayOpponentSelect);
    EXPECT_EQ(GState::GetStateCount(), 0);
    manager.FixedStep();
    EXPECT_TRUE(GState::IsFirstEntry());
}

TEST_F(StateMachineTest, WaitingStatesAndUnknownValuesOnlyCount) {
    // 42 stands for a value with no handling of its own; it must neither change the state nor stop
    // the count.
    for (State s : {State::WaitNextStageStart, static_cast<State>(42)}) {
        GState::SetCurrentState(s);
        for (int i = 0; i < 300; ++i)
            manager.FixedStep();
        EXPECT_EQ(GState::GetCurrentState(), s);
        EXPECT_EQ(GState::GetStateCount(), 300);
    }
}

TEST_F(StateMachineTest, StateChangesAreTraced) {
    world.RunSteps(2);
    const auto states = world.EventsOf("state");
    // Two steps give three events, because Idle is already traced at step 0. Title is set in step
    // 2 and first handled in step 3.
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0], R"({"step":0,"t":0,"event":"state","state":"Idle"})");
    EXPECT_EQ(states[2], R"({"step":2,"t":0.02,"event":"state","state":"Title"})");
}

} // namespace
} // namespace bopple
