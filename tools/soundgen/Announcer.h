#pragma once
// Turns spoken words into the game's cheerful announcer, and stands in for
// the words with a sung "vocal" jingle where no speech synthesiser is.
#include "Sound.h"

#include <string>

namespace soundgen {

// Pitched up a little (and so a little quicker), brightened, compressed, a
// slap of echo and a touch of room, trimmed and normalised.
Samples ShapeAnnouncer(const Samples& spoken);

// One sung syllable per vowel group of `text`, on a formant-filtered buzz
// that climbs a major chord: not words, but a voice-like cheer of the same
// length and shape. Shaped like the announcer, gliding up `riseSemitones`.
Samples VocalJingle(const std::string& text, double riseSemitones = 0.0);

// The sound read ever faster, so that its pitch climbs evenly by
// `semitones` from its start to its end (and it gets a little shorter).
Samples GlideUp(const Samples& samples, double semitones);

} // namespace soundgen
