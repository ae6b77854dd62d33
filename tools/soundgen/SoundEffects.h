#pragma once
// The game's sound effects: short, distinct, cheerful and cartoonish.
#include "Sound.h"

namespace soundgen {

// Buttons and dialogs.
Samples Click();       // a round "plick"
Samples Close();       // a falling two-note "bloop"
Samples GetDialog();   // a rising bell arpeggio
Samples GetDialog2();  // a slide up into a chime
Samples StarGet();     // a sparkling run up to a twinkle
Samples Correct();     // "pin-pon"
Samples Incorrect();   // a low "bu-buuu"
Samples ReverseSwap(); // a swell sucked backwards with a "vwip"
Samples Pop();         // a bubble pop

// Knocks and bangs.
Samples Hit();       // a cartoon bonk with a springy ring
Samples Explosion(); // a boom, a roar and crackles
Samples Fireworks(); // a whistle up, a bang, and sparkles falling

// The head's nosebleeds.
Samples Hanadi();        // three funny squirts and a few drips
Samples HanadiForward(); // a jet shooting forward and a splat
Samples HanadiGoBack();  // a boing, then the head whistles away into the distance

} // namespace soundgen
