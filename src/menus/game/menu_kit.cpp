/*
 * Gives the in-game screens one place to reach the world's sound, settings and standby overlay and
 * the engine's texts and alerts, mostly by forwarding to the world's own objects.
 */
#include "menus/game/menu_kit.h"

#include "game/game_core.h"
#include "game/world.h"
#include "libs/sound_lib.h"
#include "save/save_settings.h"

namespace zandri {

// Members are built in the order of their declaration, which is why `lang` stands before
// `widgets`, which is given it. The click callback holds `this`, so the kit must stay at its
// address while the generator can call it.
GameKit::GameKit(World& w)
    : world(w),
      engine(w.engine),
      lang(w.engine.files, w.engine.console),
      widgets(w.engine.graphics, w.engine.stage(), w.engine.timers, lang, w.settings.store(), kFont,
              [this] { click(); }),
      board(w.engine.graphics, w.engine.stage()),
      photos(w.engine.files, w.engine.headless(), w.settings.store()) {}

GameCore& GameKit::core() {
  return world.core;
}

eng::TextRef GameKit::add_text(eng::Group& parent, const std::string& s, float size, float scale, float x,
                               float y, bool main_font) {
  eng::TextOptions o;
  o.text = s;
  o.x = x;
  o.y = y;
  if (main_font) o.font = kFont;
  o.fontSize = size;
  auto t = engine.graphics.newText(parent, o);
  t->xScale = t->yScale = scale;
  return t;
}

void GameKit::add_title(eng::Group& parent, const std::string& s, float size, float scale, float x, float y,
                        float offset) {
  // The black copy is made first so that the white one lies over it; with offset 2, a title at
  // (240, 40) has its shadow at (242, 42).
  add_text(parent, s, size, scale, x + offset, y + offset)->setFillColor(0, 0, 0);
  add_text(parent, s, size, scale, x, y);
}

void GameKit::click() {
  world.sound.play("buttonSound");
}

eng::AlertRef GameKit::alert(const std::string& title, const std::string& message,
                             std::vector<std::string> buttons, std::function<void(int)> on_press) {
  return engine.widgets.showAlert(title, message, std::move(buttons), std::move(on_press));
}

void GameKit::standby(const std::string& message) {
  // The standby hook is optional; with none set, the message is dropped.
  if (auto& s = world.core.ctx().standby) s(message, false);
}

eng::Json& GameKit::settings() {
  // Hands out the store's table by reference, so edits through it are seen by its other readers
  // before any save.
  return world.settings.store().get_settings();
}

void GameKit::save_param(const std::string& key, eng::Json value) {
  world.settings.store().save_params(key, std::move(value));
}

void GameKit::save_settings() {
  world.settings.store().save_gameSettings();
}

}  // namespace zandri
