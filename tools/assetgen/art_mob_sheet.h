// The contact sheet of the mob kinds, for reviewing the skeleton exports with their textures.
#pragma once

#include "assetgen/assetgen.h"

namespace assetgen::art {

// One PNG "mob_contact_sheet.png": every kind in its idle pose at its size in the world, standing on
// a strip of ground with its name below. Drawn by the game's own skeleton runtime and binding over
// the resources written so far (the exports, the mob and armour textures and the item pictures).
void write_mob_contact_sheet(const Context& ctx);

}  // namespace assetgen::art
