// Chest contents: for each chest (tile key of column, row and layer 2) the rows of its occupied slots.
#pragma once

#include <vector>

#include "save/slot_row.h"
#include "save/world_store.h"

namespace zandri {

inline constexpr int kChestSlots = 30;

struct ChestCodec {
  using Value = std::vector<SlotRow>;
  static constexpr std::string_view kFile = "chest_data/data_chests.json";
  static constexpr bool kStartsEmpty = false;
  static constexpr bool kAddReplaces = false;
  // Rows of the wrong shape (a slot outside 1 to 30, a count that is not a number) are dropped; the
  // chest keeps its other rows.
  static std::optional<Value> decode(const std::string& key, const eng::Json& j, DropLog& drops);
  static eng::Json encode(const Value& v);
};

class SaveChest : public KeyedStore<ChestCodec> {
 public:
  using KeyedStore::KeyedStore;
  void init_chestData() { start(); }
  Table* load_chData(std::string_view world) { return load(world); }
  std::optional<std::vector<SlotRow>> check_ch(std::string_view key) const { return check(key); }
  bool save_chData(std::string_view world) const { return save(world); }
};

}  // namespace zandri
