// Coordinates and angles one at a time, the counting score, and the alpha of
// every picture under an object.
#include "PresentationTestSupport.h"

#include "platform/render/MeshRenderer.h"
#include "platform/trace/Trace.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/FunctionCollection.h"

#include <string>
#include <vector>

namespace bopple::presentation_test {
namespace {

// The base fixture's scene is built before this member's initialiser runs, which is what lets the
// component be added here.
class FunctionCollectionTest : public PresentationTest {
protected:
    FunctionCollection& functions =
        scene.CreateObject("Functions").AddComponent<FunctionCollection>();
};

TEST_F(FunctionCollectionTest, SetsOneWorldCoordinateOrAngleUnderATurnedParent) {
    // The quarter turn about Y makes the child's local X and Z axes differ from the world's, so a
    // setter that wrote a local coordinate would miss the expected world position.
    GameObject& parent = scene.CreateObject("Parent");
    parent.SetPosition({1, 2, 3});
    parent.SetEuler({0, 90, 0});
    GameObject& child = scene.CreateObject("Child", &parent);
    child.SetLocalPosition({4, 5, 6});

    FunctionCollection& f = functions;
    auto setCoordinate = [&f](int axis, GameObject* o, float v) {
        if (axis == 0)
            f.SetCoordinateX(o, v);
        else if (axis == 1)
            f.SetCoordinateY(o, v);
        else
            f.SetCoordinateZ(o, v);
    };
    auto setAngle = [&f](int axis, GameObject* o, float v) {
        if (axis == 0)
            f.SetRotationX(o, v);
        else if (axis == 1)
            f.SetRotationY(o, v);
        else
            f.SetRotationZ(o, v);
    };
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(axis);
        // Starting from the present world position means the other two coordinates must come
        // through unchanged. The -7 set in earlier rounds carries over into later ones.
        glm::vec3 expected = child.Position();
        expected[axis] = -7.0f;
        setCoordinate(axis, &child, -7.0f);
        ExpectVecNear(child.Position(), expected, 1e-4f);

        // All three angles are put back each round, so the 50 set for one axis does not leak into
        // the next. The comparison goes the short way round, so a reading of 359.9995 would match
        // 0.
        child.SetEuler({10, 20, 30});
        glm::vec3 turned{10, 20, 30};
        turned[axis] = 50.0f;
        setAngle(axis, &child, 50.0f);
        ExpectEulerNear(child.Euler(), turned, 1e-3f);

        // Not set: nothing happens.
        setCoordinate(axis, nullptr, 1.0f);
        setAngle(axis, nullptr, 1.0f);
    }
}

// What the score shows and plays, in order, as "5" and "tick".
class ScoreTest : public FunctionCollectionTest {
protected:
    Text& scoreText = scene.CreateObject("Score").AddComponent<Text>();
    // The sound callback and the trace sink both append here, so the order of numbers and ticks
    // can be checked as well as their values.
    std::vector<std::string> shown;

    void SetUp() override {
        functions.ScoreText = scene.RefTo(scoreText);
        functions.playSound = [this](const std::string& name) {
            shown.push_back(name);
        };
        // The sink sees every trace line and keeps just the text events. The value runs from after
        // the key to the next quote, so "text":"5" yields 5; this relies on the text holding no
        // quote itself.
        services.trace.SetSink(
            [](void* user, const std::string& line) {
                const std::string key = "\"text\":\"";
                const std::size_t at = line.find(key);
                if (line.find("\"event\":\"text\"") == std::string::npos || at == std::string::npos)
                    return;
                const std::size_t from = at + key.size();
                static_cast<ScoreTest*>(user)->shown.push_back(
                    line.substr(from, line.find('"', from) - from));
            },
            this);
    }
    // The sink holds a bare pointer to this fixture, and shown is destroyed before the base
    // fixture's scene and services. Clearing the sink keeps a late trace line from writing to a
    // dead vector.
    void TearDown() override { services.trace.SetSink(nullptr, nullptr); }
};

TEST_F(ScoreTest, DisplayScoreWritesDecimals) {
    functions.DisplayScore(-42);
    EXPECT_EQ(scoreText.GetText(), "-42");
}

TEST_F(ScoreTest, CountsOneValueAFrameWithATickEachThenShowsTheEnd) {
    // The fields first, step and values describe the ticked numbers alone; the closing number is
    // added separately from current + delta.
    struct Case {
        int current, delta;
        int first, step, values;
    };
    const Case cases[] = {
        {100, 0, 0, 0, 0},     // nothing to count: the end at once, silently
        {0, 5, 1, 1, 5},       // by ones
        {0, 59, 1, 1, 59},     // still by ones
        {0, 119, 1, 1, 119},   // a sixtieth of 119 is 1
        {0, 130, 2, 2, 65},    // a sixtieth of 130 is 2
        {0, 125, 2, 2, 62},    // 2, 4, ... 124, then the end 125
        {10, -3, 9, -1, 3},    // down by ones
        {0, -61, -1, -1, 61},  // a sixtieth of -61 is -1
        {0, -130, -2, -2, 65}, // down by twos
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " + " + std::to_string(c.delta));
        shown.clear();
        std::vector<std::string> expected;
        for (int i = 0; i < c.values; ++i) {
            expected.push_back(std::to_string(c.first + i * c.step));
            expected.push_back("tick");
        }
        // The end is shown once more without a tick even if the count already landed on it: 0 + 5
        // gives 1 to 5 with ticks, then 5 again.
        expected.push_back(std::to_string(c.current + c.delta));

        const RoutineHandle h =
            runner.StartRoutine(functions.DisplayScoreAnimation(c.current, c.delta, "tick"));
        // The first value at once, one more at the end of each frame, then the end.
        if (c.values > 0) {
            // Starting the routine already showed the first value, so the remaining ones take
            // values - 1 frames. For 0 + 5 that is four frames, and a fifth shows the end and
            // finishes the routine.
            RunFrames(c.values - 1);
            EXPECT_TRUE(IsRunning(h));
        }
        RunFrames(1);
        EXPECT_FALSE(IsRunning(h));
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(scoreText.GetText(), std::to_string(c.current + c.delta));
    }
}

TEST_F(ScoreTest, CountsSilentlyWithoutASoundPlayer) {
    functions.playSound = nullptr;
    runner.StartRoutine(functions.DisplayScoreAnimation(0, 3, "tick"));
    // Three frames are enough for 2, 3 and the closing 3; the two spare ones show that nothing
    // follows.
    RunFrames(5);
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "3", "3"}));
}

TEST_F(FunctionCollectionTest, SetTransparencyChildrenReachesShownPicturesOnly) {
    const glm::vec4 start{0.1f, 0.2f, 0.3f, 0.8f};
    GameObject& root = scene.CreateObject("Panel");
    GameObject& shownChild = scene.CreateObject("Shown", &root);
    GameObject& grandchild = scene.CreateObject("Icon", &shownChild);
    GameObject& hiddenChild = scene.CreateObject("Hidden", &root);
    GameObject& underHidden = scene.CreateObject("UnderHidden", &hiddenChild);
    // The object under this one keeps its own active flag, so it tests that being hidden through a
    // parent also counts.
    hiddenChild.SetActive(false);

    std::vector<glm::vec4*> reached;
    std::vector<glm::vec4*> untouched;
    // Returns a reference to the component's own colour, so the pointers collected below see later
    // changes without another lookup.
    auto image = [&](GameObject& o) -> glm::vec4& {
        return o.AddComponent<Image>().color = start;
    };
    auto sprite = [&](GameObject& o) -> glm::vec4& {
        return o.AddComponent<SpriteRenderer>().color = start;
    };
    reached = {&image(root), &sprite(root), &image(shownChild), &sprite(grandchild),
               &image(grandchild)};
    untouched = {&image(hiddenChild), &sprite(underHidden)};

    // With true the value scales the present alpha, 0.8 * 0.5 = 0.4.
    functions.SetTransparencyChildren(&root, 0.5f, true);
    for (glm::vec4* c : reached)
        EXPECT_EQ(*c, glm::vec4(0.1f, 0.2f, 0.3f, 0.8f * 0.5f));
    for (glm::vec4* c : untouched)
        EXPECT_EQ(*c, start);

    // With false the value replaces the alpha: 0.3, not 0.4 * 0.3 = 0.12.
    functions.SetTransparencyChildren(&root, 0.3f, false);
    for (glm::vec4* c : reached)
        EXPECT_EQ(*c, glm::vec4(0.1f, 0.2f, 0.3f, 0.3f));
    for (glm::vec4* c : untouched)
        EXPECT_EQ(*c, start);

    // A null root must simply return; there is nothing to compare afterwards.
    functions.SetTransparencyChildren(nullptr, 0.0f, false);
}

} // namespace
} // namespace bopple::presentation_test
