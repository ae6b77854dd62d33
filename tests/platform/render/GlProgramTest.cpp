// Shader programs: a failure is one line naming the program, the stage and
// what the compiler or linker said.
#include "platform/render/GlProgram.h"
#include "support/RenderTestSupport.h"

#include <gtest/gtest.h>

namespace bopple::test {
namespace {

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
out vec2 vCorner;
void main() { vCorner = aCorner; gl_Position = vec4(aCorner, 0.0, 1.0); }
)";
// The colour is built from uColor, which keeps that uniform active: a linker may drop an unused
// one, and its location would then be -1. The term times 0.0 reads vCorner without changing the
// colour.
const char* const kFragment = R"(#version 330 core
precision highp float;
in vec2 vCorner;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor + vec4(vCorner, 0.0, 0.0) * 0.0; }
)";
const char* const kBroken = R"(#version 330 core
void main() { this is not glsl; }
)";
// Compiles, but calls a function nobody defines: the link fails.
const char* const kUnresolved = R"(#version 330 core
precision highp float;
float Nowhere();
out vec4 fragColor;
void main() { fragColor = vec4(Nowhere()); }
)";

// One pair of sources that must fail, and the text the error must hold. The text ends in a colon
// and a space, so the log is expected straight after it.
struct Failure {
    const char* vertex;
    const char* fragment;
    const char* says;
};

TEST(GlProgram, BuildsAndFindsItsUniforms) {
    RenderContext context;
    if (!context->ok)
        GTEST_SKIP() << context->error;
    GlProgram program;
    std::string error;
    ASSERT_TRUE(RenderContext::Unchecked([&] {
        return program.Build("plain", kVertex, kFragment, error);
    })) << error;
    EXPECT_NE(program.Id(), 0u);
    // 0 is a valid location, so the test is for at least 0; GL answers -1 for a name that is not
    // an active uniform.
    EXPECT_GE(program.Uniform("uColor"), 0);
    EXPECT_EQ(program.Uniform("uNoSuchThing"), -1);
}

TEST(GlProgram, FailuresSayWhichProgramAndStage) {
    RenderContext context;
    if (!context->ok)
        GTEST_SKIP() << context->error;
    const Failure failures[] = {
        {kBroken, kFragment, "vertex stage, does not compile: "},
        {kVertex, kBroken, "fragment stage, does not compile: "},
        {kVertex, kUnresolved, "does not link: "},
    };
    for (const Failure& f : failures) {
        GlProgram program;
        std::string error;
        EXPECT_FALSE(RenderContext::Unchecked(
            [&] { return program.Build("broken", f.vertex, f.fragment, error); }));
        EXPECT_EQ(program.Id(), 0u);
        // Searching backwards from position 0 can match only at the very start, so this checks a
        // prefix.
        EXPECT_EQ(error.rfind("shader \"broken\"", 0), 0u) << error;
        const std::size_t at = error.find(f.says);
        // This has to stop the test: with npos, the sum two lines down would wrap round and
        // compare nonsense.
        ASSERT_NE(at, std::string::npos) << error;
        EXPECT_GT(error.size(), at + std::string(f.says).size()) << "the log follows: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

} // namespace
} // namespace bopple::test
