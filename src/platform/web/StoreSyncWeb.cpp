#include "platform/store/StoreSync.h"

#include <emscripten.h>

namespace bopple {

// clang-format off
void SyncStoredFiles() {
    // From memory to IndexedDB, one sync at a time: a write during a sync
    // asks for one more after it. One failure is said on the console; the
    // next write tries again.
    EM_ASM({
        if (typeof FS === 'undefined' || !FS.syncfs)
            return;
        var state = Module.boppleStoreSync || (Module.boppleStoreSync = {busy: false, again: false});
        if (state.busy) {
            state.again = true;
            return;
        }
        var sync = function() {
            state.busy = true;
            state.again = false;
            FS.syncfs(false, function(error) {
                state.busy = false;
                if (error && !state.warned) {
                    state.warned = true;
                    err('bopple: the store could not be saved to IndexedDB: ' + error);
                }
                if (state.again)
                    sync();
            });
        };
        sync();
    });
}
// clang-format on

} // namespace bopple
