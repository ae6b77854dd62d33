#pragma once
// Draws the ads layer's ads as UI, on top of everything on the canvas: the
// banner strip while the layer has one on screen (a house banner for the
// game, the SDK's size scaled to the canvas width at the banner's edge), and
// the full-screen house advertisement while an interstitial is showing, with
// a close button that closes it.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace bopple {

class Button;
class GameObject;

class AdsPresenter : public Component {
public:
    // Scene fields, set by the scene content.
    Ref<GameObject> bannerObject;
    Ref<GameObject> interstitialObject;
    Ref<Button> closeButton;
    // The house advertisement's play button: this is the game, so it closes too.
    Ref<Button> playButton;

    void Start() override;
    // Follows the ads layer, and stays the canvas's last child (drawn last,
    // hit first) when the game adds UI later.
    void Update(float delta) override;

private:
    void PlaceBanner(GameObject& banner, int width, int height, bool top) const;
    void StayOnTop();
};

} // namespace bopple
