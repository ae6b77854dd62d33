/*
 * Turns script text into actions sorted by step and plays them as input on the canvas. ParseScript
 * checks the form and ranges of each line, and Deliver walks the sorted list once with next_,
 * handing each due action to Run. Run changes the script's numbers from 1 into indices from 0 and
 * notes each action in the trace.
 */
#include "app/ScriptInput.h"

#include "match/GameManager.h"
#include "pads/PlayerController.h"
#include "platform/app/ParseNumber.h"
#include "platform/files/RegularFile.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/time/Clock.h"
#include "platform/time/FrameLoop.h"
#include "platform/trace/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"

#include <algorithm>
#include <sstream>

namespace bopple {

namespace {

bool ToNumber(const std::string& word, auto& out) {
    return ParseNumber(word, out);
}

// The tail must begin at a whole name: "base/Button_ok" matches "Menu/base/Button_ok" but not
// "Menu/big_base/Button_ok". The size test comes first so that the character before the tail
// exists.
bool PathEndsWith(const std::string& path, const std::string& tail) {
    return path == tail || (path.size() > tail.size() &&
                            path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
                            path[path.size() - tail.size() - 1] == '/');
}

// A line as an error message shows it: at most kShownBytes of it, cut at a
// character's start, and its length when it is longer.
std::string Shown(const std::string& line) {
    constexpr std::size_t kShownBytes = 80;
    if (line.size() <= kShownBytes)
        return line;
    std::size_t cut = kShownBytes;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. If a two-byte character lies at bytes
    // 79 and 80, the cut moves back from 80 to 79 and leaves it out whole.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
        --cut;
    return line.substr(0, cut) + "... (" + std::to_string(line.size()) + " bytes)";
}

} // namespace

// One bad line refuses the whole script: the actions read so far are cleared, so a caller never
// gets half a script.
ScriptParse ParseScript(const std::string& text) {
    ScriptParse result;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        // Only the first word is looked at, so an indented '#' line is skipped as well, while a
        // '#' after an action counts as one more word.
        if (w.empty() || w[0][0] == '#')
            continue;
        auto bad = [&](const std::string& why) {
            result.actions.clear();
            result.error =
                "script line " + std::to_string(number) + ": " + why + ": " + Shown(line);
            return result;
        };
        ScriptAction action;
        action.line = number;
        if (w.size() < 2 || !ToNumber(w[0], action.step))
            return bad("expected a step number and an action");
        // The number of words must fit exactly. A click target therefore cannot contain a space:
        // "120 click Start Button" has four words and ends as an unknown action.
        if (w[1] == "click" && w.size() == 3) {
            action.kind = ScriptAction::Kind::Click;
            action.target = w[2];
        } else if (w[1] == "pad" && w.size() == 4) {
            action.kind = ScriptAction::Kind::Pad;
            if (!ToNumber(w[2], action.player) || action.player < 1 || action.player > 2)
                return bad("the player is 1 or 2");
            if (!ToNumber(w[3], action.button) || action.button < 1 || action.button > 4)
                return bad("the pad button is 1 to 4");
        } else if (w[1] == "tap" && w.size() == 4) {
            action.kind = ScriptAction::Kind::Tap;
            if (!ToNumber(w[2], action.at.x) || !ToNumber(w[3], action.at.y))
                return bad("a tap needs a canvas x and y");
        } else {
            return bad("unknown action (click NAME, pad PLAYER BUTTON, tap X Y)");
        }
        result.actions.push_back(std::move(action));
    }
    // Lines may stand in any order, but Deliver stops at the first action that is not due, so they
    // must be sorted. The stable sort keeps actions of the same step in the order they were
    // written.
    std::stable_sort(result.actions.begin(), result.actions.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.step < b.step; });
    return result;
}

ScriptParse LoadScript(const std::string& path) {
    std::string text;
    std::string why;
    // The reader's own reason is kept for failures other than a missing file.
    switch (ReadRegularFile(path, kLargestScriptBytes, text, why)) {
    case FileRead::Read: return ParseScript(text);
    case FileRead::Missing: why = "there is no such file"; break;
    default: break;
    }
    ScriptParse result;
    result.error = "cannot read the script " + path + ": " + why;
    return result;
}

// A slash in the target decides how it is compared: with one, as the end of the object's path,
// otherwise as its exact name. The first match ends the walk, and null means that no active object
// fits.
GameObject* FindActiveByNameOrPath(Scene& scene, const std::string& target) {
    GameObject* found = nullptr;
    const bool isPath = target.find('/') != std::string::npos;
    scene.ForEachActiveUntil([&](GameObject& o) {
        if (isPath ? !PathEndsWith(o.Path(), target) : o.Name() != target)
            return false;
        found = &o;
        return true;
    });
    return found;
}

ScriptInput::ScriptInput(std::vector<ScriptAction> actions, Scene& scene, UiEventSystem& ui,
                         const FrameLoop& loop)
    : actions_(std::move(actions)), scene_(scene), ui_(ui), loop_(loop) {}

void ScriptInput::Deliver() {
    // The step this frame runs next, if it is due in this frame.
    const std::uint64_t nextStep = loop_.StepsRun() + 1;
    // Step 1 is due at time 0 and step n at (n - 1) * kStepSeconds. A frame that comes before that
    // leaves the actions waiting; the small allowance keeps rounding from putting off a step that
    // is just due.
    const double due = static_cast<double>(nextStep - 1) * Clock::kStepSeconds;
    if (due > scene_.GetServices().clock.FrameTime() + 1e-9)
        return;
    // Actions of earlier steps are taken as well, so one written for step 0 runs ahead of step 1.
    while (next_ < actions_.size() && actions_[next_].step <= nextStep)
        Run(actions_[next_++]);
}

// The player is used as an index as it comes, so callers must pass 0 or 1; a button outside the
// pad's list does nothing.
void PressPadButton(Scene& scene, UiEventSystem& ui, int player, int button) {
    GameManager* manager = scene.FindComponent<GameManager>();
    GameObject* pad = manager ? manager->controllerPopups[player].Get() : nullptr;
    PlayerController* controller = pad ? pad->GetComponent<PlayerController>() : nullptr;
    if (!controller || button < 0 || button >= static_cast<int>(controller->PadButtons.size()))
        return;
    Button* b = controller->PadButtons[static_cast<std::size_t>(button)].Get();
    // A button that is hidden, itself or through a parent, is not pressed.
    if (!b || !b->Object().ActiveInHierarchy())
        return;
    const glm::vec2 at = ui.CanvasPositionOf(b->Object());
    // Each player has a pointer number of their own, 10 or 11, so the two pads' presses are not
    // taken for one finger.
    const int finger = 10 + player;
    ui.PointerDown(finger, at);
    ui.PointerUp(finger, at);
}

void ScriptInput::Run(const ScriptAction& action) {
    Trace& trace = scene_.GetServices().trace;
    switch (action.kind) {
    case ScriptAction::Kind::Click: {
        GameObject* target = FindActiveByNameOrPath(scene_, action.target);
        // A target that was not found is traced as not reached, and the script goes on.
        const bool reached = target && ui_.Click(*target);
        trace.Emit("input", {{"action", "click"}, {"target", action.target}, {"reached", reached}});
        break;
    }
    case ScriptAction::Kind::Pad:
        // Traced ahead of the press, so whatever the press itself traces follows it. The numbers
        // are the script's, from 1, and no "reached" is given because PressPadButton returns
        // nothing.
        trace.Emit("input",
                   {{"action", "pad"}, {"player", action.player}, {"button", action.button}});
        PressPadButton(scene_, ui_, action.player - 1, action.button - 1);
        break;
    case ScriptAction::Kind::Tap: {
        const bool clicked = ui_.TapAt(action.at);
        trace.Emit(
            "input",
            {{"action", "tap"}, {"x", action.at.x}, {"y", action.at.y}, {"reached", clicked}});
        break;
    }
    }
}

} // namespace bopple
