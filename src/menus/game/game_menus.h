// The in-game menus of a running world: the pause menu, its sub-screens and the back key, made by
// the game core when it brings up the world's modules and cleaned first when the world is left.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/world_menus.h"
#include "menus/game/event_key.h"
#include "menus/game/game_menu.h"
#include "menus/game/menu_kit.h"
#include "menus/game/pause_screen.h"

namespace zandri {

struct World;
class PromoApp;

class GameMenus : public WorldMenus {
 public:
  explicit GameMenus(World& world);
  ~GameMenus() override;
  GameMenus(const GameMenus&) = delete;
  GameMenus& operator=(const GameMenus&) = delete;

  void listen_keys() override { back_key.listen_keys(); }
  // The world is left: the key listener goes and every screen is removed at once.
  void clean() override;
  // The overlay's menu button.
  void open_pause_menu() override { menu.init_menuGame(); }
  // A sub-screen by its screen name ("game_mode", "sound_menu" ...), or nothing.
  PauseScreen* sub(const std::string& screen) const;
  // The sub-screen that a pause-menu button opens, or nothing.
  PauseScreen* of_button(const std::string& button) const;
  template <class T>
  T& screen(const std::string& name) const {
    return *static_cast<T*>(sub(name));
  }

  GameKit kit;
  PauseMenu menu;
  std::vector<std::unique_ptr<PauseScreen>> subs;
  std::unique_ptr<PromoApp> promo;
  GameBackKey back_key;
};

}  // namespace zandri
