// The pause menu: the in-game hub on the pause board. It pauses the world and offers ten buttons in
// two columns: the eight sub-screens, saving and leaving. While a sub-screen is open its buttons are
// hidden and its board stays as the sub-screen's frame; `show_buttons` brings them back.
//
// A menu that is closing slides away on its own: a new menu may open meanwhile, and the old one then
// removes only its own board and buttons and leaves the pause to the new one. From "yes" on the
// quit question until the world is left the game stays paused and the current screen is "exiting",
// on which the back key and the overlay buttons do nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/timers.h"
#include "engine/transitions.h"
#include "engine/widgets.h"
#include "libs/widget_generator.h"

namespace zandri {

class GameKit;

class PauseMenu {
 public:
  static constexpr const char* kScreen = "game_menu";
  static constexpr const char* kExiting = "exiting";
  static constexpr float kBoardScale = 0.3f;
  struct Edges {
    float top, bot, left, right;
  };

  // `open_sub` opens the sub-screen of a button ("game_options", "skins" ...) on the pause board.
  PauseMenu(GameKit& kit, std::function<void(const std::string&)> open_sub);
  ~PauseMenu();
  PauseMenu(const PauseMenu&) = delete;
  PauseMenu& operator=(const PauseMenu&) = delete;

  void init_menuGame();
  void show_buttons();
  void exit_alert();
  // With `full` the whole menu closes; without, only its buttons go transparent.
  void kill_group(bool full);
  // The world is left: every menu goes at once, the quit timer with them.
  void clean();

  // A menu is up and not closing.
  bool open() const { return live_ != nullptr; }
  // Menus still sliding out.
  size_t closing() const { return closing_.size(); }
  Edges edges() const;
  eng::GroupRef board_group() const;
  eng::GroupRef button_group() const;
  eng::GroupRef blocker() const;
  // The live menu's button of a name.
  WidgetRef button(const std::string& name) const;

 private:
  struct Menu {
    eng::GroupRef board, buttons, blocker;
    std::vector<WidgetRef> widgets;
    eng::Tween board_slide, button_slide, fade;
  };
  void apply_states();
  void on_press(const std::string& name);
  void slide(Menu& m, float y, std::function<void()> done);
  void remove(const std::shared_ptr<Menu>& m);

  GameKit& kit_;
  std::function<void(const std::string&)> open_sub_;
  std::shared_ptr<Menu> live_;
  std::vector<std::shared_ptr<Menu>> closing_;
  eng::Tween buttons_fade_;
  std::optional<eng::Timer> quit_timer_;
  eng::AlertRef alert_;
};

}  // namespace zandri
