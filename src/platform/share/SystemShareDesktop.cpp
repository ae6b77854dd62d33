/*
 * Hands addresses to SDL and supplies an empty sheet function, which ShareSheet treats as having
 * no sheet.
 */
#include "platform/share/SystemShare.h"

#include <SDL.h>

namespace bopple {

bool OpenInSystem(const std::string& url, std::string& error) {
    if (SDL_OpenURL(url.c_str()) == 0)
        return true;
    error = std::string("SDL: ") + SDL_GetError();
    return false;
}

ShareSheet::SheetFunction SystemShareSheet() {
    return {};
}

} // namespace bopple
