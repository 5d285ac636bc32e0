/*
 * Builds the chest and furnace grids with the screens on them, lends the grids to the inventory
 * facade, and takes them back when the world's interface goes.
 */
#include "game/interface/screens/inv_screens.h"

#include "game/interface/grids/core_grid.h"

namespace zandri {

InvScreens::InvScreens(UiContext& ui, World& world, core_grid& grids, const InvCatalogue& cat)
    : chest(cat),
      furnace(cat, world),
      grids_(grids),
      kit_(ui, world),
      chest_screen(kit_, world, grids, chest),
      furnace_screen(kit_, world, grids, furnace),
      creative(kit_, world, grids, cat) {
  grids_.set_chest(&chest);
  grids_.set_furnace(&furnace);
  if (ui.drawn()) {
    chest_view_ = std::make_unique<grid_view>(ui, world, grids, chest, backpack_look());
    furnace_view_ = std::make_unique<grid_view>(ui, world, grids, furnace, backpack_look());
  }
}

// The screens close first, while the facade still points at the chest and furnace grids. Those
// pointers are cleared next, before the grids themselves are destroyed.
InvScreens::~InvScreens() {
  creative.kill_group();
  furnace_screen.kill_group();
  chest_screen.kill_group();
  grids_.set_chest(nullptr);
  grids_.set_furnace(nullptr);
}

void InvScreens::close_all() {
  chest_screen.kill_group();
  furnace_screen.kill_group();
  creative.kill_group();
}

}  // namespace zandri
