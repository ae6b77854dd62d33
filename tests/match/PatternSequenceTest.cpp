/*
 * Checks the button sequences that MakeRandomNumberArray leaves in the manager's randomNumber:
 * which values may occur, how long the sequence is for a level, how it is logged and that a seed
 * reproduces it. Each test seeds the world's random generator, calls the method directly and
 * inspects the result, without playing a match. Many seeds are tried where the rule must hold for
 * every draw.
 */
#include "match/GameManager.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace bopple {
namespace {

// One digit or two, each from 1 to 4: 3 and 31 pass, while 5, 15, 20 and 45 do not.
bool IsPatternNumber(int v) {
    return (v >= 1 && v <= 4) || (v >= 11 && v <= 44 && v % 10 >= 1 && v % 10 <= 4);
}

// The reference is bound from world, so world has to stay declared first.
struct PatternTest : ::testing::Test {
    test::GameWorld world;
    GameManager& manager = *world.manager;
};

TEST_F(PatternTest, EveryElementIsAPatternNumberForManySeedsAndLevels) {
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        world.services.random.Seed(seed);
        for (int level = -1; level <= 16; ++level) {
            manager.MakeRandomNumberArray(level);
            // An empty sequence would pass the loop below without a single check.
            ASSERT_FALSE(manager.randomNumber.empty());
            for (int v : manager.randomNumber)
                ASSERT_TRUE(IsPatternNumber(v))
                    << "seed " << seed << " level " << level << ": " << v;
        }
    }
}

// Only the length is fixed at this level. The one value still varies with the seed, within the
// single-digit patterns.
TEST_F(PatternTest, LevelFourIsOneFixedLayout) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        world.services.random.Seed(seed);
        manager.MakeRandomNumberArray(4);
        ASSERT_EQ(manager.randomNumber.size(), 1u);
        EXPECT_GE(manager.randomNumber[0], 1);
        EXPECT_LE(manager.randomNumber[0], 4);
    }
}

TEST_F(PatternTest, PassLengthsFollowTheLevel) {
    // Level 1 passes are exactly four long, so every sequence is four times a
    // number of passes and copies; the smallest level-2 sequence is one pass of 4..7.
    bool sawShortLevelOne = false;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        world.services.random.Seed(seed);
        manager.MakeRandomNumberArray(1);
        ASSERT_EQ(manager.randomNumber.size() % 4, 0u) << seed;
        // Gathers over all seeds, so one sequence of exactly four among the 300 is enough.
        sawShortLevelOne |= manager.randomNumber.size() == 4;
        manager.MakeRandomNumberArray(-1);
        ASSERT_GE(manager.randomNumber.size(), 4u);
    }
    EXPECT_TRUE(sawShortLevelOne) << "most level-1 sequences stop after their first pass";
}

TEST_F(PatternTest, TheSequenceIsWrittenToTheDebugLogAsOneLine) {
    world.services.random.Seed(5);
    manager.MakeRandomNumberArray(7);
    // A space follows every number, the last one included, so {2, 31} is expected as "2 31 ".
    std::string expected;
    for (int v : manager.randomNumber)
        expected += std::to_string(v) + " ";
    ASSERT_FALSE(world.services.log.Recent().empty());
    // Compares the newest entry, so the sequence must be the last thing the call logs.
    EXPECT_EQ(world.services.log.Recent().back(), expected);
}

TEST_F(PatternTest, TheSameSeedGivesTheSameSequence) {
    world.services.random.Seed(11);
    manager.MakeRandomNumberArray(-1);
    // Has to be a copy, since the second call refills the same vector and a reference would
    // compare it with itself.
    const std::vector<int> first = manager.randomNumber;
    world.services.random.Seed(11);
    manager.MakeRandomNumberArray(-1);
    EXPECT_EQ(manager.randomNumber, first);
}

} // namespace
} // namespace bopple
