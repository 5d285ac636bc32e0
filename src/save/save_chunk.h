// Chunk files of endless worlds: "chunks/<id>.json" (the id may be negative), one chunk a file.
#pragma once

#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/console.h"
#include "engine/files.h"

namespace zandri {

inline constexpr int kChunkColumns = 32;
inline constexpr int kChunkRows = 128;

// One chunk: for each layer that carries a width (the key, 1 to 6), 32 columns of 128 tile ids, rows 1
// to 128 in order; 0 is an empty cell. A chunk read from a file always has this shape.
using ChunkColumns = std::vector<std::vector<int>>;
using ChunkTable = std::map<int, ChunkColumns>;

class SaveChunk {
 public:
  SaveChunk(eng::Files& files, eng::Console& console) : files_(files), console_(console) {}

  // The chunk of the file, or an empty table when the file holds no JSON value; nothing when there is
  // no file. A layer of the wrong shape is read as far as it is valid: missing or unreadable cells are
  // empty (0), extra columns and rows are dropped, with a console line. The result also stays in
  // `chunk_data` until the next load.
  std::optional<ChunkTable> load_ChunkData(std::string_view world, int chunk_id);
  bool save_chunkData(std::string_view world, int chunk_id, const ChunkTable& chunk) const;

  const std::optional<ChunkTable>& chunk_data() const { return chunk_data_; }

 private:
  eng::Files& files_;
  eng::Console& console_;
  std::optional<ChunkTable> chunk_data_;
};

}  // namespace zandri
