// A long solo session, ladder after ladder in one run of the game, as a
// player who keeps playing would have it: what the game keeps alive does not
// grow with the number of stages played.
#include "app/AutoPlayer.h"
#include "platform/tween/TweenRunner.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace bopple {
namespace {

TEST(LongSoloSession, TheLiveTweensStayFlatOverManyLadders) {
    constexpr int kLadders = 5;
    test::GameWorld w(7);
    std::unique_ptr<AutoPlayer> player;
    int laddersDone = 0;
    auto newPlayer = [&] {
        player = std::make_unique<AutoPlayer>(AutoPlayer::Mode::Solo, w.scene, w.ui, w.loop,
                                              100 + static_cast<std::uint64_t>(laddersDone));
    };
    newPlayer();
    w.beforeFrame = [&] {
        player->Deliver();
    };
    // The live tweens at the title after each ladder.
    std::vector<std::size_t> atTitle;
    while (laddersDone < kLadders) {
        w.RunSteps(1);
        ASSERT_LT(w.loop.StepsRun(), 2'000'000u) << "the built-in player is stuck";
        if (!player->Finished())
            continue;
        ++laddersDone;
        atTitle.push_back(w.scene.Tweens().Count());
        newPlayer();
        w.trace.clear(); // only the memory of the test, not the game's
    }
    for (int i = 1; i < kLadders; ++i)
        EXPECT_LE(atTitle[i], atTitle[0]) << "after ladder " << i + 1 << " of " << kLadders;
    EXPECT_LE(atTitle.back(), 8u) << "the tweens left at the title";
}

} // namespace
} // namespace bopple
