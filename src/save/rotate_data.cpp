/*
 * Converts rotation entries between JSON lists and the two row types: the key's ending picks the
 * type on reading, the type held in the variant on writing.
 */
#include "save/rotate_data.h"

#include "save/json_fields.h"

namespace zandri {

std::optional<RotateValue> RotateCodec::decode(const std::string& key, const eng::Json& j, DropLog& drops) {
  // The length test comes first because size() - 2 would wrap round for a shorter key.
  const bool door = key.size() >= 2 && key.compare(key.size() - 2, 2, "dr") == 0;
  if (door) {
    json_fields::ListReader r(j, 2, "a door row");
    // Braces evaluate left to right, so ["x", 5] is reported for value 1.
    DoorRow row{r.whole(0), r.flag(1)};
    if (!r.ok()) {
      drops.add(key + ": " + r.why());
      return std::nullopt;
    }
    return row;
  }
  json_fields::ListReader r(j, 3, "a rotation row");
  RotationRow row{r.whole(0), r.number(1), r.number(2)};
  if (!r.ok()) {
    drops.add(key + ": " + r.why());
    return std::nullopt;
  }
  return row;
}

eng::Json RotateCodec::encode(const RotateValue& v) {
  if (const auto* door = std::get_if<DoorRow>(&v)) return eng::Json::array({door->tile_id, door->masked});
  const auto& row = std::get<RotationRow>(v);
  return eng::Json::array({row.tile_id, json_fields::num(row.scale), json_fields::num(row.rotation)});
}

}  // namespace zandri
