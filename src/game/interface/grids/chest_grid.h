// The chest grid: the thirty slots of the one chest whose screen is open. It owns no contents: the
// chest screen loads it from the chest store when it opens and takes the contents back out when it
// closes, so one grid, built empty with the world, serves every chest. While hidden it takes no tap,
// drag or drop, and its slots are parked off screen.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/interface/grids/slot_box.h"
#include "save/slot_row.h"

namespace zandri {

using Points = std::vector<std::pair<double, double>>;

class chest_grid : public SlotGrid {
 public:
  static constexpr float kParked = -500;

  explicit chest_grid(const InvCatalogue& cat);

  // Empty, hidden and parked.
  void init_chest();
  // Shows the grid and lays slot i on point i; nothing parks every slot off screen.
  void update_chestLocs(const std::optional<Points>& points);
  void show_chestLocs() { set_shown(true); }
  void hide_chestLocs() { set_shown(false); }
  // Adds by the inventory rule (a stack above its size spills into the next slot that takes it);
  // gives the count that found no slot.
  int add(const std::string& item, int n, std::optional<int> slot, int wear,
          const std::optional<Rgb3>& tint) override;
  // The chest's stored rows into their slots; rows outside the thirty slots are left out.
  void load_items(const std::vector<SlotRow>& rows, eng::Console& console);
  void clean_chestGrid();
};

}  // namespace zandri
