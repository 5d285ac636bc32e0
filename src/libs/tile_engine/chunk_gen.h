// Chunks of endless worlds: 32-column slices of the map that are read from their files, or generated
// from the flat profile, when the view needs them, kept in step with every tile write while they are
// registered, and written back and dropped when the view is far away.
//
// File work is kept out of the frame that meets a new chunk and spread over the frames after it: a
// dropped chunk leaves the map at once but its file is written over the following frames, a layer a
// frame, and the file of the chunk the view is heading for is read, and decoded a layer a frame,
// before the view reaches it (`work_ahead`). A dropped chunk whose file is not written yet is never
// lost: it comes back from memory when it is needed again, and the save and leaving the world write
// it.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/console.h"
#include "engine/files.h"
#include "libs/tile_engine/chunk_text.h"
#include "libs/tile_engine/tile_map.h"
#include "save/save_chunk.h"

namespace zandri {

// The chunk of column c: floor((c - 1) / 32).
constexpr int chunk_of_column(int col) {
  const int n = col - 1;
  return n >= 0 ? n / kChunkColumns : -((-n + kChunkColumns - 1) / kChunkColumns);
}
// The first column of chunk k.
constexpr int chunk_first_column(int id) {
  return kChunkColumns * id + 1;
}

// A chunk (`ChunkTable` of the chunk store): for every layer that carries a width, by layer number,
// 32 columns of 128 ids.

// The main-layer profile of a new flat chunk: entry r - 1 is the id of row r (0: empty).
using FlatProfile = std::array<TileId, kChunkRows>;
// The profile from a row -> tile lookup (the world content's `flat_tile`).
inline FlatProfile make_flat_profile(const std::function<std::optional<int>(int row)>& tile_of_row) {
  FlatProfile p{};
  for (int r = 1; r <= kChunkRows; ++r) p[static_cast<size_t>(r - 1)] = tile_of_row(r).value_or(0);
  return p;
}

class ChunkGen {
 public:
  // Chunk files are read and written through the world's chunk store (none: nothing is stored).
  ChunkGen(SaveChunk* store, FlatProfile profile, eng::Console& console)
      : store_(store), profile_(profile), console_(console) {}

  // The running world's name, whose chunk files are read and written.
  void set_world_name(std::function<std::string()> name) { world_name_ = std::move(name); }
  // The documents directory, through which the work spread over frames reads and writes chunk files
  // (none: that work goes through the chunk store in one piece).
  void set_files(const eng::Files* files) { files_ = files; }

  // The probe of the render window: the columns L - 3, the camera column and R + 3.
  void check_chunks(TileMap& map, int left, int camera_col, int right);
  // A flying projectile's point ahead: loads or generates its chunk without registering it.
  void check_forChunk(TileMap& map, double level_x, double level_y);
  // Copies a tile write into the registered chunk that holds the column.
  void update_chunkData(int layer, int col, int row, TileId id);
  // Writes every registered chunk to its file.
  void save_loadedChunks();
  // Unregisters every chunk without writing it (dropped chunks still waiting for their files are
  // written first).
  void unload_chunks();
  // One piece of file work a frame: a layer of a dropped chunk's file is encoded (the file written
  // once whole), or a layer of the file of a chunk next to the ones the probe last met is decoded
  // (the file read first); nothing on a frame in which the probe brought a chunk in. Called by the
  // tile engine every frame of an endless map.
  void work_ahead(const TileMap& map);
  // Forgets the files read ahead (a new map is loaded).
  void forget_read_ahead() {
    read_ahead_.clear();
    reading_.reset();
  }
  // Dropped chunks whose files are not written yet, and chunk files read ahead (tests).
  const std::map<int, ChunkTable>& unwritten() const { return unwritten_; }
  const std::map<int, ChunkTable>& read_ahead() const { return read_ahead_; }

  // Makes chunk `id` from the flat profile, filling the map's columns too.
  ChunkTable gen_chunk(int id, TileMap& map);
  // Replaces the map's columns of chunk `id` by the chunk's.
  void append_chunk(const ChunkTable& chunk, TileMap& map, int id);
  // Saves and drops the registered chunks more than 3 ids from the camera chunk `m`.
  void unload_chunk(int m, TileMap& map);
  // Drops one registered chunk: its columns leave the map and it is unregistered; its file is
  // written on a later frame.
  void unload_chunkByID(int id, TileMap& map);

  const std::vector<int>& chunks_onScreen() const { return on_screen_; }
  std::optional<int> camera_chunk() const { return camera_chunk_; }
  const std::map<int, ChunkTable>& registry() const { return registry_; }

 private:
  std::string world() const { return world_name_ ? world_name_() : std::string(); }
  // The chunk's file content, or the fresh profile when there is no file; layers a damaged file
  // lacks come from the profile.
  ChunkTable read_or_generate(int id, TileMap& map);
  // The flat profile of one layer of chunk `id`, written into the map too.
  ChunkColumns gen_layer(int layer, int id, TileMap& map) const;

  SaveChunk* store_;
  FlatProfile profile_;
  eng::Console& console_;
  std::function<std::string()> world_name_;
  // Fills the map's columns of chunk `id` from a table that came from a file, making the layers it
  // lacks from the profile.
  void append_read(ChunkTable& chunk, TileMap& map, int id);

  std::map<int, ChunkTable> registry_;
  std::map<int, ChunkTable> unwritten_;
  std::map<int, ChunkTable> read_ahead_;
  bool met_chunk_ = false;  // the probe brought a chunk in since the last work_ahead
  const eng::Files* files_ = nullptr;
  // The file being written (a copy of an unwritten chunk) and the file being decoded.
  struct Writing {
    int id;
    std::string world;
    ChunkWriter writer;
  };
  std::optional<Writing> writing_;
  struct Reading {
    int id;
    ChunkReader reader;
  };
  std::optional<Reading> reading_;
  std::optional<std::filesystem::path> chunk_path(const std::string& world, int id) const;
  void finish_write();
  // The read-ahead chunk `id`, decoded to the end now; nothing when it is not being read.
  std::optional<ChunkTable> finish_read(int id);
  std::vector<int> on_screen_;
  std::optional<int> camera_chunk_;
};

}  // namespace zandri
