// The grids of the chest and the furnace, as the inventory facade drives them. Each is a slot grid of
// its own module; the facade takes them when they exist and leaves them out otherwise.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/interface/grids/slot_box.h"
#include "save/slot_row.h"

namespace zandri {

using Points = std::vector<std::pair<double, double>>;

// The thirty slots of the open chest (side "chest").
class chest_grid_port : public SlotGrid {
 public:
  using SlotGrid::SlotGrid;
  virtual void init_chest() = 0;
  // Lays the slots on the points; nothing parks them off screen.
  virtual void update_chestLocs(const std::optional<Points>& points) = 0;
  virtual void show_chestLocs() = 0;
  virtual void hide_chestLocs() = 0;
  virtual void load_items(const std::vector<SlotRow>& rows) = 0;
  virtual void clean_chestGrid() = 0;
};

// The three slots of the open furnace (side "furnace"): 1 input, 2 fuel, 3 output. Its add takes
// neither wear nor tint.
class furnace_grid_port : public SlotGrid {
 public:
  using SlotGrid::SlotGrid;
  virtual void init_furn() = 0;
  virtual void open_furn(int col, int row) = 0;
  virtual void close_furn() = 0;
  virtual void cook() = 0;
  virtual void clean_furnGrid() = 0;
};

}  // namespace zandri
