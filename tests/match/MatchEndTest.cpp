#include "platform/time/Clock.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>

#include <cmath>

#include <map>
#include <set>

namespace bopple {
namespace {

using test::GameWorld;

// The unnamed namespace keeps this apart from the helper of the same name in LadderRunTest.cpp.
int StepOf(const std::string& line) {
    return std::stoi(line.substr(line.find("\"step\":") + 7));
}

// Decides the current match for player `winner` (1 or 2) by a full meter.
void Decide(GameWorld& w, int winner) {
    // Players count from 1 and the meters from 0. The single step gives the game the chance to
    // notice the full meter, so a match must already have been started.
    w.manager->meterLevels[winner - 1] = 1.0f;
    w.RunSteps(1);
}

// Each seed gives one match and one variant, and the odd and even seeds let different players win.
// The durations are collected first and compared once every variant has been seen.
TEST(MatchEnd, TheBallDashesThenTheFaceBurstsInEveryVariantForItsTime) {
    // The variant draw is the game's; over enough seeds every one of the nine comes up.
    std::map<int, double> lasting; // variant -> seconds from GameOver to the result texts
    // Stops as soon as nine variants are collected. Sixty seeds are the upper bound, and falling
    // short of nine by then fails the size check below.
    for (std::uint64_t seed = 1; seed <= 60 && lasting.size() < 9; ++seed) {
        GameWorld w(seed);
        w.StartVersusMatch();
        Decide(w, 1 + static_cast<int>(seed % 2));
        ASSERT_TRUE(w.RunUntilState(State::GameOver));
        const auto states = w.EventsOf("state");
        // The entry before GameOver is the state that led to it, so the difference is how long
        // that state lasted, 85 steps or 1.7 s.
        const int lose = StepOf(states[states.size() - 2]);
        const int over = StepOf(states.back());
        EXPECT_EQ(over - lose, 85);
        const double start = w.services.clock.Now();
        // Must outlast the slowest variant, number 2, whose texts come after 1.2 + 0.4 + 5 + 1 =
        // 7.6 s.
        w.RunSeconds(12.0);
        const auto bursts = w.EventsOf("burst");
        ASSERT_EQ(bursts.size(), 1u);
        const int variant = std::stoi(bursts[0].substr(bursts[0].find("\"variant\":") + 10));
        // The result texts: the first "WIN!" after the burst.
        double shownAt = -1;
        // The trace covers the whole world from its creation, and only the first match counts. A
        // "WIN!" written before GameOver would give a negative time and fail the check below.
        for (const std::string& line : w.trace)
            if (line.find("\"text\":\"WIN!\"") != std::string::npos) {
                // The trace's time and the clock read into start have to share one origin for this
                // subtraction to mean anything.
                shownAt = std::stod(line.substr(line.find("\"t\":") + 4)) - start;
                break;
            }
        ASSERT_GT(shownAt, 0) << "variant " << variant;
        lasting[variant] = shownAt;
    }
    // Has to stop the test here, because operator[] below would quietly insert 0 for a variant
    // that was never seen.
    ASSERT_EQ(lasting.size(), 9u);
    // 1.2 s to the impact and its pause, then each variant's own waits.
    const std::map<int, double> expected = {{1, 1.2 + 0.4 + 0.8 + 2.2 + 1},
                                            {2, 1.2 + 0.4 + 5 + 1},
                                            {3, 1.2 + 1},
                                            {4, 1.2 + 1},
                                            {5, 1.2 + 1},
                                            {6, 1.2 + 1},
                                            {7, 1.2 + 0.6 + 1},
                                            {8, 1.2 + 0.6 + 1},
                                            {9, 1.2 + 1}};
    for (const auto& [variant, seconds] : expected)
        EXPECT_NEAR(lasting[variant], seconds, 0.1) << "variant " << variant;
}

TEST(MatchEnd, TheSoloResultOffersNextStageAfterAWinAndRetryOrTitleAfterALoss) {
    for (int winner : {1, 2}) {
        GameWorld w;
        w.StartSoloMatch(3);
        Decide(w, winner);
        ASSERT_TRUE(w.RunUntilState(State::GameOver));
        w.RunSeconds(12.0);
        GameObject* popup = w.manager->playerResultDestroyPopup.Get();
        ASSERT_TRUE(popup->ActiveSelf());
        EXPECT_EQ(popup->FindChildByText("Image_button_base/Button_ok")->ActiveSelf(), winner == 1);
        EXPECT_EQ(popup->FindChildByText("Image_button_base/Button_continue")->ActiveSelf(),
                  winner == 2);
        EXPECT_EQ(popup->FindChildByText("Image_button_base/Button_cancel")->ActiveSelf(),
                  winner == 2);
        EXPECT_FALSE(w.manager->GoToTitleButton->Object().ActiveSelf());
        EXPECT_EQ(w.TextAt(popup, "Text_result_destroy"),
                  winner == 1 ? "THIRD CLASS GETTER DESTROYED!" : "GAME OVER");
        EXPECT_EQ(w.TextAt(popup, "Text_result_class_get"),
                  winner == 1 ? "THIRD CLASS GET!" : " TRY AGAIN?");
        EXPECT_EQ(w.TextAt(w.manager->playerResultTexts[1].Get(), "Text_result"),
                  winner == 1 ? "LOSE..." : "WIN!");
    }
}

// Same path as the English win, with the language set when the world is built. Stage 8 also shows
// that the names follow the stage and are not fixed to the one tested above.
TEST(MatchEnd, ResultTextsInJapanese) {
    GameWorld w(1, "ja");
    w.StartSoloMatch(8);
    Decide(w, 1);
    ASSERT_TRUE(w.RunUntilState(State::GameOver));
    w.RunSeconds(12.0);
    GameObject* popup = w.manager->playerResultDestroyPopup.Get();
    EXPECT_EQ(w.TextAt(popup, "Text_result_destroy"), "ボプラー 撃破！");
    EXPECT_EQ(w.TextAt(popup, "Text_result_class_get"), "二段 獲得！");
}

// The reverse of the solo layout: the title button is shown and the popup stays hidden. The name
// is on the result object itself, whereas "LOSE..." is on its child.
TEST(MatchEnd, TwoPlayerResultsNameThePlayers) {
    GameWorld w;
    w.StartVersusMatch();
    Decide(w, 2);
    ASSERT_TRUE(w.RunUntilState(State::GameOver));
    w.RunSeconds(12.0);
    EXPECT_TRUE(w.manager->GoToTitleButton->Object().ActiveSelf());
    EXPECT_FALSE(w.manager->playerResultDestroyPopup->ActiveSelf());
    Text* label = w.manager->playerResultTexts[1]->GetComponent<Text>();
    EXPECT_EQ(label->GetText(), "PLAYER2");
    EXPECT_EQ(w.TextAt(w.manager->playerResultTexts[0].Get(), "Text_result"), "LOSE...");
}

// The result captions read the right way for whoever sits at each side: in
// solo play nobody sits on the computer's side, so its caption is upright;
// in two-player play player 2's is turned to player 2. Each stays clear of
// the face in the middle of the close-up.
TEST(MatchEnd, ResultCaptionsFaceTheirReadersAndKeepClearOfTheFace) {
    for (const bool versus : {false, true}) {
        GameWorld w;
        if (versus)
            w.StartVersusMatch();
        else
            w.StartSoloMatch(2);
        Decide(w, 1);
        ASSERT_TRUE(w.RunUntilState(State::GameOver));
        w.RunSeconds(12.0);
        GameObject& mine = *w.manager->playerResultTexts[0].Get();
        GameObject& theirs = *w.manager->playerResultTexts[1].Get();
        ASSERT_TRUE(mine.ActiveSelf() && theirs.ActiveSelf());
        EXPECT_NEAR(mine.LocalEuler().z, 0.0f, 0.01f);
        EXPECT_NEAR(std::abs(theirs.LocalEuler().z), versus ? 180.0f : 0.0f, 0.01f)
            << (versus ? "two players" : "solo");
        // The close-up's face fills about 240 units up and down from the middle.
        EXPECT_LE(mine.LocalPosition().y, -280.0f);
        EXPECT_GE(theirs.LocalPosition().y, 280.0f);
    }
}

} // namespace
} // namespace bopple
