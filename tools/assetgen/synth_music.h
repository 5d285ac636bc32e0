// The background music: two calm piano pieces, written out note by note from fixed seeds.
#pragma once

#include "assetgen/synth_dsp.h"

namespace assetgen::synth {

// Piece 1: C major in four (about 70 s); piece 2: A minor in three (about 68 s).
Buf calm_piece(int which);

// A light room reverb (parallel combs into all-passes), mixed in at `wet`.
void add_room(Buf& b, double wet);

}  // namespace assetgen::synth
