/*
 * Ties an ad's life to the SDK: the constructor registers it for an id, and after the first
 * Destroy() further loads and destroys do nothing.
 */
#include "platform/ads/Ad.h"

#include "platform/ads/AdsSdk.h"

namespace bopple {

Ad::Ad(AdsSdk& sdk, AdKind kind, std::string unitId)
    : sdk_(&sdk), kind_(kind), unitId_(std::move(unitId)) {
    id_ = sdk.Register(*this);
}

Ad::~Ad() {
    Destroy();
}

void Ad::LoadAd(const AdRequest& /*request*/) {
    if (sdk_)
        sdk_->RequestLoad(*this);
}

void Ad::Destroy() {
    if (!sdk_)
        return;
    sdk_->Unregister(*this);
    sdk_ = nullptr;
    loaded_ = false;
    loadSerial_ = 0;
}

} // namespace bopple
