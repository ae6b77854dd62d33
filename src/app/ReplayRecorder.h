#pragma once
// Writes down every match the game plays, from the countdown's first step to
// the step that decides it, as a replay code (social/ReplayCode): the random
// source and the pattern sequence it starts from, each push that reaches a
// pad and each of the computer's turns, by step. When a match is decided its
// code is what a share sends along (ShareServices::replayCode) and what the
// desktop's copy key copies, and a `replay` event in the trace shows it.
#include "social/ReplayCode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bopple {

class FrameLoop;
class GameManager;
struct Services;

class ReplayRecorder {
public:
    // The countdown's step at which the ball is shown and lands on the straw.
    static constexpr int kBallLandsAt = 60;

    ReplayRecorder(GameManager& manager, Services& services, const FrameLoop& loop);
    // Stops listening to the pads and the computer.
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // The frame loop's hook before the game's handlers of `step`.
    void BeforeStep(std::uint64_t step);

    // The code of the last match decided; empty before the first.
    const std::string& LastCode() const { return lastCode_; }

private:
    void Push(int side, int button);
    void CpuTurn();

    GameManager& manager_;
    Services& services_;
    const FrameLoop& loop_;
    bool recording_ = false;
    std::uint64_t base_ = 0; // the step before the countdown's first
    Replay replay_;
    std::vector<Replay::StrawTurn> strawSeen_;
    std::string lastCode_;
};

} // namespace bopple
