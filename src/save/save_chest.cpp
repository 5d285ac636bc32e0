/*
 * Converts a chest's rows to and from a JSON list, one slot row at a time. Only a value that is no
 * list loses the chest; a list whose rows are all dropped still gives an empty chest.
 */
#include "save/save_chest.h"

namespace zandri {

std::optional<std::vector<SlotRow>> ChestCodec::decode(const std::string& key, const eng::Json& j,
                                                       DropLog& drops) {
  if (!j.is_array()) {
    drops.add(key + ": the chest is not a list of rows");
    return std::nullopt;
  }
  std::vector<SlotRow> rows;
  for (const auto& item : j) {
    std::string why;
    if (auto row = decode_slot_row(item, kChestSlots, why)) {
      rows.push_back(std::move(*row));
    } else {
      drops.add(key + ": " + why);
    }
  }
  return rows;
}

eng::Json ChestCodec::encode(const std::vector<SlotRow>& rows) {
  eng::Json j = eng::Json::array();
  for (const auto& row : rows) j.push_back(encode_slot_row(row));
  return j;
}

}  // namespace zandri
