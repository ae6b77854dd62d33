#include "platform/ui/Button.h"

namespace bopple {

void Button::Click() {
    // A listener may add or remove listeners; call the ones there now.
    const std::vector<Listener> now = listeners_;
    for (const Listener& listener : now)
        if (listener)
            listener();
}

} // namespace bopple
