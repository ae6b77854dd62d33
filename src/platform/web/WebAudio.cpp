// What the page asks of the sound: browsers start a Web Audio context
// suspended until the person touches the page, so the page's first tap
// resumes every context that emscripten's OpenAL made.
#include <emscripten.h>

// clang-format off
extern "C" {

EMSCRIPTEN_KEEPALIVE void bopple_resume_audio() {
    EM_ASM({
        if (typeof AL === 'undefined' || !AL.contexts)
            return;
        for (var id in AL.contexts) {
            var context = AL.contexts[id];
            if (context && context.audioCtx && context.audioCtx.state !== 'running')
                context.audioCtx.resume();
        }
    });
}

// 1 when there is at least one context and every one is running.
EMSCRIPTEN_KEEPALIVE int bopple_audio_running() {
    return EM_ASM_INT({
        if (typeof AL === 'undefined' || !AL.contexts)
            return 0;
        var seen = 0;
        for (var id in AL.contexts) {
            var context = AL.contexts[id];
            if (!context || !context.audioCtx)
                continue;
            if (context.audioCtx.state !== 'running')
                return 0;
            ++seen;
        }
        return seen > 0 ? 1 : 0;
    });
}

} // extern "C"
// clang-format on
