/*
 * Plays a decoded match through the ordinary game instead of drawing it from stored positions.
 * Deliver, called once a frame, clicks the way from the title into the match and later looks after
 * the result; BeforeStep and AfterStep work by step number, set up the recorded start and hand
 * over the recorded events. The phase ties them together: Starting, Playing, Result and Done, with
 * Failed as the way out when the game does not follow the code. From a successful load until
 * Release the store takes no writes, and during the match the computer's own rhythm is held, so
 * every way out has to pass through Release.
 */
#include "app/ReplayInput.h"

#include "app/ReplayRecorder.h"

#include "content/ScenePaths.h"
#include "match/GState.h"
#include "match/GameManager.h"
#include "pads/PlayerController.h"
#include "pads/PlayerSelect.h"
#include "platform/device/PageCover.h"
#include "platform/physics/RigidBody.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/share/ShareServices.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Clock.h"
#include "platform/time/FrameLoop.h"
#include "platform/trace/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "text/MultiLanguage.h"

#include <cmath>

namespace bopple {

namespace {

// The way from the title into the match takes a few seconds; a replay still
// not in its countdown after this many steps will not get there.
constexpr std::uint64_t kStartSteps = 3000;
constexpr double kMessageSeconds = 5.0;

// Gives nullptr when the side's popup or its controller is missing. Side 1 is the computer's pad
// in a solo match.
PlayerController* PadOf(GameManager& manager, int side) {
    GameObject* pad = manager.controllerPopups[static_cast<std::size_t>(side)].Get();
    return pad ? pad->GetComponent<PlayerController>() : nullptr;
}

// The four-number constructor of glm takes w first, so r[0] is the scalar part and r[1] to r[3]
// are x, y and z.
glm::quat QuatOf(const Replay::Rotation& r) {
    return glm::quat(r[0], r[1], r[2], r[3]);
}

GameObject* Shown(GameObject* object) {
    return object && object->ActiveInHierarchy() ? object : nullptr;
}

GameObject* ObjectOf(const Ref<Button>& button) {
    return button.Get() ? &button->Object() : nullptr;
}

} // namespace

// The overlay and its listeners come before the decoding, so that a damaged code still has a
// message line to show. The listeners keep this object's address, so it has to stay in place while
// those buttons can be clicked.
ReplayInput::ReplayInput(const std::string& code, Scene& scene, UiEventSystem& ui,
                         const FrameLoop& loop)
    : scene_(scene), ui_(ui), loop_(loop) {
    GameObject* canvas = scene_.FindByName(paths::kCanvas);
    if (canvas)
        overlay_ = BuildReplayOverlay(*canvas);
    if (Button* pane = overlay_.pane.Get())
        pane->AddListener([this] {
            // A tap opens the offer and the next tap closes it; when nothing is being watched it
            // can only close.
            if (GameObject* offer = overlay_.offer.Get())
                offer->SetActive(!offer->ActiveInHierarchy() && Watching());
        });
    if (Button* skip = overlay_.skip.Get())
        skip->AddListener([this] { Skip(); });
    if (Button* leave = overlay_.leave.Get())
        leave->AddListener([this] { Leave(); });
    if (Button* play = overlay_.play.Get())
        play->AddListener([this] {
            // ShowResult has hidden the title button by now, so its Click is called directly:
            // ClickWhenShown does nothing for a hidden button.
            if (GameManager* manager = Manager())
                if (Button* toTitle = manager->GoToTitleButton.Get())
                    toTitle->Click();
        });

    Services& services = scene_.GetServices();
    const ReplayDecode decoded = DecodeReplay(ReplayCodeFromText(code));
    if (!decoded.replay) {
        // Failing here comes before the store is held and the rank is saved, so the Release inside
        // Fail finds no rank to put back.
        Fail(decoded.error == ReplayError::OtherVersion ? replay_text::kOtherVersion
                                                        : replay_text::kDamaged,
             decoded.error == ReplayError::OtherVersion ? "other_version" : "damaged");
        return;
    }
    replay_ = *decoded.replay;
    // Nothing of the viewer's is stored while someone else's match plays.
    services.store.HoldWrites(true);
    // The session's copy key reads this field, so on the result screen it copies the code being
    // watched.
    services.share.replayCode = ReplayCodeFromText(code);
    // Taken before Deliver puts the recorded rank in its place for a solo match; Release puts it
    // back.
    if (GameManager* manager = Manager())
        savedRank_ = manager->currentPlayerClass;
    if (GameObject* root = overlay_.root.Get())
        root->SetActive(true);
    services.trace.Emit("replay", {{"what", "load"},
                                   {"players", replay_.players},
                                   {"stage", replay_.stage},
                                   {"events", static_cast<std::int64_t>(replay_.events.size())}});
}

ReplayInput::~ReplayInput() = default;

GameManager* ReplayInput::Manager() const {
    return scene_.FindComponent<GameManager>();
}

bool ReplayInput::Ended() const {
    // A failed replay ends on the title, where its line is shown.
    return phase_ == Phase::Done || (phase_ == Phase::Result && resultShown_);
}

void ReplayInput::ClickWhenShown(GameObject* button) {
    if (!Shown(button))
        return;
    // The replay's own pane lies over everything: it steps aside for the
    // press, which otherwise goes where a finger's would.
    GameObject* pane = overlay_.pane.Get() ? &overlay_.pane->Object() : nullptr;
    // Remembered so that a pane that was already hidden is not brought up by the click.
    const bool paneShown = pane && pane->ActiveInHierarchy();
    if (paneShown)
        pane->SetActive(false);
    ui_.Click(*button);
    if (paneShown)
        pane->SetActive(true);
}

void ReplayInput::Deliver() {
    Services& services = scene_.GetServices();
    // A negative time means no message is up. This runs before the phases, so the line goes away
    // on time even after the replay is done.
    if (messageUntil_ >= 0 && services.clock.FrameTime() >= messageUntil_) {
        messageUntil_ = -1;
        if (GameObject* message = overlay_.message.Get())
            message->SetActive(false);
    }
    GameManager* manager = Manager();
    if (!manager)
        return;
    const State state = GState::GetCurrentState();
    switch (phase_) {
    case Phase::Starting: {
        // Waiting behind the cover does not count towards the limit. If the page is uncovered
        // after step 1000, the start fails at step 4001, not at 3001.
        if (PageCovered())
            startedAt_ = loop_.StepsRun();
        if (loop_.StepsRun() > startedAt_ + kStartSteps) {
            Fail(replay_text::kMismatch, "no_start");
            return;
        }
        // In the browser the match waits for the viewer's first tap.
        if (state == State::Title && GState::GetStateCount() >= 1 && !PageCovered()) {
            if (replay_.players == 1) {
                // The recorded stage and rank go in before the click that starts the solo game;
                // StartMatch later checks the stage against the code again.
                manager->stageNumber = replay_.stage;
                manager->currentPlayerClass = replay_.rank;
                manager->SetPlayerClassText();
                ClickWhenShown(ObjectOf(manager->SoloStartButton));
            } else {
                ClickWhenShown(ObjectOf(manager->StartButton));
            }
        } else if (state == State::SoloPlayOpponentSelect) {
            if (GameObject* popup = manager->opponentSelectPopup.Get())
                ClickWhenShown(popup->FindChild(paths::kOpponentOkButton));
        } else if (state == State::PlayerSelect) {
            // Each side gets at most one click a frame: next face until the recorded one is up,
            // then OK, after which IsFaceOk skips it. A face that never comes up ends in the start
            // limit above.
            for (int side = 0; side < 2; ++side) {
                GameObject* popup =
                    manager->playerSelectPopups[static_cast<std::size_t>(side)].Get();
                PlayerSelect* select = popup ? popup->GetComponent<PlayerSelect>() : nullptr;
                if (!select || select->IsFaceOk())
                    continue;
                const bool faceReady =
                    select->faceMaterialCount == replay_.faces[static_cast<std::size_t>(side)];
                ClickWhenShown(
                    ObjectOf(faceReady ? select->SelectOkButton : select->NextFaceButton));
            }
        }
        return;
    }
    // Nothing goes by frames here: a frame may run several steps or none, so the events are handed
    // over in BeforeStep and AfterStep.
    case Phase::Playing: return;
    case Phase::Result:
        if (state == State::Title) {
            phase_ = Phase::Done;
            Release();
            return;
        }
        // Asked again on each frame of GameOver, because the result's buttons may come up later
        // than the state does.
        if (state == State::GameOver)
            ShowResult();
        // A result that never shows (nothing waits for one) ends the replay too.
        if (loop_.StepsRun() > matchedAt_ + kStartSteps)
            resultShown_ = true;
        return;
    case Phase::Failed:
        // Fail has already released once if it could; the second Release changes no rank, since
        // the store is no longer held.
        if (state == State::Title) {
            phase_ = Phase::Done;
            Release();
        }
        return;
    case Phase::Done: return;
    }
}

void ReplayInput::ShowResult() {
    GameManager& manager = *Manager();
    GameObject* toTitle = ObjectOf(manager.GoToTitleButton);
    GameObject* solo = manager.playerResultDestroyPopup.Get();
    if (!Shown(toTitle) && !Shown(solo))
        return;
    // The result offers the viewer one way on: PLAY, to the title.
    if (toTitle)
        toTitle->SetActive(false);
    if (solo)
        solo->SetActive(false);
    if (GameObject* play = ObjectOf(overlay_.play))
        play->SetActive(true);
    // The share buttons take the mark's corner.
    if (GameObject* mark = overlay_.mark.Get())
        mark->SetActive(false);
    if (!resultShown_)
        scene_.GetServices().trace.Emit("replay", {{"what", "result"}});
    // This lets Ended report true and lets TakesKey turn Main and Back into PLAY.
    resultShown_ = true;
}

void ReplayInput::BeforeStep(std::uint64_t step) {
    GameManager* manager = Manager();
    if (!manager)
        return;
    const State state = GState::GetCurrentState();
    if (phase_ == Phase::Starting) {
        // A state count of 0 before the step marks the first step of the match, the one point
        // where the recorded start can be put in place.
        if (state == State::PrePlay && GState::GetStateCount() == 0)
            StartMatch(step);
        return;
    }
    if (phase_ != Phase::Playing)
        return;
    // Has to come before the mismatch test below, which would take LoseAnimation for a match gone
    // wrong.
    if (state == State::LoseAnimation && GState::GetStateCount() == 0) {
        EndMatch(step);
        return;
    }
    // From the ball's landing on, the straw turns as it did in the match.
    if (GameObject* straw = manager->StrawObject.Get();
        straw &&
        (state == State::Play || GState::GetStateCount() + 1 >= ReplayRecorder::kBallLandsAt)) {
        // Worked out afresh on each step, not added up: a recorded turn holds for its own step
        // only, and on a step without one the straw goes back to strawRotation.
        Replay::Rotation rotation = replay_.strawRotation;
        for (const Replay::StrawTurn& turn : replay_.strawTurns)
            if (turn.step == step - base_)
                rotation = turn.rotation;
        straw->SetLocalRotation(QuatOf(rotation));
    }
    const std::uint64_t at = step - base_;
    // One step of leeway past the recorded end: with a lastStep of 900, match step 901 may still
    // be in play, while 902 fails the replay.
    if ((state != State::PrePlay && state != State::Play) || at > replay_.check.lastStep + 1) {
        Fail(replay_text::kMismatch, "mismatch");
        return;
    }
    DeliverEvents(*manager, at, true);
}

// Here the step is the one just run, so the next one has match number step + 1 - base_. With base_
// at 499, the call after step 500 hands over pushes up to match step 2.
void ReplayInput::AfterStep(std::uint64_t step) {
    GameManager* manager = Manager();
    const State state = GState::GetCurrentState();
    if (!manager || phase_ != Phase::Playing || (state != State::PrePlay && state != State::Play))
        return;
    // The pushes the next step takes, reaching the pads between steps as
    // they did in the match.
    DeliverEvents(*manager, step + 1 - base_, false);
}

// Events go out strictly in recorded order. If step 7 holds a push, a computer's turn and another
// push, AfterStep of step 6 delivers the first and stops at the turn; BeforeStep of step 7 then
// delivers the other two. Passing the turn by would change the order.
void ReplayInput::DeliverEvents(GameManager& manager, std::uint64_t upTo, bool turns) {
    while (next_ < replay_.events.size() && replay_.events[next_].step <= upTo) {
        const ReplayEvent& e = replay_.events[next_];
        if (e.kind == ReplayEvent::Kind::CpuTurn) {
            // The computer's turn is taken inside its step.
            if (!turns)
                return;
            manager.cpuButtonIntervalFlag = true;
        } else if (PlayerController* pad = PadOf(manager, e.side)) {
            pad->ShowPush(e.button);
        }
        // Moves on even when the pad is missing, so one lost push cannot hold up the events behind
        // it.
        ++next_;
    }
}

void ReplayInput::StartMatch(std::uint64_t step) {
    GameManager& manager = *Manager();
    // The stage matters in a solo match only; with two players the faces are compared instead.
    bool same = manager.playerNumber == replay_.players &&
                (replay_.players == 2 || manager.stageNumber == replay_.stage);
    // Two players: the faces they chose.
    for (int side = 0; side < 2 && same && replay_.players == 2; ++side) {
        GameObject* popup = manager.playerSelectPopups[static_cast<std::size_t>(side)].Get();
        const PlayerSelect* select = popup ? popup->GetComponent<PlayerSelect>() : nullptr;
        same = select && select->faceMaterialCount == replay_.faces[static_cast<std::size_t>(side)];
    }
    if (!same) {
        Fail(replay_text::kMismatch, "no_start");
        return;
    }
    Services& services = scene_.GetServices();
    // Match steps count from 1: if the match begins at loop step 500, base_ is 499 and that step
    // is number 1.
    base_ = step - 1;
    phase_ = Phase::Playing;
    manager.randomNumber = replay_.sequence;
    // The ball, hidden now, lands with the roll it kept from the match before.
    if (GameObject* ball = manager.BoppleObject.Get())
        ball->SetLocalRotation(QuatOf(replay_.ballRotation));
    // Puts the generator at the recorded seed and draw count before the first step runs, so that
    // what the match draws comes out as recorded.
    services.random.Restore(replay_.seed, replay_.draws);
    // The computer pushes when the code says it did, and its pushes reach its
    // pad when they reached it in the match.
    manager.cpuRhythmHeld = true;
    // Stays false until DeliverEvents reaches a recorded computer's turn and sets it.
    manager.cpuButtonIntervalFlag = false;
    if (PlayerController* pad = PadOf(manager, 1))
        pad->programReportsHeld = true;
    services.trace.Emit("replay", {{"what", "start"}});
}

void ReplayInput::EndMatch(std::uint64_t step) {
    GameManager& manager = *Manager();
    const float z = manager.BoppleObject.Get() ? manager.BoppleObject->Position().z : 0.0f;
    // The step about to run is already the lose animation, so the last step of play is the one
    // before it: with base_ at 499 and step 1400 this gives 900. The ball's z is rounded to whole
    // ten-thousandths, so 1.23456 becomes 12346, and is then compared exactly.
    const ReplayCheck got{manager.winPlayer, static_cast<std::uint32_t>(step - 1 - base_),
                          static_cast<std::int32_t>(std::lround(z * 10000.0f))};
    // Handed back before the check, so the computer and its pad are free whether or not the replay
    // matched.
    manager.cpuRhythmHeld = false;
    manager.cpuButtonIntervalFlag = true;
    if (PlayerController* pad = PadOf(manager, 1))
        pad->programReportsHeld = false;
    skipping_ = false;
    if (got != replay_.check) {
        scene_.GetServices().trace.Emit("replay",
                                        {{"what", "check"},
                                         {"winner", got.winner},
                                         {"step", static_cast<std::int64_t>(got.lastStep)},
                                         {"ball", static_cast<std::int64_t>(got.ballZTenthMm)}});
        Fail(replay_text::kMismatch, "mismatch");
        return;
    }
    // The store stays held through the result screen; Deliver releases it once the title is back.
    matched_ = true;
    matchedAt_ = step;
    phase_ = Phase::Result;
    if (GameObject* offer = overlay_.offer.Get())
        offer->SetActive(false);
    if (GameObject* pane = ObjectOf(overlay_.pane))
        pane->SetActive(false);
    scene_.GetServices().trace.Emit("replay", {{"what", "matched"}});
}

void ReplayInput::Fail(const LocalText& why, const char* what) {
    Services& services = scene_.GetServices();
    // Read before the phase is overwritten, since it decides below whether there is a match to
    // leave.
    const bool inMatch = phase_ == Phase::Playing || phase_ == Phase::Starting;
    phase_ = Phase::Failed;
    skipping_ = false;
    services.trace.Emit("replay", {{"what", what}});
    // A code that failed to decode never got as far as showing the root, and the message needs it.
    if (GameObject* root = overlay_.root.Get())
        root->SetActive(true);
    for (GameObject* part : {overlay_.pane.Get() ? &overlay_.pane->Object() : nullptr,
                             overlay_.offer.Get(), overlay_.mark.Get()})
        if (part)
            part->SetActive(false);
    if (GameObject* message = overlay_.message.Get()) {
        message->SetActive(true);
        if (Text* text = overlay_.messageText.Get())
            text->SetText(std::string(TextFor(why, services.device)));
        messageUntil_ = services.clock.FrameTime() + kMessageSeconds;
    }
    // Leave jumps to the title and also releases. In Idle and Start the state machine is left
    // alone and only the holds are lifted.
    if (inMatch && GState::GetCurrentState() != State::Idle &&
        GState::GetCurrentState() != State::Start)
        Leave();
    else
        Release();
}

void ReplayInput::Skip() {
    if (phase_ != Phase::Playing)
        return;
    // Only a wish that the window reads through Skipping: the steps and their events stay the
    // same, and EndMatch clears it so the burst is not rushed.
    skipping_ = true;
    if (GameObject* offer = overlay_.offer.Get())
        offer->SetActive(false);
}

void ReplayInput::Leave() {
    GameManager* manager = Manager();
    // A failed replay stays Failed here, so Ended holds off until Deliver has seen the title.
    if (phase_ != Phase::Failed)
        phase_ = Phase::Done;
    skipping_ = false;
    if (manager) {
        // The viewer may leave while the ball is moving, and it would otherwise carry its speed
        // over to the title.
        if (GameObject* ball = manager->BoppleObject.Get())
            if (RigidBody* body = ball->GetComponent<RigidBody>())
                body->SetVelocity({0, 0, 0});
        if (GState::GetCurrentState() != State::Title)
            GState::SetCurrentState(State::Title);
    }
    Release();
}

// True means the key is used up and must not reach the game. Second and the pad buttons arrive
// with both flags false: while a replay is watched they are swallowed and do nothing.
bool ReplayInput::TakesKey(bool main, bool back) {
    // The result's one way on: PLAY, for the main key and back alike.
    if (phase_ == Phase::Result && resultShown_ && (main || back)) {
        if (Button* play = overlay_.play.Get(); play && play->Object().ActiveInHierarchy()) {
            play->Click();
            return true;
        }
        return false;
    }
    if (!Watching())
        return false;
    if (main)
        Skip();
    else if (back)
        Leave();
    return true;
}

// May run more than once for the same replay, so each step has to be harmless when repeated.
void ReplayInput::Release() {
    Services& services = scene_.GetServices();
    if (GameManager* manager = Manager()) {
        manager->cpuRhythmHeld = false;
        manager->cpuButtonIntervalFlag = true;
        if (PlayerController* pad = PadOf(*manager, 1))
            pad->programReportsHeld = false;
        // The held store shows that a rank was saved and not yet put back. Without this test a
        // repeated Release could overwrite a rank the viewer has earned since. Two-player replays
        // never change the rank.
        if (replay_.players == 1 && services.store.WritesHeld()) {
            manager->currentPlayerClass = savedRank_;
            manager->SetPlayerClassText();
        }
    }
    services.store.HoldWrites(false);
    // The message is left out on purpose of this list: after a failure it stays up until its own
    // time runs out in Deliver.
    for (GameObject* part : {ObjectOf(overlay_.pane), overlay_.offer.Get(), overlay_.mark.Get(),
                             ObjectOf(overlay_.play)})
        if (part)
            part->SetActive(false);
}

} // namespace bopple
