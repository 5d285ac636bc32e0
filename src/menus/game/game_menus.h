// The in-game menus of a running world: the pause menu, its sub-screens and the back key, made when
// the core brings up the world's modules and cleaned first when the world is left.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "game/world_menus.h"
#include "menus/game/event_key.h"
#include "menus/game/game_menu.h"
#include "menus/game/menu_kit.h"
#include "menus/game/pause_screen.h"

namespace zandri {

struct World;
class PromoApp;

class GameMenus {
 public:
  explicit GameMenus(World& world);
  ~GameMenus();
  GameMenus(const GameMenus&) = delete;
  GameMenus& operator=(const GameMenus&) = delete;

  void listen_keys() { back_key.listen_keys(); }
  // The world is left: the key listener goes and every screen is removed at once.
  void clean();
  // The overlay's menu button.
  void open_pause_menu() { menu.init_menuGame(); }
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

// The in-game menus of the worlds that run on an engine, as the core's events ask: the menus of a
// world are made when its modules start (those of the world before go then) and cleaned when it is
// left, and the overlay's menu button opens their pause menu.
class InGameMenus {
 public:
  explicit InGameMenus(eng::Runtime& runtime);
  ~InGameMenus();
  InGameMenus(const InGameMenus&) = delete;
  InGameMenus& operator=(const InGameMenus&) = delete;

  // The menus of the world that started last (nothing before one starts).
  GameMenus* current() const { return menus_.get(); }

 private:
  eng::Runtime& runtime_;
  std::unique_ptr<GameMenus> menus_;
  World* world_ = nullptr;  // the world of `menus_`
  std::vector<int> listeners_;
};

}  // namespace zandri
