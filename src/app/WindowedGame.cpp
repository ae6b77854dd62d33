#include "app/WindowedGame.h"

#include "app/FramePainter.h"
#include "app/GameInput.h"
#include "app/GameSession.h"
#include "app/MatchRun.h"
#include "app/ScreenFit.h"
#include "platform/ads/AdsSdk.h"
#include "platform/app/FrameDriver.h"
#include "platform/render/LaunchPicture.h"
#include "platform/render/Png.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/share/SystemShare.h"
#include "platform/time/FrameLoop.h"
#include "platform/ui/Canvas.h"
#include "platform/window/Window.h"
#include "platform/window/WindowViewport.h"

#include "match/GState.h"
#include "platform/audio/AudioServer.h"
#include "platform/device/Device.h"
#include "platform/device/ScreenAwake.h"
#include "platform/input/Haptics.h"
#include "platform/input/Vibration.h"
#include "platform/log/Log.h"
#include "platform/share/ShareServices.h"
#include "platform/time/Clock.h"
#include "platform/time/PerformanceCounter.h"
#include "platform/trace/Trace.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace bopple {

namespace {

// Skipping a replay runs this many extra frames of game time a frame.
constexpr int kSkipFramesPerFrame = 12;
constexpr double kSkipFrameSeconds = 0.05;

} // namespace

WindowedGame::WindowedGame(GameSession& session, Window& window, WindowedSettings settings)
    : session_(session), window_(window), settings_(std::move(settings)),
      painter_(std::make_unique<FramePainter>(session.services)),
      shotDone_(settings_.screenshots.size(), false) {
    session_.run->loop.hooks.draw = [this] {
        Draw();
    };
}

WindowedGame::~WindowedGame() = default;

void WindowedGame::Init() {
    Log& log = session_.services.log;
    const glm::ivec2 size = window_.DrawableSize();
    session_.services.trace.Emit("window", {{"driver", window_.Driver()},
                                            {"width", size.x},
                                            {"height", size.y},
                                            {"vsync", window_.VsyncOn()}});
    if (!settings_.simulatedTime) {
        const AssetFolder& assets = session_.assets;
        painter_->DeferBackdropShaders(assets.Found() ? LaunchPicturePath(assets.path)
                                                      : std::string());
    }
    painter_->Init();
    std::string why;
    if (!input_.StartGamepads(why))
        log.Warn(why);

    Services& services = session_.services;
    // The share button's picture is this window's back buffer, read at the
    // end of the frame, when it is complete.
    services.share.capture.SetCaptureFunction([this](const std::string& path) {
        const glm::ivec2 size = window_.DrawableSize();
        std::string error;
        const bool written = WritePng(path, size.x, size.y, window_.ReadBackBuffer(), &error);
        if (!written)
            session_.services.log.Warn("share: " + error);
        return written;
    });
    if (!settings_.simulatedTime) {
        // A person holds the pads: pushes and bursts are felt.
        services.haptics.SetSink(FeltBy(input_));
        // A person is there: addresses open in the browser, shares go to the
        // system's sheet where it has one, and the house advertisement waits
        // for its close button.
        services.share.urls.systemOpen = true;
        if (ShareSheet::SheetFunction sheet = SystemShareSheet())
            services.share.sheet.SetSheetFunction(std::move(sheet));
        services.ads.autoCloseSeconds = AdsSdk::kNever;
        // The big captions are rasterised aside, and what the first objects
        // in view need is readied over a few frames before they show, so
        // that no frame waits long for either.
        painter_->RasteriseBigTextsAside();
        painter_->ReadyObjectsOverFrames();
    }
    UpdateView();
}

bool WindowedGame::QuitRequested() const {
    if (!ProgramCanQuit())
        return false;
    return quit_ || (session_.input && session_.input->QuitRequested());
}

std::size_t WindowedGame::ScreenshotsPending() const {
    return static_cast<std::size_t>(std::count(shotDone_.begin(), shotDone_.end(), false));
}

bool WindowedGame::Finished() const {
    if (QuitRequested() || session_.Finished(false))
        return true;
    return !settings_.screenshots.empty() && ScreenshotsPending() == 0 &&
           session_.options().steps < 0;
}

void WindowedGame::UpdateView() {
    const glm::ivec2 drawable = window_.DrawableSize();
    if (drawable != drawable_) {
        drawable_ = drawable;
        FitScreen(session_.run->scene, drawable_);
    }
    viewport_ = CameraViewport(session_.run->scene, drawable_);
    input_.SetView(PixelRectOf(viewport_, drawable_.y), window_.Size(), drawable_,
                   Canvas::kDesignSize);
}

void WindowedGame::PollEvents() {
    std::vector<InputAction> actions;
    if (input_.Pump(session_.pointers, actions))
        keyboardUsed_ = true;
    for (const InputAction& action : actions) {
        if (action.kind == InputAction::Kind::ToggleFullScreen)
            window_.ToggleFullScreen();
        else if (action.kind == InputAction::Kind::Quit)
            quit_ = true;
        else
            session_.actions.push_back(action);
    }
}

// A desktop has a keyboard; a phone's browser shows no key letters on the
// pads until someone actually types.
bool WindowedGame::ShowsPadKeys() const {
    return keyboardUsed_ || session_.services.device.Kind() == PlatformKind::Desktop;
}

double WindowedGame::NextFrameTime() {
    const std::uint64_t now = PerformanceCounter::Now();
    if (firstFrame_) {
        firstFrame_ = false;
        lastCounter_ = now;
        return gameTime_;
    }
    const double elapsed = PerformanceCounter::SecondsBetween(lastCounter_, now);
    lastCounter_ = now;
    const double cap = settings_.maxStepsPerFrame * Clock::kStepSeconds;
    gameTime_ += std::clamp(elapsed, 0.0, cap);
    return gameTime_;
}

// The countdown, the match and its burst keep the screen awake; the menus
// let it sleep as the device's settings say.
void WindowedGame::FollowMatchForScreen() {
    const State state = GState::GetCurrentState();
    const bool wanted = state == State::PrePlay || state == State::Play ||
                        state == State::LoseAnimation || state == State::NextStageStart;
    if (wanted == screenAwake_)
        return;
    screenAwake_ = wanted;
    KeepScreenAwake(wanted);
}

bool WindowedGame::WatchesWindow() const {
    return !settings_.simulatedTime && !HostPacesFrames();
}

void WindowedGame::Hold(bool held, const std::string& why) {
    if (held == held_ || (held && settings_.simulatedTime))
        return;
    held_ = held;
    heldWhy_ = held ? why : heldWhy_;
    Services& services = session_.services;
    services.audio.SetPaused(held);
    services.trace.Emit("pause", {{"paused", held}, {"why", heldWhy_}});
    services.log.Debug(held ? "paused: " + why : "going on after " + heldWhy_);
    services.trace.Flush();
    // The time away is no game time: the next frame takes up the clock
    // where this one left it.
    if (!held)
        firstFrame_ = true;
}

void WindowedGame::HeldFrame() {
    PollEvents();
    if (WatchesWindow() && input_.AwayReason().empty())
        Hold(false, {});
    if (!held_ || Finished())
        return;
    if (input_.TakeExposed() && drawn_) {
        painter_->Draw(session_.run->scene, drawable_, viewport_);
        window_.SwapBuffers();
    }
    session_.services.trace.Flush();
    // Nothing moves: the program sleeps until the window says something.
    input_.WaitForEvents(0.1);
}

void WindowedGame::Frame() {
    const std::uint64_t frameStart = PerformanceCounter::Now();
    UpdateView();
    if (held_) {
        HeldFrame();
        return;
    }
    PollEvents();
    if (WatchesWindow()) {
        const std::string away = input_.AwayReason();
        if (!away.empty()) {
            Hold(true, away);
            return;
        }
    }
    if (ShowsPadKeys())
        session_.input->LabelPadKeys(input_.Keys());

    FrameLoop& loop = session_.run->loop;
    int maxSteps = settings_.maxStepsPerFrame;
    if (const std::int64_t limit = session_.options().steps; limit >= 0)
        maxSteps = static_cast<int>(
            std::min<std::int64_t>(maxSteps, limit - static_cast<std::int64_t>(loop.StepsRun())));
    if (settings_.simulatedTime)
        loop.RunHeadlessFrame(std::min(maxSteps, 1));
    else
        loop.RunFrame(NextFrameTime(), std::max(maxSteps, 0));
    if (!settings_.simulatedTime)
        FollowMatchForScreen();
    // A replay skipping to its burst: frames of game time as fast as they
    // run, until the burst (a replay's match depends on its steps only).
    for (int i = 0;
         i < kSkipFramesPerFrame && !settings_.simulatedTime && session_.Skipping() && !Finished();
         ++i) {
        gameTime_ += kSkipFrameSeconds;
        loop.RunFrame(gameTime_, settings_.maxStepsPerFrame);
    }
    // Nothing is readied for, nor waited for, a frame that will not come
    // (a run of so many steps may end here).
    const bool goesOn = !Finished();
    bool held = false;
    if (drawn_) {
        // A picture is finished and held until a period after the last one;
        // the first is shown as soon as it is finished.
        if (PacesFrames() && pacer_.HoldsBeforeSwap()) {
            window_.FinishDrawing();
            if (pictureShown_)
                Wait(frameStart);
            held = true;
        }
        const std::uint64_t swapStart = PerformanceCounter::Now();
        window_.SwapBuffers();
        pacer_.SwapTook(PerformanceCounter::SecondsBetween(swapStart, PerformanceCounter::Now()));
        // The first picture is up: the sounds not heard yet are decoded
        // off the main thread, before the screens that play them.
        const bool firstPicture = !pictureShown_;
        pictureShown_ = true;
        if (firstPicture && goesOn)
            session_.services.audio.Clips().Prefetch();
        // And the painters it did not need are built, one a frame after.
        if (!paintersReady_ && !firstPicture && goesOn)
            paintersReady_ = !painter_->ReadyNextPainter();
    }
    // In the window a person plays, and a tool may follow the trace as it
    // goes: each frame's lines are in the file by the end of the frame.
    session_.services.trace.Flush();
    if (PacesFrames() && !held && goesOn)
        Wait(frameStart);
}

// Where the swap does not wait for the display (no vsync, SDL's offscreen
// driver) the frames are paced here. In a browser the page's animation
// frames pace them; simulated time runs flat out.
bool WindowedGame::PacesFrames() const {
    return !settings_.simulatedTime && !HostPacesFrames();
}

void WindowedGame::Wait(std::uint64_t frameStart) {
    const double frequency = PerformanceCounter::TicksPerSecond();
    const double wait =
        pacer_.SecondsToWait(static_cast<double>(frameStart) / frequency,
                             static_cast<double>(PerformanceCounter::Now()) / frequency);
    if (wait > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

bool WindowedGame::DrawsThisFrame() const {
    if (!settings_.simulatedTime || settings_.screenshots.empty())
        return true;
    const std::uint64_t steps = session_.run->loop.StepsRun();
    for (std::size_t i = 0; i < settings_.screenshots.size(); ++i)
        if (!shotDone_[i] &&
            settings_.screenshots[i].step <= steps + settings_.drawnStepsBeforeShot)
            return true;
    return false;
}

void WindowedGame::Draw() {
    drawn_ = DrawsThisFrame();
    if (!drawn_)
        return;
    painter_->Draw(session_.run->scene, drawable_, viewport_);
    WriteDueScreenshots();
}

void WindowedGame::WriteDueScreenshots() {
    const std::uint64_t steps = session_.run->loop.StepsRun();
    std::vector<unsigned char> picture;
    for (std::size_t i = 0; i < settings_.screenshots.size(); ++i) {
        const ScreenshotRequest& shot = settings_.screenshots[i];
        if (shotDone_[i] || shot.step > steps)
            continue;
        shotDone_[i] = true;
        if (picture.empty())
            picture = window_.ReadBackBuffer();
        std::string why;
        if (WritePng(shot.path, drawable_.x, drawable_.y, picture, &why)) {
            session_.services.trace.Emit("file", {{"path", shot.path}});
        } else {
            ++failed_;
            session_.services.log.Warn("screenshot: " + why);
        }
    }
}

int WindowedGame::Run(std::function<bool()> atEnd) {
    Init();
    return DriveFrames(
        [this] {
            if (Finished())
                return false;
            Frame();
            return true;
        },
        [this, atEnd = std::move(atEnd)] {
            const std::uint64_t steps = session_.run->loop.StepsRun();
            for (std::size_t i = 0; i < settings_.screenshots.size(); ++i)
                if (!shotDone_[i])
                    session_.services.log.Warn("screenshot " + settings_.screenshots[i].path +
                                               " not written: the run ended at step " +
                                               std::to_string(steps) + ", before step " +
                                               std::to_string(settings_.screenshots[i].step));
            const bool ended = !atEnd || atEnd();
            return ScreenshotsPending() > 0 || failed_ > 0 || !ended ? 1 : 0;
        },
        [this](bool held, const std::string& why) { Hold(held, why); });
}

} // namespace bopple
