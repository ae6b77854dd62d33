/*
 * Reports no cover, so nothing that starts by itself has to wait.
 */
#include "platform/device/PageCover.h"

namespace bopple {

bool PageCovered() {
    return false;
}

} // namespace bopple
