#pragma once
// The sound device: the default one, on OpenAL Soft (the one ALSOFT_DRIVERS
// picks), as an audio backend for the AudioServer to use.
#include "platform/audio/AudioBackend.h"

#include <memory>

namespace bopple {

class Clock;
class Log;

std::unique_ptr<AudioBackend> OpenSoundDevice(const Clock& clock, Log& log);

} // namespace bopple
