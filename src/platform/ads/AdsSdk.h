#pragma once
// Our own small ads layer, shaped like a phone's ads SDK. There is no ads
// network on a desktop, so the mode says how loads end: Fill (every load
// fills), Fail (every load fails, as offline) or Off (nothing ever loads and
// nothing is reported).
//
// Every report (initialised, loaded, failed to load, rewarded, closed) is
// queued and delivered on the main thread from Pump(), which the frame loop
// calls once a frame right after input delivery; never from inside the call
// that asked for it. Loads end after loadDelaySeconds of game time. Failed
// loads of one unit back off: after n failures in a row the next report
// waits 1, 2, 4, ... seconds, at most 60, so a game that reloads at once on
// every failure stays quiet offline. A filled load resets the wait.
//
// One full-screen ad (interstitial or rewarded video) is on screen at a time.
// Headless there is nobody to close it, so it closes by itself after
// autoCloseSeconds; the window sets that to kNever and calls
// CloseInterstitial() from the ad's close button.
#include "platform/ads/AdTypes.h"
#include "platform/ads/AdsMode.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bopple {

class Ad;
class BannerView;
class Clock;
class Log;
class Trace;

class AdsSdk {
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();
    static constexpr double kFirstBackoffSeconds = 1.0;
    static constexpr double kMaxBackoffSeconds = 60.0;

    AdsSdk(const Clock& clock, Log& log, Trace& trace);
    ~AdsSdk();
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

    // Game seconds from a load request to its report (when not backing off).
    double loadDelaySeconds = 0.5;
    // Game seconds a full-screen ad stays on screen before it closes by
    // itself; kNever: only CloseInterstitial() closes it.
    double autoCloseSeconds = 1.0;

    void SetMode(AdsMode mode) { mode_ = mode; }
    AdsMode Mode() const { return mode_; }

    // Starts the SDK with the build's app id (BOPPLE_ADS_APP_ID), or with the
    // one given. The completion is reported later, from Pump().
    void Initialize(std::function<void()> onComplete);
    void Initialize(std::string_view appId, std::function<void()> onComplete = {});
    bool IsInitialized() const { return initialized_; }
    const std::string& AppId() const { return appId_; }

    // Delivers every report that is due, oldest first. Reports queued while
    // delivering wait for a later call.
    void Pump();

    // The window's hooks for the full-screen ad.
    bool IsInterstitialShowing() const { return showing_.adId != 0; }
    void CloseInterstitial();
    // The banner on screen (the first made, if several), or nullptr.
    const BannerView* ShownBanner() const;

    // Reports waiting for Pump().
    std::size_t PendingReports() const { return queue_.size(); }
    // The wait before the next load report of that unit.
    double LoadDelayFor(std::string_view unitId) const;

private:
    friend class Ad;
    friend class BannerView;
    friend class InterstitialAd;
    friend class RewardBasedVideoAd;

    enum class ReportKind { Initialized, LoadDone, AutoClose, Rewarded, Closed };
    struct Report {
        double due = 0.0;
        std::uint64_t order = 0;
        ReportKind kind = ReportKind::Initialized;
        std::uint32_t adId = 0;
        std::uint32_t serial = 0;
        std::function<void()> onComplete;
    };
    struct Showing {
        std::uint32_t adId = 0; // 0: nothing on screen
        std::uint32_t serial = 0;
    };

    std::uint32_t Register(Ad& ad);
    void Unregister(Ad& ad);
    void RequestLoad(Ad& ad);
    void ShowFullScreen(Ad& ad);
    void EmitAd(std::string_view what, const Ad& ad);

    void Queue(Report report);
    void Deliver(const Report& report);
    void DeliverLoadDone(const Report& report);
    void CloseShowing();
    Ad* Find(std::uint32_t adId) const;

    const Clock& clock_;
    Log& log_;
    Trace& trace_;
    AdsMode mode_ = AdsMode::Fill;
    std::string appId_;
    bool initialized_ = false;
    bool pumping_ = false;

    std::unordered_map<std::uint32_t, Ad*> ads_;
    std::uint32_t nextAdId_ = 1;
    std::uint32_t nextSerial_ = 1;
    // Consecutive failed loads, by unit id.
    std::unordered_map<std::string, int> failures_;
    Showing showing_;
    std::vector<Report> queue_;
    std::uint64_t nextOrder_ = 0;
};

} // namespace bopple
