/*
 * Creates the OpenAL backend for the default device; the caller still opens it.
 */
#include "platform/audio/SoundDevice.h"

#include "platform/audio/OpenAlBackend.h"

namespace bopple {

std::unique_ptr<AudioBackend> OpenSoundDevice(const Clock& clock, Log& log) {
    return std::make_unique<OpenAlBackend>(clock, log);
}

} // namespace bopple
