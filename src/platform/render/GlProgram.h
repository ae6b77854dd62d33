#pragma once
// A linked GL shader program, owned: compiled from a vertex and a fragment
// source, with its uniforms looked up by name.
#include "platform/render/Gl.h"

#include <string>

namespace bopple {

class ProgramBinaryCache;

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links, or links from `cache`'s binary of the same
    // sources (and keeps the binary there once linked). False, with one line
    // naming the program, the stage and the compiler's log in `error`, if
    // either stage or the link fails.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource,
               std::string& error, const ProgramBinaryCache* cache = nullptr);

    // Links from `cache`'s binary of the same sources only; false, with
    // nothing changed, when it holds none (nothing is compiled).
    bool LinkKept(const char* vertexSource, const char* fragmentSource,
                  const ProgramBinaryCache* cache);

    GLuint Id() const { return id_; }
    // The location of a uniform, or -1 (which GL ignores) when the linker
    // dropped it.
    GLint Uniform(const char* uniformName) const;

private:
    GLuint id_ = 0;
};

} // namespace bopple
