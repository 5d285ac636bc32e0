// The inventory screens of a running world: the board they share, the inventory screen with its
// crafting panel and the craft dialog, made with the world's interface and removed with it.
#pragma once

#include "game/interface/screens/craft_confirm.h"
#include "game/interface/screens/craft_panel.h"
#include "game/interface/screens/inv_board.h"
#include "game/interface/screens/player_inv.h"
#include "game/interface/screens/screen_kit.h"

namespace zandri {

class inventory_screens {
 public:
  inventory_screens(UiContext& ui, World& world, const InvCatalogue& cat)
      : kit(ui, world, cat), board(ui), confirm(kit), craft(kit, confirm), inventory(kit, board, craft) {}
  ~inventory_screens() { clean(); }
  inventory_screens(const inventory_screens&) = delete;
  inventory_screens& operator=(const inventory_screens&) = delete;

  // The world is left: every screen goes at once.
  void clean() {
    confirm.kill_group();
    inventory.kill_group();
  }

  ScreenKit kit;
  inventory_board board;
  craft_confirm confirm;
  simple_crafting craft;
  player_inv inventory;
};

}  // namespace zandri
