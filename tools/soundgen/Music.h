#pragma once
// The game's music, composed for its screens.
#include "Sequencer.h"

namespace soundgen {

// "bopple_game_title": a bouncy, silly shuffle in C, 8 bars at 120 BPM.
LoopedPiece TitleTheme();

// "bopple_game_player_select_CGCG": a light waiting tune on C-G-C-G, 8 bars
// at 160 BPM.
LoopedPiece PlayerSelectTheme();

// "bopple_game_play_intro" and "_loop": driving and tense in A minor,
// 2 + 8 bars at 150 BPM.
LoopedPiece PlayTheme();

// "bopple_zibzibstage_intro" and "_loop": the rare, crazy stage, chirpy and
// chromatic in D minor, 2 + 8 bars at 200 BPM.
LoopedPiece ZibzibStageTheme();

// "bopple_game_victory": a short fanfare in C, played once.
Samples VictoryJingle();

// The tempo of each piece, for whoever needs to count its bars.
Tempo TitleTempo();
Tempo PlayerSelectTempo();
Tempo PlayTempo();
Tempo ZibzibStageTempo();

} // namespace soundgen
