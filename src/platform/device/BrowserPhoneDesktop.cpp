/*
 * Gives an empty name, which Device::Configure reads as a computer's browser.
 */
#include "platform/device/Device.h"

namespace bopple {

const char* BrowserPhoneSystem() {
    return "";
}

} // namespace bopple
