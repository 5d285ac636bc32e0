// The three inventory files of a world's player: hot bar, backpack and armour, each a JSON list of rows
// in slot order in "player_data/". The grids own their slots and only hand their rows here.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/console.h"
#include "engine/files.h"
#include "save/slot_row.h"

namespace zandri {

inline constexpr int kHotBarSlots = 9;
inline constexpr int kBackpackSlots = 30;
inline constexpr int kArmorSlots = 4;

class SaveInv {
 public:
  static constexpr std::string_view kActionBarFile = "player_data/player_actionBar.json";
  static constexpr std::string_view kInventoryFile = "player_data/player_inventory.json";
  static constexpr std::string_view kArmorFile = "player_data/player_armor.json";

  SaveInv(eng::Files& files, eng::Console& console) : files_(files), console_(console) {}

  // The rows of the file; nothing when it is absent or holds no list. Rows of the wrong shape (a slot
  // outside the grid, a count that is not a number) are dropped with a console line; the others stay.
  std::optional<std::vector<SlotRow>> load_actionBar(std::string_view world) const;
  std::optional<std::vector<SlotRow>> load_inv(std::string_view world) const;
  std::optional<std::vector<ArmorRow>> load_armor(std::string_view world) const;

  // Writes the rows (an empty list when none are given). Nothing is written without a world name.
  bool save_actionBar(std::string_view world, const std::vector<SlotRow>& rows = {}) const;
  bool save_inv(std::string_view world, const std::vector<SlotRow>& rows = {}) const;
  bool save_armor(std::string_view world, const std::vector<ArmorRow>& rows = {}) const;

 private:
  template <class Row, class Decode>
  std::optional<std::vector<Row>> load_rows(std::string_view world, std::string_view file,
                                            Decode decode) const;
  template <class Row>
  bool write(std::string_view world, std::string_view file, const std::vector<Row>& rows,
             eng::Json (*encode)(const Row&)) const;

  eng::Files& files_;
  eng::Console& console_;
};

}  // namespace zandri
