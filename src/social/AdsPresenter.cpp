/*
 * Mirrors the state of the ads layer into scene objects by polling it on each update, so the layer
 * needs no knowledge of the UI. Update first restores the drawing order, then sizes and shows or
 * hides the banner, then the interstitial. Input goes the other way: the buttons wired in Start
 * ask the layer to close, and a later update hides the picture.
 */
#include "social/AdsPresenter.h"

#include "platform/ads/AdsSdk.h"
#include "platform/ads/BannerView.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace bopple {

void AdsPresenter::Start() {
    for (const Ref<Button>* button : {&closeButton, &playButton})
        if (Button* b = button->Get())
            b->AddListener([this] { GetServices().ads.CloseInterstitial(); });
}

void AdsPresenter::Update(float /*delta*/) {
    StayOnTop();
    AdsSdk& ads = GetServices().ads;
    if (GameObject* banner = bannerObject.Get()) {
        const BannerView* shown = ads.ShownBanner();
        // The strip is placed before it is activated, so it does not appear with an old size or
        // position.
        if (shown)
            PlaceBanner(*banner, shown->Size().width, shown->Size().height,
                        shown->Position() == AdPosition::Top);
        if (banner->ActiveSelf() != (shown != nullptr))
            banner->SetActive(shown != nullptr);
    }
    if (GameObject* interstitial = interstitialObject.Get()) {
        const bool showing = ads.IsInterstitialShowing();
        if (interstitial->ActiveSelf() != showing)
            interstitial->SetActive(showing);
    }
}

void AdsPresenter::PlaceBanner(GameObject& banner, int width, int height, bool top) const {
    // Guards the division by width below; the strip then keeps its earlier layout.
    if (width <= 0 || height <= 0)
        return;
    const Canvas* canvas = Object().GetComponentInParent<Canvas>();
    const glm::vec2 design = canvas ? canvas->designSize : Canvas::kDesignSize;
    // The SDK's units scaled so that the banner spans the canvas's width.
    const float scale = design.x / static_cast<float>(width);
    const glm::vec2 size{design.x, static_cast<float>(height) * scale};
    if (UiRect* rect = banner.GetComponent<UiRect>())
        rect->size = size;
    // Distance from the canvas's middle to the strip's centre. A 320 by 50 banner on a 640 by 1136
    // canvas has scale 2 and size 640 by 100, so edge is 518: y is 518 at the top and -518 at the
    // bottom.
    const float edge = 0.5f * (design.y - size.y);
    const glm::vec3 p = banner.LocalPosition();
    banner.SetLocalPosition({p.x, top ? edge : -edge, p.z});
}

void AdsPresenter::StayOnTop() {
    GameObject* parent = Object().Parent();
    // A root object has no siblings to pass, and one that is already last is left alone, so the
    // reparenting happens only after something was added behind it.
    if (!parent || &parent->Child(parent->ChildCount() - 1) == &Object())
        return;
    // Out and back in, keeping the local placement: it comes back last.
    Object().SetParent(nullptr, false);
    Object().SetParent(parent, false);
}

} // namespace bopple
