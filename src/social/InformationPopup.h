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

    // The addresses (build settings).
    static const std::string vantrelURL;
    static const std::string privacyPolicyURL;
    static const std::string appLinkURL1;
    static const std::string appLinkURL2;
    static const std::string appLinkURL3;
    static const std::string appLinkURL4;
    static const std::string appLinkURL5;
    static const std::string appLinkURL6;

    void Start() override;

private:
    void OpenOnClick(const Ref<Button>& button, const std::string& url);
    void OnCloseButton();
};

} // namespace bopple
