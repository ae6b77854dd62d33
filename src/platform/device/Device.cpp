/*
 * Settles the device's values in one call to Configure: an override wins, otherwise SDL is asked.
 * The platform name goes through KindOf, and in a browser a second name, from BrowserPhoneSystem,
 * goes through it too. Until Configure runs, the getters return the defaults set in the class.
 */
#include "platform/device/Device.h"

#include "platform/log/Log.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <system_error>

namespace bopple {

namespace {

std::string SystemLanguage() {
    std::string code = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the list with an entry whose language is null, so an empty list keeps "en".
        if (locales[0].language)
            code = locales[0].language;
        SDL_free(locales);
    }
    return code;
}

PlatformKind KindOf(const char* name) {
    if (std::strcmp(name, "Android") == 0)
        return PlatformKind::Android;
    if (std::strcmp(name, "iOS") == 0)
        return PlatformKind::IOS;
    if (std::strcmp(name, "Emscripten") == 0)
        return PlatformKind::Web;
    return PlatformKind::Desktop;
}

} // namespace

void Device::Configure(const std::string& languageOverride, const std::string& dataFolderOverride,
                       Log& log) {
    language_ = languageOverride.empty() ? SystemLanguage() : languageOverride;
    kind_ = KindOf(SDL_GetPlatform());
    phoneKind_ = kind_;
    if (kind_ == PlatformKind::Web) {
        const PlatformKind phone = KindOf(BrowserPhoneSystem());
        // KindOf turns an unknown or empty name into Desktop, so inside a browser that result is
        // mapped back: "" gives Web, while "iOS" gives IOS.
        phoneKind_ = phone == PlatformKind::Desktop ? PlatformKind::Web : phone;
    }

    if (!dataFolderOverride.empty()) {
        dataFolder_ = dataFolderOverride;
        std::error_code ec;
        std::filesystem::create_directories(dataFolder_, ec);
        if (ec)
            log.Warn("cannot create the data folder " + dataFolder_ + ": " + ec.message());
    } else if (char* pref = SDL_GetPrefPath("Bopple", "Bopple")) {
        dataFolder_ = pref;
        SDL_free(pref);
    } else {
        log.Warn(std::string("no per-user data folder (SDL: ") + SDL_GetError() +
                 "); the rank is kept for this run only");
    }
    // SDL's path ends with a separator. "/data/game//" becomes "/data/game", and the size test
    // keeps the root "/" from becoming empty.
    while (dataFolder_.size() > 1 && dataFolder_.back() == '/')
        dataFolder_.pop_back();
}

const char* Device::PlatformName() const {
    switch (kind_) {
    case PlatformKind::Android: return "Android";
    case PlatformKind::IOS: return "iOS";
    case PlatformKind::Web: return "Web";
    case PlatformKind::Desktop: break;
    }
    return "Desktop";
}

} // namespace bopple
