#pragma once
// One run of the game, headless or in the window: the services set up from
// the command line, the match scene, its frame loop and UI events, and the
// input that reaches it (the window's pointers and actions, the script, the
// built-in players), all delivered at the start of each frame.
#include "app/AppSettings.h"
#include "app/ScriptInput.h"
#include "platform/app/CommandLine.h"
#include "platform/assets/AssetFolder.h"
#include "platform/input/InputAction.h"
#include "platform/input/PointerEvent.h"
#include "platform/scene/Ref.h"
#include "platform/services/Services.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace bopple {

class AutoPlayer;
class GameInput;
class MatchRun;
class ReplayInput;
class ReplayRecorder;
class Text;

class GameSession {
public:
    GameSession(const Options& options, std::vector<ScriptAction> script);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Opens the trace, sets up the device, the store and the ads, and builds
    // the scene on a screen of `screen` pixels. False, with the reason, when
    // the trace cannot be written.
    bool Start(glm::ivec2 screen, std::string& error);

    // The run is over: its steps are run or the built-in players are done;
    // with `endWithScript` also when the script has nothing left to do.
    bool Finished(bool endWithScript) const;

    const Options& options() const { return options_; }

    // The exit status the run ends with: 3 when a replay was asked for and
    // did not play as recorded (or could not be played), else 0.
    int ExitStatus() const;
    // A replay skips to its burst: the window runs the game as fast as it can.
    bool Skipping() const;
    // The code of the last match decided (or of the match watched); empty when none.
    std::string ReplayCode() const;
    // Copies that code to the clipboard, on the result screen; false when
    // there is none or it cannot be copied.
    bool CopyReplayCode();

    Services services;
    // Made by Start.
    std::unique_ptr<MatchRun> run;
    std::unique_ptr<GameInput> input;
    // Filled by the window between frames.
    PointerQueue pointers;
    std::vector<InputAction> actions;
    AppSettings settings;
    // Where the game's assets are, found by Start.
    AssetFolder assets;
    // A sound device plays (or records): headless frames then keep to the wall clock.
    bool audioDevice = false;

private:
    void TakeSessionKeys();
    // The desktop's copy-key line on the result screen.
    void ShowCopyHint();

    Options options_;
    std::vector<ScriptAction> script_;
    std::unique_ptr<ScriptInput> scripted_;
    std::unique_ptr<AutoPlayer> autoplay_;
    std::unique_ptr<ReplayRecorder> recorder_;
    std::unique_ptr<ReplayInput> replay_;
    Ref<Text> copyHint_;
    bool copied_ = false;
};

} // namespace bopple
