#include "libs/tile_engine/chunk_gen.h"

#include <cmath>

#include "libs/tile_engine/world_files.h"

namespace zandri {

namespace {

bool carries_width(const MapLayer& l) {
  return l.width.has_value();
}

}  // namespace

eng::Json chunk_to_json(const ChunkTable& chunk) {
  eng::Json j = eng::Json::object();
  for (const auto& [layer, cols] : chunk.layers) {
    eng::Json lj = eng::Json::array();
    for (const auto& col : cols) lj.push_back(col);
    j[std::to_string(layer)] = std::move(lj);
  }
  return j;
}

std::optional<ChunkTable> chunk_from_json(const eng::Json& j, const TileMap& map) {
  if (!j.is_object()) return std::nullopt;
  ChunkTable chunk;
  for (int i = 1; i <= map.num_layers(); ++i) {
    if (!carries_width(*map.layer(i))) continue;
    auto it = j.find(std::to_string(i));
    if (it == j.end() || !it->is_array() || it->size() != kChunkColumns) return std::nullopt;
    std::vector<ColumnGrid::Column> cols;
    cols.reserve(kChunkColumns);
    for (const auto& cj : *it) {
      if (!cj.is_array()) return std::nullopt;
      ColumnGrid::Column col(kChunkRows, 0);
      for (size_t r = 0; r < cj.size() && r < kChunkRows; ++r)
        if (cj[r].is_number()) col[r] = static_cast<TileId>(cj[r].get<double>());
      cols.push_back(std::move(col));
    }
    chunk.layers[i] = std::move(cols);
  }
  return chunk;
}

ChunkIo file_chunk_io(const eng::Files& files, eng::Console& console) {
  ChunkIo io;
  io.load = [&files](std::string_view world, int id) -> std::optional<eng::Json> {
    auto rel = world_chunk_file(world, id);
    if (!rel) return std::nullopt;
    auto text = eng::Files::read(files.doc(*rel));
    if (!text) return std::nullopt;
    auto j = eng::parse_json(*text);
    return j ? *j : eng::Json::object();  // a file that does not decode reads as an empty table
  };
  io.save = [&files, &console](std::string_view world, int id, const eng::Json& chunk) {
    auto rel = world_chunk_file(world, id);
    if (!rel) {
      console.print("chunk not saved: unsafe world name");
      return;
    }
    const auto full = files.doc(*rel);
    eng::Files::make_dirs(full.parent_path());
    if (!eng::Files::write(full, eng::dump_json(chunk))) console.print("chunk not saved: " + *rel);
  };
  return io;
}

ChunkTable ChunkGen::gen_chunk(int id, TileMap& map) {
  ChunkTable chunk;
  const int last = map.num_layers();
  for (int li = 1; li <= last; ++li) {
    MapLayer& l = *map.layer(li);
    if (!carries_width(l)) continue;
    if (!l.world) l.world.emplace();
    auto& cols = chunk.layers[li];
    cols.assign(kChunkColumns, ColumnGrid::Column(kChunkRows, 0));
    for (int i = 1; i <= kChunkColumns; ++i) {
      const int c = kChunkColumns * id + i;
      l.world->make(c);
      for (int r = 1; r <= kChunkRows; ++r) {
        TileId id_here = 0;
        if (li == 2) id_here = profile_[static_cast<size_t>(r - 1)];
        if (li == last && last >= 3 && r > 121) id_here = kFogTile;  // the fog layer
        if (id_here != 0) {
          cols[static_cast<size_t>(i - 1)][static_cast<size_t>(r - 1)] = id_here;
          l.world->set(c, r, id_here);
        }
      }
    }
  }
  return chunk;
}

void ChunkGen::append_chunk(const ChunkTable& chunk, TileMap& map, int id) {
  for (int li = 1; li <= map.num_layers(); ++li) {
    MapLayer& l = *map.layer(li);
    if (!carries_width(l)) continue;
    auto it = chunk.layers.find(li);
    if (it == chunk.layers.end()) continue;
    if (!l.world) l.world.emplace();
    for (int i = 1; i <= kChunkColumns; ++i) {
      ColumnGrid::Column col(kChunkRows, 0);
      if (static_cast<size_t>(i - 1) < it->second.size()) {
        const auto& src = it->second[static_cast<size_t>(i - 1)];
        for (size_t r = 0; r < src.size() && r < kChunkRows; ++r) col[r] = src[r];
      }
      l.world->put(kChunkColumns * id + i, std::move(col));
    }
  }
}

ChunkTable ChunkGen::read_or_generate(int id, TileMap& map) {
  std::optional<eng::Json> file = io_.load ? io_.load(world(), id) : std::nullopt;
  if (file) {
    if (auto chunk = chunk_from_json(*file, map)) {
      append_chunk(*chunk, map, id);
      return std::move(*chunk);
    }
    console_.print("chunk file " + std::to_string(id) + " is damaged; generating it afresh");
  }
  return gen_chunk(id, map);
}

void ChunkGen::check_chunks(TileMap& map, int left, int camera_col, int right) {
  const int cols[3] = {left - 3, camera_col, right + 3};
  on_screen_ = {chunk_of_column(cols[0]), chunk_of_column(cols[1]), chunk_of_column(cols[2])};
  camera_chunk_ = on_screen_[1];
  for (int p = 0; p < 3; ++p) {
    if (map.world_with(1, cols[p])) continue;
    const int id = on_screen_[static_cast<size_t>(p)];
    ChunkTable chunk = read_or_generate(id, map);
    if (!registry_.count(id)) {
      registry_.emplace(id, std::move(chunk));
      unload_chunk(*camera_chunk_, map);
    }
  }
}

void ChunkGen::check_forChunk(TileMap& map, double level_x, double level_y) {
  if (!map.endless() || map.tilewidth == 0 || map.tileheight == 0) return;
  if (!std::isfinite(level_x) || !std::isfinite(level_y)) return;
  const double cx = std::ceil(level_x / map.tilewidth);
  if (cx > 1e9 || cx < -1e9) return;
  const int col = static_cast<int>(cx);
  if (map.world_with(1, col)) return;
  read_or_generate(chunk_of_column(col), map);
}

void ChunkGen::update_chunkData(int layer, int col, int row, TileId id) {
  auto it = registry_.find(chunk_of_column(col));
  if (it == registry_.end()) return;
  auto lit = it->second.layers.find(layer);
  if (lit == it->second.layers.end()) return;
  const int i = col - kChunkColumns * it->first;  // 1..32
  if (i < 1 || i > static_cast<int>(lit->second.size()) || row < 1) return;
  auto& column = lit->second[static_cast<size_t>(i - 1)];
  if (row > static_cast<int>(column.size())) {
    if (id == 0) return;
    column.resize(static_cast<size_t>(row), 0);
  }
  column[static_cast<size_t>(row - 1)] = id;
}

void ChunkGen::save_loadedChunks() {
  if (!io_.save) return;
  for (const auto& [id, chunk] : registry_) io_.save(world(), id, chunk_to_json(chunk));
}

void ChunkGen::unload_chunk(int m, TileMap& map) {
  for (int id = m - 50; id <= m + 50; ++id) {
    if (id >= m - 3 && id <= m + 3) continue;
    if (registry_.count(id)) unload_chunkByID(id, map);
  }
}

void ChunkGen::unload_chunkByID(int id, TileMap& map) {
  auto it = registry_.find(id);
  if (it == registry_.end()) return;
  if (io_.save) io_.save(world(), id, chunk_to_json(it->second));
  for (const auto& [li, cols] : it->second.layers) {
    MapLayer* l = map.layer(li);
    if (!l || !l->world) continue;
    for (int i = 1; i <= kChunkColumns; ++i) l->world->erase(kChunkColumns * id + i);
  }
  registry_.erase(it);
}

}  // namespace zandri
