// What the front-end screens work with: the engine, the stored settings, the texts and widgets, the
// button sound, and the way between screens. The running game builds one and hands it to every
// front-end screen; no screen reaches for the whole game.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "config.h"
#include "engine/engine.h"
#include "menus/main/screen_stack.h"

namespace zandri {

class SaveSettings;
class BaseLang;
class WidgetGenerator;
class MenuBoard;
class DeleteWorld;
class Ads;
class Visit;
class MainMenu;
class FrontBackKey;
class PlayMenu;
class NewMenu;
class NewWorld;
class LoadMenu;
class OptionsMenu;
class LangMenu;
class VideoMenu;
class TextureMenu;
class CreditMenu;

struct FrontContext {
  eng::Engine& engine;
  eng::Timers& timers;
  eng::Transitions& transitions;
  const ConfigData& config;
  const ScreenMetrics& scrn;
  SaveSettings& settings;
  BaseLang& lang;
  WidgetGenerator& widgets;  // the controls, and the texts of the chosen language
  MenuBoard& board;
  DeleteWorld& deleter;
  Ads& ads;
  // The visit to a world (made on first use): a chosen world is entered through its loading screen.
  std::function<Visit&()> visit;
  std::function<void()> play_click;

  // The screens, for the buttons that lead from one to another.
  MainMenu& main_menu;
  FrontBackKey& back_key;
  PlayMenu& play_menu;
  NewMenu& new_menu;
  NewWorld& new_world;
  LoadMenu& load_menu;
  OptionsMenu& options_menu;
  LangMenu& lang_menu;
  VideoMenu& video_menu;
  TextureMenu& texture_menu;
  CreditMenu& credit_menu;

  ScreenStack nav;

  eng::AlertRef alert(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                      std::function<void(int)> on_press = {}) {
    return engine.widgets.showAlert(title, message, std::move(buttons), std::move(on_press));
  }
  void open_link(const std::string& url) { engine.native.open_url(url); }
  void quit() { engine.requestQuit(); }
  const std::string& font_main() const { return config.data().font_main; }
};

}  // namespace zandri
