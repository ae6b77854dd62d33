/*
 * Joins the strings GL reports about itself into one text, a null one counting as empty; the web
 * build returns an empty text.
 */
#include "platform/render/GlDriver.h"

#include "platform/render/Gl.h"

namespace bopple {

#ifndef __EMSCRIPTEN__
namespace {

std::string GlString(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

} // namespace

std::string GlDriverName() {
    return GlString(GL_VENDOR) + "\n" + GlString(GL_RENDERER) + "\n" + GlString(GL_VERSION);
}
#else
std::string GlDriverName() {
    return "";
}
#endif

} // namespace bopple
