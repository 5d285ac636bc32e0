/*
 * Ties the pause menu, its sub-screens, the promotion page and the back key to the life of a
 * world. GameMenus owns one such set and resolves names for it, from button to screen and from
 * screen name to object. InGameMenus listens on the runtime: a started world gets a fresh set, a
 * pause request opens its menu, and a left world has it cleared. The world travels as a pointer in
 * the event data, and pause or leave events for a different world are ignored.
 */
#include "menus/game/game_menus.h"

#include <any>
#include <utility>

#include "game/game_core.h"
#include "game/interface/interface_modules.h"
#include "game/world.h"
#include "menus/game/game_controls.h"
#include "menus/game/game_mode.h"
#include "menus/game/more_menu.h"
#include "menus/game/screen_shot.h"
#include "menus/game/skin_menu.h"
#include "menus/game/sound_menu.h"
#include "menus/game/stats_menu.h"
#include "menus/game/weather_menu.h"

namespace zandri {

namespace {

// Pause-menu buttons and the screens they open.
constexpr std::pair<const char*, const char*> kButtonScreens[] = {{"screen_shot", "screen_shot"},
                                                                  {"game_options", "game_mode"},
                                                                  {"skins", "skin_menu"},
                                                                  {"controls", "game_controls"},
                                                                  {"weather_options", "weather_menu"},
                                                                  {"statistics", "stats_menu"},
                                                                  {"sound_options", "sound_menu"},
                                                                  {"more", "more_menu"}};

}  // namespace

GameMenus::GameMenus(World& world)
    : kit(world),
      menu(kit,
           [this](const std::string& button) {
             // The callbacks search subs and promo when they are called, not when they are made,
             // so they can be handed over here although both are filled only in the constructor's
             // body.
             if (PauseScreen* s = of_button(button)) s->open();
           }),
      back_key(
          kit, menu, [this](const std::string& s) { return sub(s); },
          [this] {
            if (promo) promo->kill_group();
          }) {
  // The promotion page must exist before MoreMenu, which is given a reference to it.
  promo = std::make_unique<PromoApp>(kit);
  subs.push_back(std::make_unique<ScreenShot>(kit, menu));
  subs.push_back(std::make_unique<GameMode>(kit, menu));
  subs.push_back(std::make_unique<SkinMenu>(kit, menu));
  subs.push_back(std::make_unique<GameControls>(kit, menu));
  subs.push_back(std::make_unique<WeatherMenu>(kit, menu));
  subs.push_back(std::make_unique<StatsMenu>(kit, menu));
  subs.push_back(std::make_unique<SoundMenu>(kit, menu));
  subs.push_back(std::make_unique<MoreMenu>(kit, menu, *promo));
}

GameMenus::~GameMenus() {
  clean();
}

PauseScreen* GameMenus::sub(const std::string& screen) const {
  for (const auto& s : subs)
    if (s->name() == screen) return s.get();
  // The null result also tells the back key that the current screen is not a pause sub-screen.
  return nullptr;
}

// The name is resolved in two steps: "controls" gives "game_controls" in the table, and sub then
// finds GameControls by that name. A table entry therefore has to match the screen's own name
// exactly.
PauseScreen* GameMenus::of_button(const std::string& button) const {
  for (const auto& [b, s] : kButtonScreens)
    if (button == b) return sub(s);
  return nullptr;
}

void GameMenus::clean() {
  // The key listener goes first, so that no key press acts on screens being taken down. The
  // sub-screens go before the menu because its board is their frame.
  back_key.clean();
  if (promo) promo->kill_group();
  for (auto& s : subs) s->clean();
  menu.clean();
}

InGameMenus::InGameMenus(eng::Runtime& runtime) : runtime_(runtime) {
  const auto world_of = [](const eng::Event& e) {
    // The pointer form of any_cast yields null instead of throwing when the data holds another
    // type, so such an event counts as having no world.
    auto* w = std::any_cast<World*>(&e.data);
    return w ? *w : nullptr;
  };
  listeners_.push_back(runtime_.addEventListener(kWorldStarted, [this, world_of](eng::Event& e) {
    World* world = world_of(e);
    if (!world) return false;
    // The old set is destroyed before the new one is built, so its key listener is gone when the
    // new one registers.
    menus_.reset();
    world_ = world;
    menus_ = std::make_unique<GameMenus>(*world);
    menus_->listen_keys();
    return false;
  }));
  listeners_.push_back(runtime_.addEventListener(kPauseMenu, [this, world_of](eng::Event& e) {
    // The event is reported handled only when it names the world these menus were built for.
    if (!menus_ || world_of(e) != world_) return false;
    menus_->open_pause_menu();
    return true;
  }));
  listeners_.push_back(runtime_.addEventListener(kWorldLeft, [this, world_of](eng::Event& e) {
    if (menus_ && world_of(e) == world_) menus_->clean();
    return false;
  }));
}

InGameMenus::~InGameMenus() {
  // The listeners capture this and must not stay registered after the object is gone.
  for (int id : listeners_) runtime_.removeEventListener(id);
}

}  // namespace zandri
