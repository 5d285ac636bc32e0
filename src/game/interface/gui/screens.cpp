#include "game/interface/gui/screens.h"

#include "engine/console.h"
#include "game/game_core.h"
#include "game/interface/interface_modules.h"
#include "game/world.h"
#include "game/world_menus.h"

namespace zandri {

namespace {
void not_built(World& world, const std::string& screen) {
  world.console.print("in-game screen not available: " + screen);
}
}  // namespace

void open_inventory(World& world, const std::optional<std::string>& kind) {
  interface_modules* ui = world.core.interface();
  if (!ui) return;
  inventory_screens& screens = ui->screens;
  // The back key closes the screen and the craft dialog over it.
  world.closers.on_close("player_inv", [&screens] { screens.inventory.kill_group(); });
  world.closers.on_close("craft_confirm", [&screens] { screens.confirm.kill_group(); });
  screens.inventory.init_inv(kind.value_or("simple"));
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
  not_built(world, "creative catalogue");
}

void open_chest_screen(World& world, int col, int row) {
  not_built(world, "chest at " + std::to_string(col) + "," + std::to_string(row));
}

void open_furnace_screen(World& world, int col, int row) {
  not_built(world, "furnace at " + std::to_string(col) + "," + std::to_string(row));
}

}  // namespace zandri
