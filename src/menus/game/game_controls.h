// The controls screen: the auto-jump switch and the choice of control scheme, each written to the
// settings at once and applied to the running game.
#pragma once

#include "menus/game/pause_screen.h"

namespace zandri {

class GameControls : public PauseScreen {
 public:
  GameControls(GameKit& kit, PauseMenu& menu) : PauseScreen(kit, menu, "game_controls") {}
  void open() override { init_controlOptions(); }
  void init_controlOptions();
  void kill_group() override;
};

}  // namespace zandri
