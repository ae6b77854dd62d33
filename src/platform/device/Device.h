#pragma once
// What the game may ask of the device: its language, the app's identifier,
// the per-user data folder and what kind of platform it runs on.
#include "BuildSettings.h"

#include <string>

namespace bopple {

class Log;

// Web: a browser (a phone's or a computer's), with the page's share sheet.
enum class PlatformKind { Desktop, Android, IOS, Web };

class Device {
public:
    // Language code as "ja" or "en_GB"; the language override and the data
    // folder override (from the command line) win over the system's values.
    void Configure(const std::string& languageOverride, const std::string& dataFolderOverride,
                   Log& log);

    const std::string& Language() const { return language_; }
    void SetLanguage(std::string code) { language_ = std::move(code); }

    const std::string& AppIdentifier() const { return appIdentifier_; }
    // Ends without a separator; empty when no folder could be had.
    const std::string& DataFolder() const { return dataFolder_; }
    PlatformKind Kind() const { return kind_; }
    void SetKind(PlatformKind kind) { kind_ = kind; }
    // The phone's system under a browser (Android, IOS on an iPhone or iPad),
    // Web for a computer's browser; elsewhere the same as Kind().
    PlatformKind PhoneKind() const { return phoneKind_; }
    void SetPhoneKind(PlatformKind kind) { phoneKind_ = kind; }
    const char* PlatformName() const;

private:
    std::string language_ = "en";
    std::string appIdentifier_ = settings::kAppId;
    std::string dataFolder_;
    PlatformKind kind_ = PlatformKind::Desktop;
    PlatformKind phoneKind_ = PlatformKind::Desktop;
};

// The phone's system a browser says it runs on: "Android", "iOS", or "" (a
// computer's browser, or no browser at all).
const char* BrowserPhoneSystem();

} // namespace bopple
