#pragma once
// fontconfig with a configuration that lists no fonts, as on a machine whose
// font set-up is missing, for as long as one of these lives; the machine's
// own configuration comes back afterwards.
#include "support/TempFolder.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace bopple::test {

class EmptyFontconfig {
public:
    EmptyFontconfig() {
        if (const char* old = std::getenv("FONTCONFIG_FILE"))
            old_ = old;
        const std::string file = (folder_ / "fonts.conf").string();
        std::ofstream(file) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
        setenv("FONTCONFIG_FILE", file.c_str(), 1);
        FcInitReinitialize();
    }
    ~EmptyFontconfig() {
        if (old_)
            setenv("FONTCONFIG_FILE", old_->c_str(), 1);
        else
            unsetenv("FONTCONFIG_FILE");
        FcInitReinitialize();
    }
    EmptyFontconfig(const EmptyFontconfig&) = delete;
    EmptyFontconfig& operator=(const EmptyFontconfig&) = delete;

private:
    TempFolder folder_{"fontconfig"};
    std::optional<std::string> old_;
};

} // namespace bopple::test
