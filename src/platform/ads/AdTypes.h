#pragma once
// The plain data of the ads layer: sizes, positions, requests, and what an
// ad's reports carry. Reports name their sender by value (an AdSender), so a
// handler may destroy the ad that reported and still read who it was.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bopple {

struct AdSize {
    int width = 320;
    int height = 50;
};

enum class AdPosition { Top, Bottom };

enum class AdKind { Banner, Interstitial, RewardedVideo };
const char* AdKindName(AdKind kind);

// What the game asks for with a load. Ours carries nothing yet (no keywords,
// no targeting): every request is the empty one.
struct AdRequest {};

// Who sent a report.
struct AdSender {
    AdKind kind = AdKind::Interstitial;
    std::string unitId;
    std::uint32_t id = 0; // the ad's number in this run, from 1

    // e.g. "interstitial ad #3 (unit ca-app-pub-.../1033173712)"
    std::string ToString() const;
};

// A report that carries nothing more than its sender.
struct AdArgs {
    std::string ToString() const { return "ad event"; }
};

struct AdFailedToLoadArgs {
    std::string message;

    // e.g. "ad failed to load: No fill."
    std::string ToString() const { return "ad failed to load: " + message; }
};

// What a rewarded video gives when it has been watched.
struct Reward {
    std::string type = "coins";
    double amount = 1.0;
};

// A list of handlers for one kind of report. The ads layer copies the list
// before it calls the handlers, so a handler may subscribe, unsubscribe or
// destroy the ad while the report is being delivered.
template <class Args> class AdEvent {
public:
    using Handler = std::function<void(const AdSender& sender, const Args& args)>;

    void Subscribe(Handler handler) {
        if (handler)
            handlers_.push_back(std::move(handler));
    }
    void Clear() { handlers_.clear(); }
    std::size_t HandlerCount() const { return handlers_.size(); }

    // Calls every handler in the order they subscribed.
    void Report(const AdSender& sender, const Args& args) const {
        for (const Handler& handler : handlers_)
            handler(sender, args);
    }

private:
    std::vector<Handler> handlers_;
};

} // namespace bopple
