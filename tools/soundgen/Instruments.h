#pragma once
// The instruments the game's music is played on.
#include "Patch.h"

namespace soundgen {

// A round square-wave lead with a little vibrato: the title's tune.
Patch BouncyLead();
// A thin, bright pulse lead for fast runs.
Patch ChipLead();
// A buzzing saw lead, filtered, for the tense stage.
Patch SawLead();
// Short chirps that bend up into each note: the "zib" of the crazy stage.
Patch ZibLead();
// A round, plucked bass with a filter snap.
Patch PluckBass();
// A warm, deep bass with a sub-octave.
Patch SubBass();
// A wooden mallet: off-beat chords and arpeggios.
Patch Marimba();
// A glassy bell.
Patch Bell();
// A soft, detuned pad held under the chords.
Patch Pad();
// A brassy saw stack for fanfares.
Patch Brass();
// A short, bright organ stab.
Patch Stab();

} // namespace soundgen
