#pragma once
// What every ad shares: its unit, whether it is loaded, and its reports. An
// ad joins the SDK when it is made and leaves it when it is destroyed (or
// when Destroy() is called); reports still queued for an ad that has left
// are dropped, so the game may destroy an ad at any time, even from inside
// one of its own reports.
#include "platform/ads/AdTypes.h"

#include <cstdint>
#include <string>

namespace bopple {

class AdsSdk;

class Ad {
public:
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    // Starts a load. Its outcome is reported later, from AdsSdk::Pump, never
    // from inside this call. A new load replaces one still under way.
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_; }
    // Leaves the SDK: nothing more is reported, loaded or shown. Safe to call
    // twice, and from inside one of this ad's own reports.
    void Destroy();
    bool IsDestroyed() const { return sdk_ == nullptr; }

    AdKind Kind() const { return kind_; }
    const std::string& UnitId() const { return unitId_; }
    std::uint32_t Id() const { return id_; }
    AdSender Sender() const { return AdSender{kind_, unitId_, id_}; }

    AdEvent<AdArgs> OnAdLoaded;
    AdEvent<AdFailedToLoadArgs> OnAdFailedToLoad;
    AdEvent<AdArgs> OnAdClosed;

protected:
    Ad(AdsSdk& sdk, AdKind kind, std::string unitId);
    ~Ad();
    AdsSdk* Sdk() const { return sdk_; }

private:
    friend class AdsSdk;
    AdsSdk* sdk_;
    AdKind kind_;
    std::string unitId_;
    std::uint32_t id_ = 0;
    bool loaded_ = false;
    // The load whose report is awaited (0: none); older reports are dropped.
    std::uint32_t loadSerial_ = 0;
};

} // namespace bopple
