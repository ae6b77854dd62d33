#pragma once
// A banner: a strip of a set size at the top or bottom of the screen. Once
// loaded it is on screen unless hidden; the window draws it while IsShown().
#include "platform/ads/Ad.h"

namespace bopple {

class BannerView : public Ad {
public:
    BannerView(AdsSdk& sdk, std::string unitId, AdSize size, AdPosition position);

    void Show();
    void Hide();
    // Loaded and not hidden.
    bool IsShown() const { return !IsDestroyed() && IsLoaded() && visible_; }

    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }

private:
    AdSize size_;
    AdPosition position_;
    bool visible_ = true;
};

} // namespace bopple
