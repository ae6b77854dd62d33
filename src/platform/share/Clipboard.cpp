/*
 * Puts text on the system clipboard, failing unless SDL video is initialised.
 */
#include "platform/share/Clipboard.h"

#include <SDL.h>

namespace bopple {

bool CopyToClipboard(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

} // namespace bopple
