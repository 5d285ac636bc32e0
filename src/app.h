// The running game's top object: the engine reference and every module of the game, created in
// the start order and destroyed in reverse. Constructing an App runs the start script, so a test
// can start a fresh game in-process.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "config.h"
#include "engine/engine.h"
#include "engine/native.h"
#include "engine/runner.h"
#include "engine/services.h"
#include "engine/timers.h"
#include "engine/transitions.h"
#include "engine/widgets.h"
#include "libs/sound_lib.h"
#include "libs/utilities.h"
#include "libs/widget_generator.h"
#include "menus/main/credit_menu.h"
#include "menus/main/event_key.h"
#include "menus/main/front_context.h"
#include "menus/main/lang_menu.h"
#include "menus/main/load_menu.h"
#include "menus/main/main_menu.h"
#include "menus/main/new_menu.h"
#include "menus/main/new_world.h"
#include "menus/main/options_menu.h"
#include "menus/main/play_menu.h"
#include "menus/main/texture_menu.h"
#include "menus/main/video_menu.h"
#include "menus/menu_board.h"
#include "misc/ads.h"
#include "misc/analytics.h"
#include "misc/debug.h"
#include "misc/error_reporting.h"
#include "misc/legacy_check.h"
#include "misc/localisation.h"
#include "misc/splash.h"
#include "save/delete_world.h"
#include "save/save_settings.h"
#include "start.h"

namespace zandri {

class Visit;
class GameMenus;

struct AppOptions {
  ServiceIds ids;
  // Build switches, for developer builds and tests (the shipped values when left empty).
  std::optional<bool> random_gen, is_free, test_mode, debug_mode;
  // The wall clock in seconds (the system's when empty).
  std::function<double()> wall_clock;
  // The advert and analytics services (the engine's when empty); owned by the caller.
  eng::AdvertService* adverts = nullptr;
  eng::AnalyticsService* analytics = nullptr;
  // The developer terrain harness, started instead of the front end with `random_gen`.
  std::function<void()> terrain_harness;
};

class App : public eng::App {
 public:
  explicit App(eng::Engine& engine, AppOptions options = {});
  ~App() override;
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  double wall_clock() const;
  // The click of the buttons (the sound library's button sound).
  void play_click();
  void open_link(const std::string& url) { native.open_url(url); }
  void quit() { engine.requestQuit(); }
  // A native alert; the callback gets the pressed button (from 1).
  eng::AlertRef alert(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                      std::function<void(int)> on_press = {});
  // The sound library, loaded on first use with the stored sound settings.
  SoundLib& sound();
  // The visit to a world: its loading screen, the game core and the world's modules, with the
  // settings, texts, adverts, analytics and sound library of the front end (made on first use). A
  // world that is left opens the main menu.
  Visit& world();
  // The in-game menus of the running world (nothing before a world starts).
  GameMenus* game_menus();
  const std::string& font_main() const { return config.data().font_main; }
  // Bytes of texture memory in use, as far as the engine tells.
  double texture_bytes() const { return 0; }

  eng::Engine& engine;
  AppOptions options;

  // The engine's services.
  eng::Timers& timers;
  eng::Transitions& transitions;
  eng::Native& native;

  // Start order.
  ConfigData config;
  ScreenMetrics scrn;
  LegacyCheck legacy;
  SaveSettings settings;
  BaseLang lang;
  Utils utils;
  DeleteWorld deleter;

  Analytics analytics;
  Ads ads;
  ErrorReporting errors;
  WidgetGenerator widgets;
  MenuBoard board;

  // The front end: its screens work through this context alone.
  FrontContext front;
  MainMenu main_menu;
  FrontBackKey back_key;
  PlayMenu play_menu;
  NewMenu new_menu;
  NewWorld new_world;
  LoadMenu load_menu;
  OptionsMenu options_menu;
  LangMenu lang_menu;
  VideoMenu video_menu;
  TextureMenu texture_menu;
  CreditMenu credit_menu;
  Splash splash;
  DebugOverlay debug;

 private:
  std::unique_ptr<SoundLib> sound_;
  struct WorldSide;  // the visit with the world's view of the front end's settings and services
  std::unique_ptr<WorldSide> world_;
  int error_listener_ = 0;

 public:
  Start start;
};

}  // namespace zandri
