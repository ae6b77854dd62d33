#pragma once
// Built-in players for demos, soak runs and tests. They look at the screen
// as a person would (which pad button shows OK or X5, which buttons are up)
// and press real pointers on the canvas: several pushes a second with some
// mistakes, and the buttons each screen offers.
//   Solo: from the title up the whole ladder (retrying lost stages) to the
//         completion screen and back to the title, then the run is over.
//   Versus: two people playing a few two-player matches, then the title.
#include "platform/random/Random.h"

#include <array>
#include <cstdint>
#include <string>

namespace bopple {

class FrameLoop;
class GameManager;
class GameObject;
class Scene;
class UiEventSystem;

class AutoPlayer {
public:
    enum class Mode { Solo, Versus };
    static constexpr int kVersusMatches = 4;

    AutoPlayer(Mode mode, Scene& scene, UiEventSystem& ui, const FrameLoop& loop,
               std::uint64_t seed);

    // The frame loop's input delivery: acts once for each physics step.
    void Deliver();
    // The run is over: the ladder is done, or the versus matches are played,
    // and the title is back.
    bool Finished() const { return finished_; }

private:
    struct Hand {
        int nextPushStep = 0;
        float accuracy = 0.9f; // chance that a push is on a scoring button
        int minInterval = 7;   // steps between pushes
        int maxInterval = 10;
    };

    void Act(GameManager& manager);
    void Push(GameManager& manager, int player);
    bool ClickIfShown(GameObject* button);
    void NewMatchHands();

    Mode mode_;
    Scene& scene_;
    UiEventSystem& ui_;
    const FrameLoop& loop_;
    Random random_;
    std::array<Hand, 2> hands_{};
    std::uint64_t lastStep_ = 0;
    int stateSteps_ = 0;
    int adSteps_ = 0;          // how long the house advertisement has been up
    int resultShownSteps_ = 0; // how long a result button has been on screen
    int lastState_ = -1;
    int matchesStarted_ = 0;
    bool completed_ = false;
    bool finished_ = false;
    std::array<int, 2> faceClicks_{0, 0};
};

} // namespace bopple
