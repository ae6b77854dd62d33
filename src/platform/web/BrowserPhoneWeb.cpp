#include "platform/device/Device.h"

#include <emscripten.h>

namespace bopple {

namespace {

// clang-format off
// 2 for an iPhone or iPad (an iPad's Safari says "Macintosh", but has a
// touch screen), 1 for Android, 0 for anything else.
EM_JS(int, bopple_phone_system, (), {
    const agent = navigator.userAgent || '';
    if (/iPhone|iPad|iPod/.test(agent) || (/Macintosh/.test(agent) && navigator.maxTouchPoints > 1))
        return 2;
    return /Android/.test(agent) ? 1 : 0;
});
// clang-format on

} // namespace

const char* BrowserPhoneSystem() {
    switch (bopple_phone_system()) {
    case 2: return "iOS";
    case 1: return "Android";
    default: return "";
    }
}

} // namespace bopple
