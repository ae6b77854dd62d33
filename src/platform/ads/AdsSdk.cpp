/*
 * Simulates an ads network with a queue of timed reports. Loads, showings and closings put a
 * Report in queue_ with a due time, and Pump() takes out the due ones and delivers them to the
 * ads' handlers. Reports name their ad by id, not by pointer, and Find() looks it up at delivery,
 * so a destroyed ad is simply not found. Serials from nextSerial_ tell a current load or showing
 * from one that has been replaced. showing_ is the single full-screen slot, shared by
 * interstitials and rewarded videos.
 */
#include "platform/ads/AdsSdk.h"

#include "platform/ads/Ad.h"
#include "platform/ads/AdIds.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/RewardBasedVideoAd.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "platform/trace/Trace.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace bopple {

namespace {

// Frame times are sums of 1/60 s; a report due "at" a frame's time is due.
constexpr double kDueSlack = 1e-9;
// Past this many failures in a row the wait is long capped; the count stops.
constexpr int kMaxCountedFailures = 64;

const char* LoadWhat(AdKind kind) {
    switch (kind) {
    case AdKind::Banner:
        return "banner_load";
    case AdKind::Interstitial:
        return "interstitial_load";
    case AdKind::RewardedVideo:
        return "rewarded_load";
    }
    return "load";
}

const char* LoadedWhat(AdKind kind) {
    switch (kind) {
    case AdKind::Banner:
        return "banner_loaded";
    case AdKind::Interstitial:
        return "interstitial_loaded";
    case AdKind::RewardedVideo:
        return "rewarded_loaded";
    }
    return "loaded";
}

// Only the two full-screen kinds are shown through ShowFullScreen(), so whatever is not a rewarded
// video is an interstitial.
const char* ShowWhat(AdKind kind) {
    return kind == AdKind::RewardedVideo ? "rewarded_show" : "interstitial_show";
}

} // namespace

AdsSdk::AdsSdk(const Clock& clock, Log& log, Trace& trace)
    : clock_(clock), log_(log), trace_(trace) {}

AdsSdk::~AdsSdk() {
    // Ads that outlive the SDK find it gone and do nothing.
    for (auto& [id, ad] : ads_)
        ad->sdk_ = nullptr;
}

void AdsSdk::Initialize(std::function<void()> onComplete) {
    Initialize(kAdsAppId, std::move(onComplete));
}

void AdsSdk::Initialize(std::string_view appId, std::function<void()> onComplete) {
    appId_ = std::string(appId);
    initialized_ = true;
    trace_.Emit("ad", {{"what", "initialize"}, {"app", appId_}});
    // With ads off, onComplete is dropped and never called, although IsInitialized() is already
    // true.
    if (mode_ == AdsMode::Off)
        return;
    Report report;
    report.due = clock_.Now();
    report.kind = ReportKind::Initialized;
    report.onComplete = std::move(onComplete);
    Queue(std::move(report));
}

void AdsSdk::Pump() {
    // A handler that calls Pump() gets an immediate return, so deliveries never nest.
    if (pumping_ || queue_.empty())
        return;
    // Reports queued before the mode became Off are discarded for good; switching back does not
    // revive them.
    if (mode_ == AdsMode::Off) {
        queue_.clear();
        return;
    }
    const double now = clock_.Now() + kDueSlack;
    std::vector<Report> due;
    // Waiting reports move to the front and due ones to the tail, which is then cut off. The due
    // reports leave queue_ before any handler runs, because handlers can change queue_ by loading
    // or destroying ads.
    auto firstDue = std::stable_partition(queue_.begin(), queue_.end(),
                                          [&](const Report& r) { return r.due > now; });
    due.assign(std::make_move_iterator(firstDue), std::make_move_iterator(queue_.end()));
    queue_.erase(firstDue, queue_.end());
    // The partition keeps the order of queueing, not of due times. Equal times fall back to the
    // queue order, which puts a video's Rewarded report ahead of its Closed one.
    std::sort(due.begin(), due.end(), [](const Report& a, const Report& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });

    pumping_ = true;
    for (const Report& report : due) {
        // One failing handler must not stop the reports after it, nor leave pumping_ set, which
        // would block every later Pump().
        try {
            Deliver(report);
        } catch (const std::exception& e) {
            log_.Warn(std::string("ads: a report's handler failed: ") + e.what());
        } catch (...) {
            log_.Warn("ads: a report's handler failed");
        }
    }
    pumping_ = false;
}

void AdsSdk::CloseInterstitial() {
    if (showing_.adId != 0)
        CloseShowing();
}

const BannerView* AdsSdk::ShownBanner() const {
    const BannerView* first = nullptr;
    // The map has no order, so the lowest id is searched for to find the banner made first.
    for (const auto& [id, ad] : ads_) {
        if (ad->kind_ != AdKind::Banner)
            continue;
        const auto* banner = static_cast<const BannerView*>(ad);
        if (banner->IsShown() && (!first || id < first->Id()))
            first = banner;
    }
    return first;
}

double AdsSdk::LoadDelayFor(std::string_view unitId) const {
    const auto it = failures_.find(std::string(unitId));
    if (it == failures_.end() || it->second == 0)
        return loadDelaySeconds;
    // Doubles with each failure: 1 failure gives 1 s, 3 give 4 s, and 7 would give 64 s but are
    // held at 60. The result is never shorter than the normal load delay.
    const double backoff =
        std::min(std::ldexp(kFirstBackoffSeconds, it->second - 1), kMaxBackoffSeconds);
    return std::max(loadDelaySeconds, backoff);
}

// Ids count up from 1, leaving 0 free to mean no ad in Showing and Report.
std::uint32_t AdsSdk::Register(Ad& ad) {
    const std::uint32_t id = nextAdId_++;
    ads_[id] = &ad;
    return id;
}

void AdsSdk::Unregister(Ad& ad) {
    ads_.erase(ad.id_);
    // Destroying the ad on screen frees the slot without queueing a Rewarded or Closed report.
    if (showing_.adId == ad.id_)
        showing_ = Showing{};
    // This reaches only reports still in queue_. Those already taken out by a running Pump() are
    // dropped later, when Find() returns nullptr.
    std::erase_if(queue_, [&](const Report& r) { return r.adId == ad.id_; });
}

void AdsSdk::RequestLoad(Ad& ad) {
    EmitAd(LoadWhat(ad.kind_), ad);
    // The new serial disowns any load still waiting, whose report will no longer match. It is set
    // even when ads are off.
    ad.loadSerial_ = nextSerial_++;
    if (mode_ == AdsMode::Off)
        return;
    Report report;
    report.due = clock_.Now() + LoadDelayFor(ad.unitId_);
    report.kind = ReportKind::LoadDone;
    report.adId = ad.id_;
    report.serial = ad.loadSerial_;
    Queue(std::move(report));
}

void AdsSdk::ShowFullScreen(Ad& ad) {
    if (!ad.loaded_ || showing_.adId != 0)
        return;
    // Showing uses up the load, so another showing needs another LoadAd() that fills.
    ad.loaded_ = false;
    showing_ = Showing{ad.id_, nextSerial_++};
    EmitAd(ShowWhat(ad.kind_), ad);
    // With kNever no timer is queued, and the ad stays until CloseInterstitial() or its
    // destruction.
    if (!std::isfinite(autoCloseSeconds))
        return;
    Report report;
    report.due = clock_.Now() + std::max(0.0, autoCloseSeconds);
    report.kind = ReportKind::AutoClose;
    report.adId = ad.id_;
    report.serial = showing_.serial;
    Queue(std::move(report));
}

void AdsSdk::EmitAd(std::string_view what, const Ad& ad) {
    trace_.Emit("ad", {{"what", what},
                       {"kind", AdKindName(ad.kind_)},
                       {"unit", ad.unitId_},
                       {"ad", static_cast<std::int64_t>(ad.id_)}});
}

void AdsSdk::Queue(Report report) {
    report.order = nextOrder_++;
    queue_.push_back(std::move(report));
}

Ad* AdsSdk::Find(std::uint32_t adId) const {
    const auto it = ads_.find(adId);
    return it == ads_.end() ? nullptr : it->second;
}

// Handlers may destroy the ad that reports (the game reloads by making a new
// one): so the sender and the handler list are copied first, and the ad is not
// touched once the handlers run.
void AdsSdk::Deliver(const Report& report) {
    switch (report.kind) {
    case ReportKind::Initialized:
        trace_.Emit("ad", {{"what", "initialized"}, {"app", appId_}});
        if (report.onComplete)
            report.onComplete();
        return;
    case ReportKind::LoadDone:
        DeliverLoadDone(report);
        return;
    case ReportKind::AutoClose:
        // An ad closed by hand leaves its timer in the queue. If the same ad is shown again, the
        // new serial keeps that old timer from cutting the second showing short.
        if (showing_.adId == report.adId && showing_.serial == report.serial)
            CloseShowing();
        return;
    case ReportKind::Rewarded: {
        Ad* ad = Find(report.adId);
        if (!ad || ad->kind_ != AdKind::RewardedVideo)
            return;
        EmitAd("rewarded", *ad);
        const AdSender sender = ad->Sender();
        const AdEvent<Reward> handlers = static_cast<RewardBasedVideoAd*>(ad)->OnAdRewarded;
        handlers.Report(sender, Reward{});
        return;
    }
    case ReportKind::Closed: {
        Ad* ad = Find(report.adId);
        if (!ad)
            return;
        EmitAd("closed", *ad);
        const AdSender sender = ad->Sender();
        const AdEvent<AdArgs> handlers = ad->OnAdClosed;
        handlers.Report(sender, AdArgs{});
        return;
    }
    }
}

void AdsSdk::DeliverLoadDone(const Report& report) {
    Ad* ad = Find(report.adId);
    if (!ad || ad->loadSerial_ != report.serial)
        return; // destroyed, or replaced by a newer load
    // Real serials start at 1, so 0 marks that no load is awaited.
    ad->loadSerial_ = 0;
    const AdSender sender = ad->Sender();
    // The mode is read at delivery, not at the request, so a change made while the load waits
    // decides how it ends.
    if (mode_ == AdsMode::Fill) {
        ad->loaded_ = true;
        failures_.erase(ad->unitId_);
        EmitAd(LoadedWhat(ad->kind_), *ad);
        const AdEvent<AdArgs> handlers = ad->OnAdLoaded;
        handlers.Report(sender, AdArgs{});
        return;
    }
    // Counted by unit id and not by ad, so the wait keeps growing when the game replaces a failed
    // ad with a new one of the same unit. A unit's first failure starts from 0.
    int& failures = failures_[ad->unitId_];
    if (failures < kMaxCountedFailures)
        ++failures;
    const AdFailedToLoadArgs args{"No fill."};
    trace_.Emit("ad", {{"what", "failed"},
                       {"kind", AdKindName(ad->kind_)},
                       {"unit", ad->unitId_},
                       {"ad", static_cast<std::int64_t>(ad->id_)},
                       {"message", args.message}});
    const AdEvent<AdFailedToLoadArgs> handlers = ad->OnAdFailedToLoad;
    handlers.Report(sender, args);
}

// Takes the full-screen ad off the screen now; its reports follow from the
// next Pump().
void AdsSdk::CloseShowing() {
    Ad* ad = Find(showing_.adId);
    // The slot is free at once, so another loaded ad can be shown before this one's Closed report
    // arrives.
    showing_ = Showing{};
    if (!ad)
        return;
    Report report;
    report.due = clock_.Now();
    report.adId = ad->id_;
    if (ad->kind_ == AdKind::RewardedVideo) {
        // Queued as a copy, because the same report is reused below for Closed.
        report.kind = ReportKind::Rewarded;
        Queue(report);
    }
    report.kind = ReportKind::Closed;
    Queue(std::move(report));
}

} // namespace bopple
