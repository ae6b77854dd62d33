#include "platform/audio/OpenAlBackend.h"

#include "platform/audio/AlExtensions.h"
#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace bopple {

static_assert(std::is_same_v<ALuint, unsigned>, "AL names are kept as unsigned");

namespace {

// Times a microsecond short of a start or an end count as there (frame times
// are sums of doubles).
constexpr double kTimeSlack = 1e-6;
// A start scheduled this close to the end of a playing clip follows it on its
// source; the music's loop is scheduled for its intro's length exactly.
constexpr double kJoinSlack = 1e-3;

ALenum FormatOf(const AudioClip& clip) {
    return clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// AL plays a queue of buffers of one format only.
bool CanQueueTogether(const AudioClip& a, const AudioClip& b) {
    return a.HasSamples() && b.HasSamples() && a.channels == b.channels &&
           a.sampleRate == b.sampleRate;
}

// While a device is looked for, the system's sound libraries (ALSA's, when
// there is no sound card) print lines of their own to standard error; the
// game says what matters in one line. The player who wants them sets
// ALSOFT_LOGLEVEL.
class QuietStandardError {
public:
    QuietStandardError() {
        if (std::getenv("ALSOFT_LOGLEVEL"))
            return;
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int nowhere = open("/dev/null", O_WRONLY);
        if (saved_ < 0 || nowhere < 0 || dup2(nowhere, STDERR_FILENO) < 0) {
            Restore();
        }
        if (nowhere >= 0)
            close(nowhere);
        // OpenAL Soft's own error lines too.
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        setLevel_ = true;
    }
    ~QuietStandardError() {
        Restore();
        if (setLevel_)
            unsetenv("ALSOFT_LOGLEVEL");
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    void Restore() {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }

    int saved_ = -1;
    bool setLevel_ = false;
};

ALint SourceInt(ALuint source, ALenum what) {
    ALint value = 0;
    alGetSourcei(source, what, &value);
    return value;
}

} // namespace

OpenAlBackend::OpenAlBackend(const Clock& clock, Log& log) : clock_(clock), log_(log) {}

OpenAlBackend::OpenAlBackend(const Clock& clock, Log& log, Loopback loopback)
    : clock_(clock), log_(log), loopback_(true), loopbackFormat_(loopback) {}

OpenAlBackend::~OpenAlBackend() {
    if (context_) {
        for (auto& [id, voice] : voices_) {
            if (voice.source) {
                alSourceStop(voice.source);
                alDeleteSources(1, &voice.source);
            }
        }
        for (ALuint source : pool_) {
            alSourceStop(source);
            alDeleteSources(1, &source);
        }
        for (auto& [clip, buffer] : buffers_)
            if (buffer)
                alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_)
        alcCloseDevice(device_);
}

bool OpenAlBackend::Open() {
    if (context_)
        return true;
    std::vector<ALCint> attributes;
    if (loopback_) {
        const auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        const auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        if (!open || !supported)
            return false;
        device_ = open(nullptr);
        if (!device_)
            return false;
        if (!supported(device_, loopbackFormat_.rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
            alcCloseDevice(device_);
            device_ = nullptr;
            return false;
        }
        attributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                      ALC_FLOAT_SOFT,           ALC_FREQUENCY,   loopbackFormat_.rate};
        if (alcIsExtensionPresent(device_, "ALC_SOFT_output_limiter") == ALC_TRUE)
            attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT,
                                                 loopbackFormat_.limiter ? ALC_TRUE : ALC_FALSE});
        attributes.push_back(0);
    } else {
        QuietStandardError quiet;
        device_ = alcOpenDevice(nullptr);
    }
    if (!device_)
        return false;
    context_ = alcCreateContext(device_, attributes.empty() ? nullptr : attributes.data());
    if (!context_ || alcMakeContextCurrent(context_) == ALC_FALSE) {
        if (context_)
            alcDestroyContext(context_);
        alcCloseDevice(device_);
        context_ = nullptr;
        device_ = nullptr;
        return false;
    }
    // The game's sounds are not placed in space: no distance, no panning.
    alDistanceModel(AL_NONE);
    directChannels_ = alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE;
    return true;
}

bool OpenAlBackend::RenderSamples(float* out, std::size_t frames) {
    if (!loopback_ || !device_)
        return false;
    static const auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!render)
        return false;
    render(device_, out, static_cast<ALCsizei>(frames));
    return true;
}

std::string OpenAlBackend::DeviceName() const {
    if (!device_)
        return {};
    const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

OpenAlBackend::Voice* OpenAlBackend::At(VoiceId voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const OpenAlBackend::Voice* OpenAlBackend::Find(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

double OpenAlBackend::Now() const {
    return clock_.Now();
}

OpenAlBackend::VoiceState OpenAlBackend::StateOf(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->state : VoiceState::Stopped;
}

bool OpenAlBackend::IsSounding(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->source && SourceInt(v->source, AL_SOURCE_STATE) == AL_PLAYING;
}

// Sources and buffers.

unsigned OpenAlBackend::AcquireSource() {
    if (!context_)
        return 0;
    if (!pool_.empty()) {
        const ALuint source = pool_.back();
        pool_.pop_back();
        return source;
    }
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) {
        if (!warnedNoSource_)
            log_.Warn("the sound device has no more voices: some sounds are not heard");
        warnedNoSource_ = true;
        return 0;
    }
    ++sourcesMade_;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    if (directChannels_)
        alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    return source;
}

void OpenAlBackend::ReleaseSource(unsigned source) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alSourcei(source, AL_LOOPING, AL_FALSE);
    pool_.push_back(source);
}

unsigned OpenAlBackend::BufferFor(const AudioClip* clip) {
    if (!clip || !clip->HasSamples() || !context_)
        return 0;
    if (auto it = buffers_.find(clip); it != buffers_.end())
        return it->second;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, FormatOf(*clip), clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(clip->samples[0])),
                 clip->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        if (buffer)
            alDeleteBuffers(1, &buffer);
        buffer = 0;
        log_.Warn("the sound device cannot take the clip " + clip->path +
                  " (it will not be heard)");
    }
    // A clip that failed is remembered too, so it warns only once.
    buffers_.emplace(clip, buffer);
    return buffer;
}

std::size_t OpenAlBackend::BufferCount() const {
    return static_cast<std::size_t>(std::count_if(
        buffers_.begin(), buffers_.end(), [](const auto& entry) { return entry.second != 0; }));
}

// Playing.

void OpenAlBackend::ApplyParams(const Voice& voice) {
    if (!voice.source)
        return;
    alSourcef(voice.source, AL_GAIN, std::max(0.0f, voice.params.gain));
    alSourcef(voice.source, AL_PITCH, std::max(0.0f, voice.params.pitch));
    // A source whose queue holds an intro and its loop must not loop the pair.
    const bool loop = voice.params.loop && !voice.followedBy && !voice.introAhead;
    alSourcei(voice.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlBackend::PlayFrom(Voice& voice, double offsetSeconds) {
    ALuint buffer = BufferFor(voice.clip);
    voice.introAhead = false;
    if (!buffer) {
        // Nothing to hear; the voice keeps its timeline all the same.
        if (voice.source)
            alSourceStop(voice.source);
        return;
    }
    if (!voice.source)
        voice.source = AcquireSource();
    if (!voice.source)
        return;
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    alSourceQueueBuffers(voice.source, 1, &buffer);
    ApplyParams(voice);
    if (offsetSeconds > 0.0) {
        const auto last = static_cast<long long>(voice.clip->FrameCount()) - 1;
        const long long frame =
            std::clamp(std::llround(offsetSeconds * voice.clip->sampleRate), 0LL, last);
        alSourcei(voice.source, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
    }
    alSourcePlay(voice.source);
}

bool OpenAlBackend::StartLate(Voice& voice) {
    const double now = Now();
    const double length = voice.clip ? voice.clip->lengthSeconds : 0.0;
    double offset = std::max(0.0, (now - voice.startAt) * voice.params.pitch);
    if (offset + kTimeSlack >= length) {
        if (!voice.params.loop || length <= 0.0)
            return false;
        offset = std::fmod(offset, length);
    }
    voice.state = VoiceState::Playing;
    voice.position = offset;
    voice.anchor = now;
    PlayFrom(voice, offset);
    return true;
}

double OpenAlBackend::EndTime(const Voice& voice) const {
    const double length = voice.clip ? voice.clip->lengthSeconds : 0.0;
    const double pitch = std::max(static_cast<double>(voice.params.pitch), 1e-6);
    return voice.anchor + (length - voice.position) / pitch;
}

OpenAlBackend::Voice* OpenAlBackend::IntroEndingAt(double time, const AudioClip* clip) {
    if (!clip || !BufferFor(clip))
        return nullptr;
    for (auto& [id, voice] : voices_) {
        if (voice.state != VoiceState::Playing || !voice.source || voice.followedBy ||
            voice.introAhead || voice.params.loop || !voice.clip ||
            !CanQueueTogether(*voice.clip, *clip))
            continue;
        if (std::abs(EndTime(voice) - time) > kJoinSlack)
            continue;
        if (SourceInt(voice.source, AL_SOURCE_STATE) != AL_PLAYING)
            continue;
        return &voice;
    }
    return nullptr;
}

bool OpenAlBackend::IsOver(const Voice& voice) const {
    if (!voice.source)
        return true;
    return SourceInt(voice.source, AL_BUFFERS_PROCESSED) >= 1 ||
           SourceInt(voice.source, AL_SOURCE_STATE) != AL_PLAYING;
}

// The hand-over from an intro to its loop.

void OpenAlBackend::HandOver(Voice& intro, Voice& loop) {
    const ALuint source = intro.source;
    intro.source = 0;
    intro.followedBy = 0;
    intro.state = VoiceState::Stopped;
    loop.follows = 0;
    if (loop.source)
        ReleaseSource(loop.source);
    loop.source = source;
    loop.state = VoiceState::Playing;
    loop.position = 0.0;
    loop.anchor = loop.startAt;
    loop.introAhead = true;
    DropIntroIfDone(loop);
}

void OpenAlBackend::DropIntroIfDone(Voice& voice) {
    if (!voice.introAhead || !voice.source)
        return;
    if (SourceInt(voice.source, AL_SOURCE_STATE) != AL_PLAYING) {
        // The device ran through the intro and the loop's first pass before
        // anyone looked (a long stall): the clock says where the loop is.
        voice.introAhead = false;
        if (!StartLate(voice)) {
            voice.state = VoiceState::Stopped;
            alSourceStop(voice.source);
        }
        return;
    }
    if (SourceInt(voice.source, AL_BUFFERS_PROCESSED) >= 1) {
        ALuint done = 0;
        alSourceUnqueueBuffers(voice.source, 1, &done);
        voice.introAhead = false;
    }
    ApplyParams(voice);
}

void OpenAlBackend::RequeueAlone(Voice& intro) {
    // OpenAL cannot take a pending buffer off a playing queue, so the intro is
    // stopped and restarted alone where it was. Should the device mix between
    // the stop and the play, the intro goes silent for a mixing period or
    // more (or, between reading the offset and the stop, one is heard twice):
    // everything that can be done before is, so that the calls in between
    // are as few as can be.
    const ALuint source = intro.source;
    ALuint buffer = BufferFor(intro.clip);
    const ALint processed = SourceInt(source, AL_BUFFERS_PROCESSED);
    const ALint state = SourceInt(source, AL_SOURCE_STATE);
    const ALint offset = SourceInt(source, AL_SAMPLE_OFFSET);
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    if (buffer)
        alSourceQueueBuffers(source, 1, &buffer);
    // Through the intro already: what played after it was the loop, which is
    // now gone; the intro itself is over.
    if (buffer && state == AL_PLAYING && processed == 0) {
        alSourcei(source, AL_SAMPLE_OFFSET, offset);
        alSourcePlay(source);
    }
    ApplyParams(intro);
}

void OpenAlBackend::Unqueue(Voice& loop) {
    Voice* intro = At(loop.follows);
    loop.follows = 0;
    loop.state = VoiceState::Stopped;
    if (!intro)
        return;
    intro->followedBy = 0;
    if (intro->source)
        RequeueAlone(*intro);
}

void OpenAlBackend::ReleaseFollower(Voice& intro, bool introPlaysOn) {
    Voice* loop = At(intro.followedBy);
    intro.followedBy = 0;
    if (introPlaysOn && intro.source)
        RequeueAlone(intro);
    if (loop) {
        loop->follows = 0;
        loop->state = VoiceState::Scheduled;
    }
}

void OpenAlBackend::Halt(Voice& voice) {
    // The game stops a one-shot when its clock reaches the clip's end; the
    // device, a mixing period or two behind, is left to play out the last
    // samples (it stops by itself at the end of the buffer).
    const bool endedOnTime = voice.state == VoiceState::Playing && !voice.params.loop &&
                             Now() + kJoinSlack >= EndTime(voice);
    if (voice.state == VoiceState::Queued) {
        Unqueue(voice);
    } else if (voice.state == VoiceState::Playing && voice.followedBy) {
        Voice* loop = At(voice.followedBy);
        if (loop && endedOnTime)
            HandOver(voice, *loop); // the loop goes on from the intro's source
        else
            ReleaseFollower(voice, false);
    }
    if (voice.source && !endedOnTime)
        alSourceStop(voice.source);
    voice.state = VoiceState::Stopped;
    voice.introAhead = false;
}

// The backend's calls.

VoiceId OpenAlBackend::CreateVoice() {
    const VoiceId id = nextId_++;
    Voice voice;
    voice.id = id;
    voices_.emplace(id, voice);
    return id;
}

void OpenAlBackend::DestroyVoice(VoiceId voice) {
    Voice* v = At(voice);
    if (!v)
        return;
    Halt(*v);
    if (v->source)
        ReleaseSource(v->source);
    voices_.erase(voice);
}

void OpenAlBackend::SetClip(VoiceId voice, const AudioClip* clip) {
    Voice* v = At(voice);
    if (!v)
        return;
    Halt(*v);
    v->clip = clip;
    if (v->source)
        alSourcei(v->source, AL_BUFFER, 0);
}

void OpenAlBackend::SetParams(VoiceId voice, const VoiceParams& params) {
    Voice* v = At(voice);
    if (!v)
        return;
    if (v->state == VoiceState::Playing) {
        // The rest of the clip goes at the new pitch, from now.
        const double now = Now();
        if (now > v->anchor) {
            v->position += (now - v->anchor) * v->params.pitch;
            v->anchor = now;
        }
    }
    v->params = params;
    // A looping intro never ends: what was queued behind it waits for the clock.
    if (v->params.loop && v->followedBy)
        ReleaseFollower(*v, true);
    // A queued voice is heard through its intro's source until the hand-over.
    if (v->state != VoiceState::Queued)
        ApplyParams(*v);
}

void OpenAlBackend::Start(VoiceId voice) {
    Voice* v = At(voice);
    if (!v)
        return;
    Halt(*v);
    v->state = VoiceState::Playing;
    v->position = 0.0;
    v->anchor = Now();
    PlayFrom(*v, 0.0);
}

void OpenAlBackend::Schedule(VoiceId voice, double delaySeconds) {
    Voice* v = At(voice);
    if (!v)
        return;
    if (delaySeconds <= 0.0) {
        Start(voice);
        return;
    }
    Halt(*v);
    v->startAt = Now() + delaySeconds;
    v->state = VoiceState::Scheduled;
    if (Voice* intro = IntroEndingAt(v->startAt, v->clip)) {
        ALuint buffer = BufferFor(v->clip);
        alGetError();
        alSourceQueueBuffers(intro->source, 1, &buffer);
        if (alGetError() == AL_NO_ERROR) {
            v->state = VoiceState::Queued;
            v->follows = intro->id;
            intro->followedBy = v->id;
            ApplyParams(*intro);
        }
    }
}

void OpenAlBackend::Stop(VoiceId voice) {
    if (Voice* v = At(voice))
        Halt(*v);
}

void OpenAlBackend::Update() {
    const double now = Now();
    for (auto& [id, voice] : voices_) {
        if (voice.state == VoiceState::Queued) {
            Voice* intro = At(voice.follows);
            if (!intro) {
                voice.follows = 0;
                voice.state = VoiceState::Scheduled;
            } else if (IsOver(*intro)) {
                HandOver(*intro, voice);
            }
        }
        if (voice.introAhead)
            DropIntroIfDone(voice);
        if (voice.state == VoiceState::Scheduled && now + kTimeSlack >= voice.startAt) {
            if (!StartLate(voice))
                voice.state = VoiceState::Stopped;
        }
    }
}

void OpenAlBackend::SetPaused(bool paused) {
    if (paused == paused_ || !context_)
        return;
    paused_ = paused;
    using DeviceCall = void (*)(ALCdevice*);
#ifdef __EMSCRIPTEN__
    // The browser's OpenAL suspends its Web Audio context: nothing at all
    // plays, and the page's sound stops as a phone player expects.
    const bool canPauseDevice = alcIsExtensionPresent(device_, "ALC_SOFT_pause_device") == ALC_TRUE;
#else
    // OpenAL Soft's file writer (the wave driver) cannot take a device
    // pause (its file's header is written over on the way back), and the
    // loopback device mixes only when asked: holding the sources works on
    // every device.
    const bool canPauseDevice = false;
#endif
    if (paused && canPauseDevice) {
        if (auto pause =
                reinterpret_cast<DeviceCall>(alcGetProcAddress(device_, "alcDevicePauseSOFT"))) {
            pause(device_);
            devicePaused_ = true;
            return;
        }
    }
    if (!paused && devicePaused_) {
        devicePaused_ = false;
        if (auto resume =
                reinterpret_cast<DeviceCall>(alcGetProcAddress(device_, "alcDeviceResumeSOFT")))
            resume(device_);
        return;
    }
    if (paused) {
        for (const auto& [id, voice] : voices_) {
            if (!voice.source)
                continue;
            ALint state = AL_STOPPED;
            alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
            if (state == AL_PLAYING) {
                alSourcePause(voice.source);
                pausedSources_.push_back(voice.source);
            }
        }
        return;
    }
    for (ALuint source : pausedSources_)
        alSourcePlay(source);
    pausedSources_.clear();
}

} // namespace bopple
