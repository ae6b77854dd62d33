#pragma once
// Short buzzes a player feels: a tick on a scoring push of their own pad, a
// longer one on the burst. Each is written in the trace (`haptic`) and, where
// the platform can, felt: the phone's vibration in the browser, the player's
// gamepad rumbling on the desktop. Nothing is felt while the sound is muted.
#include <functional>

namespace bopple {

class AudioMixer;
class Trace;

enum class Buzz { Push, Burst };

class Haptics {
public:
    static constexpr int kPushMilliseconds = 15;
    static constexpr int kBurstMilliseconds = 200;
    // Every player's pad (the burst is felt by both).
    static constexpr int kEveryone = 0;

    Haptics(const AudioMixer& mixer, Trace& trace) : mixer_(mixer), trace_(trace) {}

    // What feels it: the player (1, 2, or kEveryone) and for how long. None
    // by default (headless runs and tests read the trace).
    using Sink = std::function<void(int player, int milliseconds)>;
    void SetSink(Sink sink) { sink_ = std::move(sink); }

    void Feel(Buzz buzz, int player);

private:
    const AudioMixer& mixer_;
    Trace& trace_;
    Sink sink_;
};

} // namespace bopple
