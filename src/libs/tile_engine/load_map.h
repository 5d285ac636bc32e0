// Map files: reading a built-in template or a world's own map file into the map model (converting a
// template and logging its ores), the cache of decoded maps, the existence check and saving.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/console.h"
#include "engine/files.h"
#include "libs/tile_engine/tile_map.h"

namespace zandri {

class LoadMap {
 public:
  // The template of the endless flat world; it is never converted.
  static constexpr std::string_view kFlatTemplate = "root_lib/data/maps/Flatlands.json";

  LoadMap(const eng::Files& files, eng::Console& console) : files_(files), console_(console) {}

  // Forgets every cached map; called at the start of every world start.
  void init_build() { cache_.clear(); }

  // The map at `path` in the documents directory (dir "Documents") or the resource directory (dir
  // "Resource" or empty); nothing when there is no path, the directory is another, the file does not
  // open or does not decode. A template is converted (its ores appended to `ores`); the flat template
  // is marked endless and given empty columns instead. A cached path is not decoded again.
  std::shared_ptr<TileMap> load_map(const std::optional<std::string>& path, std::string_view dir,
                                    std::vector<OreRow>& ores);
  // Writes the whole map over the world's map file; false (with a console line) when it could not.
  bool save_map(std::string_view world, const TileMap& map);
  // True when the world's map file opens and reads as a map. A map file that does not decode is kept
  // beside itself as "<name>.json.bad" and gives false, as a missing one does.
  bool check_exist(std::string_view world) const;
  // Forgets the cache entry of the world's map file.
  void unload(std::string_view world);

  size_t cached() const { return cache_.size(); }

 private:
  // The decoded map of the file, from the cache or read and entered in it; nothing when the file does not
  // open or decode (a damaged file is kept as ".bad" when `keep_bad`).
  std::shared_ptr<TileMap> read_cached(const eng::fs::path& full, std::string_view label,
                                       bool keep_bad) const;

  const eng::Files& files_;
  eng::Console& console_;
  mutable std::map<std::string, std::shared_ptr<TileMap>> cache_;  // by full file path
};

}  // namespace zandri
