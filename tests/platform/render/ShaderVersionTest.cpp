/*
 * Checks that a shader source comes out starting with the build's version line, whether it began
 * with another version line, had none or was empty.
 */
#include "platform/render/ShaderVersion.h"

#include <gtest/gtest.h>

#include <string>

namespace bopple {
namespace {

TEST(ShaderVersion, TheBuildsVersionLineStartsEverySourceOnce) {
    const std::string line(ShaderVersionLine());
    ASSERT_EQ(line.rfind("#version ", 0), 0u);
    struct Case {
        const char* source;
        const char* body; // what follows the version line
    };
    const Case cases[] = {
        {"#version 330 core\nprecision highp float;\nvoid main() {}\n",
         "precision highp float;\nvoid main() {}\n"},
        {"#version 300 es\nvoid main() {}\n", "void main() {}\n"},
        {"\nin vec2 vUv;\nvoid main() {}\n", "\nin vec2 vUv;\nvoid main() {}\n"},
        {"#version 330 core", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const std::string text = WithShaderVersion(c.source);
        EXPECT_EQ(text, line + c.body) << c.source;
        // The search starts at 1 to pass over the line at the very start, so a second one left in
        // the text would be found.
        EXPECT_EQ(text.find("#version", 1), std::string::npos) << c.source;
    }
}

} // namespace
} // namespace bopple
