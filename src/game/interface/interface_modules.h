// The in-game interface of a running world in one place: the world touch layer, the controls, the
// overlay and the inventory grids with their drawing, created and started in the game core's order
// and torn down in reverse. A running world holds one in its WorldInterface, which answers what
// the modules ask of the game.
//
//   interface_modules ui(ctx, ports, catalogue, inv_store, stats, dt, console);
//   ui.init_interact(); ui.init_controls(); auto at = ui.gui.init_core();
//   ui.init_grids(at);                      // hot bar, carrier, backpack, and their drawing
//   ... per frame: ui.controls.update_controls(dt); each second: ui.gui.digest();
//   ui.clean();                             // at world exit
#pragma once

#include <array>
#include <memory>

#include "data/entity_data.h"
#include "engine/console.h"
#include "game/interface/core_ports.h"
#include "game/interface/grids/core_grid.h"
#include "game/interface/grids/grid_view.h"
#include "game/interface/gui/gui_core.h"
#include "game/interface/gui/ui_context.h"
#include "game/interface/interact.h"
#include "game/interface/player_controls.h"
#include "save/save_inv.h"
#include "save/save_stats.h"

namespace zandri {

class interface_modules {
 public:
  interface_modules(UiContext& ui, CorePorts& core, const InvCatalogue& cat, SaveInv& store, SaveStats& stats,
                    const entity_data& dt, eng::Console& console);
  ~interface_modules() { clean(); }

  void init_interact() { touch_layer.init_interact(); }
  void init_controls() { controls.init_controls(); }
  // The grids on the hot bar's row: the facade (hot bar and carrier), then the backpack, then their
  // drawing over the overlay.
  void init_grids(std::array<double, 2> bar_at);
  // Removes the backpack's and the facade's grids, the overlay, the controls and the touch layer.
  void clean();

  interact touch_layer;
  player_controls controls;
  gui_core gui;
  core_grid grids;
};

}  // namespace zandri
