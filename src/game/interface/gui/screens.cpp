#include "game/interface/gui/screens.h"

#include "menus/game/game_menus.h"

#include "engine/console.h"
#include "game/game_core.h"
#include "game/interface/interface_modules.h"
#include "game/world.h"

namespace zandri {

namespace {
void not_built(World& world, const std::string& screen) {
  world.console.print("in-game screen not available: " + screen);
}
}  // namespace

void open_inventory(World& world, const std::optional<std::string>& kind) {
  not_built(world, kind && *kind == "complex" ? "crafting table" : "inventory");
}

void open_pause_menu(World& world) {
  if (world.menus) {
    world.menus->open_pause_menu();
    return;
  }
  // The menu button marks the pause menu as open before it asks for it; with no menu to close,
  // the world stays the current screen.
  if (world.state.current_screen == "game_menu") world.state.current_screen = "game";
  not_built(world, "pause menu");
}

void open_creative(World& world) {
  // Opened from the overlay's chest button, which is shown only outside survival.
  if (auto* ui = world.core.interface()) ui->screens.creative.init_creative(std::string("chest"));
}

void open_chest_screen(World& world, int col, int row) {
  if (auto* ui = world.core.interface()) ui->screens.chest_screen.create_chest(col, row);
}

void open_furnace_screen(World& world, int col, int row) {
  if (auto* ui = world.core.interface()) ui->screens.furnace_screen.init_furnace(col, row);
}

}  // namespace zandri
