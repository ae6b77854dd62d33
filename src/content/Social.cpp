#include "content/Social.h"

#include "content/Head.h"
#include "content/Looks.h"
#include "content/ScenePaths.h"
#include "content/UiBuild.h"
#include "platform/ads/AdTypes.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Portrait.h"
#include "platform/scene/Scene.h"
#include "platform/ui/BlockingPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RowLayout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiRect.h"
#include "presentation/EffectCollection.h"
#include "social/AdsPresenter.h"
#include "social/InformationPopup.h"
#include "social/SNSButtons.h"

#include <algorithm>
#include <array>
#include <string>

namespace bopple {

using namespace palette;

namespace {

const glm::vec2 kScreen = Canvas::kDesignSize;
const glm::vec4 kBackdrop{0.03f, 0.02f, 0.08f, 0.7f};
const glm::vec4 kPaper{1.0f, 1.0f, 1.0f, 0.65f};
const glm::vec4 kListTint{0.80f, 0.92f, 1.0f, 1.0f};
const glm::vec4 kFelt{0.13f, 0.55f, 0.52f, 1.0f};
// Far off to the side of the table, beyond what the game's camera sees: the
// house advertisement's picture of a duel.
const glm::vec3 kDioramaPlace{200.0f, 0.0f, 0.0f};

// Two heads facing each other over the straw and the ball, for the picture.
GameObject& BuildAdDiorama(Scene& scene) {
    GameObject& root = scene.CreateObject("AdDiorama");
    root.SetPosition(kDioramaPlace);
    // The picture is taken from the side: the root's front (+z) looks across.
    root.SetEuler({0, 90, 0});
    const Template head = HeadPrefab();
    const glm::vec4 faces[2] = {{1.0f, 0.7233931f, 0.6509434f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
    for (int i = 0; i < 2; ++i) {
        GameObject& h = scene.Instantiate(head);
        h.SetParent(&root, false);
        h.SetLocalPosition({i == 0 ? -0.85f : 0.85f, 0.0f, 0.0f});
        h.SetLocalEuler({0, i == 0 ? 60.0f : -60.0f, 0});
        if (GameObject* mesh = h.FindChild(paths::kHeadMesh))
            if (MeshRenderer* skin = mesh->GetComponent<MeshRenderer>())
                skin->material.color = faces[i];
    }
    GameObject& straw = scene.CreateObject("Straw", &root);
    straw.SetLocalPosition({0, -0.1f, 0});
    straw.SetLocalEuler({0, 90, 0});
    straw.SetLocalScale({1.5f, 1.2f, 0.3f});
    Material stripes;
    stripes.pattern = MeshPattern::Stripes;
    straw.AddComponent<MeshRenderer>("straw", stripes);
    GameObject& ball = scene.CreateObject("Ball", &root);
    ball.SetLocalPosition({0.25f, -0.03f, 0});
    ball.SetLocalScale(glm::vec3(0.14f));
    Material red;
    red.color = {0.95f, 0.15f, 0.2f, 1.0f};
    red.SetFloat("_Glossiness", 0.7f);
    ball.AddComponent<MeshRenderer>("ball", red);
    return root;
}

// A scrolling list: `name` with a ScrollRect, its masked "Viewport" (which
// catches the drags between the items) and "Content" of `contentHeight`,
// resting with its top on the viewport's top. Returns the content.
GameObject& AddScrollView(GameObject& parent, const std::string& name, glm::vec2 size, glm::vec2 at,
                          float contentHeight) {
    GameObject& view = AddUi(parent, name, size, at);
    GameObject& viewport = AddUi(view, "Viewport", size, {0, 0}, true);
    viewport.AddComponent<RectMask>();
    GameObject& content = AddUi(viewport, "Content", {size.x, contentHeight},
                                {0, 0.5f * size.y - 0.5f * contentHeight});
    view.AddComponent<ScrollRect>().SetParts(viewport, content);
    return content;
}

// The name a row of the list shows: the name given with the build, this
// game's own name, or else the address's host.
std::string GameLinkName(int link) {
    const std::string& given = InformationPopup::AppLinkName(link);
    if (!given.empty())
        return given;
    const std::string& url = InformationPopup::AppLinkURL(link);
    const std::size_t host = url.find("://");
    const std::size_t from = host == std::string::npos ? 0 : host + 3;
    return url.substr(from, url.find('/', from) - from);
}

constexpr float kGameRow = 150.0f;
constexpr float kGameListWindow = 600.0f; // four rows show, the rest by scrolling

int ShownGameLinks() {
    int shown = 0;
    for (int link : InformationPopup::kRowLinks)
        shown += !InformationPopup::AppLinkURL(link).empty();
    return shown;
}

// The list of the maker's games; the last is this game. Every row is made, so
// that the popup finds its buttons; a row without an address is hidden and
// the rows shown close up from the top.
void BuildGameList(GameObject& body, float top) {
    constexpr int kGames = InformationPopup::kGameLinks;
    const int shown = ShownGameLinks();
    const float height = kGameRow * static_cast<float>(std::max(shown, 1));
    const float window = std::min(kGameListWindow, height);
    GameObject& content =
        AddScrollView(body, "Scroll View", {800, window}, {0, top - 0.5f * window}, height);
    GameObject& games = AddUi(content, "Image_games", {780, height}, {0, 0});
    AddImage(games, kListTint);
    const std::array<glm::vec4, kGames> tiles{
        kPink, kSky, kGrass, kOrange, glm::vec4(0.62f, 0.45f, 0.9f, 1.0f), kOrange};
    int place = 0;
    for (int i = 0; i < kGames; ++i) {
        const auto row = static_cast<std::size_t>(i);
        const int link = InformationPopup::kRowLinks[row];
        const std::string name =
            i == 0 ? std::string("Button_game") : "Button_game (" + std::to_string(i) + ")";
        const float y = 0.5f * height - 0.5f * kGameRow - kGameRow * static_cast<float>(place);
        // An entry: a card with the game's tile, its name and a store arrow.
        Button& entry = AddButton(games, name, {720, 130}, {0, y}, kCream, LocalText{"", ""}, 44);
        if (GameObject* caption = entry.Object().FindChild(paths::kButtonCaption))
            caption->SetActive(false);
        GameObject& tile = AddUi(entry.Object(), "Image_tile", {96, 96}, {-290, 0});
        AddImage(tile, tiles[row]);
        const bool own = i == kGames - 1;
        AddText(tile, "Text", {0, 0}, 56, glm::vec4(1.0f), own ? "B" : "★").outline = true;
        // Left-aligned in its rect, starting just right of the tile.
        const glm::vec2 nameAt{-225 + 6 * 44, 0};
        const std::string given = GameLinkName(link);
        GameObject& title =
            own && InformationPopup::AppLinkName(link).empty()
                ? AddLocalizedText(entry.Object(), "Text_name", nameAt, 44,
                                   LocalText{"ボップル（このゲーム）", "BOPPLE (THIS GAME)"}, kInk)
                : AddText(entry.Object(), "Text_name", nameAt, 44, kInk, given).Object();
        title.GetComponent<Text>()->align = TextAlign::Left;
        AddText(entry.Object(), "Text_open", {300, 0}, 56, kGrey, "›");
        if (InformationPopup::AppLinkURL(link).empty())
            entry.Object().SetActive(false);
        else
            ++place;
    }
    if (shown == 0)
        content.Parent()->Parent()->SetActive(false);
}

// The popup's scrolling body, top to bottom: thanks, the maker (and the
// maker's page), the privacy policy, the maker's games, the ads notice and
// the copyright. A part whose address is not set is left out and the parts
// below close up.
void BuildInformationBody(GameObject& base) {
    constexpr float kWindow = 1320.0f;
    const bool maker = !InformationPopup::vantrelURL.empty();
    const bool privacy = !InformationPopup::privacyPolicyURL.empty();
    const int games = ShownGameLinks();
    const float list = std::min(kGameListWindow, kGameRow * static_cast<float>(games));
    // Heights of the parts, as laid out below.
    const float used = 80 + 120 + (maker ? 250 : 120) + (privacy ? 250 : 0) +
                       (games > 0 ? 110 + list + 90 : 0) + 140 + 80;
    const float bodyHeight = std::max(kWindow, used);
    GameObject& content =
        AddScrollView(base, "Scroll View_select_base", {900, kWindow}, {0, -40}, bodyHeight);
    GameObject& body = AddUi(content, "Image_body", {880, bodyHeight}, {0, 0});
    AddImage(body, kPaper);

    float y = 0.5f * bodyHeight - 80;
    AddLocalizedText(
        body, "Text_thanks", {0, y}, 46,
        LocalText{"ボップルをあそんでくれてありがとう！", "THANK YOU FOR PLAYING BOPPLE!"}, kInk);
    y -= 120;
    GameObject& web = AddLocalizedText(body, "Text_web", {0, y}, 46,
                                       LocalText{"制作：バントレル", "MADE BY VANTREL"}, kInk);
    Button& page = AddButton(web, "Button_vantrel", {600, 120}, {0, -100}, kSky,
                             LocalText{"バントレルのページ", "VANTREL WEB PAGE"}, 44);
    page.Object().SetActive(maker);
    y -= maker ? 250 : 120;
    GameObject& policy =
        AddLocalizedText(body, "Text_privacy", {0, y}, 46,
                         LocalText{"データの取りあつかい", "HOW WE HANDLE YOUR DATA"}, kInk);
    AddButton(policy, "Button_privacy", {600, 120}, {0, -100}, kGrass,
              LocalText{"プライバシーポリシー", "PRIVACY POLICY"}, 44);
    policy.SetActive(privacy);
    y -= privacy ? 250 : 0;
    // Other games' rows under "more games"; this game's alone under its own.
    const bool others = games > (InformationPopup::AppLinkURL(6).empty() ? 0 : 1);
    GameObject& heading =
        AddLocalizedText(body, "Text_games", {0, y}, 46,
                         others ? LocalText{"バントレルのほかのゲーム", "MORE GAMES FROM VANTREL"}
                                : LocalText{"ストアのボップル", "BOPPLE IN THE STORE"},
                         kInk);
    heading.SetActive(games > 0);
    if (games > 0)
        y -= 70;
    BuildGameList(body, y);
    if (games > 0)
        y -= list + 130;
    AddLocalizedText(body, "Text_ads", {0, y}, 38,
                     LocalText{"このゲームには広告が表示されます", "THIS GAME SHOWS ADS"}, kGrey);
    y -= 140;
    AddLocalizedText(body, "Text_copyright", {0, y}, 36, LocalText{"(C) バントレル", "(C) VANTREL"},
                     kGrey);
}

} // namespace

GameObject& BuildSnsButtons(GameObject& canvas) {
    Scene& scene = canvas.GetScene();
    // Along the top, clear of the pads, the result popups and the banner; a
    // row that closes up when the information button is hidden.
    GameObject& group = AddUi(canvas, "SnsButtons", {1040, 140}, {0, 845});
    const glm::vec2 size{240, 110};
    AddButton(group, "Button_facebook", size, {-390, 0}, kSky, LocalText{"シェア", "SHARE"}, 40);
    AddButton(group, "Button_twitter", size, {-130, 0}, kSky, LocalText{"ツイート", "TWEET"}, 40);
    AddButton(group, "Button_review", size, {130, 0}, kPink, LocalText{"レビュー", "REVIEW"}, 40);
    AddButton(group, "Button_info", size, {390, 0}, kGrass, LocalText{"情報", "INFO"}, 40);
    group.AddComponent<RowLayout>().spacing = 20.0f;
    EffectCollection& effect = group.AddComponent<EffectCollection>();
    group.AddComponentWith<SNSButtons>([&](SNSButtons& s) { s.Effect = scene.RefTo(effect); });
    return group;
}

GameObject& BuildInformationPopup(GameObject& canvas, GameObject& snsButtons) {
    Scene& scene = canvas.GetScene();
    SNSButtons* sns = snsButtons.GetComponent<SNSButtons>();
    EffectCollection* effect = snsButtons.GetComponent<EffectCollection>();

    GameObject& popup = AddUi(canvas, "InformationPopup", kScreen, {0, 0}, true);
    AddImage(popup, kBackdrop, ImageShape::Rectangle);
    popup.AddComponent<BlockingPanel>();
    GameObject& base = AddUi(popup, "Image_base", {960, 1560}, {0, 40}, true);
    AddImage(base, kCream);
    AddLocalizedText(base, "Text_title", {0, 700}, 64,
                     LocalText{"インフォメーション", "INFORMATION"}, kInk);
    AddButton(base, "Button_X", {130, 130}, {395, 700}, kPink, LocalText{"X", "X"}, 64);
    BuildInformationBody(base);

    popup.AddComponentWith<InformationPopup>([&](InformationPopup& p) {
        if (effect)
            p.Effect = scene.RefTo(*effect);
    });
    if (sns)
        sns->PopupObject = scene.RefTo(popup);
    popup.SetActive(false);
    return popup;
}

GameObject& BuildAdsPresenter(GameObject& canvas) {
    Scene& scene = canvas.GetScene();
    GameObject& root = scene.CreateObject(paths::kAdsPresenter, &canvas);

    // The SDK's banner size across the canvas, at the bottom until the
    // presenter places it where the banner is.
    const AdSize sdk;
    const float bannerHeight = kScreen.x * static_cast<float>(sdk.height) / sdk.width;
    GameObject& banner = AddUi(root, "Banner_ad", {kScreen.x, bannerHeight},
                               {0, -0.5f * (kScreen.y - bannerHeight)});
    AddImage(banner, kOrange, ImageShape::Rectangle);
    AddLocalizedText(banner, "Text_banner", {0, 0}, 56,
                     LocalText{"ボップル — ボタンで勝負！", "BOPPLE — the button duel!"}, kInk);
    banner.SetActive(false);

    GameObject& ad = AddUi(root, std::string(paths::kInterstitialAd.Text()), kScreen, {0, 0}, true);
    AddImage(ad, kInk, ImageShape::Rectangle);
    ad.AddComponent<BlockingPanel>();
    AddLocalizedText(ad, "Text_ad_mark", {-420, 880}, 40, LocalText{"広告", "AD"}, kGrey);
    Text& title = AddText(ad, "Text_ad_title", {0, 640}, 180, kOrange, "BOPPLE");
    title.outline = true;
    AddLocalizedText(ad, "Text_ad_line", {0, 470}, 64,
                     LocalText{"ボタンで勝負！", "THE BUTTON DUEL!"}, kCream);
    // The game itself: its two heads over the straw, drawn live from the scene.
    GameObject& frame = AddUi(ad, "Image_ad_picture_rim", {900, 760}, {0, 20});
    AddImage(frame, kCream);
    GameObject& picture = AddUi(frame, "Image_ad_picture", {880, 740}, {0, 0});
    AddImage(picture, kFelt);
    Portrait& duel = picture.AddComponent<Portrait>();
    duel.subject = scene.RefTo(BuildAdDiorama(scene));
    duel.radius = 1.35f;
    duel.swing = 10.0f;
    duel.period = 8.0f;
    duel.tilt = 22.0f;
    // Two short lines: the canvas is 1080 units wide.
    AddLocalizedText(ad, "Text_ad_line2", {0, -450}, 48,
                     LocalText{"相手より早く", "PUSH THE RIGHT BUTTONS,"}, kCream);
    AddLocalizedText(ad, "Text_ad_line3", {0, -520}, 48,
                     LocalText{"正しいボタンを押せ！", "FASTER THAN YOUR RIVAL!"}, kCream);
    Button& play = AddButton(ad, "Button_play_ad", {600, 170}, {0, -700}, kGrass,
                             LocalText{"いますぐあそぶ", "PLAY NOW"}, 72);
    Button& close = AddButton(ad, std::string(paths::kCloseAdButton.Text()), {200, 120}, {400, 860},
                              kGrey, LocalText{"とじる", "CLOSE"}, 44);
    ad.SetActive(false);

    root.AddComponentWith<AdsPresenter>([&](AdsPresenter& p) {
        p.bannerObject = scene.RefTo(banner);
        p.interstitialObject = scene.RefTo(ad);
        p.closeButton = scene.RefTo(close);
        p.playButton = scene.RefTo(play);
    });
    return root;
}

} // namespace bopple
