/*
 * Runs matching handlers from a copy of the list, so a handler may add or remove entries
 * meanwhile.
 */
#include "platform/ui/PointerTrigger.h"

namespace bopple {

bool PointerTrigger::Fire(PointerEventKind kind) {
    bool any = false;
    const std::vector<PointerTriggerEntry> now = triggers;
    for (const PointerTriggerEntry& entry : now)
        if (entry.kind == kind && entry.handler) {
            entry.handler();
            any = true;
        }
    return any;
}

} // namespace bopple
