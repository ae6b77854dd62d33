#pragma once
// Plays a shared match (a replay code) in this game: it takes the game from
// the title into the same match, pressing the buttons a player would (the
// two-player button and each face, or the solo button and FIGHT! at the
// match's stage); from the countdown's first step on, the random source and
// the pattern sequence are the match's, and every push reaches its pad at
// the step it reached it in the match, the computer taking its turns at the
// steps it took them. The viewer's taps reach only the replay's own pane:
// a tap offers to skip to the burst or to leave for the title. When the
// match is decided it is checked against the code's end; the result screen
// then offers PLAY (the title), and the game is the viewer's again.
//
// A code that cannot be played, or a match that ends otherwise than the code
// says, shows one line and leads to the title. While a replay plays, the
// viewer's store takes nothing.
#include "content/ReplayOverlay.h"
#include "social/ReplayCode.h"

#include <cstdint>
#include <string>

namespace bopple {

class FrameLoop;
class GameManager;
class Scene;
class UiEventSystem;
struct Services;

class ReplayInput {
public:
    enum class Phase {
        Starting, // from the title to the countdown
        Playing,  // the countdown and the match
        Result,   // decided as the code says: the burst and the result
        Failed,   // refused, or not played as recorded
        Done,     // back at the title: the game is the viewer's
    };

    // `code` as given (a code or an address holding one). A code that cannot
    // be played fails at once and says why over the title.
    ReplayInput(const std::string& code, Scene& scene, UiEventSystem& ui, const FrameLoop& loop);
    ~ReplayInput();

    // At the start of each frame: the presses that lead into the match, the
    // result's buttons, the message's time.
    void Deliver();
    // The frame loop's hook before the game's handlers of `step`.
    void BeforeStep(std::uint64_t step);
    // The frame loop's hook after the physics of `step`.
    void AfterStep(std::uint64_t step);

    // The viewer's keys: Main skips to the burst, Back leaves; on the result
    // either is PLAY. False when the key is the game's (no replay plays).
    bool TakesKey(bool main, bool back);

    Phase phase() const { return phase_; }
    // The match was played to its end as the code says.
    bool Matched() const { return matched_; }
    // Nothing more will happen: headless, the run may end.
    bool Ended() const;
    // Skipping to the burst: the window runs the game as fast as it can.
    bool Skipping() const { return skipping_ && phase_ == Phase::Playing; }
    // The replay has the game: from the title into the match to its result.
    bool Active() const {
        return phase_ == Phase::Starting || phase_ == Phase::Playing || phase_ == Phase::Result;
    }
    // The viewer's pointers and pad keys do not reach the game.
    bool Watching() const { return phase_ == Phase::Starting || phase_ == Phase::Playing; }

    void Skip();
    void Leave();

private:
    GameManager* Manager() const;
    void Fail(const LocalText& why, const char* what);
    void StartMatch(std::uint64_t step);
    void EndMatch(std::uint64_t step);
    void ShowResult();
    void Release();
    void ClickWhenShown(GameObject* button);
    // The events up to step `upTo` of the match; the computer's turns only
    // with `turns` (before the game's handlers of their step).
    void DeliverEvents(GameManager& manager, std::uint64_t upTo, bool turns);

    Scene& scene_;
    UiEventSystem& ui_;
    const FrameLoop& loop_;
    ReplayOverlay overlay_;
    Replay replay_;
    Phase phase_ = Phase::Starting;
    bool matched_ = false;
    bool skipping_ = false;
    bool resultShown_ = false;
    std::uint64_t base_ = 0;
    std::uint64_t matchedAt_ = 0;
    std::uint64_t startedAt_ = 0; // the step the viewer was there from
    std::size_t next_ = 0;
    int savedRank_ = 0;
    double messageUntil_ = -1.0;
};

} // namespace bopple
