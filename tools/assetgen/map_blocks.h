// Tile ids of the blocks the built-in maps are made of.
#pragma once

#include <string_view>

#include "libs/tile_engine/tile_map.h"

namespace assetgen::maps {

// The tile id of a block name; throws for a name the catalogue does not know, so a map never holds
// an id without a block.
zandri::TileId block_id(std::string_view name);

}  // namespace assetgen::maps
