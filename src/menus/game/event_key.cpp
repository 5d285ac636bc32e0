/*
 * Turns the release of a back key into one action chosen by the name of the world's current
 * screen. Each branch moves one level: an inventory or the death overlay returns to the game, a
 * sub-screen to the pause menu, and the game itself opens that menu. The listener id also serves
 * as the flag for being registered.
 */
#include "menus/game/event_key.h"

#include "game/player/player.h"
#include "game/world.h"
#include "game/world_menus.h"
#include "libs/sound_lib.h"
#include "menus/game/game_menu.h"
#include "menus/game/menu_kit.h"
#include "menus/game/pause_screen.h"

namespace zandri {

GameBackKey::GameBackKey(GameKit& kit, PauseMenu& menu, std::function<PauseScreen*(const std::string&)> sub,
                         std::function<void()> promo_close)
    : kit_(kit), menu_(menu), sub_(std::move(sub)), promo_close_(std::move(promo_close)) {}

GameBackKey::~GameBackKey() {
  clean();
}

void GameBackKey::listen_keys() {
  // Dropping an earlier listener first keeps a repeated call from making one key press act twice.
  clean();
  listener_ = kit_.engine.runtime.addEventListener("key", [this](eng::Event& e) {
    if (e.phase == "up" && (e.keyName == "back" || e.keyName == "deleteBack")) back();
    return true;
  });
}

void GameBackKey::clean() {
  if (listener_) kit_.engine.runtime.removeEventListener(listener_);
  listener_ = 0;
}

void GameBackKey::close_inventory(const std::string& screen) {
  kit_.world.closers.close(screen);
}

void GameBackKey::back() {
  auto& state = kit_.world.state;
  // A copy is needed: the branches below write a new current screen before they pass the old name
  // to its closer.
  const std::string screen = state.current_screen;
  auto& sound = kit_.world.sound;
  if (screen == PauseMenu::kScreen) {
    menu_.exit_alert();
    kit_.click();
  } else if (screen == "promo_app") {
    if (promo_close_) promo_close_();
    state.current_screen = "more_menu";
  } else if (screen == "craft_confirm") {
    state.current_screen = "player_inv";
    close_inventory(screen);
    kit_.click();
  } else if (screen == "player_inv" || screen == "creative_menu" || screen == "chest_gui" ||
             screen == "furnace_gui") {
    state.current_screen = "game";
    close_inventory(screen);
    if (screen == "player_inv") kit_.click();
    if (screen == "creative_menu") sound.play("chestClose");
  } else if (screen == "game") {
    state.current_screen = PauseMenu::kScreen;
    menu_.init_menuGame();
  } else if (screen == "death_menu") {
    state.current_screen = "game";
    // kill_group does nothing if the overlay is already gone, which is why the screen name is also
    // set here.
    if (kit_.world.player) kit_.world.player->death.kill_group();
    kit_.click();
  } else if (PauseScreen* sub = sub_ ? sub_(screen) : nullptr) {
    state.current_screen = PauseMenu::kScreen;
    // show_buttons has to come after kill_group: GameControls::kill_group sets the current screen
    // to "game", and show_buttons puts the pause menu's name back.
    sub->kill_group();
    menu_.show_buttons();
    kit_.click();
  }
  // Any other value ("exiting" among them): nothing.
}

}  // namespace zandri
