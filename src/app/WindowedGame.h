#pragma once
// The game in its window. Each frame: the window's events become pointers
// and actions for the next frame's input delivery; the frame loop runs at the
// wall clock's time (each frame moves game time on by at most a few physics
// steps, so a stall slows the game rather than rushing it); the frame is
// drawn letterboxed (black bars, then the scene and the UI in the camera's
// viewport); pictures asked for are written; the buffers swap.
//
// Runs that write pictures use simulated time instead, frames of exactly
// 1/60 s as headless: the picture of a step then shows exactly what a
// headless run with the same seed and script has at that step. Such a run
// draws only the frames of the last few seconds before each picture (enough
// for effects to be under way) and runs the rest as fast as headless.
#include "platform/app/CommandLine.h"
#include "platform/input/WindowInput.h"
#include "platform/render/Viewport.h"
#include "platform/time/FramePacer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bopple {

class FramePainter;
class GameSession;
class Window;

struct WindowedSettings {
    bool simulatedTime = false;
    // Physics steps one frame may run at most.
    int maxStepsPerFrame = 5;
    // With simulated time and pictures to write: the steps before a picture
    // whose frames are drawn.
    std::uint64_t drawnStepsBeforeShot = 100;
    std::vector<ScreenshotRequest> screenshots;
};

class WindowedGame {
public:
    // The session is started and the window open, its context current.
    WindowedGame(GameSession& session, Window& window, WindowedSettings settings);
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // Readies the renderers; a renderer that cannot draw has said why in the
    // log and is left out.
    void Init();
    // One frame: events, the frame loop with its drawing, pictures, the swap.
    void Frame();
    // Frames until the run is over, then `atEnd`; returns the exit status
    // (1 when a picture asked for was not written or `atEnd` says false).
    // In the browser the page's frames run it and this does not return
    // (FrameDriver.h).
    int Run(std::function<bool()> atEnd = {});

    // The game out of sight (the window minimised, or another one in front
    // for more than a moment; the page hidden, or a phone turned landscape):
    // no game time passes and every sound holds where it is. Back in sight
    // the game goes on from the same step, the music from where it stopped.
    // Runs in simulated time are never held.
    void Hold(bool held, const std::string& why);
    bool Held() const { return held_; }

    // The window was closed, or Esc pressed on the title.
    bool QuitRequested() const;
    // Quit, or the session's run is over, or every picture asked for is
    // written in a run that has no step limit.
    bool Finished() const;

    const Viewport& CurrentViewport() const { return viewport_; }
    WindowInput& Input() { return input_; }
    // Pictures asked for and not written (yet, or because writing failed).
    std::size_t ScreenshotsPending() const;
    std::size_t ScreenshotsFailed() const { return failed_; }

private:
    // Follows the window's size: the screen, the camera's fit, the viewport.
    void UpdateView();
    void PollEvents();
    void Draw();
    void WriteDueScreenshots();
    // Whether this frame is drawn (always, but in a picture run far from a picture).
    bool DrawsThisFrame() const;
    bool PacesFrames() const;
    // Waits as the pacer says for the frame begun at `frameStart`.
    void Wait(std::uint64_t frameStart);
    double NextFrameTime();
    bool ShowsPadKeys() const;
    // Whether the window's own events say when the player has left (the
    // desktop's, in real time); a browser's page says so itself.
    bool WatchesWindow() const;
    // A frame while held: the window's events, the picture again where the
    // window was uncovered, and a wait for the next event.
    void HeldFrame();
    // Asks for the screen to stay awake while a match is on (ScreenAwake.h).
    void FollowMatchForScreen();

    GameSession& session_;
    Window& window_;
    WindowedSettings settings_;
    WindowInput input_;
    // Held apart, so that what it draws with stays out of this header.
    std::unique_ptr<FramePainter> painter_;
    glm::ivec2 drawable_{0};
    Viewport viewport_;
    std::vector<bool> shotDone_;
    std::size_t failed_ = 0;
    bool quit_ = false;
    bool drawn_ = false;
    bool pictureShown_ = false;
    bool paintersReady_ = false;
    // A key has been pressed: the pads show their keys even where the
    // player most likely holds a phone.
    bool keyboardUsed_ = false;
    // Wall-clock time.
    std::uint64_t lastCounter_ = 0;
    double gameTime_ = 0.0;
    bool firstFrame_ = true;
    // The frame rate aimed at where the swap does not wait for the display.
    FramePacer pacer_{1.0 / 60.0};
    bool held_ = false;
    std::string heldWhy_;
    bool screenAwake_ = false;
};

} // namespace bopple
