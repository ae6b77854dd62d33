/*
 * Puts this build's version line and default precisions in front of a shader source, first cutting
 * off the version line the source may open with.
 */
#include "platform/render/ShaderVersion.h"

namespace bopple {

std::string_view ShaderVersionLine() {
#ifdef __EMSCRIPTEN__
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
    return "#version 330 core\nprecision highp float;\n";
#endif
}

std::string WithShaderVersion(std::string_view source) {
    constexpr std::string_view kVersion = "#version";
    // Only a directive at the very first character is cut; a source with no line break after it
    // becomes empty.
    if (source.substr(0, kVersion.size()) == kVersion) {
        const std::size_t end = source.find('\n');
        source = end == std::string_view::npos ? std::string_view{} : source.substr(end + 1);
    }
    std::string text(ShaderVersionLine());
    text += source;
    return text;
}

} // namespace bopple
