// The chest and furnace grids with their drawing, and the chest, furnace and creative screens built
// on them, made with the world's interface. The grids are handed to the inventory facade, which
// moves items between them and the hot bar and backpack.
#pragma once

#include <memory>

#include "game/interface/grids/chest_grid.h"
#include "game/interface/grids/furnace_grid.h"
#include "game/interface/grids/grid_view.h"
#include "game/interface/screens/chest_screen.h"
#include "game/interface/screens/creative_screen.h"
#include "game/interface/screens/furnace_screen.h"
#include "game/interface/screens/inv_kit.h"

namespace zandri {

class InvScreens {
 public:
  InvScreens(UiContext& ui, World& world, core_grid& grids, const InvCatalogue& cat);
  ~InvScreens();
  InvScreens(const InvScreens&) = delete;
  InvScreens& operator=(const InvScreens&) = delete;

  // Closes whichever of the three screens is open, so that what it holds is back in the world's
  // stores (before the world is written as the game ends, or when the player dies).
  void close_all();

  chest_grid chest;
  furnace_grid furnace;

 private:
  core_grid& grids_;
  InvKit kit_;
  std::unique_ptr<grid_view> chest_view_, furnace_view_;

 public:
  chest_gui chest_screen;
  furnace_gui furnace_screen;
  creative_menu creative;
};

}  // namespace zandri
