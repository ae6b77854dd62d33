/*
 * Keeps a banner's visibility flag, which is separate from loading: a banner hidden before its
 * load ends stays off screen once loaded, until Show().
 */
#include "platform/ads/BannerView.h"

#include "platform/ads/AdsSdk.h"

namespace bopple {

BannerView::BannerView(AdsSdk& sdk, std::string unitId, AdSize size, AdPosition position)
    : Ad(sdk, AdKind::Banner, std::move(unitId)), size_(size), position_(position) {}

void BannerView::Show() {
    if (!Sdk())
        return;
    visible_ = true;
    Sdk()->EmitAd("banner_show", *this);
}

void BannerView::Hide() {
    if (!Sdk())
        return;
    visible_ = false;
    Sdk()->EmitAd("banner_hide", *this);
}

} // namespace bopple
