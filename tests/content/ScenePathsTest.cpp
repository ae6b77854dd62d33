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

// The names in a row's owners, separated by "|".
std::vector<std::string> OwnerNames(const char* owners) {
    std::vector<std::string> names;
    std::string name;
    for (const char* c = owners; *c; ++c) {
        if (*c == '|') {
            names.push_back(name);
            name.clear();
        } else {
            name += *c;
        }
    }
    names.push_back(name);
    return names;
}

TEST(ScenePaths, EveryLookUpOfTheGameFindsItsObjectInTheBuiltScene) {
    GameWorld world;
    // By the title every template the game makes at its set-up is made.
    ASSERT_TRUE(world.RunUntilState(State::Title));

    for (const paths::Row& row : paths::kRows) {
        const std::string path(row.path.Text());
        if (!row.owners) {
            EXPECT_NE(world.scene.FindByNameOrNull(row.path), nullptr)
                << "no active object named \"" << path << "\"";
            continue;
        }
        for (const std::string& name : OwnerNames(row.owners)) {
            // The per-player templates are there as each player's copy.
            std::vector<GameObject*> owners = Named(world.scene, name);
            for (int player = 1; player <= 2; ++player)
                for (GameObject* copy : Named(world.scene, paths::PlayerCopy(name, player)))
                    owners.push_back(copy);
            EXPECT_FALSE(owners.empty()) << "no object named \"" << name << "\"";
            for (const GameObject* owner : owners)
                EXPECT_NE(owner->FindChildOrNull(row.path), nullptr)
                    << "no \"" << path << "\" below " << owner->Path();
        }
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
