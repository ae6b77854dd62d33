/*
 * Turns a pair of shader sources into one owned GL program, from a kept binary if the cache has
 * one and by compiling otherwise. Build tries LinkKept first, then compiles, links and hands the
 * result to the cache. On either path id_ is replaced after success only, so a failed rebuild
 * leaves the former program usable.
 */
#include "platform/render/GlProgram.h"

#include "platform/render/ProgramBinaryCache.h"
#include "platform/render/ShaderVersion.h"

#include <algorithm>
#include <vector>

namespace bopple {

namespace {

// Trims the end and turns inner line breaks into spaces, so "a\nb\n" becomes "a b" and an empty
// log "(no log)".
std::string OneLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text.empty() ? "(no log)" : text;
}

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing null and is 0 without a log; at least one byte keeps the text
    // terminated.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return OneLine(log.data());
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return OneLine(log.data());
}

// Does not look at the outcome; Build asks for each shader's compile status.
GLuint Compile(GLenum stage, const std::string& text) {
    const char* lines = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &lines, nullptr);
    glCompileShader(shader);
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    if (id_)
        glDeleteProgram(id_);
}

bool GlProgram::LinkKept(const char* vertexSource, const char* fragmentSource,
                         const ProgramBinaryCache* cache) {
    if (!cache || !cache->Keeps())
        return false;
    // The binary goes into a new program, so a miss costs nothing but that program.
    const GLuint kept = glCreateProgram();
    if (!cache->Load(kept, WithShaderVersion(vertexSource), WithShaderVersion(fragmentSource))) {
        glDeleteProgram(kept);
        return false;
    }
    if (id_)
        glDeleteProgram(id_);
    id_ = kept;
    return true;
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource,
                      std::string& error, const ProgramBinaryCache* cache) {
    if (LinkKept(vertexSource, fragmentSource, cache))
        return true;
    const std::string vertexText = WithShaderVersion(vertexSource);
    const std::string fragmentText = WithShaderVersion(fragmentSource);
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexText);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentText);
    bool ok = true;
    for (auto [shader, stage] : {std::pair{vertex, "vertex"}, std::pair{fragment, "fragment"}}) {
        GLint compiled = GL_FALSE;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        // The first stage that fails is the one reported; a later failure does not overwrite
        // `error`.
        if (compiled != GL_TRUE && ok) {
            error = std::string("shader \"") + name + "\", " + stage +
                    " stage, does not compile: " + ShaderLog(shader);
            ok = false;
        }
    }
    GLuint program = 0;
    if (ok) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        // Before the link, since GL's hint that a binary will be fetched takes effect at the next
        // link.
        if (cache)
            cache->MarkRetrievable(program);
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            error = std::string("shader \"") + name + "\" does not link: " + ProgramLog(program);
            glDeleteProgram(program);
            program = 0;
            ok = false;
        }
    }
    // Reached on success and failure alike. GL keeps a shader that is still attached until its
    // program is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    if (ok) {
        // Saved under the texts with their version line, the same ones LinkKept looks up.
        if (cache)
            cache->Save(program, vertexText, fragmentText);
        if (id_)
            glDeleteProgram(id_);
        // Uniform locations belong to one linked program, so those looked up before a rebuild must
        // be asked for again.
        id_ = program;
    }
    return ok;
}

GLint GlProgram::Uniform(const char* uniformName) const {
    return id_ ? glGetUniformLocation(id_, uniformName) : -1;
}

} // namespace bopple
