// A running game core built small on the engine's headless back ends: the real engine (frames,
// timers, captures, alerts, the null audio back end), the run's content, the real tile engine, the
// real sound library, real stores in a temporary documents folder, the real world processes and
// mobs, and a clock of exact 60 frames a second. The world runs without a player.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "console_log.h"
#include "data/particle_presets.h"
#include "engine/engine.h"
#include "game/environment/environment.h"
#include "game/game_content.h"
#include "game/game_core.h"
#include "game/mobs/mob_core.h"
#include "game/visit/build_world.h"
#include "game/visit/standby.h"
#include "game/visit/visit.h"
#include "libs/kelvane_particle.h"
#include "libs/sound_lib.h"
#include "misc/localisation.h"
#include "save/save_environment.h"
#include "save/save_settings.h"
#include "test_util.h"

namespace coretest {

using namespace zandri;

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

inline std::unique_ptr<eng::Engine> headless_engine(const std::filesystem::path& docs) {
  eng::EngineOptions o;
  o.headless = true;
  o.documents = docs;
  o.resources = testutil::resources();
  o.seed = 7;
  auto e = std::make_unique<eng::Engine>(std::move(o));
  e->console.set_echo(false);
  return e;
}

struct CoreRig {
  testutil::TempDir dir;
  std::unique_ptr<eng::Engine> engine_ptr = headless_engine(dir.path);
  eng::Engine& engine = *engine_ptr;
  eng::Files& files = engine.files;
  eng::Console& console = engine.console;
  testutil::ConsoleLog log{engine.console};  // what the console printed
  eng::Random& random = engine.random;
  eng::Timers& timers = engine.timers;
  // A settings store of a fresh install in the documents folder, and the language table.
  SaveSettings settings_store{files, console, make_screen_metrics()};
  BaseLang lang{files, console};
  WorldSettings settings{settings_store, lang};
  RecordingServices services;
  std::vector<std::string> standby_texts;  // what the standby overlay was asked to show, in order
  eng::Json sound_settings = eng::Json::object();
  SoundLib sound{engine.audio, engine.files, engine.random, sound_settings, ".ogg"};
  GameContent content{engine};
  // The tile engine, built as the game builds it.
  SaveChunk chunk_store{files, console};
  eng::Group scratch;
  TileEngine tiles{tile_services(engine, content, chunk_store, scratch,
                                 [this] { return core ? core->world_name() : std::string(); })};
  // The environment with its weather store, and the particle library the core starts.
  img_get env_images{engine.graphics};
  particle env_particles{engine.timers, engine.random, env_images, [this] { return engine.now(); }};
  particle_data env_presets{files, console};
  SaveEnvironment env_store{files, console};
  Environment env{EnvironmentDeps{
      .engine = engine,
      .sound = sound,
      .particles = env_particles,
      .presets = env_presets,
      .tiles = tiles,
      .store = env_store,
      .screen = make_screen_metrics(engine.metrics().screenOriginX, engine.metrics().screenOriginY),
  }};
  Standby standby{engine, settings, services};
  std::unique_ptr<GameCore> core;
  LoadingView view{engine, settings};
  std::unique_ptr<BuildWorld> build;
  int main_menus = 0;

  // Without `english` no language table is selected: every text shows its key.
  explicit CoreRig(ModuleMakers makers = {}, bool english = true) {
    settings_store.load_class();
    settings_store.create_files();
    if (english) lang.load_lang("english");
    core = std::make_unique<GameCore>(
        CoreContext{engine, settings, services, sound, tiles, env, content, env_particles,
                    [this](const std::string& t, bool ad) {
                      standby_texts.push_back(t);
                      standby.init_standBy(t, ad);
                    },
                    [this] { ++main_menus; }},
        std::move(makers));
    build = std::make_unique<BuildWorld>(
        BuildContext{engine, settings, services, sound, tiles, [this] { ++main_menus; }}, *core, view);
  }

  // The loading screen's title and line as they show; empty when the screen is gone.
  std::string loading_title() const { return view.title() ? view.title()->text() : std::string(); }
  std::string loading_line() const { return view.line() ? view.line()->text() : std::string(); }

  // Writes a cell through the tile engine (which draws its block); fails the test when the write is
  // held back.
  void put(int col, int row, int layer, int id) {
    tiles.update_t(TileWriteSpec{.layer = layer, .tile = id, .locX = col, .locY = row});
    auto t = tiles.getTileAt(col, row, layer);
    ASSERT_TRUE(t) << col << "," << row << " layer " << layer;
    EXPECT_EQ(t->tile, id) << col << "," << row << " layer " << layer;
  }
  bool standby_showed(const std::string& text) const {
    return std::find(standby_texts.begin(), standby_texts.end(), text) != standby_texts.end();
  }
  // The running world's mobs, and a mob of a kind made at a level point (nothing for a kind the
  // game does not have).
  MobCore& mobs() { return *core->core_mob(); }
  Mob* spawn(const std::string& kind, double x, double y, MobSpec spec = {}) {
    spec.name = kind;
    spec.px = x;
    spec.py = y;
    return mobs().spawn_mob(spec, true);
  }
  // The world's map file.
  std::filesystem::path map_file(const std::string& name) const {
    return world(name, "map/" + name + ".json");
  }

  // The alert that shows, or nothing; its texts (the title, the message, then the buttons).
  eng::Alert* alert() { return dynamic_cast<eng::Alert*>(engine.ui.alert().get()); }
  std::vector<std::string> alert_texts() {
    std::vector<std::string> out;
    if (eng::Alert* a = alert()) {
      std::function<void(const eng::Group&)> walk = [&](const eng::Group& g) {
        for (const auto& c : g.children()) {
          if (auto* t = dynamic_cast<const eng::Text*>(c.get())) out.push_back(t->text());
          if (auto* sub = dynamic_cast<const eng::Group*>(c.get())) walk(*sub);
        }
      };
      walk(*a);
    }
    return out;
  }
  // Plays of a sound file (below "audio/", any extension) on the null audio back end.
  int plays_of(const std::string& file) {
    int n = 0;
    for (const auto& p : engine.audio.null_backend()->plays())
      if (p.file.find(file) != std::string::npos) ++n;
    return n;
  }
  size_t plays() { return engine.audio.null_backend()->plays().size(); }

  // One frame: the clock moves on, due timers fire, then the frame listeners.
  void frame() { engine.step(); }
  void run_ms(double ms) {
    const double end = engine.now() + ms;
    while (engine.now() < end - 1e-9) frame();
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
