#pragma once
// Scripted input for tests and tools: one action a line, at a physics step.
//   120 click StartButton                      a press and release on a button
//   900 click Image_button_base/Button_ok      (a path finds the first active match)
//   400 pad 1 3                                player 1 presses pad button 3 (1..4)
//   500 tap 120 -300                           a press and release at a canvas position
// Blank lines and lines starting with '#' are skipped. Every press is a real
// pointer on the canvas, so a covered button or pad takes nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace bopple {

class FrameLoop;
class GameManager;
class Scene;
class UiEventSystem;

struct ScriptAction {
    enum class Kind { Click, Pad, Tap };
    std::uint64_t step = 0;
    Kind kind = Kind::Click;
    std::string target; // Click: a name or a path
    int player = 1;     // Pad
    int button = 1;     // Pad, 1..4
    glm::vec2 at{0.0f}; // Tap
    int line = 0;
};

struct ScriptParse {
    std::vector<ScriptAction> actions;
    std::string error; // names the line; empty when the script is good
};

ScriptParse ParseScript(const std::string& text);
// A script is typed or made by a tool, a line an action: a longer file is not one.
inline constexpr std::uint64_t kLargestScriptBytes = 16u << 20;
// Reads and parses a file; a file that cannot be read (missing, a folder, a
// pipe or a device, larger than kLargestScriptBytes) is an error too.
ScriptParse LoadScript(const std::string& path);

// Finds a button object by name or by a path ending in it, active objects only.
class GameObject;
GameObject* FindActiveByNameOrPath(Scene& scene, const std::string& target);

class ScriptInput {
public:
    ScriptInput(std::vector<ScriptAction> actions, Scene& scene, UiEventSystem& ui,
                const FrameLoop& loop);

    // The frame loop's input delivery: runs the actions of the step this frame
    // is about to run.
    void Deliver();
    bool Done() const { return next_ >= actions_.size(); }

private:
    void Run(const ScriptAction& action);

    std::vector<ScriptAction> actions_;
    std::size_t next_ = 0;
    Scene& scene_;
    UiEventSystem& ui_;
    const FrameLoop& loop_;
};

// Presses pad button `button` (0..3) of player `player` (0 or 1) where it is.
void PressPadButton(Scene& scene, UiEventSystem& ui, int player, int button);

} // namespace bopple
