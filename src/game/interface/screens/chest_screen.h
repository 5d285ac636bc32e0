// The chest screen: the backpack on the left, the chest's thirty slots on the right and the hot bar
// below, over the inventory board. It pauses the world. Opening loads the chest's rows from the chest
// store (or, for a built-in chest never opened, its loot roll) into the chest grid; closing puts the
// grid's contents back under the chest's key, or removes the key of a chest left empty.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/objects.h"
#include "engine/timers.h"
#include "game/interface/grids/chest_grid.h"
#include "game/interface/screens/inv_kit.h"

namespace zandri {

struct World;
class core_grid;

class chest_gui {
 public:
  static constexpr const char* kScreen = "chest_gui";

  chest_gui(InvKit& kit, World& world, core_grid& grids, chest_grid& chest);
  ~chest_gui();
  chest_gui(const chest_gui&) = delete;
  chest_gui& operator=(const chest_gui&) = delete;

  void create_chest(int col, int row);
  // Closes the screen; nothing when it is not open.
  void kill_group();
  bool is_open() const { return open_; }
  std::optional<std::pair<int, int>> cell() const {
    return open_ ? std::optional<std::pair<int, int>>(std::make_pair(col_, row_)) : std::nullopt;
  }
  // Where the screen lays the backpack, the chest and the hot bar (content points).
  const Points& pack_points() const { return pack_points_; }
  const Points& chest_points() const { return chest_points_; }
  const Points& bar_points() const { return bar_points_; }

 private:
  void fill();

  InvKit& kit_;
  World& world_;
  core_grid& grids_;
  chest_grid& chest_;
  bool open_ = false;
  int col_ = 0, row_ = 0;
  Points pack_points_, chest_points_, bar_points_;
  ScreenTimers timers_;
  eng::GroupRef group_, blocker_;
  WidgetRef close_;
};

}  // namespace zandri
