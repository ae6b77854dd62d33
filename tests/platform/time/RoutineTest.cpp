/*
 * Runs coroutine routines of a Script component inside a small test world and checks when they
 * resume and what ends them. The routines leave traces in `events` and `ticks`; a test starts one,
 * drives the world by frames or up to a time, then reads those traces. Routine state is asked
 * through the scene, by the handle that StartRoutine returned.
 */
#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace bopple {
namespace {

struct Script : Component {
    std::vector<std::string> events;

    // `mark` is taken by value so that the coroutine keeps its own copy. A reference would dangle
    // after the first wait, because the caller's temporary string is gone by then.
    Routine WaitThenMark(double seconds, std::string mark) {
        events.push_back("begin " + mark);
        co_await WaitSeconds{seconds};
        // to_string writes six decimals, so 0.5 becomes "0.500000" and the cut leaves "0.500".
        events.push_back(mark + " at " + std::to_string(GetServices().clock.Now()).substr(0, 5));
    }
    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            events.push_back("frame " + std::to_string(GetServices().clock.Frames()));
            co_await WaitNextFrame{};
        }
    }
    Routine EndOfFrame() {
        events.push_back("before");
        co_await WaitEndOfFrame{};
        events.push_back("end of frame");
    }
    // The wait comes first so that the exception leaves a later resume and not the StartRoutine
    // call.
    Routine Throws() {
        co_await WaitNextFrame{};
        throw std::runtime_error("boom");
    }
    Routine Forever() {
        for (;;) {
            ++ticks;
            co_await WaitNextFrame{};
        }
    }
    int ticks = 0;
};

struct RoutineTest : ::testing::Test {
    test::TestWorld world;
    // The order of these members matters: the object needs the world, and the script needs the
    // object.
    GameObject& object = world.scene.CreateObject("object");
    Script& script = object.AddComponent<Script>();
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnce) {
    script.StartRoutine(script.WaitThenMark(0.5, "done"));
    ASSERT_EQ(script.events.size(), 1u);
    EXPECT_EQ(script.events[0], "begin done");
}

TEST_F(RoutineTest, WaitsGameSeconds) {
    world.RunFrames(1);
    script.StartRoutine(script.WaitThenMark(0.5, "done"));
    world.RunUntil(0.48);
    EXPECT_EQ(script.events.size(), 1u);
    world.RunUntil(0.5);
    ASSERT_EQ(script.events.size(), 2u);
    EXPECT_EQ(script.events[1], "done at 0.500");
}

TEST_F(RoutineTest, NextFrameWaitsResumeOncePerFrame) {
    world.RunFrames(1);
    script.StartRoutine(script.Frames(3));
    // The start already writes "frame 1". The third resume only finds the loop finished and adds
    // nothing.
    world.RunFrames(3);
    EXPECT_EQ(script.events, (std::vector<std::string>{"frame 1", "frame 2", "frame 3"}));
}

TEST_F(RoutineTest, EndOfFrameWaitsResumeAfterTheFrameIsDrawn) {
    std::vector<std::string>& events = script.events;
    // The hook writes to the script's own list, so drawing and routine share one order of events.
    world.loop.hooks.draw = [&] {
        events.push_back("draw");
    };
    world.RunFrames(1);
    events.clear();
    script.StartRoutine(script.EndOfFrame());
    world.RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"before", "draw", "end of frame"}));
}

TEST_F(RoutineTest, StopsWithItsObjectAndStoppingTwiceIsHarmless) {
    const RoutineHandle handle = script.StartRoutine(script.Forever());
    world.RunFrames(3);
    // One tick comes from the start, then one from each of the three frames.
    EXPECT_EQ(script.ticks, 4);
    EXPECT_TRUE(world.scene.Routines().IsRunning(handle));

    object.SetActive(false);
    EXPECT_FALSE(world.scene.Routines().IsRunning(handle));
    object.SetActive(true);
    world.RunFrames(3);
    EXPECT_EQ(script.ticks, 4) << "a deactivated object's routines are over, not paused";

    script.StopRoutine(handle);
    script.StopRoutine(handle);
    script.StopRoutine(RoutineHandle{});
}

TEST_F(RoutineTest, StopsWhenAnAncestorIsDeactivatedOrTheObjectDestroyed) {
    GameObject& parent = world.scene.CreateObject("parent");
    object.SetParent(&parent);
    const RoutineHandle first = script.StartRoutine(script.Forever());
    parent.SetActive(false);
    EXPECT_FALSE(world.scene.Routines().IsRunning(first));

    parent.SetActive(true);
    const RoutineHandle second = script.StartRoutine(script.Forever());
    world.scene.Destroy(parent);
    EXPECT_FALSE(world.scene.Routines().IsRunning(second));
    // Both routines must also have left the runner's count, not just answer as stopped.
    world.RunFrames(2);
    EXPECT_EQ(world.scene.Routines().Count(), 0u);
}

TEST_F(RoutineTest, AnInactiveObjectStartsNoRoutine) {
    object.SetActive(false);
    const RoutineHandle handle = script.StartRoutine(script.Forever());
    // The handle is empty, and zero ticks show that not even the part before the first wait ran.
    EXPECT_FALSE(handle);
    EXPECT_EQ(script.ticks, 0);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
    const RoutineHandle bad = script.StartRoutine(script.Throws(), "Throws");
    const RoutineHandle good = script.StartRoutine(script.Forever(), "Forever");
    // The first frame makes `bad` throw; the second shows that `good` goes on afterwards.
    world.RunFrames(2);
    EXPECT_FALSE(world.scene.Routines().IsRunning(bad));
    EXPECT_TRUE(world.scene.Routines().IsRunning(good));
    ASSERT_FALSE(world.services.log.Recent().empty());
    EXPECT_EQ(world.services.log.Recent().back(), "routine 'Throws' failed: boom");
}

TEST_F(RoutineTest, ARoutineMayStopItselfOrDestroyItsOwnObject) {
    struct SelfStopper : Component {
        RoutineHandle self;
        bool destroyOwner = false;
        bool afterStop = false;
        // The routine is ended while its own body is executing. It still runs on to the next
        // co_await, so its coroutine frame must outlive the call that ends it.
        Routine Run() {
            co_await WaitNextFrame{};
            if (destroyOwner)
                GetScene().Destroy(Object());
            else
                StopRoutine(self);
            co_await WaitNextFrame{};
            afterStop = true;
        }
    };
    auto& stopper = object.AddComponent<SelfStopper>();
    // `self` is filled only after Run has reached its first wait, which is why Run waits a frame
    // before using it.
    stopper.self = stopper.StartRoutine(stopper.Run());
    GameObject& other = world.scene.CreateObject("other");
    auto& destroyer = other.AddComponent<SelfStopper>();
    destroyer.destroyOwner = true;
    destroyer.StartRoutine(destroyer.Run());
    world.RunFrames(3);
    // The destroyer's flag goes with its object, so its routine is checked through the count
    // alone.
    EXPECT_FALSE(stopper.afterStop);
    EXPECT_EQ(world.scene.Routines().Count(), 0u);
}

} // namespace
} // namespace bopple
