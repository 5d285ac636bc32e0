// Rotations: how placed blocks are rotated or mirrored ("rt" keys for stairs, "bl" for other blocks)
// and which door parts are closed ("dr" keys).
#pragma once

#include <variant>

#include "save/world_store.h"

namespace zandri {

// [tile id, horizontal scale (1, or -1 when mirrored), rotation in degrees (0, 90, 180 or 270)]
struct RotationRow {
  int tile_id = 0;
  double scale = 1;
  double rotation = 0;
  bool operator==(const RotationRow&) const = default;
};

// [tile id, true]: a closed door part (masked).
struct DoorRow {
  int tile_id = 0;
  bool masked = true;
  bool operator==(const DoorRow&) const = default;
};

using RotateValue = std::variant<RotationRow, DoorRow>;

struct RotateCodec {
  using Value = RotateValue;
  static constexpr std::string_view kFile = "block_data/rt_block.json";
  static constexpr bool kStartsEmpty = false;
  static constexpr bool kAddReplaces = false;
  // Keys ending in "dr" hold door rows; the others rotation rows.
  static std::optional<Value> decode(const std::string& key, const eng::Json& j, DropLog& drops);
  static eng::Json encode(const Value& v);
};

class RotateData : public KeyedStore<RotateCodec> {
 public:
  using KeyedStore::KeyedStore;
  void init_blockRT() { start(); }
  Table* load_rtData(std::string_view world) { return load(world); }
  std::optional<RotateValue> check_rt(std::string_view key) const { return check(key); }
  bool save_rtData(std::string_view world) const { return save(world); }
};

}  // namespace zandri
