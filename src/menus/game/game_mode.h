// The game mode screen: the world's mode (sandbox, survival, creative) changed on the live world,
// the mobs' health bars and the tile engine's debug overlay switched, and the accent colour of the
// target box and the hot-bar selection picked from a colour picker. The colour and the health-bar
// switch reach the settings file when the screen closes, by its close button or the back key.
#pragma once

#include <optional>

#include "engine/timers.h"
#include "menus/game/pause_screen.h"

namespace zandri {

class GameMode : public PauseScreen {
 public:
  GameMode(GameKit& kit, PauseMenu& menu) : PauseScreen(kit, menu, "game_mode") {}
  void open() override { init_modeMenu(); }
  void init_modeMenu();
  void kill_group() override;

  const eng::ImageRef& picker() const { return picker_; }
  const eng::CircleRef& inner() const { return inner_; }

 private:
  void on_press(const std::string& name, eng::Event& e);
  bool on_picker(eng::Event& e);
  eng::ImageRef picker_;
  eng::CircleRef outer_, inner_;
  bool health_ = true;
  bool sampling_ = false;
  std::optional<eng::Timer> sample_timer_;
};

}  // namespace zandri
