// The furnace screen: the backpack, the hot bar and the furnace's input, fuel and output slots with
// the fire and the progress and fuel bars, over the inventory board. The world keeps running while it
// is open: the furnace smelts on the 300 ms tick here, and in the background again once it closes.
#pragma once

#include <vector>

#include "engine/objects.h"
#include "engine/timers.h"
#include "game/interface/grids/chest_grid.h"
#include "game/interface/grids/furnace_grid.h"
#include "game/interface/screens/inv_kit.h"

namespace zandri {

struct World;
class core_grid;

class furnace_gui {
 public:
  static constexpr const char* kScreen = "furnace_gui";

  furnace_gui(InvKit& kit, World& world, core_grid& grids, furnace_grid& furnace);
  ~furnace_gui();
  furnace_gui(const furnace_gui&) = delete;
  furnace_gui& operator=(const furnace_gui&) = delete;

  void init_furnace(int col, int row);
  // Closes the screen, handing the furnace back to the world; nothing when it is not open.
  void kill_group();
  bool is_open() const { return open_; }
  void show_fire();
  void hide_fire();
  bool fire_shown() const { return fire_ && fire_->isVisible; }

  const Points& pack_points() const { return pack_points_; }
  const Points& furnace_points() const { return furnace_points_; }
  const Points& bar_points() const { return bar_points_; }

 private:
  void draw_bars();

  InvKit& kit_;
  World& world_;
  core_grid& grids_;
  furnace_grid& furnace_;
  bool open_ = false;
  Points pack_points_, furnace_points_, bar_points_;
  ScreenTimers timers_;
  eng::GroupRef group_, blocker_;
  eng::SpriteRef fire_;
  eng::RectRef progress_, fuel_;
  WidgetRef close_;
};

}  // namespace zandri
