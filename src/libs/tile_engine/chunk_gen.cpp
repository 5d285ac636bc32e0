/*
 * Keeps the map filled with 32-column chunks around the view and moves their cells between map,
 * memory and files. check_chunks probes three columns, gets a missing chunk through
 * read_or_generate and registers it, then drops registered chunks far from the camera. A dropped
 * chunk moves from registry_ to unwritten_, and work_ahead writes it out piece by piece on later
 * calls, or else decodes a neighbouring chunk into read_ahead_. An id is in registry_ or in
 * unwritten_, not in both, which is what keeps one newest copy of its cells.
 */
#include "libs/tile_engine/chunk_gen.h"

#include <cmath>
#include <utility>

#include "save/world_paths.h"

namespace zandri {

namespace {

bool carries_width(const MapLayer& l) {
  return l.width.has_value();
}

}  // namespace

// Fills one layer both in the returned table and in the map, so the two start out equal. The layer
// must exist, as the pointer is not checked.
ChunkColumns ChunkGen::gen_layer(int layer, int id, TileMap& map) const {
  MapLayer& l = *map.layer(layer);
  if (!l.world) l.world.emplace();
  const int last = map.num_layers();
  ChunkColumns cols(kChunkColumns, std::vector<int>(kChunkRows, 0));
  for (int i = 1; i <= kChunkColumns; ++i) {
    // Chunk 0 covers columns 1 to 32, chunk 1 covers 33 to 64 and chunk -1 covers -31 to 0.
    const int c = kChunkColumns * id + i;
    // Made before any row is set, because a layer other than the main or fog layer sets none and
    // would otherwise be left without the column.
    l.world->make(c);
    for (int r = 1; r <= kChunkRows; ++r) {
      TileId here = 0;
      if (layer == 2) here = profile_[static_cast<size_t>(r - 1)];
      // Fog fills rows 122 to 128 of the last layer. It needs at least three layers, so that it
      // cannot overwrite the profile in layer 2.
      if (layer == last && last >= 3 && r > 121) here = kFogTile;  // the fog layer
      if (here == 0) continue;
      cols[static_cast<size_t>(i - 1)][static_cast<size_t>(r - 1)] = here;
      l.world->set(c, r, here);
    }
  }
  return cols;
}

ChunkTable ChunkGen::gen_chunk(int id, TileMap& map) {
  ChunkTable chunk;
  for (int li = 1; li <= map.num_layers(); ++li)
    if (carries_width(*map.layer(li))) chunk[li] = gen_layer(li, id, map);
  return chunk;
}

// Puts exactly 32 columns of 128 rows into each layer the chunk has: short or missing columns are
// padded with 0 and rows past 128 are cut. Layers the chunk lacks are left as they are, for
// append_read to fill.
void ChunkGen::append_chunk(const ChunkTable& chunk, TileMap& map, int id) {
  for (int li = 1; li <= map.num_layers(); ++li) {
    MapLayer& l = *map.layer(li);
    if (!carries_width(l)) continue;
    auto it = chunk.find(li);
    if (it == chunk.end()) continue;
    if (!l.world) l.world.emplace();
    for (int i = 1; i <= kChunkColumns; ++i) {
      ColumnGrid::Column col(kChunkRows, 0);
      if (static_cast<size_t>(i - 1) < it->second.size()) {
        const auto& src = it->second[static_cast<size_t>(i - 1)];
        for (size_t r = 0; r < src.size() && r < static_cast<size_t>(kChunkRows); ++r) col[r] = src[r];
      }
      l.world->put(kChunkColumns * id + i, std::move(col));
    }
  }
}

void ChunkGen::append_read(ChunkTable& chunk, TileMap& map, int id) {
  append_chunk(chunk, map, id);
  // A damaged file that lacks a layer gets that layer from the profile, so every layer holds the
  // chunk's columns.
  bool patched = false;
  for (int li = 1; li <= map.num_layers(); ++li) {
    if (!carries_width(*map.layer(li)) || chunk.count(li)) continue;
    // gen_layer fills the map as well, so table and map agree again without a second append.
    chunk[li] = gen_layer(li, id, map);
    patched = true;
  }
  if (patched) console_.print("chunk " + std::to_string(id) + " lacked layers; they were made afresh");
}

// Sources are tried from newest to oldest: the unwritten copy, the chunk read ahead, the one still
// being decoded, the file through the store, and last the flat profile. Whichever is used, the
// map's columns are filled before the table is returned.
ChunkTable ChunkGen::read_or_generate(int id, TileMap& map) {
  // A chunk dropped a moment ago holds newer cells than its file; a write of it under way is stale.
  if (auto it = unwritten_.find(id); it != unwritten_.end()) {
    ChunkTable chunk = std::move(it->second);
    unwritten_.erase(it);
    read_ahead_.erase(id);
    // The writer holds a copy from before the chunk came back. Left running, it would put old
    // cells in the file after the chunk has changed.
    if (writing_ && writing_->id == id) writing_.reset();
    append_read(chunk, map, id);
    return chunk;
  }
  std::optional<ChunkTable> file;
  if (auto it = read_ahead_.find(id); it != read_ahead_.end()) {
    file = std::move(it->second);
    read_ahead_.erase(it);
  } else if (auto read = finish_read(id)) {
    file = std::move(read);
  } else if (store_) {
    file = store_->load_ChunkData(world(), id);
  }
  if (!file) return gen_chunk(id, map);
  append_read(*file, map, id);
  return std::move(*file);
}

std::optional<std::filesystem::path> ChunkGen::chunk_path(const std::string& w, int id) const {
  const auto checked = WorldName::make(w);
  if (!files_ || !checked) return std::nullopt;
  return world_path(*files_, *checked, "chunks/" + std::to_string(id) + ".json");
}

// Needs writing_ to be set. The job is moved out first, so the slot is free on every way out, and
// it uses the world name stored when the write began, not the current one.
void ChunkGen::finish_write() {
  Writing done = std::move(*writing_);
  writing_.reset();
  unwritten_.erase(done.id);
  const auto path = chunk_path(done.world, done.id);
  if (!path) {
    console_.print(refused_name_line("chunks", done.world));
    return;
  }
  // As the chunk store does: a saved world whose chunk folder went missing gets it back; a world
  // without a folder is not written.
  const auto folder = path->parent_path();
  if (!eng::Files::is_dir(folder)) {
    if (!eng::Files::is_dir(folder.parent_path())) {
      console_.print("chunk " + std::to_string(done.id) + ": not written, the world has no folder yet");
      return;
    }
    eng::Files::make_dirs(folder);
  }
  if (!eng::Files::write(*path, done.writer.text()))
    console_.print("chunk " + std::to_string(done.id) + " could not be written");
}

// Runs the remaining decoding steps in one go, because the chunk is needed in this frame; starting
// over from the file would waste the layers already decoded.
std::optional<ChunkTable> ChunkGen::finish_read(int id) {
  if (!reading_ || reading_->id != id) return std::nullopt;
  ChunkReader::State st = ChunkReader::State::more;
  while (st == ChunkReader::State::more) st = reading_->reader.step();
  std::optional<ChunkTable> out;
  if (st == ChunkReader::State::done) {
    out = reading_->reader.take();
  } else if (store_) {
    out = store_->load_ChunkData(world(), id);  // not of the usual shape: the tolerant reader
  }
  reading_.reset();
  return out;
}

// Does at most one job a call, in this order: go on with a write, begin a write, go on with a
// read, begin a read. Reading ahead therefore waits until no dropped chunk is left unwritten.
void ChunkGen::work_ahead(const TileMap& map) {
  // The flag is cleared as it is read, so meeting a chunk costs the file work one call and no
  // more.
  if (std::exchange(met_chunk_, false)) return;
  if (!store_) return;
  // Writing goes first: a dropped chunk lives only in memory until its file is written.
  if (writing_) {
    if (writing_->writer.step()) finish_write();
    return;
  }
  if (!unwritten_.empty() && files_) {
    const auto& [id, chunk] = *unwritten_.begin();
    // The chunk stays in unwritten_ while its copy is encoded, so read_or_generate can still find
    // it until finish_write removes it.
    writing_.emplace(Writing{id, world(), ChunkWriter(chunk)});
    writing_->writer.step();
    return;
  }
  if (!unwritten_.empty()) {  // no documents directory known: the store writes it whole
    store_->save_chunkData(world(), unwritten_.begin()->first, unwritten_.begin()->second);
    unwritten_.erase(unwritten_.begin());
    return;
  }
  if (reading_) {
    const ChunkReader::State st = reading_->reader.step();
    if (st == ChunkReader::State::done) {
      read_ahead_.emplace(reading_->id, reading_->reader.take());
      reading_.reset();
    } else if (st == ChunkReader::State::odd) {
      // Copied out because the reset on the next line destroys the job that holds it.
      const int id = reading_->id;
      reading_.reset();
      if (auto chunk = store_->load_ChunkData(world(), id)) read_ahead_.emplace(id, std::move(*chunk));
    }
    return;
  }
  if (!camera_chunk_ || on_screen_.size() != 3 || !files_) return;
  const int m = *camera_chunk_;
  // With the camera in chunk 10, chunks 6 to 14 stay; those farther off are forgotten and can be
  // read again from their files.
  std::erase_if(read_ahead_, [m](const auto& e) { return e.first < m - 4 || e.first > m + 4; });
  // The next chunk beyond each probe, right first (the way a walk mostly goes).
  for (const int id : {on_screen_[2] + 1, on_screen_[0] - 1}) {
    if (map.world_with(1, chunk_first_column(id)) || read_ahead_.count(id) || registry_.count(id)) continue;
    const auto path = chunk_path(world(), id);
    if (!path) return;
    if (auto text = eng::Files::read(*path)) {
      reading_.emplace(Reading{id, ChunkReader(std::move(*text))});
      return;
    }
  }
}

// Changed cells of registered chunks are lost unless save_loadedChunks ran before. The world's
// name is asked for here, so it must still be that of the world being left.
void ChunkGen::unload_chunks() {
  writing_.reset();  // every unwritten chunk is written whole below
  reading_.reset();
  if (store_)
    for (const auto& [id, chunk] : unwritten_) store_->save_chunkData(world(), id, chunk);
  unwritten_.clear();
  read_ahead_.clear();
  registry_.clear();
}

void ChunkGen::check_chunks(TileMap& map, int left, int camera_col, int right) {
  // The margin of 3 columns brings a chunk in before its edge is visible. For left 30, camera 45
  // and right 60 the probes are 27, 45 and 63, in chunks 0, 1 and 1; once 45 has loaded chunk 1,
  // the last probe finds its column present.
  const int cols[3] = {left - 3, camera_col, right + 3};
  on_screen_ = {chunk_of_column(cols[0]), chunk_of_column(cols[1]), chunk_of_column(cols[2])};
  camera_chunk_ = on_screen_[1];
  for (int p = 0; p < 3; ++p) {
    if (map.world_with(1, cols[p])) continue;
    const int id = on_screen_[static_cast<size_t>(p)];
    met_chunk_ = true;
    ChunkTable chunk = read_or_generate(id, map);
    if (!registry_.count(id)) {
      registry_.emplace(id, std::move(chunk));
      // Far chunks are dropped just when a new one is registered, so a still view does no such
      // scan.
      unload_chunk(*camera_chunk_, map);
    }
  }
}

void ChunkGen::check_forChunk(TileMap& map, double level_x, double level_y) {
  if (!map.endless() || map.tilewidth == 0 || map.tileheight == 0) return;
  if (!std::isfinite(level_x) || !std::isfinite(level_y)) return;
  // Level positions round up to columns counted from 1: with tiles 16 wide, x = 520 gives 32.5, so
  // column 33 in chunk 1.
  const double cx = std::ceil(level_x / map.tilewidth);
  // Keeps the conversion to int below in range; a value that does not fit would be undefined
  // behaviour.
  if (cx > 1e9 || cx < -1e9) return;
  const int col = static_cast<int>(cx);
  if (map.world_with(1, col)) return;
  read_or_generate(chunk_of_column(col), map);
}

void ChunkGen::update_chunkData(int layer, int col, int row, TileId id) {
  auto it = registry_.find(chunk_of_column(col));
  if (it == registry_.end()) return;
  auto lit = it->second.find(layer);
  if (lit == it->second.end()) return;
  // Column 33 is entry 1 of chunk 1, and column 0 is entry 32 of chunk -1.
  const int i = col - kChunkColumns * it->first;  // 1..32
  if (i < 1 || i > static_cast<int>(lit->second.size()) || row < 1) return;
  auto& column = lit->second[static_cast<size_t>(i - 1)];
  if (row > static_cast<int>(column.size())) {
    // Rows past the end count as empty, so clearing one needs no change; any other id extends the
    // column with zeros up to that row.
    if (id == 0) return;
    column.resize(static_cast<size_t>(row), 0);
  }
  column[static_cast<size_t>(row - 1)] = id;
}

// Registered chunks stay registered after the save, while the waiting ones are done with. Without
// a store nothing is touched, not even a write under way.
void ChunkGen::save_loadedChunks() {
  if (!store_) return;
  writing_.reset();  // every unwritten chunk is written whole below
  for (const auto& [id, chunk] : registry_) store_->save_chunkData(world(), id, chunk);
  for (const auto& [id, chunk] : unwritten_) store_->save_chunkData(world(), id, chunk);
  unwritten_.clear();
}

void ChunkGen::unload_chunk(int m, TileMap& map) {
  // With the camera in chunk 10 this looks at ids -40 to 60 and keeps 7 to 13.
  for (int id = m - 50; id <= m + 50; ++id) {
    if (id >= m - 3 && id <= m + 3) continue;
    if (registry_.count(id)) unload_chunkByID(id, map);
  }
}

void ChunkGen::unload_chunkByID(int id, TileMap& map) {
  auto it = registry_.find(id);
  if (it == registry_.end()) return;
  // The map's columns go first, while the table still lists its layers; the move below empties it.
  // Without a store the cells are not kept, and the next visit makes the chunk from the profile.
  for (const auto& [li, cols] : it->second) {
    MapLayer* l = map.layer(li);
    if (!l || !l->world) continue;
    for (int i = 1; i <= kChunkColumns; ++i) l->world->erase(kChunkColumns * id + i);
  }
  // Its file is written on a later frame (work_ahead), or by the save or leaving the world.
  if (store_) unwritten_[id] = std::move(it->second);
  registry_.erase(it);
}

}  // namespace zandri
