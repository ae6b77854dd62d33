#pragma once
// The system's share sheet: a text, an address and a picture handed to the
// apps that can post them. A phone's sheet plugs in with SetSheetFunction;
// on a desktop nothing is shown, and every share is only traced (a `share`
// event with `text`, `url` and `image`) and kept in a list.
#include <functional>
#include <string>
#include <vector>

namespace bopple {

class Trace;

struct ShareRequest {
    std::string text;
    std::string url;
    // A PNG file to attach; empty: none.
    std::string imagePath;
};

class ShareSheet {
public:
    using SheetFunction = std::function<void(const ShareRequest& request)>;

    explicit ShareSheet(Trace& trace) : trace_(trace) {}

    void SetSheetFunction(SheetFunction sheet) { sheet_ = std::move(sheet); }

    void Share(std::string text, std::string url, std::string imagePath);

    // Every share asked for in this run, oldest first.
    const std::vector<ShareRequest>& Shared() const { return shared_; }

private:
    Trace& trace_;
    SheetFunction sheet_;
    std::vector<ShareRequest> shared_;
};

} // namespace bopple
