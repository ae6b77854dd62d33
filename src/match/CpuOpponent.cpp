// The pattern sequence of a match and the computer opponent's pushes.
#include "match/GameManager.h"

#include "pads/PlayerController.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Services.h"
#include "platform/time/Clock.h"
#include "platform/trace/Trace.h"

#include <string>

namespace bopple {

// Fills randomNumber with the buttons to push. An entry from 1 to 4 is one button; a larger one
// holds two, one in each decimal digit, which CpuButtonPushProc takes apart again.
void GameManager::MakeRandomNumberArray(int level) {
    Random& random = GetServices().random;
    randomNumber.clear();

    if (level == 4) {
        // Stage 4 plays the whole match on one layout.
        randomNumber.push_back(random.Range(1, 5));
    } else {
        // Levels 1, 2 and 3 give upper bounds of 4, 8 and 12. As the lower bound is 4, a pass
        // appends at least four elements, and drawing the bound anew each time makes long passes
        // rarer.
        const int max = level <= 0 ? 100 : 4 * level;
        // Run length and value live outside the loop, so a run cut off by the end of a pass goes
        // on in the next one.
        int n = 0; // elements left in the present run
        int a = 1; // the run's value
        for (;;) {
            // One pass: a fresh bound is drawn before each element.
            for (int appended = 0; appended < random.Range(4, max); ++appended) {
                if (random.Value() < 0.025f) {
                    n = random.Range(4, 10);
                    a = random.Range(1, 5);
                }
                // This draw comes second and replaces a short run that was begun just above.
                if (random.Value() < 0.008f) {
                    n = random.Range(10, 50);
                    a = random.Range(1, 5);
                }
                if (n > 0) {
                    randomNumber.push_back(a);
                    --n;
                } else {
                    const int b = random.Range(1, 5);
                    if (random.Value() < 0.05f) {
                        const int c = random.Range(1, 5);
                        // The second button goes to the element before b: a 3 with c = 2 becomes
                        // 23. Since b is pushed right after, the last element is still a single
                        // digit next time, and no entry gets a second addition.
                        if (!randomNumber.empty())
                            randomNumber.back() += 10 * c;
                    }
                    randomNumber.push_back(b);
                }
            }
            if (randomNumber.size() >= 32 || random.Value() >= 0.25f)
                break;
            // Repeat the list so far, one to nine times, then another pass.
            const std::size_t k = randomNumber.size();
            // The length k is taken before copying, so each copy repeats only the first list: 5
            // elements and 3 copies end at 20.
            for (int copies = 0; copies < random.Range(1, 10); ++copies)
                for (std::size_t i = 0; i < k; ++i)
                    randomNumber.push_back(randomNumber[i]);
        }
    }

    std::string line;
    for (int value : randomNumber)
        line += std::to_string(value) + " ";
    GetServices().log.Debug(line);
}

void GameManager::CpuButtonPushProc(int speed, int accuracy) {
    Random& random = GetServices().random;
    const int fallback = random.Range(0, 4);

    const std::size_t position = static_cast<std::size_t>(buttonPatternCounters[1]);
    const bool shown = buttonPatternCounters[1] >= 0 && position < randomNumber.size();
    const int v = shown ? randomNumber[position] : 0;

    int button = fallback;
    if (random.Range(0, 10) < accuracy && random.Value() < 0.9f && shown) {
        int digit = v;
        if (v > 4)
            digit = random.Value() < 0.3f ? v / 10 : v % 10;
        button = digit - 1;
    }

    GetServices().trace.Emit("cpu_push", {{"button", button + 1}});
    if (GameObject* pad = controllerPopups[1].Get())
        if (PlayerController* controller = pad->GetComponent<PlayerController>())
            controller->PushButton(button);
    StartRoutine(CountCpuButtonInterval(speed), "CountCpuButtonInterval");
    if (cpuPushWatcher)
        cpuPushWatcher();
}

Routine GameManager::CountCpuButtonInterval(int speed) {
    // The wait counts from the step of the push. Routines wake at frames,
    // which fall between steps, so the flag is set in the last frame before
    // the first step that reaches the end of the wait: that step pushes.
    const Clock& clock = GetServices().clock;
    const double wait = static_cast<double>(1.0f / static_cast<float>(speed) + 0.1f);
    const double due = clock.Now() + wait;
    const auto nextStepTime = [&clock] {
        return static_cast<double>(clock.Steps()) * Clock::kStepSeconds;
    };
    constexpr double kSlack = 1e-6; // float waits such as 0.2f end on a step
    if (wait > 2.0 * Clock::kStepSeconds)
        co_await WaitSeconds{wait - 2.0 * Clock::kStepSeconds};
    while (nextStepTime() + kSlack < due)
        co_await WaitNextFrame{};
    if (!cpuRhythmHeld)
        cpuButtonIntervalFlag = true;
}

} // namespace bopple
