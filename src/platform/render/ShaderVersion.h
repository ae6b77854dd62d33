#pragma once
// The version line every shader starts with: GLSL 3.30 core on the desktop,
// GLSL ES 3.00 on the web. The sources are written in the subset both take;
// they may start with a "#version" line of their own, which is replaced.
#include <string>
#include <string_view>

namespace bopple {

// The version line and default precisions of this build's GL.
std::string_view ShaderVersionLine();

// `source` with its own "#version" line (if any) replaced by this build's.
std::string WithShaderVersion(std::string_view source);

} // namespace bopple
