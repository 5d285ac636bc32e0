// A fresh game in-process, headless, over a temporary documents folder.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "app.h"
#include "engine/engine.h"
#include "engine/services.h"
#include "test_util.h"

namespace testutil {

// Member order matters: docs is built from dir, and dir outlives the engine and the app. The app
// is built on the engine and uses the recorders and, through the wall clock, this object, so
// stop() takes the app down first.
struct Game {
  TempDir dir;
  std::filesystem::path docs = dir.path / "docs";
  eng::RecordingAdverts adverts;
  eng::RecordingAnalytics analytics;
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<zandri::App> app;
  double clock = 1000000;

  Game() { std::filesystem::create_directories(docs); }
  ~Game() { stop(); }

  // Replaces a running game but keeps docs, so a second start finds what the first one wrote.
  // Recorders and clock fill in only where the caller gave none.
  zandri::App& start(const std::string& platform = "Win", zandri::AppOptions o = {}) {
    stop();
    eng::EngineOptions eo;
    eo.headless = true;
    eo.documents = docs;
    eo.resources = resources();
    eo.platform = platform;
    eo.seed = 7;
    engine = std::make_unique<eng::Engine>(std::move(eo));
    engine->console.set_echo(false);
    if (!o.adverts) o.adverts = &adverts;
    if (!o.analytics) o.analytics = &analytics;
    if (!o.wall_clock) o.wall_clock = [this] { return clock; };
    app = std::make_unique<zandri::App>(*engine, std::move(o));
    return *app;
  }
  // The front end's shell at once (no splash).
  zandri::App& start_menu(const std::string& platform = "Win") {
    zandri::AppOptions o;
    o.test_mode = true;
    return start(platform, o);
  }
  void stop() {
    app.reset();
    engine.reset();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->step();
  }
  // Rounds up to whole frames, so a wait is never shorter than asked: one and a half frames' worth
  // runs two.
  void ms(double t) { frames(static_cast<int>(std::ceil(t / eng::Engine::kFrameMs))); }
  void tap(float x, float y) {
    engine->touch("began", x, y);
    engine->step();
    engine->touch("ended", x, y);
    engine->step();
  }
  void back() {
    engine->key("back", "down");
    engine->key("back", "up");
    engine->step();
  }
  const std::string& screen() const { return app->front.nav.current(); }
  // The centre of an object on the screen.
  static eng::Point centre(const eng::ObjectRef& o) {
    auto b = o->contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
  }
  void tap(const eng::ObjectRef& o) {
    auto p = centre(o);
    tap(p.x, p.y);
  }
  // The live front-end widget of a name (nothing when none is shown).
  zandri::WidgetRef live_widget(const std::string& name) const {
    for (const auto& w : app->widgets.widgets())
      if (w->name == name && !w->destroy) return w;
    return nullptr;
  }
  // Taps the button of a name, then one frame.
  void press(const std::string& name) {
    auto w = live_widget(name);
    // A failed ASSERT leaves press() but not the calling test, which goes on.
    ASSERT_TRUE(w) << name;
    tap(w->btn_regular ? eng::ObjectRef(w->btn_regular) : eng::ObjectRef(w->label));
    frames(1);
  }
  // Reads the file afresh, so it shows what was written and not what the app holds in memory; a
  // missing or unreadable file gives a null Json.
  eng::Json settings_file() const {
    auto t = eng::Files::read(docs / "game_Pref/game_opt.json");
    return t ? eng::parse_json(*t).value_or(eng::Json()) : eng::Json();
  }
};

}  // namespace testutil
