// Every object the game looks up by name or path is there in the scene the
// content builds: a renamed object in the content fails here, not quietly in
// a burst nobody watched.
#include "content/ScenePaths.h"
#include "app/Game.h"
#include "platform/log/Log.h"
#include "support/GameWorld.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bopple::test {
namespace {

namespace fs = std::filesystem;

void CollectNamed(GameObject& object, const std::string& name, std::vector<GameObject*>& found) {
    if (object.Name() == name)
        found.push_back(&object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        CollectNamed(object.Child(i), name, found);
}

// Every object of that name, active or not.
std::vector<GameObject*> Named(const Scene& scene, const std::string& name) {
    std::vector<GameObject*> found;
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
        CollectNamed(scene.Root(i), name, found);
    return found;
}

TEST(ScenePaths, EveryLookUpOfTheGameFindsItsObjectInTheBuiltScene) {
    GameWorld world;
    // By the title every template the game makes at its set-up is made.
    ASSERT_TRUE(world.RunUntilState(State::Title));

    std::vector<paths::ScenePath> all(std::begin(paths::kScenePaths), std::end(paths::kScenePaths));
    std::vector<std::string> games;
    for (int n = 1; n <= 5; ++n)
        games.push_back(paths::InfoGame(n));
    for (const std::string& game : games)
        all.push_back({paths::kInformationPopup, game.c_str()});

    for (const paths::ScenePath& p : all) {
        if (!p.owner) {
            EXPECT_NE(world.scene.FindByName(p.path), nullptr)
                << "no active object named \"" << p.path << "\"";
            continue;
        }
        // The per-player templates are there as each player's copy.
        std::vector<GameObject*> owners = Named(world.scene, p.owner);
        for (int player = 1; player <= 2; ++player)
            for (GameObject* copy : Named(world.scene, paths::PlayerCopy(p.owner, player)))
                owners.push_back(copy);
        EXPECT_FALSE(owners.empty()) << "no object named \"" << p.owner << "\"";
        for (const GameObject* owner : owners)
            EXPECT_NE(owner->FindChild(p.path), nullptr)
                << "no \"" << p.path << "\" below " << owner->Path();
    }
}

TEST(ScenePaths, TheBuiltInPlayersClimbTheLadderAndPlayMatchesWithoutAMissingObject) {
    for (const char* mode : {"solo", "versus"}) {
        const TempFolder folder(std::string("scene-paths-") + mode);
        const fs::path trace = folder / "trace.jsonl";
        ASSERT_EQ(RunGame({"--headless", "--seed", "3", "--autoplay", mode, "--data-dir",
                           (folder / "data").string(), "--trace", trace.string()}),
                  0);
        std::ifstream in(trace);
        int lines = 0;
        for (std::string line; std::getline(in, line); ++lines)
            EXPECT_EQ(line.find("scene: no"), std::string::npos) << mode << ": " << line;
        EXPECT_GT(lines, 100) << mode;
    }
}

} // namespace
} // namespace bopple::test
