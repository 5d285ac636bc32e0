/*
 * Runs the startup steps in its constructor, with settings ready before the front end or harness
 * begins. Callbacks registered here capture `this`, so their ids are kept as members, where 0
 * means not registered, and the destructor removes those still set.
 */
#include "start.h"

#include "app.h"

namespace zandri {

Start::Start(App& app) : app_(app) {
  auto& n = app_.native;
  n.set_status_bar(false);
  n.set_idle_timer(false);
  n.set_multitouch(true);
  n.set_tap_delay(0);
  // Taken before the settings and front end load, so the reported time in the app includes them.
  start_time_ = app_.wall_clock();
  // The build configuration is the App's `config`, made before any module.
  app_.legacy.check_legacy();
  app_.settings.load_class();
  app_.settings.create_files();
  // The analytics wrapper is loaded (App::analytics) and not started.

  const auto& d = app_.config.data();
  if (d.random_gen) {
    harness_started_ = true;
    TerrainHarness::Services hs;
    hs.random = &app_.engine.random;
    hs.console = &app_.engine.console;
    hs.stage = &app_.engine.stage();
    hs.screen = {app_.scrn.mid_x, app_.scrn.mid_y, app_.scrn.left,
                 app_.scrn.right, app_.scrn.top,   app_.scrn.bot};
    hs.content_height = AppSettings::content_height;
    hs.graphics = &app_.engine.graphics;
    harness_ = std::make_unique<TerrainHarness>(hs);
    // The world is built before the hooks are added, so the first frame already finds a terrain
    // and a block.
    harness_->build_world();
    harness_frames_ = app_.engine.addFrameHook([this](double) { harness_->on_frame(); });
    harness_keys_ = app_.engine.runtime.addEventListener(
        "key", [this](eng::Event& e) { return harness_->on_key(e.keyName, e.phase); });
    if (app_.options.terrain_harness) app_.options.terrain_harness();
  } else {
    app_.splash.init_program(d.op_sys);
  }
  // The default is stored only when the key is missing, so an earlier choice stays.
  if (!app_.settings.get_settings().contains("draw_mode")) app_.settings.save_params("draw_mode", "nearest");
  app_.engine.graphics.setMagFilter(app_.settings.string_setting("draw_mode").value_or("nearest"));
  if (d.debug_mode) app_.debug.start();
  if (d.is_free) {
    app_.errors.init_errorRept();
    app_.errors.init_reporting();
    app_.ads.init_ads();
    app_.analytics.init_analytics();
  }
  exit_listener_ = app_.engine.runtime.addEventListener("system", [this](eng::Event& e) {
    // Analytics is checked when the event arrives, not at registration, so it may start later.
    if (e.type != "applicationExit" || !app_.analytics.active()) return false;
    const auto now = static_cast<long long>(app_.wall_clock());
    // Both times are cut to whole numbers before subtracting: a start at 100.9 and a close at
    // 160.2 give 60.
    app_.analytics.log_event(
        "close_app",
        {{"closed", "closed"}, {"time", now}, {"timeInApp", now - static_cast<long long>(start_time_)}});
    // Removing the listener limits the report to one, and clearing the id keeps the destructor
    // from removing it again.
    app_.engine.runtime.removeEventListener(exit_listener_);
    exit_listener_ = 0;
    return false;
  });
}

Start::~Start() {
  if (exit_listener_) app_.engine.runtime.removeEventListener(exit_listener_);
  if (harness_frames_) app_.engine.removeFrameHook(harness_frames_);
  if (harness_keys_) app_.engine.runtime.removeEventListener(harness_keys_);
}

}  // namespace zandri
