// The world map: six (or five) layers of tile ids addressed by column and row.
//
// A map comes from a tile editor export (each layer a row-major `data` list) or from a world's own
// map file (each layer a `world` of columns). Columns and rows count from 1, rows grow downwards; an
// endless map holds only the columns in memory, possibly sparse and numbered 0 or below. Fields the
// game does not read are kept as they came and written back with the map.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"

namespace zandri {

using TileId = std::int32_t;

inline constexpr TileId kFogTile = 239;

// One layer's cells by column. A missing column is a column that is not in memory; inside a column,
// rows past its end read as empty (0).
class ColumnGrid {
 public:
  using Column = std::vector<TileId>;  // entry r - 1 holds row r

  bool has(int col) const { return find(col) != nullptr; }
  const Column* find(int col) const;
  Column* find(int col);
  // The column, made empty when it is missing.
  Column& make(int col);
  void put(int col, Column column);
  void erase(int col);
  // 0 for an empty cell, a missing row or a missing column.
  TileId get(int col, int row) const;
  // Stores the id in a column that is present; false (and nothing changes) when it is not.
  bool set(int col, int row, TileId id);
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  void clear();

  // Calls f(col, column) for every present column, lowest number first.
  template <class F>
  void for_each(F&& f) const {
    for (size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i]) f(base_ + static_cast<int>(i), *slots_[i]);
  }

 private:
  int base_ = 1;  // column number of slots_[0]
  std::vector<std::optional<Column>> slots_;
  size_t count_ = 0;
};

struct MapLayer {
  std::optional<int> width;                 // present on the tile editor's tile layers
  std::optional<std::vector<TileId>> data;  // templates: row-major ids, removed by the conversion
  std::optional<ColumnGrid> world;          // the cells as columns
  eng::Json extra = eng::Json::object();    // every other field, written back unchanged
};

// One ore cell met while a template was converted.
struct OreRow {
  std::string name;
  int col = 0, row = 0, layer = 0;
  TileId tile = 0;
  bool operator==(const OreRow&) const = default;
};

// The ore name of an ore tile id, or nothing for any other id.
std::optional<std::string> ore_name(TileId id);
// Appends an ore row when the id is an ore id.
void log_ore(std::vector<OreRow>& ores, TileId id, int col, int row, int layer);

struct TileMap {
  int tilewidth = 0, tileheight = 0;  // 0: the map has no tile size
  int width = 0, height = 0;          // in cells; 0: the map has no width
  std::optional<bool> inf;            // endless world
  std::vector<MapLayer> layers;       // layer 1 first
  eng::Json extra = eng::Json::object();

  bool endless() const { return inf.value_or(false); }
  int num_layers() const { return static_cast<int>(layers.size()); }
  // Layer n (from 1), or nullptr when the map has no such layer.
  MapLayer* layer(int n);
  const MapLayer* layer(int n) const;
  // The layer's world when it holds the column, else nullptr.
  ColumnGrid* world_with(int layer_no, int col);
  const ColumnGrid* world_with(int layer_no, int col) const;
};

// Decodes a map file's JSON. Nothing when it is not a map (not an object, or a layer list that is
// not a list of objects).
std::optional<TileMap> decode_map(const eng::Json& j);
// Decodes map text; nothing when it does not parse or is not a map.
std::optional<TileMap> parse_map(std::string_view text);
// The whole map as JSON text. Layers that carry `world` write it as an object from column number
// (as text, possibly 0 or negative) to the list of the column's rows.
std::string encode_map(const TileMap& map);

// Turns a template layer (no `world`) into columns: cell (c, r) takes entry width * (r - 1) + c of
// `data`, non-zero values are offered to the ore log, and `data` is removed.
void convert_layer(TileMap& map, int layer_no, std::vector<OreRow>* ores);

}  // namespace zandri
