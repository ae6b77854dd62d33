#pragma once
// The social parts of the match scene: the title's share, review and
// information buttons, the information popup they open, and the ads drawn
// on screen.
namespace bopple {

class GameObject;

// The group of social buttons, "SnsButtons" (the game manager shows and
// hides it), below the title's start buttons. It carries the effects the
// information popup swings in and out with.
GameObject& BuildSnsButtons(GameObject& canvas);

// The information popup, "InformationPopup", hidden at first; the group's
// information button opens it.
GameObject& BuildInformationPopup(GameObject& canvas, GameObject& snsButtons);

// The banner and the full-screen house advertisement, "AdsPresenter". Built
// last, so that it is drawn over everything (and it keeps itself last).
GameObject& BuildAdsPresenter(GameObject& canvas);

} // namespace bopple
