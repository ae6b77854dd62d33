// The page's cover is its element "cover" (web/index.html), hidden by the
// first tap.
#include "platform/device/PageCover.h"

#include <emscripten.h>

namespace bopple {

bool PageCovered() {
    // clang-format off
    return EM_ASM_INT({
        var cover = document.getElementById('cover');
        return cover && !cover.hidden ? 1 : 0;
    }) != 0;
    // clang-format on
}

} // namespace bopple
