/*
 * Builds the game's modules in one fixed order and ties them together through references and
 * callbacks. The front end's screens share one context, which reaches the rest of the game through
 * small lambdas. The sound library and the world side are made on first use, and making the world
 * side loads the sound library as well. Shutdown takes the world down first, while the modules it
 * points to still exist, then stops what could still call into the app.
 */
#include "app.h"

#include <chrono>

#include "game/visit/visit.h"
#include "menus/game/game_menus.h"

namespace zandri {

namespace {

// What a world reads of the front end's adverts and analytics.
class AppServices : public GameServices {
 public:
  // Both services are held by reference; `App` owns them and drops the world, and this object with
  // it, before they are destroyed.
  AppServices(Ads& ads, Analytics& analytics) : ads_(ads), analytics_(analytics) {}
  bool ads_active() const override { return ads_.active(); }
  void load_ad(const std::string& type) override { ads_.load_ad(type); }
  void show_ad(const std::string& type) override { ads_.show_ad(type); }
  void hide_banner() override { ads_.hide_banner(); }
  bool analytics_active() const override { return analytics_.active(); }
  void log_event(const std::string& name, const eng::Json& params) override {
    analytics_.log_event(name, params);
  }

 private:
  Ads& ads_;
  Analytics& analytics_;
};

// The engine's platform name fills both `op_sys` and `os`, and a headless run reports itself as
// "simulator".
ConfigData make_config(const eng::Engine& engine, const AppOptions& o) {
  PlatformInfo p;
  p.op_sys = engine.platform();
  p.os = engine.platform();
  p.sys_env = engine.headless() ? "simulator" : "device";
  ConfigData c(p, o.ids);
  auto& d = c.edit();
  // Each switch is tested for presence, not for truth, so an option holding false still overrides
  // the default.
  if (o.random_gen) d.random_gen = *o.random_gen;
  if (o.is_free) d.is_free = *o.is_free;
  if (o.test_mode) d.test_mode = *o.test_mode;
  if (o.debug_mode) d.debug_mode = *o.debug_mode;
  d.font_main = "fonts/font_main.ttf";
  return c;
}

}  // namespace

// Members are built in the order declared. `settings` and `services` must come before `visit`,
// which is given their addresses, and they are destroyed after it.
struct App::WorldSide {
  WorldSettings settings;
  AppServices services;
  Visit visit;
  InGameMenus menus;  // goes before the visit: the menus hold on to its world

  explicit WorldSide(App& app)
      : settings(app.settings, app.lang),
        services(app.ads, app.analytics),
        visit(app.engine, {},
              WorldDeps{&settings, &app.settings, &services, &app.sound(),
                        [&app] { app.main_menu.init_mainMenu(); }}),
        menus(app.engine.runtime) {}
};

// Initialisers run in the order of the members in the class, whatever the order here. `front`
// binds references to screens that are built after it, so it must not be used to call them until
// they exist. `start` is declared last, after `sound_` and `world_` too, because its constructor
// runs the start script and that may reach any module.
App::App(eng::Engine& e, AppOptions o)
    : engine(e),
      options(std::move(o)),
      timers(e.timers),
      transitions(e.transitions),
      native(e.native),
      config(make_config(e, options)),
      scrn(make_screen_metrics(e.metrics().screenOriginX, e.metrics().screenOriginY)),
      legacy(e.files),
      settings(e.files, e.console, scrn),
      lang(e.files, e.console),
      utils(e.files, [this](const std::string& path) { return engine.graphics.imageSize(path).has_value(); }),
      deleter(e.files, e.console, settings),
      analytics(config, options.analytics ? *options.analytics : *e.analytics),
      ads(config, settings, options.adverts ? *options.adverts : *e.adverts, e.console,
          [this] { return wall_clock(); }),
      errors(analytics),
      widgets(
          e.graphics, e.stage(), timers, lang, settings, config.data().font_main, [this] { play_click(); },
          [this] { sound().load_click(); }),
      board(e.graphics, e.stage()),
      front{e,
            timers,
            transitions,
            config,
            scrn,
            settings,
            lang,
            widgets,
            board,
            deleter,
            ads,
            [this]() -> Visit& { return world(); },
            [this] { play_click(); },
            main_menu,
            back_key,
            play_menu,
            new_menu,
            new_world,
            load_menu,
            options_menu,
            lang_menu,
            video_menu,
            texture_menu,
            credit_menu,
            {}},
      main_menu(front),
      back_key(front),
      play_menu(front),
      new_menu(front),
      new_world(front),
      load_menu(front),
      options_menu(front),
      lang_menu(front),
      video_menu(front),
      texture_menu(front),
      credit_menu(front),
      splash(front),
      debug(*this),
      error_listener_(e.runtime.addEventListener(
          "unhandledError", [this](eng::Event& ev) { return errors.handle_error(ev.message, ""); })),
      start(*this) {
  // An error report names what the running world last dug, placed and held.
  errors.set_context_source([this] {
    ErrorReporting::Context c;
    // Before a world exists the report carries an empty context; asking `world()` here would
    // create one.
    if (!world_) return c;
    const GameCore& core = world_->visit.core();
    c.last_dug = core.last_dug;
    c.last_spawned = core.last_spawned;
    c.equipped = core.equipped;
    return c;
  });
}

// The first call builds the world side; later calls return the same visit, which lasts until the
// app is destroyed.
Visit& App::world() {
  if (!world_) world_ = std::make_unique<WorldSide>(*this);
  return world_->visit;
}

// Returns null before the first visit and does not create one.
GameMenus* App::game_menus() {
  return world_ ? world_->menus.current() : nullptr;
}

App::~App() {
  // The world goes first, as it holds pointers to the settings, sound library and services of this
  // object.
  world_.reset();
  // The listener captures `this`, so it must not stay on the runtime, which outlives the app.
  engine.runtime.removeEventListener(error_listener_);
  // Nothing the front end started may run on after it is gone.
  timers.cancel_all();
  transitions.cancel_all();
}

double App::wall_clock() const {
  // A clock given in the options replaces the system's, so callers can set the time. The system's
  // is cut to whole seconds: 12.9 becomes 12.
  if (options.wall_clock) return options.wall_clock();
  using namespace std::chrono;
  return static_cast<double>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

// Created on the first call and then reused. The file extension follows the platform and falls
// back to ".ogg" for a platform name the configuration does not list.
SoundLib& App::sound() {
  if (!sound_) {
    const auto& d = config.data();
    // The library reads the live settings table; what it filled in at its first load is stored.
    sound_ = std::make_unique<SoundLib>(engine.audio, engine.files, engine.random, settings.get_settings(),
                                        d.sound_ext(d.op_sys).value_or(".ogg"));
    settings.save_gameSettings();
  }
  return *sound_;
}

void App::play_click() {
  // The first click can be what creates the library. The click is loaded before it is looked up by
  // name, as this may be its first use.
  auto& lib = sound();
  lib.load_click();
  lib.playAudio(lib.sound("buttonSound"));
}

eng::AlertRef App::alert(const std::string& title, const std::string& message,
                         std::vector<std::string> buttons, std::function<void(int)> on_press) {
  return engine.widgets.showAlert(title, message, std::move(buttons), std::move(on_press));
}

}  // namespace zandri
