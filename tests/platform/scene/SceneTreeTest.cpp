/*
 * Drives a real scene inside a TestWorld made anew for each test, so no state passes from one test
 * to the next. The tests change the tree, then ask it questions: which objects count as active,
 * what look-ups by name, path and type return, which hooks ran, and what is left after a destroy.
 * Look-ups by type are held against a plain walk of the tree, repeated around a chain of changes
 * that build on one another. Warnings are checked by reading the world's log back.
 */
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace bopple {
namespace {

// Tallies the hook calls it gets. The tallies die with the component, so a test that destroys one
// has to count through destroyedFlag instead.
struct Counter : Component {
    int awakes = 0, starts = 0, steps = 0, updates = 0, destroys = 0;
    // Not owned, and null when nobody asks. The int it points to must still exist when OnDestroy
    // runs.
    int* destroyedFlag = nullptr;
    void Awake() override { ++awakes; }
    void Start() override { ++starts; }
    void FixedStep() override { ++steps; }
    void Update(float) override { ++updates; }
    void OnDestroy() override {
        ++destroys;
        if (destroyedFlag)
            ++*destroyedFlag;
    }
};

TEST(SceneTree, ActiveInHierarchyFollowsEveryAncestor) {
    test::TestWorld world;
    GameObject& a = world.scene.CreateObject("a");
    GameObject& b = world.scene.CreateObject("b", &a);
    GameObject& c = world.scene.CreateObject("c", &b);
    EXPECT_TRUE(c.ActiveInHierarchy());
    a.SetActive(false);
    // Hiding an ancestor leaves the object's own switch alone; only the answer that takes the
    // ancestors into account changes.
    EXPECT_TRUE(c.ActiveSelf());
    EXPECT_FALSE(c.ActiveInHierarchy());
    a.SetActive(true);
    // With a on and b off, the ancestor in the middle is enough to hide c, while a, above it,
    // stays shown.
    b.SetActive(false);
    EXPECT_FALSE(c.ActiveInHierarchy());
    EXPECT_TRUE(a.ActiveInHierarchy());
}

TEST(SceneTree, LookUpsByNamePathAndType) {
    test::TestWorld world;
    Scene& scene = world.scene;
    GameObject& canvas = scene.CreateObject("Canvas");
    GameObject& pad = scene.CreateObject("Pad", &canvas);
    GameObject& base = scene.CreateObject("Image_level_base", &pad);
    GameObject& meter = scene.CreateObject("Image_level_meter", &base);
    meter.AddComponent<Text>();
    // Hides meter through its parent; meter's own switch stays on. The searches of active objects
    // below must therefore look at ancestors too.
    base.SetActive(false);

    // A child path finds inactive children too; the name search finds active ones only.
    EXPECT_EQ(pad.FindChildByText("Image_level_base/Image_level_meter"), &meter);
    EXPECT_EQ(scene.FindPath("Canvas/Pad/Image_level_base"), &base);
    EXPECT_EQ(pad.FindChildByText("Image_level_base/missing"), nullptr);
    EXPECT_EQ(pad.FindChildByText("Image_level_meter"), nullptr)
        << "paths start at direct children";
    EXPECT_EQ(scene.FindByText("Image_level_meter"), nullptr);
    EXPECT_EQ(scene.FindComponent<Text>(), nullptr);
    // Passing true lets this search reach the Text on the hidden meter, which FindComponent has
    // just missed.
    EXPECT_EQ(pad.GetComponentInChildren<Text>(true), meter.GetComponent<Text>());

    // The same questions were answered with null a moment ago, so a miss that was remembered and
    // not refreshed would show here.
    base.SetActive(true);
    EXPECT_EQ(scene.FindByText("Image_level_meter"), &meter);
    EXPECT_EQ(scene.FindComponent<Text>(), meter.GetComponent<Text>());
    EXPECT_EQ(meter.Path(), "Canvas/Pad/Image_level_base/Image_level_meter");
}

struct Marker : Component {};
// Derives from Marker so that a look-up for Marker has to return it as well, as the dynamic_cast
// in WalkFor does.
struct LoudMarker : Marker {};

// What a look-up by type must answer: the components of that type on active
// objects, in hierarchy order.
template <class T> std::vector<T*> WalkFor(const Scene& scene) {
    std::vector<T*> found;
    scene.ForEachActiveUntil([&](GameObject& o) {
        // Goes through every component, so an object holding several matches gives them all, in
        // the order it holds them.
        for (std::size_t i = 0; i < o.ComponentCount(); ++i)
            if (auto* t = dynamic_cast<T*>(&o.ComponentAt(i)))
                found.push_back(t);
        // False keeps the walk going; the full list is wanted, not the first match.
        return false;
    });
    return found;
}

TEST(SceneTree, LookUpsByTypeStayCurrentAsTheSceneChanges) {
    test::TestWorld world;
    Scene& scene = world.scene;
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b", &a);
    GameObject& c = scene.CreateObject("c");
    a.AddComponent<Marker>();
    b.AddComponent<LoudMarker>();
    b.AddComponent<Counter>();
    // Filled in by one change and destroyed by a later one. The lambdas capture by reference and
    // run in the loop below, so the order of the entries matters.
    GameObject* made = nullptr;
    // Each change, then every look-up asked again (each type's list was
    // asked before the change).
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a component added to a shown object",
         [&] {
             c.AddComponent<LoudMarker>();
         }},
        {"a parent hidden",
         [&] {
             // Hides b along with a: the Marker list shrinks to c's LoudMarker alone, and the
             // Counter list becomes empty.
             a.SetActive(false);
         }},
        {"a parent shown",
         [&] {
             a.SetActive(true);
         }},
        {"a child moved to the front root",
         [&] {
             b.SetParent(nullptr);
         }},
        {"moved under a hidden parent",
         [&] {
             // c is hidden before b moves, so it is the move itself that takes b out of the lists,
             // with no SetActive on b or its new parent afterwards.
             c.SetActive(false);
             b.SetParent(&c);
         }},
        {"the hidden parent shown",
         [&] {
             c.SetActive(true);
         }},
        {"an object made with a component",
         [&] {
             made = &scene.CreateObject("made", &a);
             made->AddComponent<Marker>();
         }},
        {"an empty object made",
         [&] {
             // Adds no component, so the three lists must come out the same as before.
             scene.CreateObject("empty", &c);
         }},
        {"an object destroyed",
         [&] {
             scene.Destroy(*made);
         }},
        {"a subtree destroyed",
         [&] {
             // Takes b with it, which was moved under c earlier, and so ends the last LoudMarker
             // and the only Counter.
             scene.Destroy(c);
         }},
    };
    // Changes are not undone: each starts from the scene the one before it left.
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // The vectors are compared pointer by pointer, so a wrong order fails just as a missing or
        // stale entry does.
        EXPECT_EQ(scene.FindComponents<Marker>(), WalkFor<Marker>(scene));
        EXPECT_EQ(scene.FindComponents<LoudMarker>(), WalkFor<LoudMarker>(scene));
        EXPECT_EQ(scene.FindComponents<Counter>(), WalkFor<Counter>(scene));
        change();
        EXPECT_EQ(scene.FindComponents<Marker>(), WalkFor<Marker>(scene));
        EXPECT_EQ(scene.FindComponents<LoudMarker>(), WalkFor<LoudMarker>(scene));
        EXPECT_EQ(scene.FindComponents<Counter>(), WalkFor<Counter>(scene));
        // The single look-up must agree with the head of the list, and give null when the list is
        // empty.
        EXPECT_EQ(scene.FindComponent<Marker>(),
                  WalkFor<Marker>(scene).empty() ? nullptr : WalkFor<Marker>(scene).front());
    }
    EXPECT_EQ(scene.FindComponents<Marker>().size(), 1u) << "a's own, the rest destroyed";
}

// This test's table of paths: a program makes its paths in one such table.
struct TestPaths : ScenePath::Table {
    static constexpr ScenePath kLevelBase = Make("Image_level_base");
    // Begins with the same object as kLevelBase. Below pad1 the miss comes at the second step,
    // below pad2 already at the first.
    static constexpr ScenePath kLevelText = Make("Image_level_base/Text_level_meter");
    static constexpr ScenePath kOk = Make("Image_ok");
    static constexpr ScenePath kCamera = Make("Main Camera");
};

TEST(SceneTree, AMissingObjectIsSaidOncePerPathAndTheOrNullLookUpsSayNothing) {
    test::TestWorld world;
    Scene& scene = world.scene;
    GameObject& pad1 = scene.CreateObject("Pad");
    // Same name as pad1 on purpose: a warning that names the owner reads alike for both.
    GameObject& pad2 = scene.CreateObject("Pad");
    GameObject& base = scene.CreateObject("Image_level_base", &pad1);
    // Counts the log lines that contain the words; each comparison adds 0 or 1.
    auto saying = [&](const std::string& words) {
        int lines = 0;
        for (const std::string& line : world.services.log.Recent())
            lines += line.find(words) != std::string::npos;
        return lines;
    };

    EXPECT_EQ(pad1.FindChild(TestPaths::kLevelBase), &base);
    EXPECT_EQ(saying("scene: no"), 0) << "a found object says nothing";

    // The look-ups that may miss, by a typed path or by a path that is data,
    // find the same objects and say nothing when they miss.
    EXPECT_EQ(pad1.FindChildOrNull(TestPaths::kLevelBase), &base);
    EXPECT_EQ(pad1.FindChildByText("Image_level_base"), &base);
    // Misses the very path that is warned about further down. If a quiet miss used up that path's
    // one warning, the later count would be 0 instead of 1.
    EXPECT_EQ(pad2.FindChildOrNull(TestPaths::kLevelText), nullptr);
    EXPECT_EQ(pad2.FindChildByText("Image_level_base/Text_level_meter"), nullptr);
    EXPECT_EQ(scene.FindByNameOrNull(TestPaths::kCamera), nullptr);
    EXPECT_EQ(scene.FindByText("Main Camera"), nullptr);
    EXPECT_EQ(saying("scene: no"), 0) << "the quiet look-ups say nothing";

    // Both pads miss the same path: one warning, naming the path and the owner.
    for (int i = 0; i < 3; ++i) {
        // Three rounds over two pads make six misses, for which one line is expected.
        EXPECT_EQ(pad1.FindChild(TestPaths::kLevelText), nullptr);
        EXPECT_EQ(pad2.FindChild(TestPaths::kLevelText), nullptr);
    }
    EXPECT_EQ(saying("\"Image_level_base/Text_level_meter\" below \"Pad\""), 1);
    // Another path, and a name searched in the whole scene, are each said once too.
    pad1.FindChild(TestPaths::kOk);
    pad1.FindChild(TestPaths::kOk);
    EXPECT_EQ(scene.FindByName(TestPaths::kCamera), nullptr);
    EXPECT_EQ(scene.FindByName(TestPaths::kCamera), nullptr);
    EXPECT_EQ(saying("\"Image_ok\""), 1);
    EXPECT_EQ(saying("no active object named \"Main Camera\""), 1);
}

TEST(SceneTree, TemplatesGiveFreshInstances) {
    test::TestWorld world;
    // Runs for each Instantiate on that instance's new root, so components and children are built
    // again and not shared.
    Template tmpl{"Label", [](GameObject& root) {
                      root.AddComponent<Counter>();
                      root.GetScene().CreateObject("child", &root);
                  }};
    GameObject& first = world.scene.Instantiate(tmpl);
    // Marks the first instance; a 99 turning up in the second would mean the two share state.
    first.GetComponent<Counter>()->steps = 99;
    GameObject& second = world.scene.Instantiate(tmpl);
    EXPECT_NE(first.Id(), second.Id());
    EXPECT_EQ(second.Name(), "Label");
    EXPECT_EQ(second.GetComponent<Counter>()->steps, 0);
    EXPECT_EQ(second.GetComponent<Counter>()->awakes, 1);
    EXPECT_NE(second.FindChildByText("child"), nullptr);
}

TEST(SceneTree, HooksRunInTheFrameOrderOnlyOnActiveObjects) {
    test::TestWorld world;
    GameObject& a = world.scene.CreateObject("a");
    Counter& counter = a.AddComponent<Counter>();
    // Awake has run by the time AddComponent returns, whereas Start waits for the first frame.
    EXPECT_EQ(counter.awakes, 1);
    EXPECT_EQ(counter.starts, 0);
    world.RunFrames(6); // 0.1 s: steps at 0, 0.02, 0.04, 0.06, 0.08
    EXPECT_EQ(counter.starts, 1);
    EXPECT_EQ(counter.steps, 5);
    EXPECT_EQ(counter.updates, 6);
    // Hidden objects get neither steps nor updates, so six more frames leave both tallies where
    // they were.
    a.SetActive(false);
    world.RunFrames(6);
    EXPECT_EQ(counter.steps, 5);
    EXPECT_EQ(counter.updates, 6);
}

TEST(SceneTree, DestroyedObjectsLeaveNoDanglingHandles) {
    test::TestWorld world;
    Scene& scene = world.scene;
    GameObject& a = scene.CreateObject("a");
    GameObject& child = scene.CreateObject("child", &a);
    int destroyed = 0;
    Counter& counter = child.AddComponent<Counter>();
    counter.destroyedFlag = &destroyed;
    const Ref<GameObject> refA = scene.RefTo(a);
    const Ref<Counter> refCounter = scene.RefTo(counter);
    // Taken while the child still exists, since it cannot be asked for its id after the destroy.
    const ObjectId childId = child.Id();

    scene.Destroy(a);
    // Handles, id and name must all miss straight after Destroy, before another frame has run.
    EXPECT_FALSE(refA);
    EXPECT_EQ(refCounter.Get(), nullptr);
    EXPECT_EQ(scene.Find(childId), nullptr);
    EXPECT_EQ(scene.FindByText("a"), nullptr);
    // Destroying the parent reaches the child's component, and its OnDestroy runs exactly once.
    EXPECT_EQ(destroyed, 1);
    world.RunFrames(1);
    EXPECT_EQ(scene.RootCount(), 0u);
}

TEST(SceneTree, DelayedDestroyHappensAtItsGameTime) {
    test::TestWorld world;
    // Starts the clock away from zero to show that the delay counts from the call: 0.5 + 1.0 =
    // 1.5. Counted from zero, the object would be gone at 1.0 and the check at 1.48 would fail.
    world.RunUntil(0.5);
    GameObject& effect = world.scene.CreateObject("fireworks");
    const Ref<GameObject> ref = world.scene.RefTo(effect);
    world.scene.Destroy(effect, 1.0);
    world.RunUntil(1.48);
    EXPECT_TRUE(ref);
    world.RunUntil(1.5);
    EXPECT_FALSE(ref) << "gone by the end of the frame at t = 1.5";
}

} // namespace
} // namespace bopple
