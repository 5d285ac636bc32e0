/*
 * Converts inventory rows between JSON arrays and structs, each value known by its position alone.
 * The decoders check shape, item, slot and then the amounts, and stop at the first fault with its
 * reason in `why`; a bad tint costs only the tint. The encoders append the tint last, so a row
 * without one is simply shorter.
 */
#include "save/slot_row.h"

#include "save/json_fields.h"

namespace zandri {

namespace jf = json_fields;

namespace {

// `why` is written only on failure. With 9 slots, 10 gives "slot 10 outside 1 to 9", and a
// fraction such as 2.5 gets the same wording because it is still a number.
std::optional<int> slot_number(const eng::Json& j, int slots, std::string& why) {
  auto slot = jf::whole(j);
  if (!slot || *slot < 1 || *slot > slots) {
    why = j.is_number() ? "slot " + j.dump() + " outside 1 to " + std::to_string(slots)
                        : "slot is not a number";
    return std::nullopt;
  }
  return slot;
}

// A row too short to have a tint and a tint of the wrong shape both give nothing, so the caller
// cannot tell them apart.
std::optional<Rgb3> tint_at(const eng::Json& j, size_t at) {
  if (j.size() <= at) return std::nullopt;
  return jf::numbers<3>(j[at]);
}

eng::Json tint_json(const Rgb3& t) {
  return eng::Json::array({jf::num(t[0]), jf::num(t[1]), jf::num(t[2])});
}

}  // namespace

std::optional<SlotRow> decode_slot_row(const eng::Json& j, int slots, std::string& why) {
  if (!j.is_array() || j.size() < 2 || j.size() > 5) {
    why = "a slot row is a list of 4 or 5 values";
    return std::nullopt;
  }
  SlotRow row;
  auto item = jf::text(j[0]);
  if (!item) {
    why = "item is not text";
    return std::nullopt;
  }
  row.item = *item;
  auto slot = slot_number(j[1], slots, why);
  if (!slot) return std::nullopt;
  row.slot = *slot;
  // An empty slot may omit its amounts: ["none", 3] gives slot 3 with count 0 and wear 0, while
  // the same two values with a real item are refused for lack of a count.
  const bool empty = row.item == "none";
  // The size is tested first because reading past the end of a const JSON array is undefined.
  auto count = j.size() > 2 ? jf::truncated(j[2]) : std::nullopt;
  auto wear = j.size() > 3 ? jf::truncated(j[3]) : std::nullopt;
  if (!empty && !count) {
    why = "count of slot " + std::to_string(row.slot) + " is not a number";
    return std::nullopt;
  }
  if (!empty && !wear) {
    why = "wear of slot " + std::to_string(row.slot) + " is not a number";
    return std::nullopt;
  }
  row.count = count.value_or(0);
  row.wear = wear.value_or(0);
  row.tint = tint_at(j, 4);
  return row;
}

eng::Json encode_slot_row(const SlotRow& row) {
  eng::Json j = eng::Json::array({row.item, row.slot, row.count, row.wear});
  if (row.tint) j.push_back(tint_json(*row.tint));
  return j;
}

// Without a count, wear sits at index 2 and the tint at index 3, where a slot row keeps its wear.
// A row of four values fits both forms by length, so the caller must choose the right decoder.
std::optional<ArmorRow> decode_armor_row(const eng::Json& j, std::string& why) {
  if (!j.is_array() || j.size() < 2 || j.size() > 4) {
    why = "an armour row is a list of 3 or 4 values";
    return std::nullopt;
  }
  ArmorRow row;
  auto item = jf::text(j[0]);
  if (!item) {
    why = "item is not text";
    return std::nullopt;
  }
  row.item = *item;
  auto slot = slot_number(j[1], 4, why);
  if (!slot) return std::nullopt;
  row.slot = *slot;
  auto wear = j.size() > 2 ? jf::truncated(j[2]) : std::nullopt;
  if (row.item != "none" && !wear) {
    why = "wear of armour slot " + std::to_string(row.slot) + " is not a number";
    return std::nullopt;
  }
  row.wear = wear.value_or(0);
  row.tint = tint_at(j, 3);
  return row;
}

eng::Json encode_armor_row(const ArmorRow& row) {
  // These positions must match the indexes read in `decode_armor_row`.
  eng::Json j = eng::Json::array({row.item, row.slot, row.wear});
  if (row.tint) j.push_back(tint_json(*row.tint));
  return j;
}

}  // namespace zandri
