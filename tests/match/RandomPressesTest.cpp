// A thousand random presses on both pads and on every button in every state
// the game passes through: nothing breaks, and the game still finds its way
// back to the title.
#include "app/AutoPlayer.h"
#include "platform/random/Random.h"
#include "support/GameWorld.h"

#include <gtest/gtest.h>

#include <set>

namespace bopple {
namespace {

TEST(RandomPresses, AThousandRandomPressesEndWellAndTheTitleComesBack) {
    test::GameWorld w(21, "en", AdsMode::Fill);
    AutoPlayer player(AutoPlayer::Mode::Solo, w.scene, w.ui, w.loop, 21);
    Random random(77);
    std::set<State> pressedIn;
    int presses = 0;
    int nextPress = 1;
    bool pressing = true;
    w.beforeFrame = [&] {
        // The built-in player moves the game on; random presses land in between.
        player.Deliver();
        if (!pressing || w.loop.StepsRun() < static_cast<std::uint64_t>(nextPress))
            return;
        nextPress += random.Range(1, 25);
        ++presses;
        pressedIn.insert(GState::GetCurrentState());
        switch (random.Range(0, 3)) {
        case 0: w.Press(random.Range(0, 2), random.Range(0, 4)); break;
        case 1: {
            // Any button there is, shown or not, covered or not.
            std::vector<Button*> buttons;
            w.scene.ForEachActiveUntil([&](GameObject& o) {
                if (Button* b = o.GetComponent<Button>())
                    buttons.push_back(b);
                return false;
            });
            if (!buttons.empty())
                w.ui.Click(buttons[static_cast<std::size_t>(
                                       random.Range(0, static_cast<int>(buttons.size())))]
                               ->Object());
            break;
        }
        default: w.ui.TapAt({random.Range(-540, 540), random.Range(-960, 960)}); break;
        }
        if (presses == 1000)
            pressing = false;
    };
    while (pressing && w.loop.StepsRun() < 200000)
        w.RunSteps(1);
    EXPECT_EQ(presses, 1000);
    EXPECT_GE(pressedIn.size(), 6u) << "the presses reached many states";

    const std::size_t before = w.EventsOf("state").size();
    bool title = false;
    for (int i = 0; i < 60000 && !title; ++i) {
        w.RunSteps(1);
        title = GState::GetCurrentState() == State::Title && w.EventsOf("state").size() > before;
    }
    EXPECT_TRUE(title) << StateName(GState::GetCurrentState()) << " " << w.trace.back();
}

} // namespace
} // namespace bopple
