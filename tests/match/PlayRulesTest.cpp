/*
 * Runs a simulated game step by step and checks the rules of a match: countdown, combos and
 * meters, ball movement, verdicts, warnings, the computer's rhythm and haptic feedback. Every test
 * builds its own GameWorld and starts a versus or solo match in it. Pad presses and values written
 * into the manager's fields are judged only after RunSteps, so the order is set, step, check.
 * Results come from the manager's state, the ball's body or the world's trace, whose text lines
 * are searched for keys such as "step" and "player".
 */
#include "platform/audio/AudioServer.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Haptics.h"
#include "platform/physics/RigidBody.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace bopple {
namespace {

using test::GameWorld;

// Place along the straw: 0 is the centre, negative is player 1's end and positive is player 2's.
float BallZ(GameWorld& w) {
    return w.manager->BoppleObject->Position().z;
}
// Positive speed means the ball is heading for player 2.
float BallVz(GameWorld& w) {
    return w.manager->BoppleObject->GetComponent<RigidBody>()->Velocity().z;
}

TEST(Timings, TheCountdownLasts220StepsAndTheTitleStartsInTheThirdStep) {
    GameWorld w;
    w.RunUntilState(State::Title);
    EXPECT_EQ(w.loop.StepsRun(), 3u);
    w.StartVersusMatch();
    const auto states = w.EventsOf("state");
    // Gives the step logged for the first entry into a state, or -1 if that state was never
    // entered. The countdown is the difference of two such steps, so the time spent reaching
    // PrePlay does not matter.
    auto stepOf = [&](const char* name) {
        for (const std::string& line : states)
            if (line.find(std::string("\"state\":\"") + name + "\"") != std::string::npos) {
                // 7 is the length of "step": with its quotes and colon; stoi then stops at the
                // first character that is not a digit.
                const auto at = line.find("\"step\":") + 7;
                return std::stoi(line.substr(at));
            }
        return -1;
    };
    EXPECT_EQ(stepOf("Play") - stepOf("PrePlay"), 220);
}

TEST(PlayRules, OnlyTheLastOfTwoPushesBetweenStepsCounts) {
    GameWorld w;
    w.StartVersusMatch();
    const int ok = w.ButtonScoring(0, 1);
    // The wrong button must not be the bonus button, which would score too. With OK on 3, the
    // neighbour is (3 + 1) % 4 = 0; if 0 carries the bonus, (3 + 2) % 4 = 1 is taken instead.
    const int ng = (ok + 1) % 4;
    w.Press(0, ok);
    w.Press(0, ng == w.ButtonScoring(0, 5) ? (ok + 2) % 4 : ng);
    w.RunSteps(1);
    EXPECT_EQ(w.manager->comboContinuousCounts[0], 0) << "the wrong push replaced the right one";
    EXPECT_FLOAT_EQ(w.manager->meterLevels[0], 0.0f);
    EXPECT_EQ(w.manager->buttonPatternCounters[0], 1) << "one push was processed";
}

TEST(PlayRules, CombosRunOneTwoSevenEightAndAMissStartsThemAgain) {
    GameWorld w;
    w.StartVersusMatch();
    // OK on 1, OK on 1, bonus on 2 (OK on 1), OK on 1, OK on 3, OK on 1.
    w.manager->randomNumber = {1, 1, 21, 1, 3, 1};
    // The pad was laid out for the pattern drawn at the start of the match, so it has to be set to
    // the first entry of the replaced list. Button indexes start at 0 and pattern digits at 1:
    // push(0) presses the place of digit 1.
    w.Pad(0).SetButtonPlace(1);
    std::vector<std::string> labels;
    auto push = [&](int button) {
        const std::size_t before = w.trace.size();
        w.Press(0, button);
        w.RunSteps(1);
        // Looks only at trace lines added by this push. A label runs to the end of its line, which
        // is why the expected strings keep the closing quote and brace. The miss adds none, so six
        // pushes leave five labels.
        for (std::size_t i = before; i < w.trace.size(); ++i)
            if (w.trace[i].find("COMBO!!") != std::string::npos)
                labels.push_back(w.trace[i].substr(w.trace[i].find("\"text\":\"") + 8));
        return w.manager->comboContinuousCounts[0];
    };
    EXPECT_EQ(push(0), 1);
    EXPECT_EQ(push(0), 2);
    EXPECT_EQ(push(1), 7);
    EXPECT_EQ(push(0), 8);
    EXPECT_EQ(push(0), 0) << "a wrong push (the layout shows OK on 3)";
    EXPECT_EQ(push(0), 1);
    EXPECT_EQ(labels, (std::vector<std::string>{"1 COMBO!!\"}", "2 COMBO!!\"}", "7 COMBO!!\"}",
                                                "8 COMBO!!\"}", "1 COMBO!!\"}"}));
    // In 25ths the meter goes 1, 2, 7, 8, 3, 4, and each of the six steps drains 0.0002: 0.16 -
    // 0.0012 = 0.1588. Had the miss taken it below zero, clamping would have broken this sum.
    EXPECT_NEAR(w.manager->meterLevels[0], (1 + 1 + 5 + 1 - 5 + 1) / 25.0f - 6 * 0.0002f, 1e-5f)
        << "no floor was reached on the way";
}

TEST(PlayRules, SimultaneousEqualPushesCancelOut) {
    GameWorld w;
    w.StartVersusMatch();
    w.RunSteps(30); // the ball settles
    const float z0 = BallZ(w);
    w.Press(0, w.ButtonScoring(0, 1));
    w.Press(1, w.ButtonScoring(1, 1));
    w.RunSteps(1);
    // Equal and opposite impulses leave no speed after the very step that applies them; the 50
    // further steps show that no late impulse follows.
    EXPECT_NEAR(BallVz(w), 0.0f, 1e-4f) << "each push applies its own impulse once";
    w.RunSteps(50);
    EXPECT_NEAR(BallZ(w), z0, 1e-3f);
}

TEST(PlayRules, APushMovesTheBallTowardTheOpponent) {
    GameWorld w;
    w.StartVersusMatch();
    w.RunSteps(30);
    const float z0 = BallZ(w);
    w.Press(0, w.ButtonScoring(0, 1));
    w.RunSteps(1);
    EXPECT_GT(BallVz(w), 0.0f);
    w.RunSteps(100);
    // One OK push carries the ball about 9 cm along the straw and it comes to rest.
    EXPECT_NEAR(BallZ(w) - z0, 0.092f, 0.004f);
    EXPECT_NEAR(BallVz(w), 0.0f, 1e-3f);
}

TEST(PlayRules, TheMeterVerdictWinsOverTheLimitInTheSameStep) {
    GameWorld w;
    w.StartVersusMatch();
    // The ball past player 1's limit (player 2 would win) and player 1's meter full.
    w.manager->BoppleObject->SetPosition({0, 0, w.manager->boppleLimits[0] - 0.05f});
    // Both verdicts are now due in one step and name different winners, so winPlayer tells which
    // was judged first.
    w.manager->meterLevels[0] = 1.0f;
    w.RunSteps(1);
    EXPECT_EQ(GState::GetCurrentState(), State::LoseAnimation);
    EXPECT_EQ(w.manager->winPlayer, 1);
}

TEST(PlayRules, BothMetersFullInOneStepGoToWhoeverDroveTheBallOntoTheOthersSide) {
    // Player 1 pushes toward +z, player 2 toward -z.
    const struct {
        float ballZ;
        int winner;
    } cases[] = {{0.1f, 1}, {-0.1f, 2}, {0.001f, 1}, {-0.001f, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ballZ);
        GameWorld w;
        w.StartVersusMatch();
        w.manager->BoppleObject->SetPosition({0, 0, c.ballZ});
        // Equal levels, both above full, leave only the ball's side to decide. The 0.001 cases
        // show that even a tiny offset counts.
        w.manager->meterLevels[0] = 1.0278f;
        w.manager->meterLevels[1] = 1.0278f;
        w.RunSteps(1);
        EXPECT_EQ(GState::GetCurrentState(), State::LoseAnimation);
        EXPECT_EQ(w.manager->winPlayer, c.winner);
    }
}

TEST(PlayRules, BothMetersFullWithTheBallAtTheCentreIsDecidedByTheSeed) {
    auto winnerFor = [](std::uint64_t seed) {
        GameWorld w(seed);
        w.StartVersusMatch();
        w.manager->BoppleObject->SetPosition({0, 0, 0});
        w.manager->meterLevels[0] = 1.0278f;
        w.manager->meterLevels[1] = 1.0278f;
        w.RunSteps(1);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(GState::GetCurrentState(), State::LoseAnimation);
        return w.manager->winPlayer;
    };
    int wins[3] = {0, 0, 0};
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        const int winner = winnerFor(seed);
        // Guards the index into wins, whose slot 0 stays unused.
        ASSERT_TRUE(winner == 1 || winner == 2);
        ++wins[winner];
        EXPECT_EQ(winnerFor(seed), winner) << "the same seed, the same winner";
    }
    EXPECT_GT(wins[1], 0);
    EXPECT_GT(wins[2], 0) << "not always player 1";
}

TEST(PlayRules, TheMusicRisesNearThePlayersLimitOnlyInSoloPlay) {
    for (bool solo : {true, false}) {
        GameWorld w;
        if (solo)
            w.StartSoloMatch(1);
        else
            w.StartVersusMatch();
        AudioSource& loop = *w.manager->sound.BgmLoopAudioSource.Get();
        // 0.2 inside player 1's limit: near enough for the warning, yet not lost. The warning
        // shows in both modes; only the pitch differs.
        w.manager->BoppleObject->SetPosition({0, 0, w.manager->boppleLimits[0] + 0.2f});
        w.RunSteps(1);
        EXPECT_FLOAT_EQ(loop.Pitch(), solo ? 1.05946f : 1.0f) << (solo ? "solo" : "versus");
        EXPECT_TRUE(w.manager->warningTextObjects[0]->ActiveSelf());
        w.manager->BoppleObject->SetPosition({0, 0, 0});
        w.RunSteps(1);
        EXPECT_FLOAT_EQ(loop.Pitch(), 1.0f);
        EXPECT_FALSE(w.manager->warningTextObjects[0]->ActiveSelf());
    }
}

TEST(PlayRules, EachWarningLiesFaceUpAndReadsFromItsPlayersSide) {
    // The camera looks straight down with +z at the top of the screen;
    // player 1 sits at the bottom (-z), player 2 across the device (+z).
    GameWorld w;
    w.StartVersusMatch();
    for (int player = 0; player < 2; ++player) {
        GameObject& warning = *w.manager->warningTextObjects[player].Get();
        const GameObject& label = *warning.FindChildByText("Text_warning");
        const glm::vec3 facing = -label.Forward(); // text faces its -z
        EXPECT_GT(facing.y, 0.999f) << "player " << player + 1 << ": face up to the camera";
        EXPECT_GT(warning.Up().y, 0.999f) << "player " << player + 1 << ": the plate lies flat";
        const float towardTop = label.Up().z; // the text's up, on screen
        EXPECT_NEAR(towardTop, player == 0 ? 1.0f : -1.0f, 1e-3f) << "player " << player + 1;
        // The factor flips the sign for player 2, so one comparison asks for z below 0 for player
        // 1 and above 0 for player 2.
        EXPECT_LT(warning.Position().z * (player == 0 ? 1.0f : -1.0f), 0.0f)
            << "over player " << player + 1 << "'s end of the straw";
    }
}

TEST(PlayRules, TheComputerPushesAtItsRhythmAndNeverInVersus) {
    GameWorld w;
    w.StartSoloMatch(10); // speed 10: every 0.2 s
    w.RunSteps(400);
    std::vector<int> steps;
    for (const std::string& line : w.EventsOf("push"))
        if (line.find("\"player\":2") != std::string::npos)
            steps.push_back(std::stoi(line.substr(line.find("\"step\":") + 7)));
    ASSERT_GT(steps.size(), 10u);
    // Gaps between successive pushes are compared, so the moment of the first push is free. A gap
    // may run up to two steps over the 10, but never under.
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_GE(steps[i] - steps[i - 1], 10);
        EXPECT_LE(steps[i] - steps[i - 1], 12);
    }

    GameWorld versus;
    versus.StartVersusMatch();
    versus.RunSteps(300);
    // Nobody presses a pad here, so any push in the trace would be the computer's.
    EXPECT_TRUE(versus.EventsOf("push").empty());
}

// A scoring push of a person's pad is felt; a miss is not, nor the
// computer's pushes, nor anything while the sound is muted. The burst is
// felt longer, by everyone.
TEST(PlayRules, ScoringPushesOfAPersonsPadAndTheBurstAreFelt) {
    struct Case {
        const char* what;
        bool solo;
        bool muted;
        // Pushes felt by player 1 and player 2 out of a right and a wrong push
        // each (the computer's own in solo).
        std::size_t felt1, felt2;
    };
    const Case cases[] = {
        {"versus", false, false, 1, 1},
        {"solo", true, false, 1, 0},
        {"versus, muted", false, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameWorld w;
        if (c.solo)
            w.StartSoloMatch(10);
        else
            w.StartVersusMatch();
        w.services.audio.Mixer().SetMasterMuted(c.muted);
        std::vector<int> felt;
        // The sink collects the player of each buzz, so the counts below can be split by player.
        w.services.haptics.SetSink([&](int player, int ms) {
            felt.push_back(player);
            EXPECT_GE(ms, 10);
            EXPECT_LE(ms, 20);
        });
        const int players = c.solo ? 1 : 2;
        for (int p = 0; p < players; ++p) {
            const int ok = w.ButtonScoring(p, 1);
            w.Press(p, ok);
            // Each press gets its own step, since a second press before the step would replace the
            // first.
            w.RunSteps(1);
            int miss = 0;
            // Searched for after the scoring push, because that push brings up a new layout. OK
            // scores 1 and the bonus 5, so the first button below 1 is a miss.
            while (w.Pad(p).GetScore(miss) >= 1)
                ++miss;
            w.Press(p, miss);
            w.RunSteps(1);
        }
        // In solo the computer pushes too, and is not felt.
        w.RunSteps(c.solo ? 60 : 0);
        EXPECT_EQ(static_cast<std::size_t>(std::count(felt.begin(), felt.end(), 1)), c.felt1);
        EXPECT_EQ(static_cast<std::size_t>(std::count(felt.begin(), felt.end(), 2)), c.felt2);
        EXPECT_EQ(w.EventsOf("haptic").size(), felt.size()) << "each buzz is in the trace";

        // Drops the buzzes of the pushes and swaps the sink before the match is decided, so only
        // what is felt from here to the burst is judged, against the longer duration.
        felt.clear();
        w.services.haptics.SetSink([&](int player, int ms) {
            felt.push_back(player);
            EXPECT_GT(ms, Haptics::kPushMilliseconds) << "the burst is longer";
        });
        w.manager->meterLevels[0] = 1.0f;
        w.RunSteps(1);
        // Stops at the burst, or after 1000 steps, so a burst that never comes fails the next
        // assertion instead of hanging the test.
        for (int i = 0; i < 1000 && w.EventsOf("burst").empty(); ++i)
            w.RunSteps(1);
        ASSERT_EQ(w.EventsOf("burst").size(), 1u);
        // One buzz addressed to everyone, not one per player; none when muted.
        EXPECT_EQ(felt, c.muted ? std::vector<int>{} : std::vector<int>{Haptics::kEveryone});
    }
}

} // namespace
} // namespace bopple
