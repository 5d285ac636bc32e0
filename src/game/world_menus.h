// The in-game menus as a running world drives them: the pause menu with its sub-screens and the
// back key. They are built above the game (by the front end, which knows the screens) and handed to
// the core, which makes them when it brings up a world's modules, opens the pause menu from the
// overlay's menu button and cleans them first when the world is left.
//
// The in-game screens of the inventory (inventory, crafting dialog, chest, furnace, creative
// catalogue) are the game's own: each registers here how the back key closes it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace zandri {

struct World;

class WorldMenus {
 public:
  virtual ~WorldMenus() = default;
  virtual void listen_keys() = 0;
  // The world is left: the key listener goes and every screen is removed at once.
  virtual void clean() = 0;
  // The overlay's menu button.
  virtual void open_pause_menu() = 0;
};

using MenusMaker = std::function<std::unique_ptr<WorldMenus>(World&)>;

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
