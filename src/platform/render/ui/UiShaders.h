#pragma once
// The UI's shaders (GLSL kept ES 3.0-compatible: only the version line
// differs between the desktop and a phone) and the program builder.
#include <string>

namespace bopple {

class ProgramBinaryCache;

// Every UI quad: corners at (+-0.5, +-0.5), scaled to uQuadSize and moved by
// uQuadOffset in the part's local units, then placed by uClipFromLocal.
extern const char* const kUiQuadVertexShader;
// Images: rectangle, rounded rectangle, circle and the star picture as
// signed distances, antialiased over a pixel; fill amounts; a button's lip
// and a soft shadow under the shape, all in one pass. Its parts are chosen
// by defines put before it (see the body); kUiShapeEverything defines all.
extern const char* const kUiShapeFragmentShader;
extern const char* const kUiShapeEverything;
// Texts: the fill coverage (red) in the text's colour over the outline
// ring's (green) in dark ink.
extern const char* const kUiTextFragmentShader;

// Compiles and links a program from two shader bodies (the version line is
// added here), or links it from `programs`' kept binary of them (and keeps
// the binary there once linked). 0, with what failed in `error`, when it
// cannot.
unsigned int BuildUiProgram(const char* name, const char* vertexBody, const char* fragmentBody,
                            std::string& error, const ProgramBinaryCache* programs = nullptr);

} // namespace bopple
