#include "GlCount.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <type_traits>

namespace bopple {
namespace {

bool counting = false;
GlFrameCount tally;

// What kind of call `name` is, once per entry point.
void CountCall(const char* name, GLenum target, GLuint framebuffer) {
    // Runs on every call made while counting. Each call adds one here and at most one to a single
    // kind below, so calls is at least the sum of the kinds; glClear or glViewport, for example,
    // shows up only here.
    ++tally.calls;
    // Matches by the start of the name, so one test covers a family: "glUniform" takes both
    // glUniform1f and glUniformMatrix4fv. The reverse also holds: "glBufferData" does not match
    // glBufferSubData, which is counted as a call but not as an upload.
    const auto is = [name](const char* prefix) {
        return std::strncmp(name, prefix, std::strlen(prefix)) == 0;
    };
    if (is("glDraw"))
        ++tally.draws;
    else if (is("glBindFramebuffer")) {
        // GL_FRAMEBUFFER binds for both drawing and reading, so it counts like
        // GL_DRAW_FRAMEBUFFER. Binding 0 to either adds to canvasBinds, binding 7 adds to
        // otherBinds, and a GL_READ_FRAMEBUFFER bind adds to neither.
        if (target == GL_FRAMEBUFFER || target == GL_DRAW_FRAMEBUFFER)
            ++(framebuffer == 0 ? tally.canvasBinds : tally.otherBinds);
    } else if (is("glBlitFramebuffer"))
        ++tally.blits;
    else if (is("glUseProgram"))
        ++tally.programs;
    else if (is("glUniform"))
        ++tally.uniforms;
    else if (is("glGet") || is("glIsEnabled") || is("glCheckFramebufferStatus") ||
             is("glReadPixels")) {
        ++tally.queries;
        // With this variable set, to whatever value, each query is also named on stderr, which
        // shows which ones a frame makes.
        if (std::getenv("BOPPLE_GL_QUERIES"))
            std::fprintf(stderr, "GL query in a frame: %s\n", name);
    } else if (is("glTexImage") || is("glTexSubImage") || is("glBufferData"))
        ++tally.uploads;
}

// One entry point's counting stand-in. The real function is asked of the
// driver itself: epoxy's own first-call stub would call back into the
// stand-in once it no longer finds itself in the pointer.
template <auto& Pointer, typename F = std::remove_reference_t<decltype(Pointer)>> struct Hook;
// Splits the pointer's type into result and arguments so that Call has exactly the signature
// callers expect. Since the epoxy variable itself is the template argument, every entry point gets
// its own class with its own real and name, even where two share a signature, as glEnable and
// glDisable do.
template <auto& Pointer, typename R, typename... A> struct Hook<Pointer, R (*)(A...)> {
    static inline R (*real)(A...) = nullptr;
    static inline const char* name = nullptr;
    static R Call(A... args) {
        if (counting) {
            GLenum target = 0;
            GLuint framebuffer = 0;
            // GLenum and GLuint are the same unsigned type, so glBindTexture and glAttachShader
            // pass this test as well, and the name comparison picks out glBindFramebuffer. The
            // compile-time test is still needed: for entry points with fewer arguments,
            // std::get<1> would not compile.
            if constexpr (std::is_same_v<std::tuple<A...>, std::tuple<GLenum, GLuint>>) {
                if (std::strcmp(name, "glBindFramebuffer") == 0) {
                    const auto pair = std::make_tuple(args...);
                    target = static_cast<GLenum>(std::get<0>(pair));
                    framebuffer = static_cast<GLuint>(std::get<1>(pair));
                }
            }
            CountCall(name, target, framebuffer);
        }
        return real(args...);
    }
    // Expects a string that outlives the hook, since only the pointer is kept; the macro below
    // passes literals. Where the lookup gives null, epoxy's pointer is left as it was and that
    // entry point goes uncounted.
    static void Install(const char* glName) {
        name = glName;
        real = reinterpret_cast<R (*)(A...)>(SDL_GL_GetProcAddress(glName));
        if (real)
            Pointer = &Call;
    }
    static void Remove() {
        // Puts back the driver's function, not the value the pointer held before Install. A
        // pointer that something else has changed in the meantime is left alone.
        if (real && Pointer == &Call)
            Pointer = real;
    }
};

// One list drives both installing and removing, so the two cannot drift apart. A GL function the
// renderer starts using is counted only once it is added here. The query functions GlCounter
// itself calls, such as glBeginQuery, are absent, so its own work stays out of the counts.
#define BOPPLE_EACH_GL(X)                                                                          \
    X(glActiveTexture)                                                                             \
    X(glAttachShader)                                                                              \
    X(glBindBuffer)                                                                                \
    X(glBindFramebuffer)                                                                           \
    X(glBindRenderbuffer)                                                                          \
    X(glBindTexture)                                                                               \
    X(glBindVertexArray)                                                                           \
    X(glBlendFuncSeparate)                                                                         \
    X(glBlitFramebuffer)                                                                           \
    X(glBufferData)                                                                                \
    X(glBufferSubData)                                                                             \
    X(glCheckFramebufferStatus)                                                                    \
    X(glClear)                                                                                     \
    X(glClearColor)                                                                                \
    X(glColorMask)                                                                                 \
    X(glCompileShader)                                                                             \
    X(glCreateProgram)                                                                             \
    X(glCreateShader)                                                                              \
    X(glCullFace)                                                                                  \
    X(glDeleteBuffers)                                                                             \
    X(glDeleteFramebuffers)                                                                        \
    X(glDeleteProgram)                                                                             \
    X(glDeleteRenderbuffers)                                                                       \
    X(glDeleteShader)                                                                              \
    X(glDeleteTextures)                                                                            \
    X(glDeleteVertexArrays)                                                                        \
    X(glDepthFunc)                                                                                 \
    X(glDepthMask)                                                                                 \
    X(glDisable)                                                                                   \
    X(glDrawArrays)                                                                                \
    X(glDrawArraysInstanced)                                                                       \
    X(glDrawElements)                                                                              \
    X(glEnable)                                                                                    \
    X(glEnableVertexAttribArray)                                                                   \
    X(glFinish)                                                                                    \
    X(glFramebufferRenderbuffer)                                                                   \
    X(glFramebufferTexture2D)                                                                      \
    X(glFrontFace)                                                                                 \
    X(glGenBuffers)                                                                                \
    X(glGenFramebuffers)                                                                           \
    X(glGenRenderbuffers)                                                                          \
    X(glGenTextures)                                                                               \
    X(glGenVertexArrays)                                                                           \
    X(glGetIntegerv)                                                                               \
    X(glGetProgramBinary)                                                                          \
    X(glGetProgramInfoLog)                                                                         \
    X(glGetProgramiv)                                                                              \
    X(glGetShaderInfoLog)                                                                          \
    X(glGetShaderiv)                                                                               \
    X(glGetUniformLocation)                                                                        \
    X(glIsEnabled)                                                                                 \
    X(glLinkProgram)                                                                               \
    X(glPixelStorei)                                                                               \
    X(glProgramBinary)                                                                             \
    X(glProgramParameteri)                                                                         \
    X(glReadBuffer)                                                                                \
    X(glReadPixels)                                                                                \
    X(glRenderbufferStorage)                                                                       \
    X(glRenderbufferStorageMultisample)                                                            \
    X(glScissor)                                                                                   \
    X(glShaderSource)                                                                              \
    X(glTexImage2D)                                                                                \
    X(glTexImage2DMultisample)                                                                     \
    X(glTexParameteri)                                                                             \
    X(glTexSubImage2D)                                                                             \
    X(glUniform1f)                                                                                 \
    X(glUniform1i)                                                                                 \
    X(glUniform2f)                                                                                 \
    X(glUniform2fv)                                                                                \
    X(glUniform2i)                                                                                 \
    X(glUniform3f)                                                                                 \
    X(glUniform3fv)                                                                                \
    X(glUniform4f)                                                                                 \
    X(glUniform4fv)                                                                                \
    X(glUniformMatrix3fv)                                                                          \
    X(glUniformMatrix4fv)                                                                          \
    X(glUseProgram)                                                                                \
    X(glVertexAttribDivisor)                                                                       \
    X(glVertexAttribPointer)                                                                       \
    X(glViewport)

} // namespace

GlCounter::GlCounter() {
// For glClear this makes Hook<epoxy_glClear>::Install("glClear"). The name is used only with # and
// ##, which keeps the preprocessor from expanding epoxy's own define of glClear to epoxy_glClear
// first; an extra macro layer that used it plainly would break both forms.
#define BOPPLE_INSTALL(f) Hook<epoxy_##f>::Install(#f);
    BOPPLE_EACH_GL(BOPPLE_INSTALL)
#undef BOPPLE_INSTALL
    if (epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query"))
        glGenQueries(1, &fragmentQuery_);
}

// Needs the context still current when there is a query to delete. DrawRig meets this by declaring
// its counter after its window, as members are destroyed in reverse order.
GlCounter::~GlCounter() {
    if (fragmentQuery_)
        glDeleteQueries(1, &fragmentQuery_);
#define BOPPLE_REMOVE(f) Hook<epoxy_##f>::Remove();
    BOPPLE_EACH_GL(BOPPLE_REMOVE)
#undef BOPPLE_REMOVE
}

// Has to alternate with End: GL allows one active query per target, so a second Begin without an
// End would be a GL error and would also throw away the counts so far.
void GlCounter::Begin() {
    if (fragmentQuery_)
        glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, fragmentQuery_);
    // Without this reset the figures would add up from frame to frame instead of standing for one.
    tally = {};
    counting = true;
}

GlFrameCount GlCounter::End() {
    counting = false;
    if (fragmentQuery_) {
        glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
        GLuint64 fragments = 0;
        // Asking for GL_QUERY_RESULT waits until the GPU has finished the counted drawing, so End
        // can block, and a caller timing the frame has that wait in its time.
        glGetQueryObjectui64v(fragmentQuery_, GL_QUERY_RESULT, &fragments);
        tally.fragments = fragments;
    }
    // Returned by value, so the caller's copy is untouched by the next Begin. Its fragments stay 0
    // when there is no query.
    return tally;
}

} // namespace bopple
