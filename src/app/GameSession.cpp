#include "app/GameSession.h"

#include "BuildSettings.h"

#include "app/AutoPlayer.h"
#include "app/GameInput.h"
#include "app/MatchRun.h"
#include "app/ReplayInput.h"
#include "app/ReplayRecorder.h"
#include "content/ReplayOverlay.h"
#include "content/ScenePaths.h"
#include "match/GState.h"
#include "match/GameManager.h"
#include "platform/ads/AdsSdk.h"
#include "platform/assets/AssetFolder.h"
#include "platform/audio/AudioServer.h"
#include "platform/audio/SndfileClipLoader.h"
#include "platform/audio/SoundDevice.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/share/Clipboard.h"
#include "platform/share/ShareServices.h"
#include "platform/store/KeyValueStore.h"
#include "platform/trace/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "text/MultiLanguage.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace bopple {

namespace {

// The sound: windowed, OpenAL on the default device; headless, silent unless
// ALSOFT_DRIVERS names an OpenAL Soft driver (to record a run with its `wave`
// driver, ALSOFT_CONF naming a file with `[wave]` and `file = out.wav`).
// Without a device the game is silent (the server says so in one line). The
// clips' lengths come from their files when the assets are there, samples
// too when there is a device. Returns whether a device plays.
bool SetUpAudio(const Options& options, const AssetFolder& assets, Services& services) {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    // The null driver plays to nowhere: headless, it is no reason to listen.
    const bool recording = drivers && *drivers && std::string_view(drivers) != "null";
    const bool wantDevice = !options.headless || recording;
    bool device = false;
    if (wantDevice)
        device = services.audio.UseBackend(OpenSoundDevice(services.clock, services.log));
    services.audio.Clips().SetLoader(std::make_unique<SndfileClipLoader>(
        assets, services.log,
        device ? SndfileClipLoader::Decode::Samples : SndfileClipLoader::Decode::LengthOnly));
    services.audio.Mixer().SetMasterMuted(options.mute);
    return device;
}

} // namespace

GameSession::GameSession(const Options& options, std::vector<ScriptAction> script)
    : services(options.seed), options_(options), script_(std::move(script)) {}

GameSession::~GameSession() {
    // The parts that hold on to the scene go before it.
    replay_.reset();
    recorder_.reset();
    autoplay_.reset();
    scripted_.reset();
    input.reset();
    run.reset();
}

bool GameSession::Start(glm::ivec2 screen, std::string& error) {
    if (!options_.tracePath.empty() && !services.trace.Open(options_.tracePath)) {
        error = "cannot write the trace file " + options_.tracePath;
        return false;
    }
    services.log.SetEcho(options_.verbose);
    // The run's first line: what it takes to play it again.
    services.trace.Emit("run", {{"seed", options_.seed}, {"version", settings::kVersion}});
    services.log.Debug("seed " + std::to_string(options_.seed));
    services.device.Configure(options_.language, options_.dataFolder, services.log);
    services.store.Open(services.device.DataFolder());
    services.ads.SetMode(options_.adsMode);
    assets = FindAssetFolder();
    services.log.Debug("assets: " + assets.Describe());
    audioDevice = SetUpAudio(options_, assets, services);
    settings.muted = options_.mute;
    services.screen.width = screen.x;
    services.screen.height = screen.y;

    run = std::make_unique<MatchRun>(services);
    input = std::make_unique<GameInput>(run->scene, run->ui, settings);
    scripted_ = std::make_unique<ScriptInput>(std::move(script_), run->scene, run->ui, run->loop);
    if (!options_.autoplay.empty())
        autoplay_ = std::make_unique<AutoPlayer>(
            options_.autoplay == "solo" ? AutoPlayer::Mode::Solo : AutoPlayer::Mode::Versus,
            run->scene, run->ui, run->loop, options_.seed);
    // A shared match to watch; the matches played are written down.
    if (!options_.replay.empty())
        replay_ = std::make_unique<ReplayInput>(options_.replay, run->scene, run->ui, run->loop);
    if (run->manager)
        recorder_ = std::make_unique<ReplayRecorder>(*run->manager, services, run->loop);
    if (!options_.headless)
        if (GameObject* canvas = run->scene.FindByName(paths::kCanvas))
            copyHint_ = BuildReplayCopyHint(*canvas);
    run->loop.hooks.beforeStep = [this](std::uint64_t step) {
        // The viewer's own matches after a replay are written down; the
        // replayed one has its code already.
        if (recorder_ && !(replay_ && replay_->Active()))
            recorder_->BeforeStep(step);
        if (replay_)
            replay_->BeforeStep(step);
    };
    run->loop.hooks.physicsStep = [this] {
        if (replay_)
            replay_->AfterStep(run->loop.StepsRun());
    };
    run->loop.hooks.deliverInput = [this] {
        run->ui.Deliver(pointers);
        TakeSessionKeys();
        input->ApplyAll(actions);
        scripted_->Deliver();
        if (autoplay_)
            autoplay_->Deliver();
        if (replay_)
            replay_->Deliver();
        ShowCopyHint();
    };
    return true;
}

void GameSession::TakeSessionKeys() {
    // The copy key is the session's. While a replay plays, the pads are not
    // the viewer's: Main skips to the burst, Back leaves; the window's own
    // keys (mute, full screen, quit) pass.
    std::vector<InputAction> kept;
    for (const InputAction& action : actions) {
        using Kind = InputAction::Kind;
        if (action.kind == Kind::CopyReplay) {
            CopyReplayCode();
            continue;
        }
        if (!replay_) {
            kept.push_back(action);
            continue;
        }
        const bool main = action.kind == Kind::Main;
        const bool back = action.kind == Kind::Back;
        const bool game =
            main || back || action.kind == Kind::Second || action.kind == Kind::PadButton;
        if (game && replay_->TakesKey(main, back))
            continue;
        kept.push_back(action);
    }
    actions = std::move(kept);
}

void GameSession::ShowCopyHint() {
    Text* hint = copyHint_.Get();
    if (!hint)
        return;
    // Once the result's buttons are up (after the burst).
    const GameManager* manager = run->manager;
    auto up = [](const GameObject* object) {
        return object && object->ActiveInHierarchy();
    };
    const bool result =
        GState::GetCurrentState() == State::GameOver && manager &&
        (up(manager->GoToTitleButton.Get() ? &manager->GoToTitleButton->Object() : nullptr) ||
         up(manager->playerResultDestroyPopup.Get()) ||
         (replay_ && replay_->phase() == ReplayInput::Phase::Result));
    if (GState::GetCurrentState() != State::GameOver)
        copied_ = false;
    const bool shown =
        result && !ReplayCode().empty() && services.device.Kind() == PlatformKind::Desktop;
    if (hint->Object().ActiveInHierarchy() != shown)
        hint->Object().SetActive(shown);
    if (!shown)
        return;
    const std::string line(
        TextFor(copied_ ? replay_text::kCopied : replay_text::kCopyKey, services.device));
    if (hint->GetText() != line)
        hint->SetText(line);
}

int GameSession::ExitStatus() const {
    return replay_ && !replay_->Matched() ? 3 : 0;
}

bool GameSession::Skipping() const {
    return replay_ && replay_->Skipping();
}

std::string GameSession::ReplayCode() const {
    return services.share.replayCode;
}

bool GameSession::CopyReplayCode() {
    const std::string code = ReplayCode();
    if (code.empty() || GState::GetCurrentState() != State::GameOver)
        return false;
    const bool copied = CopyToClipboard(code);
    copied_ = copied_ || copied;
    services.trace.Emit("clipboard", {{"what", "replay"}, {"copied", copied}});
    return copied;
}

bool GameSession::Finished(bool endWithScript) const {
    if (!run)
        return true;
    const std::int64_t limit = options_.steps;
    if (limit >= 0 && static_cast<std::int64_t>(run->loop.StepsRun()) >= limit)
        return true;
    // Headless, a replay's run ends with it.
    if (replay_ && endWithScript && replay_->Ended())
        return true;
    if (autoplay_)
        return autoplay_->Finished();
    return endWithScript && limit < 0 && !options_.scriptPath.empty() && scripted_->Done();
}

} // namespace bopple
