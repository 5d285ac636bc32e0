// Chest loot markers: the built-in chests (column, row) whose random loot has been rolled. The store
// starts with an empty table, so a world without a file has no markers and writes none until a save.
#pragma once

#include "save/world_store.h"

namespace zandri {

struct ChestLocsCodec {
  using Value = bool;
  static constexpr std::string_view kFile = "chest_data/chests_found.json";
  static constexpr bool kStartsEmpty = true;
  static constexpr bool kAddReplaces = true;
  static std::optional<Value> decode(const std::string& key, const eng::Json& j, DropLog& drops);
  static eng::Json encode(const Value& v) { return v; }
};

class ChestLocs : public KeyedStore<ChestLocsCodec> {
 public:
  using KeyedStore::KeyedStore;
  void init_chestContents() { start(); }
  Table* load_chData(std::string_view world) { return load(world); }
  std::optional<bool> get_value(std::string_view key) const { return check(key); }
  bool save_chData(std::string_view world) const { return save(world); }
};

}  // namespace zandri
