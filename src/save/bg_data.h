// Back-wall marks: the cells (column, row, layer) that hold a block the player placed or that settled
// there, with its tile id. A broken block whose cell is marked leaves no back-wall copy.
#pragma once

#include "save/world_store.h"

namespace zandri {

struct BgCodec {
  using Value = int;  // tile id
  static constexpr std::string_view kFile = "block_data/bg_block.json";
  static constexpr bool kStartsEmpty = false;
  static constexpr bool kAddReplaces = false;
  static std::optional<Value> decode(const std::string& key, const eng::Json& j, DropLog& drops);
  static eng::Json encode(const Value& v) { return v; }
};

class BgData : public KeyedStore<BgCodec> {
 public:
  using KeyedStore::KeyedStore;
  void init_blockBG() { start(); }
  Table* load_bgData(std::string_view world) { return load(world); }
  // The key itself when the cell is marked, else nothing.
  std::optional<std::string> check_bg(std::string_view key) const {
    if (!check(key)) return std::nullopt;
    return std::string(key);
  }
  bool save_bgData(std::string_view world) const { return save(world); }
};

}  // namespace zandri
