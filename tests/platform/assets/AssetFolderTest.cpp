/*
 * Checks where FindAssetFolder looks and what it reports, using throwaway folder trees and, in the
 * last test, the real process. Each table case creates the folders it needs, calls the search and
 * compares path, origin and description. The last test changes the process environment, so it
 * saves the variable first and puts it back at the end.
 */
#include "platform/assets/AssetFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace bopple {
namespace {

namespace fs = std::filesystem;

// A prefix of its own: <prefix>/bin is the program's folder.
struct Prefix {
    // Declaration order matters: root copies folder's path, and the constructor then creates bin
    // under root. The asset folders themselves are left for each case to create.
    test::TempFolder folder{"prefix"};
    fs::path root = folder.path;
    Prefix() { fs::create_directories(root / "bin"); }
    // The program's folder is passed with its trailing slash, yet the results must equal Beside()
    // and Installed() as strings, so no doubled slash or "bin/.." may remain in them.
    std::string Bin() const { return (root / "bin").string() + "/"; }
    std::string Beside() const { return (root / "bin" / "assets").string(); }
    std::string Installed() const { return (root / "share" / "bopple").string(); }
};

TEST(AssetFolder, TheEnvironmentThenBesideTheProgramThenTheInstalledShareFolder) {
    struct Case {
        const char* what;
        bool beside, installed;
        const char* environment;
        const char* expectOrigin; // "" when none is found
    };
    const Case cases[] = {
        {"a build or an unpacked archive", true, false, "", "beside the program"},
        {"an installed program", false, true, "", "installed"},
        {"both: the one beside the program", true, true, "", "beside the program"},
        {"named by the environment, there or not", true, true, "/nowhere/assets", "BOPPLE_ASSETS"},
        {"nothing there", false, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new prefix for each case keeps folders made for an earlier one from being found.
        Prefix prefix;
        ASSERT_FALSE(prefix.root.empty());
        if (c.beside)
            fs::create_directories(prefix.Beside());
        if (c.installed)
            fs::create_directories(prefix.Installed());
        const AssetFolder found = FindAssetFolder(c.environment, prefix.Bin());
        EXPECT_EQ(found.origin, c.expectOrigin);
        const std::string origin = c.expectOrigin;
        // The named folder wins even though it does not exist and both others do; it is returned
        // as given.
        if (origin == "BOPPLE_ASSETS")
            EXPECT_EQ(found.path, c.environment);
        else if (origin == "beside the program")
            EXPECT_EQ(found.path, prefix.Beside());
        else if (origin == "installed")
            EXPECT_EQ(found.path, prefix.Installed());
        else
            EXPECT_FALSE(found.Found());
        if (origin.empty()) {
            // A failed search lists its candidates in the order they were tried, and the
            // description has to name both so a user can see where to put the assets.
            EXPECT_EQ(found.searched,
                      (std::vector<std::string>{prefix.Beside(), prefix.Installed()}));
            EXPECT_NE(found.Describe().find(prefix.Beside()), std::string::npos)
                << found.Describe();
            EXPECT_NE(found.Describe().find(prefix.Installed()), std::string::npos)
                << found.Describe();
        } else {
            // For an installed program this reads "<prefix>/share/bopple (installed)".
            EXPECT_EQ(found.Describe(), found.path + " (" + origin + ")");
        }
    }
}

TEST(AssetFolder, NoCompiledInFolder) {
    // Without the environment and a program folder there is nothing to look
    // at: no build folder stands in.
    const AssetFolder found = FindAssetFolder("", "");
    EXPECT_FALSE(found.Found());
    EXPECT_TRUE(found.searched.empty());
}

TEST(AssetFolder, ThisProgramSearchesBesideItselfUnlessTheEnvironmentSaysOtherwise) {
    const char* before = std::getenv("BOPPLE_ASSETS");
    // The text is copied because changing the environment may invalidate the pointer from getenv.
    // Afterwards the pointer serves just to tell whether the variable was set.
    const std::string saved = before ? before : "";
    unsetenv("BOPPLE_ASSETS");
    const AssetFolder own = FindAssetFolder();
    // Calling front() on an empty vector is undefined, so the test has to stop here if nothing was
    // searched.
    ASSERT_FALSE(own.searched.empty());
    EXPECT_EQ(fs::path(own.searched.front()).filename(), "assets");
    // On Linux /proc/self/exe links to the running program; canonical resolves it to the real
    // file, whose folder must hold the first candidate.
    EXPECT_EQ(fs::path(own.searched.front()).parent_path(),
              fs::canonical("/proc/self/exe").parent_path());
    setenv("BOPPLE_ASSETS", "/opt/bopple/assets", 1);
    EXPECT_EQ(FindAssetFolder().path, "/opt/bopple/assets");
    // A variable that was unset is removed again, since unset and set to an empty text are
    // different states for other readers.
    if (before)
        setenv("BOPPLE_ASSETS", saved.c_str(), 1);
    else
        unsetenv("BOPPLE_ASSETS");
}

} // namespace
} // namespace bopple
