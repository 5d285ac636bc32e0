// The saved rows of inventory slots, shared by the hot-bar, backpack, armour and chest stores.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "data/map_values.h"
#include "engine/json.h"

namespace zandri {

// [item id, slot number, count, wear, tint]; the tint is absent from a row without one (four values).
// Empty hot-bar and backpack slots are saved with the item "none".
struct SlotRow {
  std::string item = "none";
  int slot = 0;
  int count = 0;
  int wear = 0;
  std::optional<Rgb3> tint;
  bool operator==(const SlotRow&) const = default;
};

// [item id, slot number 1 to 4, wear, tint]: an armour row has no count.
struct ArmorRow {
  std::string item = "none";
  int slot = 0;
  int wear = 0;
  std::optional<Rgb3> tint;
  bool operator==(const ArmorRow&) const = default;
};

// A row of a grid of `slots` slots, or nothing with the reason when it has the wrong shape: a slot
// that is not a whole number from 1 to `slots`, an item that is not text, a count or wear that is not
// a number (an empty slot's other values mean nothing and are not checked). A tint of the wrong
// shape is left out; the row stays.
std::optional<SlotRow> decode_slot_row(const eng::Json& j, int slots, std::string& why);
eng::Json encode_slot_row(const SlotRow& row);

std::optional<ArmorRow> decode_armor_row(const eng::Json& j, std::string& why);
eng::Json encode_armor_row(const ArmorRow& row);

}  // namespace zandri
