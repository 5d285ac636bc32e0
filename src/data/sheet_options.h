// A frame table as the engine's image-sheet options.
#pragma once

#include "data/sheet_data.h"
#include "engine/objects.h"

namespace zandri {

// The table's frames and content size. A frame reaching past the content (the lower row of the
// moon phases, 64 high from 64 in a content 126 high) is clipped to it, so every frame lies inside
// its image.
eng::SheetOptions sheet_options(const SheetTable& table);

}  // namespace zandri
