// What the in-game screens draw and act with: the running world, the engine, a widget generator and
// a menu board of their own (the front end's are idle while a world runs), the language table of
// the settings, the photo library folder, and the small drawing helpers the screens share.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "libs/widget_generator.h"
#include "menus/game/photo_library.h"
#include "menus/menu_board.h"
#include "misc/localisation.h"

namespace zandri {

struct World;
class GameCore;

class GameKit {
 public:
  static constexpr const char* kFont = "fonts/font_main.ttf";  // the game's main font
  static constexpr float kMidX = 240, kMidY = 160;

  explicit GameKit(World& world);

  World& world;
  eng::Engine& engine;
  BaseLang lang;
  WidgetGenerator widgets;
  MenuBoard board;
  PhotoLibrary photos;

  GameCore& core();
  eng::Graphics& gfx() { return engine.graphics; }
  std::string text(std::string_view key) { return widgets.text(key); }
  // A white text in the main font (`font` empty: the system font), scaled.
  eng::TextRef add_text(eng::Group& parent, const std::string& s, float size, float scale, float x, float y,
                        bool main_font = true);
  // A white title over a black copy `offset` points right and down.
  void add_title(eng::Group& parent, const std::string& s, float size, float scale, float x, float y,
                 float offset);
  // The click of the buttons (silent while effects are off).
  void click();
  eng::AlertRef alert(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                      std::function<void(int)> on_press = {});
  // The standby overlay with a message and no advert.
  void standby(const std::string& message);
  // The game's live settings table and its store.
  eng::Json& settings();
  void save_param(const std::string& key, eng::Json value);
  void save_settings();
};

}  // namespace zandri
