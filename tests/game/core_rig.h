// A running game core built small: real stores and catalogues in a temporary documents folder, the
// stand-in modules with one trace, a hand-driven clock of exact 60 frames a second.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/clock.h"
#include "engine/console.h"
#include "engine/files.h"
#include "engine/random.h"
#include "engine/timers.h"
#include "game/game_core.h"
#include "game/standins/standins.h"
#include "menus/build_world.h"
#include "menus/standby.h"
#include "save/save_environment.h"
#include "test_util.h"

namespace coretest {

using namespace zandri;

// Writes a small file where the screen capture would go; remembers the paths.
class FakeCapture : public ScreenCapture {
 public:
  bool capture_jpeg(const std::string& path, double, double, double, double) override {
    paths.push_back(path);
    return eng::Files::write(path, "\xFF\xD8\xFF\xD9");
  }
  std::vector<std::string> paths;
};

class RecordingServices : public GameServices {
 public:
  bool ads_active() const override { return ads; }
  void load_ad(const std::string& t) override { calls.push_back("load_ad:" + t); }
  void show_ad(const std::string& t) override { calls.push_back("show_ad:" + t); }
  void hide_banner() override { calls.push_back("hide_banner"); }
  bool analytics_active() const override { return analytics; }
  void log_event(const std::string& name, const eng::Json& params) override {
    events.push_back({name, params});
  }
  bool ads = false, analytics = false;
  std::vector<std::string> calls;
  std::vector<std::pair<std::string, eng::Json>> events;
};

// The environment's record with its store (loaded, or made and written; written at a save), and a
// note of every call the core makes.
class RecordingEnvironment : public EnvironmentModule, Traced {
 public:
  RecordingEnvironment(eng::Files& files, eng::Console& console, StandinTrace* t)
      : Traced(t, "env"), store_(files, console) {}
  void load_environment(const std::string& world) override {
    note("load_environment");
    world_ = world;
    store_.init_save();
    if (!store_.load_envo(world)) {
      store_.set_initValues();
      store_.save_envo(world);
    }
  }
  void run_envo(double) override {}
  void pause_solar() override { note("pause_solar"); }
  void resume_solar() override { note("resume_solar"); }
  void random_weather() override { note("random_weather"); }
  void check_cover(const std::string&) override { note("check_cover"); }
  bool save_env() override {
    note("save_env");
    return store_.save_envo(world_);
  }
  void remove_environment() override { note("remove_environment"); }
  std::string get_time() const override { return store_.get_envoData().time.value_or("day"); }
  std::string get_weather() const override { return store_.get_envoData().weather.value_or("clear"); }
  void set_day() override { note("set_day"); }
  void move_mtns(double) override {}
  bool fade_world(double, const std::string&, std::function<void()>) override { return false; }

 private:
  mutable SaveEnvironment store_;
  std::string world_;
};

struct CoreRig {
  testutil::TempDir dir;
  eng::Files files{dir.path, testutil::resources()};
  eng::Console console;
  eng::Random random{7};
  eng::Timers timers;
  eng::Clock clock;
  ManualFrames frames;
  FakeCapture capture;
  StandinSettings settings{&files};
  RecordingServices services;
  StandinTrace trace;
  StandinMenus menus{&trace};
  StandinSound sound{&trace};
  StandinTiles tiles{files, console, random, &trace};
  RecordingEnvironment env{files, console, &trace};
  Standby standby{timers, settings, services, nullptr};
  std::unique_ptr<GameCore> core;
  RecordingLoadingView view;
  std::unique_ptr<BuildWorld> build;

  explicit CoreRig(ModuleMakers makers = {}) {
    console.set_echo(false);
    makers.trace = &trace;
    core = std::make_unique<GameCore>(CoreContext{files, console, random, timers, frames, capture, settings,
                                                  services, menus, sound, tiles, env,
                                                  [this](const std::string& t, bool ad) {
                                                    trace.calls.push_back("standby:" + t);
                                                    standby.init_standBy(t, ad);
                                                  }},
                                      std::move(makers));
    build = std::make_unique<BuildWorld>(
        BuildContext{files, console, random, timers, frames, settings, services, menus, sound, tiles}, *core,
        view);
  }

  // One frame: the clock moves on, due timers fire, then the frame listeners.
  void frame() {
    clock.advance_frame();
    timers.advance(clock.now_ms());
    frames.fire(clock.now_ms());
  }
  void run_ms(double ms) {
    const double end = clock.now_ms() + ms;
    while (clock.now_ms() < end - 1e-9) frame();
  }
  // Frames until the loading run has reached the step count (or ended).
  void until_step(int n) {
    for (int i = 0; i < 100000 && build->running() && build->step_count() < n; ++i) frame();
  }
  void start_world(const std::string& name, bool challenge = false,
                   std::optional<std::string> type = "Grasmere") {
    build->init_build(name, challenge, type);
    for (int i = 0; i < 100000 && build->running(); ++i) frame();
  }
  std::filesystem::path world(const std::string& name, const std::string& rel) const {
    return dir.path / "worlds" / name / rel;
  }
};

}  // namespace coretest
