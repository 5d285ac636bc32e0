// Furnaces: the contents and counters of every closed furnace, under the tile key of column and row.
#pragma once

#include "save/world_store.h"

namespace zandri {

// The twelve values of a furnace, in this order in the file. A tick is one 300 ms step.
struct FurnaceRecord {
  int column = 0;
  int row = 0;
  std::string input = "none";
  int input_count = 0;
  int input_ticks = 0;      // smelt ticks done on the current input item
  int ticks_per_item = 25;  // smelt ticks per item
  std::string fuel = "none";
  int fuel_count = 0;
  int fuel_ticks_left = 0;  // of the fuel item now burning
  int ticks_per_fuel = 0;   // burn time in ms over 300, whole part
  std::string output = "none";
  int output_count = 0;
  bool operator==(const FurnaceRecord&) const = default;
};

struct FurnaceCodec {
  using Value = FurnaceRecord;
  static constexpr std::string_view kFile = "block_data/fr_block.json";
  static constexpr bool kStartsEmpty = false;
  static constexpr bool kAddReplaces = false;
  static std::optional<Value> decode(const std::string& key, const eng::Json& j, DropLog& drops);
  static eng::Json encode(const Value& v);
};

class SaveFurnace : public KeyedStore<FurnaceCodec> {
 public:
  using KeyedStore::KeyedStore;
  void init_furnSave() { start(); }
  // The furnace store's load and check bear these names.
  Table* load_rtData(std::string_view world) { return load(world); }
  std::optional<FurnaceRecord> check_rt(std::string_view key) const { return check(key); }
  bool save_fnData(std::string_view world) const { return save(world); }
};

}  // namespace zandri
