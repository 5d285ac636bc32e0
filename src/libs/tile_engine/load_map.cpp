#include "libs/tile_engine/load_map.h"

#include "save/store_file.h"
#include "save/world_paths.h"

namespace zandri {

std::shared_ptr<TileMap> LoadMap::load_map(const std::optional<std::string>& path, std::string_view dir,
                                           std::vector<OreRow>& ores) {
  if (!path) return nullptr;
  eng::fs::path full;
  if (dir == "Documents") {
    full = files_.doc(*path);
  } else if (dir == "Resource" || dir.empty()) {
    full = files_.res(*path);
  } else {
    return nullptr;
  }
  auto map = read_cached(full, *path, dir == "Documents");
  if (!map) return nullptr;

  if (*path == kFlatTemplate) {
    map->inf = true;
    for (auto& l : map->layers)
      if (!l.world) l.world.emplace();
    return map;
  }
  for (int i = 1; i <= map->num_layers(); ++i) convert_layer(*map, i, &ores);
  return map;
}

std::shared_ptr<TileMap> LoadMap::read_cached(const eng::fs::path& full, std::string_view label,
                                              bool keep_bad) const {
  if (!eng::Files::exists(full) || eng::Files::is_dir(full)) return nullptr;
  const std::string key = full.string();
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  auto text = eng::Files::read(full);
  if (!text) return nullptr;
  auto decoded = parse_map(*text);
  if (!decoded) {
    console_.print("map file does not decode: " + std::string(label));
    // A world's own map is kept as it was, and beside itself, whatever is written later.
    if (keep_bad) keep_damaged(full, console_);
    return nullptr;
  }
  auto map = std::make_shared<TileMap>(std::move(*decoded));
  cache_[key] = map;
  return map;
}

namespace {
// The map file of a world, or nothing for a refused name.
std::optional<std::filesystem::path> map_file(const eng::Files& files, std::string_view world) {
  const auto checked = WorldName::make(world);
  if (!checked) return std::nullopt;
  return world_map_file(files, *checked);
}
}  // namespace

bool LoadMap::save_map(std::string_view world, const TileMap& map) {
  auto full = map_file(files_, world);
  if (!full) {
    console_.print(refused_name_line("map", world));
    return false;
  }
  eng::Files::make_dirs(full->parent_path());
  if (!eng::Files::write(*full, encode_map(map))) {
    console_.print("map not saved: cannot write " + full->string());
    return false;
  }
  return true;
}

bool LoadMap::check_exist(std::string_view world) const {
  auto full = map_file(files_, world);
  if (!full || !eng::Files::exists(*full) || eng::Files::is_dir(*full)) return false;
  // The map is read here once and kept in the cache, so the world's start does not decode it again.
  return read_cached(*full, store_label(*full), true) != nullptr;
}

void LoadMap::unload(std::string_view world) {
  if (auto full = map_file(files_, world)) cache_.erase(full->string());
}

}  // namespace zandri
