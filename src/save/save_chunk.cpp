/*
 * Loads and saves one chunk per file, as a JSON object from layer number to columns of tile ids.
 * Both directions check the world name before building a path. Loading tells an absent file, which
 * gives nothing, from one without a usable table, which gives an empty chunk. The loaded chunk is
 * also kept in chunk_data_; saving writes the table it is given and leaves that copy alone.
 */
#include "save/save_chunk.h"

#include <string>

#include "save/json_fields.h"
#include "save/store_file.h"
#include "save/world_paths.h"

namespace zandri {

namespace {

std::string chunk_file(int chunk_id) {
  return "chunks/" + std::to_string(chunk_id) + ".json";
}

std::optional<int> layer_number(const std::string& key) {
  // Two digits at most keep stoi in range: "1" to "99" pass, while "0", "-1" and "100" are
  // refused.
  if (key.empty() || key.size() > 2) return std::nullopt;
  for (char c : key) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  const int n = std::stoi(key);
  if (n < 1) return std::nullopt;
  return n;
}

ChunkColumns read_layer(const std::string& key, const eng::Json& j, DropLog& drops) {
  // Starts as a full grid of zeros, so the result has its fixed size whatever the file holds, and
  // cells that are missing or unreadable stay 0.
  ChunkColumns columns(kChunkColumns, std::vector<int>(kChunkRows, 0));
  if (!j.is_array()) {
    drops.add("layer " + key + " is not a list of columns");
    return columns;
  }
  // Collects every mismatch in the layer, so that it is reported once and not per cell.
  bool odd = j.size() != static_cast<size_t>(kChunkColumns);
  for (size_t c = 0; c < j.size() && c < static_cast<size_t>(kChunkColumns); ++c) {
    const eng::Json& col = j[c];
    if (!col.is_array()) {
      odd = true;
      continue;
    }
    odd = odd || col.size() != static_cast<size_t>(kChunkRows);
    for (size_t r = 0; r < col.size() && r < static_cast<size_t>(kChunkRows); ++r) {
      // A null cell stays 0 and does not count as a mismatch.
      if (col[r].is_null()) continue;
      if (auto id = json_fields::whole(col[r])) {
        columns[c][r] = *id;
      } else {
        odd = true;
      }
    }
  }
  if (odd) drops.add("layer " + key + " is not 32 columns of 128 tile ids");
  return columns;
}

}  // namespace

std::optional<ChunkTable> SaveChunk::load_ChunkData(std::string_view world, int chunk_id) {
  // Cleared first, so a refused name or an absent file does not leave the previous chunk behind.
  chunk_data_.reset();
  const auto checked = WorldName::make(world);
  auto path = checked ? world_path(files_, *checked, chunk_file(chunk_id)) : std::nullopt;
  if (!path) {
    console_.print(refused_name_line("chunks", world));
    return std::nullopt;
  }
  StoreText text = read_store_file(*path, console_);
  if (text.state == StoreText::State::Absent) return std::nullopt;
  ChunkTable chunk;
  if (text.usable() && text.value.is_object()) {
    DropLog drops;
    for (auto it = text.value.begin(); it != text.value.end(); ++it) {
      if (auto layer = layer_number(it.key())) {
        chunk[*layer] = read_layer(it.key(), it.value(), drops);
      } else {
        drops.add("key " + it.key() + " is not a layer number");
      }
    }
    drops.report(console_, *path);
  } else if (text.usable() && !(text.value.is_array() && text.value.empty())) {
    report_unread(*path, console_, "holds no table");
  }
  chunk_data_ = chunk;
  return chunk;
}

bool SaveChunk::save_chunkData(std::string_view world, int chunk_id, const ChunkTable& chunk) const {
  const auto checked = WorldName::make(world);
  auto path = checked ? world_path(files_, *checked, chunk_file(chunk_id)) : std::nullopt;
  if (!path) {
    console_.print(refused_name_line("chunks", world));
    return false;
  }
  eng::Json out = eng::Json::object();
  // JSON object keys are text; layer_number turns them back into numbers on loading.
  for (const auto& [layer, columns] : chunk) out[std::to_string(layer)] = columns;
  return write_store_file(*path, out, console_);
}

}  // namespace zandri
