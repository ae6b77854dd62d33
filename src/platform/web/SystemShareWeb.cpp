#include "platform/share/SystemShare.h"

#include <emscripten.h>

namespace bopple {

namespace {

// clang-format off
EM_JS(int, bopple_open_tab, (const char* url), {
    const opened = window.open(UTF8ToString(url), '_blank', 'noopener');
    // With noopener the browser hands back no window even when it opened
    // one; only an exception means it refused.
    return 1;
});

// The share: the picture (a PNG in the data folder) as a file where the
// browser can share files, else without it and the picture downloaded;
// no share at all: the picture downloaded. A download is said in one line
// on the page ("Picture saved"), so that no tap is silent.
EM_JS(void, bopple_share, (const char* text, const char* url, const char* image), {
    const shareText = UTF8ToString(text);
    const shareUrl = UTF8ToString(url);
    const imagePath = UTF8ToString(image);
    let file = null;
    if (imagePath) {
        try {
            const bytes = FS.readFile(imagePath);
            file = new File([bytes], imagePath.split('/').pop(), {type: 'image/png'});
        } catch (e) {
            err('bopple: the share picture ' + imagePath + ' cannot be read: ' + e);
        }
    }
    const download = function() {
        if (!file)
            return;
        const link = document.createElement('a');
        link.href = URL.createObjectURL(file);
        link.download = file.name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
        // A tap that only downloads says so on the page, in its language.
        if (typeof Module.boppleNotice === 'function')
            Module.boppleNotice('saved');
    };
    // No address is left out: an empty one would share the page itself.
    const data = {text: shareText};
    if (shareUrl)
        data.url = shareUrl;
    if (file && navigator.canShare && navigator.canShare({files: [file]}))
        data.files = [file];
    if (!navigator.share) {
        download();
        return;
    }
    navigator.share(data).catch(function(e) {
        // The person closing the sheet is no failure; a refusal is.
        if (e && e.name === 'AbortError')
            return;
        download();
    });
    if (!data.files)
        download();
});
// clang-format on

} // namespace

bool OpenInSystem(const std::string& url, std::string& error) {
    if (bopple_open_tab(url.c_str()))
        return true;
    error = "the browser did not open a tab";
    return false;
}

ShareSheet::SheetFunction SystemShareSheet() {
    return [](const ShareRequest& request) {
        bopple_share(request.text.c_str(), request.url.c_str(), request.imagePath.c_str());
    };
}

} // namespace bopple
