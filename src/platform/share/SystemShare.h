#pragma once
// What the system itself does with an address and a share: on the desktop
// the address opens in the default browser and there is no share sheet; in
// the browser the address opens in a new tab, and a share goes to the Web
// Share API with the picture where the browser has it, else the picture is
// downloaded.
#include "platform/share/ShareSheet.h"

#include <string>

namespace bopple {

// False, with why in `error`, when the address could not be handed on.
bool OpenInSystem(const std::string& url, std::string& error);

// The system's share sheet, or an empty function when it has none.
ShareSheet::SheetFunction SystemShareSheet();

} // namespace bopple
