// The in-game back key: while a world runs it reads the current screen and closes that screen,
// steps back to the one beneath it, or opens the pause menu. Every key event is reported handled.
//
// The inventory screens (inventory, crafting dialog, chest, furnace, creative catalogue) close
// through the closer their module registers with the world (`World::closers`); a screen with none
// registered only changes the current screen.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace zandri {

class GameKit;
class PauseMenu;
class PauseScreen;

class GameBackKey {
 public:
  // `sub` finds a pause sub-screen by its screen name (nothing for any other name); `promo_close`
  // removes the promotion page.
  GameBackKey(GameKit& kit, PauseMenu& menu, std::function<PauseScreen*(const std::string&)> sub,
              std::function<void()> promo_close);
  ~GameBackKey();
  GameBackKey(const GameBackKey&) = delete;
  GameBackKey& operator=(const GameBackKey&) = delete;

  void listen_keys();
  void clean();
  bool listening() const { return listener_ != 0; }
  // The back key's action on the current screen.
  void back();

 private:
  void close_inventory(const std::string& screen);
  GameKit& kit_;
  PauseMenu& menu_;
  std::function<PauseScreen*(const std::string&)> sub_;
  std::function<void()> promo_close_;
  int listener_ = 0;
};

}  // namespace zandri
