// The in-game menus as a running world drives them: the pause menu with its sub-screens and the
// back key. They are built above the game, by the front end, which knows the screens; the core tells
// them what the world does by events on the engine's runtime, each carrying the `World*`:
//   "worldStarted"  a world's modules are up: the menus of that world are made and hear the keys;
//   "pauseMenu"     the overlay's menu button: a listener that opens the pause menu returns true;
//   "worldLeft"     the world is being left: the key listener goes and every screen is removed.
//
// The in-game screens of the inventory (inventory, crafting dialog, chest, furnace, creative
// catalogue) are the game's own: each registers here how the back key closes it.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/display.h"
#include "engine/runtime.h"

namespace zandri {

struct World;

inline constexpr const char* kWorldStarted = "worldStarted";
inline constexpr const char* kPauseMenu = "pauseMenu";
inline constexpr const char* kWorldLeft = "worldLeft";

// Sends one of the events above about `world`; true when a listener took it.
inline bool tell_menus(eng::Runtime& runtime, const char* event, World& world) {
  eng::Event e;
  e.name = event;
  e.data = &world;
  return runtime.dispatchEvent(e);
}

// How the back key closes each in-game inventory screen, by its screen name ("player_inv",
// "chest_gui", "furnace_gui", "creative_menu", "craft_confirm").
class ScreenClosers {
 public:
  void on_close(const std::string& screen, std::function<void()> close) {
    closers_[screen] = std::move(close);
  }
  // Runs the screen's closer; a screen with none registered is left as it is.
  void close(const std::string& screen) const {
    if (auto it = closers_.find(screen); it != closers_.end() && it->second) it->second();
  }

 private:
  std::map<std::string, std::function<void()>> closers_;
};

}  // namespace zandri
