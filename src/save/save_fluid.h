// Fluids: one record for every cell that holds water or lava, under the tile key of column and row.
#pragma once

#include <variant>

#include "save/world_store.h"

namespace zandri {

// The flow-group key: a number (a poured source) or text (a source made from a map tile). Two records
// are of one group when their keys are equal in value and type.
using FlowGroup = std::variant<long long, std::string>;

// The eleven values of a fluid cell, in this order in the file.
struct FluidRecord {
  int column = 0;
  int row = 0;
  std::string fluid;  // "water_still" or "lava_still"
  int step = 0;       // passes counted since made or set back
  int delay = 1;      // passes after which the record acts: 1 water, 2 lava
  bool source = false;
  FlowGroup group = 0LL;
  int level = 0;                         // 0 full, 1 to 6 the level mask
  std::optional<std::string> direction;  // "down", "left", "right"; nothing at sources (null in the file)
  int drying = 0;                        // passes left before erasing; 0 when not drying
  int saved_level = 0;
  bool operator==(const FluidRecord&) const = default;
};

struct FluidCodec {
  using Value = FluidRecord;
  static constexpr std::string_view kFile = "block_data/fl_block.json";
  static constexpr bool kStartsEmpty = false;
  static constexpr bool kAddReplaces = false;
  static std::optional<Value> decode(const std::string& key, const eng::Json& j, DropLog& drops);
  static eng::Json encode(const Value& v);
};

class SaveFluid : public KeyedStore<FluidCodec> {
 public:
  using KeyedStore::KeyedStore;
  void init_fluidSave() { start(); }
  Table* load_flData(std::string_view world) { return load(world); }
  std::optional<FluidRecord> check_fl(std::string_view key) const { return check(key); }
  // The fluid store's save bears this name.
  bool save_fmData(std::string_view world) const { return save(world); }
};

}  // namespace zandri
