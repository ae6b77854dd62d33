/*
 * Plays solo matches in a simulated game world and checks what follows the result screen: retry,
 * next stage, the completion screen, cancelling and the kept rank. PlayStageTo brings a world to a
 * result; a test then clicks a button, runs a few steps and reads the outcome from GState, from
 * the manager's fields and from the "CLASS" value in the store. The steps after a click matter,
 * because some state changes land only in a later update. GState is read without naming a world,
 * so each state check directly follows work on the world it concerns.
 */
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioServer.h"
#include "platform/render/Portrait.h"
#include "platform/store/KeyValueStore.h"
#include "support/GameWorld.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace bopple {
namespace {

using test::GameWorld;

// Plays the solo stage `stage` to its result screen with player 1 (`win`) or the computer winning.
void PlayStageTo(GameWorld& w, int stage, bool win) {
    w.StartSoloMatch(stage);
    // A full meter decides the match: index 0 is player 1, index 1 the computer. It is filled by
    // hand after the match has started, so the winner does not depend on play.
    w.manager->meterLevels[win ? 0 : 1] = 1.0f;
    w.RunSteps(1);
    // A failed ASSERT returns only from this helper; the calling test would still go on to its own
    // checks.
    ASSERT_TRUE(w.RunUntilState(State::GameOver));
    w.RunSeconds(12.0);
}

TEST(Progression, RetryWithNoAdvertisementGoesStraightOnToTheSameStage) {
    GameWorld w(1, "en", AdsMode::Off);
    PlayStageTo(w, 5, false);
    const auto before = w.manager->randomNumber;
    ASSERT_TRUE(w.Click(w.manager->retryButton));
    EXPECT_EQ(GState::GetCurrentState(), State::NextStageStart)
        << "the failed report comes at once and moves the game on";
    // The click alone reaches NextStageStart; the move on to PrePlay happens in the updates that
    // follow.
    w.RunSteps(2);
    EXPECT_EQ(GState::GetCurrentState(), State::PrePlay);
    EXPECT_EQ(w.manager->stageNumber, 5);
    // The failed report sets this flag too, so a retry does not depend on an advertisement having
    // been shown.
    EXPECT_TRUE(w.manager->isInterstitialDone);
    w.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(w.services.audio.Mixer().GroupGain("Music"), 1.0f) << "the normal mix is back";
}

TEST(Progression, RetryWaitsForTheAdvertisementToClose) {
    GameWorld w(1, "en", AdsMode::Fill);
    PlayStageTo(w, 2, false);
    ASSERT_TRUE(w.Click(w.manager->retryButton));
    // With an advertisement to show, the same click stops in the waiting state instead of
    // NextStageStart.
    EXPECT_EQ(GState::GetCurrentState(), State::WaitNextStageStart);
    w.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(w.services.audio.Mixer().GroupGain("Music"), 0.0f) << "muted while it shows";
    ASSERT_TRUE(w.RunUntilState(State::PrePlay, 1000));
    EXPECT_EQ(w.manager->stageNumber, 2);
}

// The kept rank is the larger of the old rank and the stage won: rank 5 with a win at stage 3
// gives max(5, 3) = 5.
TEST(Progression, TheRankRisesToTheStageWonAndNeverFalls) {
    GameWorld w;
    w.manager->currentPlayerClass = 5;
    PlayStageTo(w, 3, true);
    EXPECT_EQ(w.manager->currentPlayerClass, 5);
    // The default of -1 is no rank, so it tells a key that was never written from a stored one.
    EXPECT_EQ(w.services.store.GetInt("CLASS", -1), 5) << "written again, unchanged";
    const auto stores = w.EventsOf("store");
    ASSERT_FALSE(stores.empty());

    GameWorld lost;
    // Stage 4 lies above rank 2, so a win here would raise the rank; the loss is what keeps it at
    // 2.
    lost.manager->currentPlayerClass = 2;
    PlayStageTo(lost, 4, false);
    EXPECT_EQ(lost.manager->currentPlayerClass, 2);
    EXPECT_EQ(lost.services.store.GetInt("CLASS", -1), -1) << "a loss stores nothing";
}

TEST(Progression, AfterTheSixteenthStageTheCompletionScreenAndRankSixteen) {
    GameWorld w;
    PlayStageTo(w, 16, true);
    EXPECT_EQ(w.services.store.GetInt("CLASS", -1), 16);
    ASSERT_TRUE(w.Click(w.manager->goToNextStageButton));
    EXPECT_EQ(GState::GetCurrentState(), State::GameComplete);
    EXPECT_EQ(w.manager->currentPlayerClass, 16) << "the rank shown and kept stays 16";
    EXPECT_EQ(w.TextAt(w.manager->opponentSelectPopup.Get(), "Text_player_class"), "BOPPLE MASTER");
    w.RunSteps(400);
    EXPECT_TRUE(w.manager->CompletePopup->ActiveSelf());
    const auto fireworks = w.EventsOf("sound");
    int launched = 0;
    for (const std::string& line : fireworks)
        launched += line.find("\"fireworks\"") != std::string::npos;
    // One launch in ten over 400 steps gives about 40 sounds. The bounds accept 16 to 69, which
    // leaves room for random spread.
    EXPECT_GT(launched, 15) << "about one step in ten";
    EXPECT_LT(launched, 70);
    // The count before the click is also the index of the first sound after it. No step runs
    // between the click and the second reading, so the new sound comes from the click itself, and
    // ASSERT_GT keeps the index in range.
    const std::size_t soundsBefore = w.EventsOf("sound").size();
    ASSERT_TRUE(w.Click(w.manager->CompleteOkButton));
    const auto sounds = w.EventsOf("sound");
    ASSERT_GT(sounds.size(), soundsBefore) << "the OK plays a sound, as every result button does";
    EXPECT_NE(sounds[soundsBefore].find("\"click\""), std::string::npos) << sounds[soundsBefore];
    w.RunSteps(2);
    EXPECT_EQ(GState::GetCurrentState(), State::Title);
    // Returning to the title resets the stage but leaves the stored rank alone.
    EXPECT_EQ(w.manager->stageNumber, 1);
    EXPECT_EQ(w.services.store.GetInt("CLASS", -1), 16);
}

TEST(Progression, TheCompletionScreenShowsTheChampionsOwnHeadCrowned) {
    GameWorld w;
    PlayStageTo(w, 16, true);
    ASSERT_TRUE(w.Click(w.manager->goToNextStageButton));
    w.RunSteps(2);
    ASSERT_EQ(GState::GetCurrentState(), State::GameComplete);
    GameObject* head = w.manager->playerHeadObjects[0].Get();
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->ActiveInHierarchy());
    EXPECT_NE(head->FindChildByText("male head.obj/Crown"), nullptr) << "crowned";
    const Portrait* portrait = w.manager->CompletePopup->GetComponentInChildren<Portrait>();
    ASSERT_NE(portrait, nullptr);
    // The portrait refers to the very head the manager holds, not to a copy, so the crown found
    // above sits on its subject.
    EXPECT_EQ(portrait->subject.Get(), head);
    // Back at the title the head is made anew, without the crown.
    ASSERT_TRUE(w.Click(w.manager->CompleteOkButton));
    w.RunSteps(3);
    // The manager is asked again because `head` still points to the earlier object.
    GameObject* fresh = w.manager->playerHeadObjects[0].Get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->FindChildByText("male head.obj/Crown"), nullptr);
}

TEST(Progression, NextStageLeadsToTheNextOpponent) {
    GameWorld w;
    PlayStageTo(w, 1, true);
    ASSERT_TRUE(w.Click(w.manager->goToNextStageButton));
    w.RunSteps(2);
    EXPECT_EQ(GState::GetCurrentState(), State::SoloPlayOpponentSelect);
    EXPECT_EQ(w.manager->stageNumber, 2);
    GameObject* popup = w.manager->opponentSelectPopup.Get();
    EXPECT_EQ(w.TextAt(popup, "Text_type"), "APPRENTICE");
    // Winning stage 1 lifts a new player to rank 1, which this text names; a player without a
    // stored rank reads NOVICE.
    EXPECT_EQ(w.TextAt(popup, "Text_player_class"), "SEVENTH CLASS");
}

TEST(Progression, TheStoredRankIsShownInTheOpponentPopup) {
    const test::TempFolder temp("rank-store");
    const std::string folder = temp.str();
    for (auto [language, expected] : {std::pair{"en", "NOVICE"}, {"ja", "ノービス"}}) {
        GameWorld w(1, language);
        EXPECT_EQ(w.TextAt(w.manager->opponentSelectPopup.Get(), "Text_player_class"), expected);
    }
    {
        // The inner scope ends this Services before the world opens the same folder, so the 7 can
        // reach the world only through what was kept there.
        Services services;
        services.store.Open(folder);
        services.store.SetInt("CLASS", 7);
    }
    GameWorld w(1, "ja");
    w.services.store.Open(folder);
    // The world was built before its store was opened on this folder, so the rank is copied over
    // by hand and the text refreshed.
    w.manager->currentPlayerClass = w.services.store.GetInt("CLASS", 0);
    w.manager->SetPlayerClassText();
    EXPECT_EQ(w.TextAt(w.manager->opponentSelectPopup.Get(), "Text_player_class"), "初段");
}

TEST(Progression, AStoredRankOutsideTheLadderIsWrittenBackWithinIt) {
    struct Case {
        int stored, rank;
    };
    // Ranks are clamped to 0 to 16: 99 and 17 become 16, -4 becomes 0, and 7 and the upper limit
    // 16 stay as they are.
    for (const Case c : {Case{99, 16}, Case{17, 16}, Case{-4, 0}, Case{7, 7}, Case{16, 16}}) {
        GameWorld w;
        w.services.store.SetInt("CLASS", c.stored);
        EXPECT_EQ(w.manager->ReadPlayerClass(), c.rank) << c.stored;
        // Reading the rank also repairs the store. The default of -100 matches no expected rank,
        // so a missing key would fail here.
        EXPECT_EQ(w.services.store.GetInt("CLASS", -100), c.rank) << c.stored;
    }
    // A win with a stored 99 keeps the rank and the store at 16.
    GameWorld w;
    w.services.store.SetInt("CLASS", 99);
    w.manager->currentPlayerClass = 16;
    // The win writes max(16, 3) = 16 over the stored 99.
    PlayStageTo(w, 3, true);
    EXPECT_EQ(w.manager->currentPlayerClass, 16);
    EXPECT_EQ(w.services.store.GetInt("CLASS", -1), 16);
}

TEST(Progression, CancelInTheOpponentPopupReturnsToTheTitleAtStageOne) {
    GameWorld w;
    w.RunUntilState(State::Title);
    w.RunSteps(3);
    w.Click(w.manager->SoloStartButton);
    w.RunUntilState(State::SoloPlayOpponentSelect);
    // A stage other than 1 is set so that the reset by the cancel button can be seen.
    w.manager->stageNumber = 6;
    ASSERT_TRUE(w.ClickPath("OpponentSelectPopup/Button_cancel"));
    w.RunSteps(1);
    EXPECT_EQ(GState::GetCurrentState(), State::Title);
    EXPECT_EQ(w.manager->stageNumber, 1);
    EXPECT_FALSE(w.manager->opponentSelectPopup->ActiveSelf());
}

} // namespace
} // namespace bopple
