// Tile ids of the blocks the built-in maps are made of, from the block catalogue.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "libs/tile_engine/tile_map.h"

namespace assetgen::maps {

class BlockIds {
 public:
  // Reads the catalogue from the resource folder being generated (its data/ is copied in first).
  explicit BlockIds(const std::filesystem::path& resources);
  // The tile id of a block name; throws for a name the catalogue does not know, so a map never
  // holds an id without a block.
  zandri::TileId operator()(std::string_view name) const;

 private:
  std::map<std::string, zandri::TileId, std::less<>> ids_;
};

}  // namespace assetgen::maps
