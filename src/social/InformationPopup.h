#pragma once
// The information popup: the maker's web page, the privacy policy, a list of
// the maker's other games (the last one is this game's own store page) and
// a close button. Its buttons are found and wired the first time it shows.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>

namespace bopple {

class Button;
class EffectCollection;

class InformationPopup : public Component {
public:
    // Scene field, set by the scene content.
    Ref<EffectCollection> Effect;

    // Found under this popup when it first shows.
    Ref<Button> vantrelButton;
    Ref<Button> privacyPolicyButton;
    Ref<Button> appLinkButton1;
    Ref<Button> appLinkButton2;
    Ref<Button> appLinkButton3;
    Ref<Button> appLinkButton4;
    Ref<Button> appLinkButton5;
    Ref<Button> appLinkButton6;
    Ref<Button> closeButton;

    // The addresses (build settings); an empty one is not shown. Set once at
    // start-up; a test may give others before it builds the scene.
    static std::string vantrelURL;
    static std::string privacyPolicyURL;
    static std::string appLinkURL1;
    static std::string appLinkURL2;
    static std::string appLinkURL3;
    static std::string appLinkURL4;
    static std::string appLinkURL5;
    static std::string appLinkURL6;
    // The games' names beside their addresses (BOPPLE_APP_LINK_n_NAME), by
    // link number 1..6 at index 0..5.
    static std::string appLinkNames[6];

    static constexpr int kGameLinks = 6;
    // The link number (1..6) of each row of the list of games, top to bottom:
    // the rows are wired to links 1, 2, 4, 5, 3 and 6.
    static constexpr int kRowLinks[kGameLinks] = {1, 2, 4, 5, 3, 6};
    // The address and the name of link `n` (1..6).
    static const std::string& AppLinkURL(int n);
    static const std::string& AppLinkName(int n);

    void Start() override;

private:
    void OpenOnClick(const Ref<Button>& button, const std::string& url);
    void OnCloseButton();
};

} // namespace bopple
