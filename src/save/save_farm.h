// Crops: one record for every growing crop, under the tile key of column and row.
#pragma once

#include "save/world_store.h"

namespace zandri {

// The five values of a crop, in this order in the file.
struct CropRecord {
  int column = 0;
  int row = 0;
  std::string stage;  // block name of the current stage
  int one = 1;        // always 1
  int seconds = 0;    // counted toward the next stage
  bool operator==(const CropRecord&) const = default;
};

struct CropCodec {
  using Value = CropRecord;
  static constexpr std::string_view kFile = "block_data/fm_block.json";
  static constexpr bool kStartsEmpty = false;
  static constexpr bool kAddReplaces = false;
  static std::optional<Value> decode(const std::string& key, const eng::Json& j, DropLog& drops);
  static eng::Json encode(const Value& v);
};

class SaveFarm : public KeyedStore<CropCodec> {
 public:
  using KeyedStore::KeyedStore;
  void init_farmSave() { start(); }
  Table* load_fmData(std::string_view world) { return load(world); }
  std::optional<CropRecord> check_fm(std::string_view key) const { return check(key); }
  bool save_fmData(std::string_view world) const { return save(world); }
};

}  // namespace zandri
