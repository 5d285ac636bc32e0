#include "game/interface/interface_modules.h"

namespace zandri {

interface_modules::interface_modules(UiContext& ui, CorePorts& core, const InvCatalogue& cat, SaveInv& store,
                                     SaveStats& stats, const entity_data& dt, eng::Console& console)
    : touch_layer(ui, core, dt),
      controls(ui, core),
      gui(ui, core, stats),
      grids(cat, core, store, console, &ui) {
  grids.bar().set_selection = [this](float x) { gui.frame().set_selection(x); };
}

void interface_modules::init_grids(std::array<double, 2> bar_at) {
  grids.init_core(bar_at[0], bar_at[1]);
  grids.init_playerGrid();
  grids.createInvGrid();
}

void interface_modules::clean() {
  grids.clean_playerGrid();
  grids.clean_core();
  gui.clean_gui();
  controls.clean_controls();
  touch_layer.clean_interact();
}

}  // namespace zandri
