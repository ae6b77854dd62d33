// Kept program binaries: a program built once is linked from its kept binary
// at the next build; a damaged file is compiled afresh and written again; a
// folder that cannot be written costs one warning and nothing else.
#include "platform/render/ProgramBinaryCache.h"
#include "platform/log/Log.h"
#include "platform/render/GlProgram.h"
#include "platform/render/ShaderVersion.h"
#include "support/RenderTestSupport.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace bopple::test {
namespace {

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
void main() { gl_Position = vec4(aCorner, 0.0, 1.0); }
)";
// The output depends on uColor, so the linker keeps it active and its location can tell a usable
// program from a failed one.
const char* const kFragment = R"(#version 330 core
precision highp float;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";
// Differs from kFragment only in the factor, with the same uniform and output, so only the source
// text can tell the two programs apart.
const char* const kOtherFragment = R"(#version 330 core
precision highp float;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor * 0.5; }
)";

// Build goes through GlProgram with the cache attached, while Loads and PathOf ask the cache
// directly. A test can thus look at the kept file apart from the build that wrote or used it.
struct ProgramBinaryCacheTest : ::testing::Test {
    void SetUp() override {
        if (!context->ok)
            GTEST_SKIP() << context->error;
        // The default-made cache keeps nothing, so it is replaced here by one with a folder, once
        // the context is known to work. Skipping in SetUp keeps the test body from running.
        cache = ProgramBinaryCache(folder.str() + "/programs", world.services.log);
        if (!cache.Keeps())
            GTEST_SKIP() << "this GL offers no program binaries";
    }
    bool Build(GlProgram& program, const char* fragment) {
        std::string error;
        const bool built = RenderContext::Unchecked(
            [&] { return program.Build("kept", kVertex, fragment, error, &cache); });
        // The message must stay empty even when a kept binary turns out to be bad, since falling
        // back to compiling is not an error of the build.
        EXPECT_EQ(error, "");
        return built;
    }
    // Whether the binary kept for these sources links a program.
    bool Loads(const char* fragment) {
        // Uses a new program object each time, so nothing left from an earlier build can make it
        // pass. The sources get their version line first, because the cache is keyed by the text
        // in that form.
        return RenderContext::Unchecked([&] {
            const GLuint program = glCreateProgram();
            const bool linked =
                cache.Load(program, WithShaderVersion(kVertex), WithShaderVersion(fragment));
            // On a program that did not link this gives -1 and sets a GL error, so the result is
            // joined with the link status below.
            const bool found = glGetUniformLocation(program, "uColor") >= 0;
            glDeleteProgram(program);
            return linked && found;
        });
    }
    std::string PathOf(const char* fragment) const {
        return cache.PathFor(WithShaderVersion(kVertex), WithShaderVersion(fragment));
    }

    // Members are destroyed from the last to the first: the cache goes before the world whose log
    // it was given, and the GL context goes last.
    RenderContext context;
    TempFolder folder{"programs"};
    TestWorld world;
    ProgramBinaryCache cache;
};

TEST_F(ProgramBinaryCacheTest, ASecondBuildLinksFromTheKeptBinary) {
    EXPECT_FALSE(Loads(kFragment)) << "nothing is kept before the first build";
    GlProgram first;
    ASSERT_TRUE(Build(first, kFragment));
    EXPECT_TRUE(std::filesystem::exists(PathOf(kFragment)));
    EXPECT_TRUE(Loads(kFragment));

    // Linked from the file, not compiled: a compiled program's binary would
    // be written anew, as a new file put in the old one's place.
    const auto inode = [&] {
        struct stat s {};
        // 0 stands for a file that is not there; the existence check above rules that out for the
        // first reading.
        return ::stat(PathOf(kFragment).c_str(), &s) == 0 ? s.st_ino : 0;
    };
    const auto before = inode();
    GlProgram second;
    ASSERT_TRUE(Build(second, kFragment));
    EXPECT_GE(second.Uniform("uColor"), 0);
    EXPECT_EQ(inode(), before);
    // Other sources are another program, in a file of their own.
    EXPECT_NE(PathOf(kOtherFragment), PathOf(kFragment));
    EXPECT_FALSE(Loads(kOtherFragment));
}

TEST_F(ProgramBinaryCacheTest, ADamagedFileIsCompiledAfreshAndWrittenAgain) {
    struct Damage {
        const char* name;
        void (*apply)(const std::string& path);
    };
    const Damage damages[] = {
        {"cut short",
         [](const std::string& path) {
             std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
         }},
        {"empty",
         [](const std::string& path) {
             std::ofstream(path, std::ios::trunc);
         }},
        {"another file's bytes",
         [](const std::string& path) {
             // Read before the file is opened, as opening it with trunc sets the size to zero. The
             // junk then has the old length, so a check of the size alone would not notice it.
             const auto size = std::filesystem::file_size(path);
             std::ofstream(path, std::ios::trunc) << std::string(size, 'x');
         }},
        {"its binary spoiled",
         [](const std::string& path) {
             // Opening for both reading and writing keeps the contents. The last 16 bytes are then
             // overwritten by 16 others, leaving the length and the start of the file as they
             // were.
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(-16, std::ios::end);
             file << "spoiledspoiled!!";
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        GlProgram kept;
        // In the first round this compiles and writes the file; in later rounds it finds the one
        // written again at the end of the round before. Each kind of damage thus starts from a
        // good file.
        ASSERT_TRUE(Build(kept, kFragment));
        damage.apply(PathOf(kFragment));
        EXPECT_FALSE(Loads(kFragment));
        GlProgram again;
        ASSERT_TRUE(Build(again, kFragment));
        EXPECT_GE(again.Uniform("uColor"), 0);
        EXPECT_TRUE(Loads(kFragment)) << "written again";
    }
}

// Something that is not a file where a binary would be (a pipe, a device, a
// folder): the program is compiled afresh, and nothing waits on it or reads
// it without end.
TEST_F(ProgramBinaryCacheTest, NoFileInABinarysPlaceIsCompiledAfresh) {
    struct Thing {
        const char* name;
        void (*make)(const std::string& path);
    };
    const Thing things[] = {
        {"a pipe",
         [](const std::string& path) {
             ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
         }},
        {"a device",
         [](const std::string& path) {
             std::filesystem::create_symlink("/dev/zero", path);
         }},
        {"a folder",
         [](const std::string& path) {
             std::filesystem::create_directory(path);
         }},
    };
    for (const Thing& thing : things) {
        SCOPED_TRACE(thing.name);
        std::filesystem::create_directories(folder.path / "programs");
        thing.make(PathOf(kFragment));
        EXPECT_FALSE(Loads(kFragment));
        GlProgram built;
        ASSERT_TRUE(Build(built, kFragment));
        EXPECT_GE(built.Uniform("uColor"), 0);
        std::filesystem::remove_all(folder.path / "programs");
    }
}

TEST_F(ProgramBinaryCacheTest, AFolderThatCannotBeWrittenCostsOneWarning) {
    // The folder would be made under a plain file.
    std::ofstream(folder / "plain") << "not a folder";
    // A folder cannot be created below a plain file, whatever the user's rights, so this fails for
    // root as well.
    cache = ProgramBinaryCache((folder / "plain" / "programs").string(), world.services.log);
    // Lines logged before this point, by the set-up for instance, are not counted.
    const std::size_t before = world.services.log.Recent().size();
    // Two different programs mean two binaries that cannot be kept, yet only one line may be added
    // to the log.
    for (const char* fragment : {kFragment, kOtherFragment}) {
        GlProgram program;
        EXPECT_TRUE(Build(program, fragment));
    }
    const auto& lines = world.services.log.Recent();
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_NE(lines.back().find("cannot keep"), std::string::npos) << lines.back();
}

TEST(ProgramBinaryCache, WithoutAFolderItKeepsNothing) {
    // A working context comes first, so that the answer below is not down to having no GL at all.
    RenderContext context;
    if (!context->ok)
        GTEST_SKIP() << context->error;
    TestWorld world;
    EXPECT_FALSE(ProgramBinaryCache().Keeps());
    EXPECT_FALSE(ProgramBinaryCache("", world.services.log).Keeps());
}

} // namespace
} // namespace bopple::test
