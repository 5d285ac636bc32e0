// The in-game interface of a running world in one place: the world touch layer, the controls, the
// overlay and the inventory grids with their drawing, created when the game core starts a world's
// modules and torn down with them. Each module takes the world context and calls the tile engine,
// the content, the shared state, the stores, the sound, the settings, the player and the core
// directly; the core reaches the modules through the world context too (world.controls,
// world.overlay, world.grids).
//
//   interface_modules ui(world);
//   ui.init_interact(); ui.init_controls(); auto at = ui.gui.init_core();
//   ui.init_grids(at);                      // hot bar, carrier, backpack, and their drawing
//   ... per frame: ui.controls.update_controls(dt); each second: ui.gui.digest();
//   ui.clean();                             // at world exit
#pragma once

#include <array>

#include "game/interface/grids/core_grid.h"
#include "game/interface/grids/grid_view.h"
#include "game/interface/gui/gui_core.h"
#include "game/interface/gui/ui_context.h"
#include "game/interface/interact.h"
#include "game/interface/player_controls.h"
#include "game/interface/screens/inv_screens.h"
#include "game/interface/screens/inventory_screens.h"
#include "game/interface/ui_settings.h"
#include "save/save_inv.h"

namespace zandri {

struct World;

class interface_modules {
 public:
  explicit interface_modules(World& world);
  ~interface_modules() { clean(); }
  interface_modules(const interface_modules&) = delete;
  interface_modules& operator=(const interface_modules&) = delete;

  void init_interact() { touch_layer.init_interact(); }
  void init_controls() { controls.init_controls(); }
  // The grids on the hot bar's row: the facade (hot bar and carrier), then the backpack, then their
  // drawing over the overlay.
  void init_grids(std::array<double, 2> bar_at);
  // Removes the backpack's and the facade's grids, the overlay, the controls and the touch layer.
  void clean();

 private:
  UiSettings settings_;
  UiContext ui_;
  InvCatalogue cat_;  // what the grids stack, name, wear and craft
  SaveInv store_;     // the hot bar, backpack and armour stores

 public:
  interact touch_layer;
  player_controls controls;
  gui_core gui;
  core_grid grids;
  // The inventory screen, its crafting and the craft dialog.
  inventory_screens screens;
  // The chest and furnace grids, and the chest, furnace and creative screens.
  InvScreens item_screens;
};

}  // namespace zandri
