#include "platform/store/StoreSync.h"

#include <emscripten.h>

namespace bopple {

void SyncStoredFiles() {
    // From memory to IndexedDB; one failure is said on the console, and the
    // next write tries again.
    EM_ASM({
        if (typeof FS == = 'undefined' || !FS.syncfs)
            return;
        FS.syncfs(
            false, function(error) {
                if (error && !Module.boppleSyncWarned) {
                    Module.boppleSyncWarned = true;
                    err('bopple: the store could not be saved to IndexedDB: ' + error);
                }
            });
    });
}

} // namespace bopple
