#include "libs/tile_engine/load_map.h"

#include <fstream>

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
  auto text = eng::Files::read(full);
  if (!text) return nullptr;

  const std::string key = full.string();
  std::shared_ptr<TileMap> map;
  if (auto it = cache_.find(key); it != cache_.end()) {
    map = it->second;
  } else {
    auto decoded = parse_map(*text);
    if (!decoded) {
      console_.print("map file does not decode: " + *path);
      return nullptr;
    }
    map = std::make_shared<TileMap>(std::move(*decoded));
    cache_[key] = map;
  }

  if (*path == kFlatTemplate) {
    map->inf = true;
    for (auto& l : map->layers)
      if (!l.world) l.world.emplace();
    return map;
  }
  for (int i = 1; i <= map->num_layers(); ++i) convert_layer(*map, i, &ores);
  return map;
}

bool LoadMap::save_map(std::string_view world, const TileMap& map) {
  auto full = world_map_file(files_, world);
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
  auto full = world_map_file(files_, world);
  if (!full || !eng::Files::exists(*full) || eng::Files::is_dir(*full)) return false;
  std::ifstream in(*full, std::ios::binary);
  return static_cast<bool>(in);
}

void LoadMap::unload(std::string_view world) {
  if (auto full = world_map_file(files_, world)) cache_.erase(full->string());
}

}  // namespace zandri
