/*
 * Loads the game's block catalogue once and keeps its names and ids in a map, so that a lookup
 * either finds a real id or stops the generation with an exception.
 */
#include "assetgen/map_blocks.h"

#include <stdexcept>

#include "data/entity_data.h"
#include "engine/console.h"
#include "engine/files.h"

namespace assetgen::maps {

BlockIds::BlockIds(const std::filesystem::path& resources) {
  eng::Files files(resources, resources);
  eng::Console console;
  console.set_echo(false);
  zandri::entity_data dt(files, console);
  dt.init_data("english");
  for (const auto& [name, rec] : dt.data.all())
    if (rec.id) ids_[name] = *rec.id;
  if (ids_.empty()) throw std::runtime_error("built-in maps: the block catalogue is empty");
}

zandri::TileId BlockIds::operator()(std::string_view name) const {
  // Fog is answered before the lookup, so it needs no catalogue entry.
  if (name == "fog") return zandri::kFogTile;
  auto it = ids_.find(name);
  if (it == ids_.end()) throw std::runtime_error("built-in maps: no tile id for block " + std::string(name));
  return it->second;
}

}  // namespace assetgen::maps
