/*
 * Turns a furnace into a JSON list of twelve values and back, dropping the whole record when one
 * value is refused.
 */
#include "save/save_furnace.h"

#include "save/json_fields.h"

namespace zandri {

std::optional<FurnaceRecord> FurnaceCodec::decode(const std::string& key, const eng::Json& j,
                                                  DropLog& drops) {
  json_fields::ListReader r(j, 12, "a furnace record");
  FurnaceRecord f;
  f.column = r.whole(0);
  f.row = r.whole(1);
  f.input = r.text(2);
  f.input_count = r.whole(3);
  f.input_ticks = r.whole(4);
  f.ticks_per_item = r.whole(5);
  f.fuel = r.text(6);
  f.fuel_count = r.whole(7);
  f.fuel_ticks_left = r.whole(8);
  f.ticks_per_fuel = r.whole(9);
  f.output = r.text(10);
  f.output_count = r.whole(11);
  // Checked once after all reads, so a half-filled furnace is never returned.
  if (!r.ok()) {
    drops.add(key + ": " + r.why());
    return std::nullopt;
  }
  return f;
}

eng::Json FurnaceCodec::encode(const FurnaceRecord& f) {
  // The order here must match the indices in decode: `fuel` is seventh here and read at index 6.
  return eng::Json::array({f.column, f.row, f.input, f.input_count, f.input_ticks, f.ticks_per_item, f.fuel,
                           f.fuel_count, f.fuel_ticks_left, f.ticks_per_fuel, f.output, f.output_count});
}

}  // namespace zandri
