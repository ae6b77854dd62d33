#include "content/MatchScene.h"

#include "content/AudioContent.h"
#include "content/BurstContent.h"
#include "content/ControllerPad.h"
#include "content/Head.h"
#include "content/Labels.h"
#include "content/Looks.h"
#include "content/Popups.h"
#include "content/Social.h"
#include "content/UiBuild.h"
#include "match/GameManager.h"
#include "platform/audio/AudioServer.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Portrait.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "presentation/Spin.h"
#include "presentation/camera_object.h"
#include "social/AdsManager.h"

namespace bopple {

using namespace palette;

namespace {

// The camera looks straight down from 6 m; the canvas stands 20 m in front of
// it, turned with it and sized to fill its view, so that scene objects
// between the two (the heads in the popups) are drawn over the popups.
constexpr float kCameraHeight = 6.0f;
// Wide enough that the heads at the straw's ends stand clear of the pads.
constexpr float kFieldOfView = 90.0f;
constexpr float kCanvasDistance = 20.0f;

// The ball and the straw; see src/platform/physics/TUNING.md for the numbers.
constexpr float kBallRadius = 0.125f; // a unit-diameter sphere at scale 0.25
constexpr float kStrawRadius = 0.04f;
constexpr float kStrawLength = 5.0f;
constexpr float kLimitZ = 1.9f; // the markers, either side of the centre
const glm::vec3 kStrawScale{1.5f, 1.2f, 1.5f};
constexpr float kTableTop = -0.9f;

GameObject& BuildCamera(Scene& scene) {
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.SetPosition({0, kCameraHeight, 0});
    camera.SetEuler({90, 0, 0});
    camera.AddComponent<Camera>().fieldOfView = kFieldOfView;
    camera.AddComponent<camera_object>();
    return camera;
}

// The wooden table with its felt mat, under everything; its top face is at
// the object's origin, well below the heads so that they read from above.
GameObject& BuildTable(Scene& scene) {
    GameObject& table = scene.CreateObject("Table");
    table.SetPosition({0, kTableTop, 0});
    // Wide enough to fill the camera's view at the title and in play.
    table.SetLocalScale(glm::vec3(1.75f));
    table.AddComponent<MeshRenderer>("table").castShadow = false;
    // The striped tent wall all round, seen only in the close-ups.
    GameObject& wall = scene.CreateObject("Backdrop", &table);
    Material tent;
    tent.lit = false;
    wall.AddComponent<MeshRenderer>("backdrop", tent).castShadow = false;
    return table;
}

GameObject& BuildCanvas(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    const float height = 2.0f * kCanvasDistance * std::tan(glm::radians(kFieldOfView / 2));
    canvas.SetPosition({0, kCameraHeight - kCanvasDistance, 0});
    canvas.SetEuler({90, 0, 0});
    canvas.SetLocalScale(glm::vec3(height / Canvas::kDesignSize.y));
    canvas.AddComponent<Canvas>();
    return canvas;
}

GameObject& BuildBall(Scene& scene) {
    GameObject& ball = scene.CreateObject("BoppleObject");
    ball.SetLocalScale(glm::vec3(0.25f));
    Material red;
    red.color = {0.95f, 0.2f, 0.25f, 1.0f};
    red.SetFloat("_Glossiness", 0.7f);
    ball.AddComponent<MeshRenderer>("ball", red);
    ball.AddComponentWith<RigidBody>([](RigidBody& body) {
        body.shape = BodyShape::Sphere;
        body.radius = kBallRadius;
        body.mass = 0.08f;
        body.linearDamping = 0.95f;
        body.angularDamping = 0.95f;
        body.friction = 0.5f;
        body.rollingFriction = 0.0015f;
        body.linearFactor = {0, 1, 1};
        body.angularFactor = {1, 0, 0};
    });
    GameObject& effect = scene.CreateObject("effect", &ball);
    ParticleEmitter& sparks = effect.AddComponent<ParticleEmitter>();
    sparks.color = {1.0f, 0.9f, 0.3f, 1.0f};
    sparks.spread = 3.14159f;
    sparks.rate = 80;
    sparks.lifetime = 0.4f;
    effect.SetActive(false);
    return ball;
}

GameObject& BuildStraw(Scene& scene) {
    GameObject& straw = scene.CreateObject("StrawObject");
    straw.SetLocalScale(kStrawScale);
    // The straw's look: a striped tube below the ball's centre line.
    GameObject& tube = scene.CreateObject("straw_mesh", &straw);
    tube.SetLocalPosition({0, -(kStrawRadius + kBallRadius) / kStrawScale.y, 0});
    Material stripes;
    stripes.pattern = MeshPattern::Stripes;
    stripes.color = {1.0f, 1.0f, 1.0f, 1.0f};
    tube.AddComponent<MeshRenderer>("straw", stripes);
    // The ball rests on it: a ball put at the origin lies exactly on top.
    straw.AddComponentWith<Collider>([](Collider& c) {
        // A capsule: Bullet's cylinder rolls the ball a little further one way.
        c.shape = ColliderShape::Capsule;
        c.axis = Axis::Z;
        c.radius = kStrawRadius;
        c.length = kStrawLength;
        c.center = {0, -(kStrawRadius + kBallRadius), 0};
        c.friction = 1.0f;
    });
    for (auto [name, z] : {std::pair{"indicator_1", -kLimitZ}, {"indicator_2", kLimitZ}}) {
        GameObject& marker = scene.CreateObject(name, &straw);
        // A band round the tube.
        marker.SetLocalPosition({0, tube.LocalPosition().y, z / kStrawScale.z});
        Material ring;
        ring.color = {1.0f, 0.85f, 0.1f, 1.0f};
        marker.AddComponent<MeshRenderer>("marker", ring);
    }
    return straw;
}

struct Captions {
    Ref<Text> title, ready, ready2, go, go2;
};

Captions BuildCaptions(GameObject& canvas) {
    Scene& scene = canvas.GetScene();
    Captions c;
    Text& title = AddText(canvas, "TitleText", {0, 330}, 200, kOrange, "BOPPLE");
    title.outline = true;
    c.title = scene.RefTo(title);
    auto caption = [&](const char* name, const char* text, float y, bool turned) {
        Text& t = AddText(canvas, name, {0, y}, 150, kCream, text);
        t.outline = true;
        if (turned)
            t.Object().SetLocalEuler({0, 0, 180});
        t.Object().SetActive(false);
        return scene.RefTo(t);
    };
    c.ready = caption("ReadyText", "READY", -260, false);
    c.ready2 = caption("Ready2Text", "READY", 260, true);
    c.go = caption("GoText", "GO!!", -260, false);
    c.go2 = caption("Go2Text", "GO!!", 260, true);
    return c;
}

// The completion screen: the champion's own head, crowned, in a big gold
// frame with rays behind it, the title won in big letters, and the
// fireworks of the scene all round (the screen has no backdrop of its own).
GameObject& BuildCompletePopup(GameObject& canvas, Ref<Button>& okButton) {
    Scene& scene = canvas.GetScene();
    const glm::vec4 gold{1.0f, 0.78f, 0.18f, 1.0f};
    GameObject& popup = AddUi(canvas, "CompletePopup", Canvas::kDesignSize, {0, 0});
    AddLocalizedText(popup, "Text_complete", {0, 640}, 100,
                     LocalText{"おめでとう！", "CONGRATULATIONS!"}, kPink)
        .GetComponent<Text>()
        ->outline = true;
    // Rays of light behind the portrait, turning slowly.
    GameObject& rays = AddUi(popup, "Image_rays", {760, 760}, {0, 200});
    rays.AddComponent<Spin>().degreesPerSecond = 12.0f;
    for (int i = 0; i < 6; ++i) {
        GameObject& ray = AddUi(rays, "Image_ray", {64, 800}, {0, 0});
        ray.SetLocalEuler({0, 0, 30.0f * static_cast<float>(i)});
        AddImage(ray, glm::vec4(1.0f, 0.93f, 0.55f, 0.3f), ImageShape::Rectangle);
    }
    GameObject& rim = AddUi(popup, "Image_champion_rim", {480, 480}, {0, 200});
    AddImage(rim, gold, ImageShape::Circle);
    GameObject& stage = AddUi(rim, "Image_champion", {440, 440}, {0, 0});
    AddImage(stage, glm::vec4(0.16f, 0.30f, 0.36f, 1.0f), ImageShape::Circle);
    Portrait& portrait = stage.AddComponent<Portrait>();
    portrait.hidesSubject = true; // seen here, not on the table behind
    portrait.radius = 0.64f;      // the crown included
    portrait.tilt = 14.0f;
    GameObject& master = AddLocalizedText(popup, "Text_complete_class", {0, -180}, 128,
                                          LocalText{"ボップルマスター", "BOPPLE MASTER"}, kOrange);
    master.GetComponent<Text>()->outline = true;
    AddLocalizedText(popup, "Text_complete_detail", {0, -330}, 56,
                     LocalText{"16人の相手をすべて倒した！", "YOU BEAT ALL 16 OPPONENTS!"},
                     glm::vec4(1.0f))
        .GetComponent<Text>()
        ->outline = true;
    okButton = scene.RefTo(AddButton(popup, "CompleteOkButton", {420, 150}, {0, -560}, kGrass,
                                     LocalText{"OK", "OK"}, 64));
    popup.SetActive(false);
    return popup;
}

GameObject& BuildShockFrame(Scene& scene) {
    GameObject& frame = scene.CreateObject("ShockFrameObject");
    SpriteRenderer& flash = frame.AddComponent<SpriteRenderer>();
    flash.picture = "shock_frame";
    flash.style = SpriteStyle::Burst;
    flash.size = {1.6f, 1.6f};
    flash.billboard = true;
    frame.SetActive(false);
    return frame;
}

struct AudioObjects {
    Ref<AudioSource> intro, loop;
    std::array<Ref<AudioSource>, 2> correctIncorrect;
};

AudioObjects BuildAudio(Scene& scene) {
    GameObject& audio = scene.CreateObject("Audio");
    audio.AddComponent<MixerSnapshots>();
    auto source = [&](const char* name, const char* group) {
        GameObject& o = scene.CreateObject(name, &audio);
        AudioSource& s = o.AddComponent<AudioSource>();
        s.mixerGroup = group;
        return scene.RefTo(s);
    };
    AudioObjects a;
    a.intro = source("BgmIntroAudioSource", "Music");
    a.loop = source("BgmLoopAudioSource", "Music");
    a.correctIncorrect = {source("CorrectIncorrectAudioSource_1", "SE"),
                          source("CorrectIncorrectAudioSource_2", "SE")};
    return a;
}

} // namespace

void BuildMatchScene(Scene& scene) {
    Services& services = scene.GetServices();
    RegisterClipCatalogue(services.audio.Clips());
    services.audio.SetCopyLimit(GameCopyLimit());

    BuildCamera(scene);
    BuildTable(scene);
    GameObject& canvas = BuildCanvas(scene);
    GameObject& straw = BuildStraw(scene);
    GameObject& ball = BuildBall(scene);
    const Captions captions = BuildCaptions(canvas);
    Button& start = AddButton(canvas, "StartButton", {640, 170}, {0, -130}, kOrange,
                              LocalText{"ふたりで対戦", "2 PLAYERS"}, 72);
    Button& solo = AddButton(canvas, "SoloStartButton", {640, 170}, {0, -330}, kSky,
                             LocalText{"ひとりで挑戦", "1 PLAYER"}, 72);
    // Under the loser's caption, where the solo result popup sits.
    Button& toTitle = AddButton(canvas, "GoToTitleButton", {560, 160}, {0, -600}, kOrange,
                                LocalText{"タイトルへ", "TITLE"}, 64);
    GameObject& sns = BuildSnsButtons(canvas);
    Ref<Button> completeOk;
    GameObject& complete = BuildCompletePopup(canvas, completeOk);
    GameObject& shock = BuildShockFrame(scene);
    const AudioObjects audio = BuildAudio(scene);
    const MixerSnapshots& snapshots = *scene.FindComponent<MixerSnapshots>();

    scene.CreateObject("AdsManager").AddComponent<AdsManager>();

    const Template sounds = AudioObjectPrefab();
    GameObject& manager = scene.CreateObject("GameManager");
    manager.AddComponentWith<GameManager>([&](GameManager& gm) {
        Material face;
        face.color = {1.0f, 0.7233931f, 0.6509434f, 1.0f};
        gm.PlayerFaceMaterials = {face, face};
        gm.BoppleObject = scene.RefTo(ball);
        gm.StrawObject = scene.RefTo(straw);
        gm.SnsButtons = scene.RefTo(sns);
        gm.CorrectIncorrectAudioSource = audio.correctIncorrect;
        gm.StartButton = scene.RefTo(start);
        gm.SoloStartButton = scene.RefTo(solo);
        gm.GoToTitleButton = scene.RefTo(toTitle);
        gm.TitleText = captions.title;
        gm.ReadyText = captions.ready;
        gm.Ready2Text = captions.ready2;
        gm.GoText = captions.go;
        gm.Go2Text = captions.go2;
        gm.ShockFrameObject = scene.RefTo(shock);
        gm.CompletePopup = scene.RefTo(complete);
        gm.CompleteOkButton = completeOk;
        gm.HeadPrefab = HeadPrefab();
        gm.PlayerSelectPopupPrefab = PlayerSelectPopupPrefab(sounds);
        gm.ControllerPopupPrefab = ControllerPopupPrefab();
        gm.PlayerResultTextPrefab = PlayerResultTextPrefab();
        gm.MissPrefab = MissPrefab();
        gm.ComboPrefab = ComboPrefab();
        gm.WarningTextPrefab = WarningTextPrefab();
        gm.GoshTextPrefab = GoshTextPrefab();
        gm.opponentSelectPopupPrefab = OpponentSelectPopupPrefab(sounds);
        gm.PlayerResultDestroyPopupPrefab = PlayerResultDestroyPopupPrefab();
        gm.FireworksPrefab = FireworksPrefab();
        gm.CrownPrefab = CrownPrefab();
        gm.boppleForce = 0.02f;
        gm.sound.AudioObjectPrefab = sounds;
        gm.sound.BgmIntroAudioSource = audio.intro;
        gm.sound.BgmLoopAudioSource = audio.loop;
        gm.sound.MuteAudioSnapshot = &snapshots.mute;
        gm.sound.DefaultAudioSnapshot = &snapshots.normal;
    });

    // Over what the game manager has put on the canvas: the burst's flash
    // and punchline, the information popup, then the ads on top of everything.
    BuildBurstLook(scene, canvas);
    BuildInformationPopup(canvas, sns);
    BuildAdsPresenter(canvas);
}

} // namespace bopple
