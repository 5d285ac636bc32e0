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
  ui->screens.inventory.init_inv(kind.value_or("simple"));
}

void register_closers(World& world) {
  const auto on = [&world](const std::string& screen, void (*close)(interface_modules&)) {
    world.closers.on_close(screen, [&world, close] {
      if (auto* ui = world.core.interface()) close(*ui);
    });
  };
  on("player_inv", [](interface_modules& ui) { ui.screens.inventory.kill_group(); });
  on("craft_confirm", [](interface_modules& ui) { ui.screens.confirm.kill_group(); });
  on("chest_gui", [](interface_modules& ui) { ui.item_screens.chest_screen.kill_group(); });
  on("furnace_gui", [](interface_modules& ui) { ui.item_screens.furnace_screen.kill_group(); });
  on("creative_menu", [](interface_modules& ui) { ui.item_screens.creative.kill_group(); });
}

void open_pause_menu(World& world) {
  if (tell_menus(world.engine.runtime, kPauseMenu, world)) return;
  // The menu button marks the pause menu as open before it asks for it; with no menu to close,
  // the world stays the current screen.
  if (world.state.current_screen == "game_menu") world.state.current_screen = "game";
  not_built(world, "pause menu");
}

void open_creative(World& world) {
  // Opened from the overlay's chest button, which is shown only outside survival.
  if (auto* ui = world.core.interface()) ui->item_screens.creative.init_creative(std::string("chest"));
}

void open_chest_screen(World& world, int col, int row) {
  if (auto* ui = world.core.interface()) ui->item_screens.chest_screen.create_chest(col, row);
}

void open_furnace_screen(World& world, int col, int row) {
  if (auto* ui = world.core.interface()) ui->item_screens.furnace_screen.init_furnace(col, row);
}

}  // namespace zandri
