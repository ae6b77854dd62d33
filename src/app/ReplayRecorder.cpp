/*
 * BeforeStep follows the match through the game's state and that state's count. The countdown's
 * first step empties and fills replay_, and the first step of LoseAnimation encodes it. In
 * between, watchers set on the two pads and on the manager append events while recording_ is set.
 * Step numbers are stored relative to base_, so a code does not depend on how long the game ran
 * before the match.
 */
#include "app/ReplayRecorder.h"

#include "match/GState.h"
#include "match/GameManager.h"
#include "pads/PlayerController.h"
#include "pads/PlayerSelect.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Services.h"
#include "platform/share/ShareServices.h"
#include "platform/time/FrameLoop.h"
#include "platform/trace/Trace.h"

#include <cmath>

namespace bopple {

namespace {

Replay::Rotation RotationOf(const GameObject& object) {
    const glm::quat q = object.LocalRotation();
    return {q.w, q.x, q.y, q.z};
}

// The countdown counts as part of the match, so a push made before play begins is kept too.
bool InMatch(State state) {
    return state == State::PrePlay || state == State::Play;
}

} // namespace

ReplayRecorder::ReplayRecorder(GameManager& manager, Services& services, const FrameLoop& loop)
    : manager_(manager), services_(services), loop_(loop) {
    // A side without a pad object or controller gets no watcher, and its pushes are then not
    // written down.
    for (int side = 0; side < 2; ++side)
        if (GameObject* pad = manager_.controllerPopups[static_cast<std::size_t>(side)].Get())
            if (PlayerController* controller = pad->GetComponent<PlayerController>())
                controller->pushWatcher = [this, side](int button) {
                    Push(side, button);
                };
    manager_.cpuPushWatcher = [this] {
        CpuTurn();
    };
}

// The watchers hold this object's address, so they are cleared here; the manager must still exist
// at that point.
ReplayRecorder::~ReplayRecorder() {
    for (const Ref<GameObject>& pad : manager_.controllerPopups)
        if (GameObject* object = pad.Get())
            if (PlayerController* controller = object->GetComponent<PlayerController>())
                controller->pushWatcher = nullptr;
    manager_.cpuPushWatcher = nullptr;
}

void ReplayRecorder::Push(int side, int button) {
    if (!recording_ || !InMatch(GState::GetCurrentState()))
        return;
    // Reported between steps: the next step takes it.
    const std::uint64_t step = loop_.StepsRun() + 1 - base_;
    // With base_ 500, a push reported after 520 steps have run is written as step 21.
    replay_.events.push_back(
        {static_cast<std::uint32_t>(step), ReplayEvent::Kind::Push, side, button});
}

void ReplayRecorder::CpuTurn() {
    if (!recording_ || !InMatch(GState::GetCurrentState()))
        return;
    // Inside the step that makes the push.
    const std::uint64_t step = loop_.StepsRun() - base_;
    // No one is added here: with base_ 500, a turn taken while StepsRun() gives 521 is step 21,
    // the number a push gets when reported at 520.
    replay_.events.push_back({static_cast<std::uint32_t>(step), ReplayEvent::Kind::CpuTurn});
}

void ReplayRecorder::BeforeStep(std::uint64_t step) {
    const State state = GState::GetCurrentState();
    if (state == State::PrePlay && GState::GetStateCount() == 0) {
        // The countdown's first step: where a replay starts the match from.
        recording_ = true;
        // The countdown's first step thus becomes step 1 of the replay.
        base_ = step - 1;
        // Starting afresh drops whatever an unfinished match left behind.
        replay_ = Replay{};
        replay_.seed = static_cast<std::uint32_t>(services_.random.SeedValue());
        // The number of draws goes with the seed, since the source may have been drawn from before
        // the match. It is read before this step's handlers can draw.
        replay_.draws = services_.random.Draws();
        replay_.players = manager_.playerNumber;
        replay_.stage = manager_.stageNumber;
        replay_.rank = manager_.currentPlayerClass;
        for (int side = 0; side < 2; ++side) {
            GameObject* popup = manager_.playerSelectPopups[static_cast<std::size_t>(side)].Get();
            if (PlayerSelect* select = popup ? popup->GetComponent<PlayerSelect>() : nullptr)
                replay_.faces[static_cast<std::size_t>(side)] = select->faceMaterialCount;
        }
        replay_.sequence = manager_.randomNumber;
        strawSeen_.clear();
        if (GameObject* ball = manager_.BoppleObject.Get())
            replay_.ballRotation = RotationOf(*ball);
        return;
    }
    if (!recording_)
        return;
    GameObject* straw = manager_.StrawObject.Get();
    // With kBallLandsAt at 60 this first holds at count 59, and then for the rest of the
    // countdown.
    if (straw && state == State::PrePlay && GState::GetStateCount() + 1 >= kBallLandsAt) {
        // The straw's spin is timed by frames, the ball's landing by steps:
        // where the spin was not done as the ball landed, the replay needs it.
        strawSeen_.push_back({static_cast<std::uint32_t>(step - base_), RotationOf(*straw)});
        return;
    }
    // The straw's rotation at the first step of play is the final one. Only turns that differ from
    // it are kept, so a spin already finished at the landing adds none. The comparison is exact,
    // which works because both sides come from RotationOf.
    if (straw && state == State::Play && GState::GetStateCount() == 0) {
        replay_.strawRotation = RotationOf(*straw);
        for (const Replay::StrawTurn& turn : strawSeen_)
            if (turn.rotation != replay_.strawRotation)
                replay_.strawTurns.push_back(turn);
        return;
    }
    if (state == State::LoseAnimation && GState::GetStateCount() == 0) {
        recording_ = false;
        replay_.check.winner = manager_.winPlayer;
        // This hook runs ahead of the step's handlers, so the match was decided in the step
        // before: base_ 500 and step 1201 give 700.
        replay_.check.lastStep = static_cast<std::uint32_t>(step - 1 - base_);
        const float z = manager_.BoppleObject.Get() ? manager_.BoppleObject->Position().z : 0.0f;
        // Rounded to a whole number for the check: a z of 1.23456 becomes 12346. Without a ball it
        // is 0.
        replay_.check.ballZTenthMm = static_cast<std::int32_t>(std::lround(z * 10000.0f));
        lastCode_ = EncodeReplay(replay_);
        services_.share.replayCode = lastCode_;
        services_.trace.Emit("replay", {{"what", "recorded"},
                                        {"length", static_cast<std::int64_t>(lastCode_.size())},
                                        {"code", lastCode_}});
        return;
    }
    // Leaving the match undecided ends the recording, and lastCode_ keeps the code of the match
    // decided before.
    if (!InMatch(state))
        recording_ = false;
}

} // namespace bopple
