// The environment built small on the real modules: a headless engine (null audio that records what
// played), the real sound library, particle library and presets, the real tile engine drawing a small
// map with the item images and the block catalogue, and the weather store in the test's own folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console_log.h"
#include "data/entity_data.h"
#include "data/item_image_lookup.h"
#include "data/item_images.h"
#include "data/mob_data.h"
#include "data/particle_presets.h"
#include "data/tool_data.h"
#include "engine/engine.h"
#include "engine_fixture.h"
#include "game/environment/environment.h"
#include "libs/kelvane_particle.h"
#include "libs/sound_lib.h"
#include "libs/tile_engine/engine.h"
#include "save/save_chunk.h"
#include "test_util.h"

namespace zandri::envtest {

inline constexpr TileId kStone = 1, kDirt = 30, kGrass = 91, kSnow = 92, kFog = 239;

// A map of `cols` by `rows` cells and six layers (fog on the last): grass on row `ground`, dirt below.
struct SmallMap {
  int cols = 30, rows = 16, ground = 10;
  std::vector<std::vector<int>> layers = std::vector<std::vector<int>>(6);
  SmallMap() { reset(); }
  void reset() {
    for (auto& l : layers) l.assign(static_cast<size_t>(cols * rows), 0);
    for (int c = 1; c <= cols; ++c) {
      set(2, c, ground, kGrass);
      for (int r = ground + 1; r <= rows; ++r) set(2, c, r, kDirt);
    }
  }
  void set(int layer, int c, int r, int id) {
    layers[static_cast<size_t>(layer - 1)][static_cast<size_t>(cols * (r - 1) + c - 1)] = id;
  }
  eng::Json json() const {
    eng::Json j = {{"tilewidth", 32}, {"tileheight", 32}, {"width", cols}, {"height", rows}};
    j["layers"] = eng::Json::array();
    for (const auto& l : layers) j["layers"].push_back({{"width", cols}, {"data", l}});
    return j;
  }
};

struct EnvWorld {
  testutil::TempDir dir;
  eng::NullAudio* audio = nullptr;
  eng::Engine engine;
  testutil::ConsoleLog console_log{engine.console};
  entity_data dt{engine.files, engine.console};
  tool_data td{engine.files, engine.console};
  mob_data md{engine.files, engine.console};
  CatalogueImageLookup lookup{dt, td, md};
  ItemSprites sprites{engine.graphics, lookup, "dirozoz_uduzu"};
  eng::Group scratch;
  SaveChunk chunks{engine.files, engine.console};
  std::unique_ptr<TileEngine> tiles;
  eng::Json sound_settings = eng::Json::object();
  SoundLib sound{engine.audio, engine.files, engine.random, sound_settings, ".ogg"};
  img_get particle_images{engine.graphics};
  particle parts{engine.timers, engine.random, particle_images, [this] { return engine.now(); }};
  particle_data presets{engine.files, engine.console};
  SaveEnvironment store{engine.files, engine.console};
  std::unique_ptr<Environment> env;
  std::string world = "w";
  bool running = true;  // the game core's frame body runs (not paused)
  int hook = 0;

  explicit EnvWorld(std::uint64_t seed = 1) : engine(options(dir.path, seed, audio)) {
    engine.console.set_echo(false);
    eng::Files::make_dirs(dir.path / "worlds" / world);
    engine.graphics.setMagFilter(eng::Filter::Nearest);  // the game's default drawing mode
    dt.init_data("english");
    td.init_data("english");
    sprites.init_index(std::nullopt);
    sound.load_sounds();
    parts.start_engine(&engine.runtime);
    TileServices s;
    s.files = &engine.files;
    s.console = &engine.console;
    s.random = &engine.random;
    s.transitions = &engine.transitions;
    s.clock = &engine.clock;
    s.stage = &engine.stage();
    s.image = [this](const std::string& name) -> eng::ObjectRef {
      auto img = sprites.get_frame(scratch, name);
      return img ? img.object : nullptr;
    };
    s.block_name = [this](TileId id) { return dt.data.name(id); };
    s.chunk_store = &chunks;
    s.world_name = [this] { return world; };
    tiles = std::make_unique<TileEngine>(s);
    tiles->init_build();
    tiles->init_engine();
    tiles->debug = false;
    env = std::make_unique<Environment>(EnvironmentDeps{
        .engine = engine,
        .sound = sound,
        .particles = parts,
        .presets = presets,
        .tiles = *tiles,
        .store = store,
        .screen = ScreenMetrics{0, 480, 0, 320, 240, 160},
    });
    hook = engine.addFrameHook([this](double) {
      if (running) env->run_envo(1.0 / 60.0);
    });
  }
  ~EnvWorld() {
    engine.removeFrameHook(hook);
    env.reset();
  }

  static eng::EngineOptions options(const std::filesystem::path& docs, std::uint64_t seed,
                                    eng::NullAudio*& audio) {
    auto o = testutil::headless_options(docs, seed);
    auto a = std::make_unique<eng::NullAudio>();
    audio = a.get();
    o.audio = std::move(a);
    return o;
  }

  std::filesystem::path store_file() const {
    return dir.path / "worlds" / world / "world_data/weather_data.json";
  }
  void write_store(const std::string& text) {
    eng::Files::make_dirs(store_file().parent_path());
    eng::Files::write(store_file(), text);
  }
  eng::Json read_store() const {
    return eng::parse_json(eng::Files::read(store_file()).value_or("null")).value_or(eng::Json());
  }

  // Loads the environment, then the map in front of it, with the camera on (col, row).
  void load(const SmallMap& map = SmallMap{}, int col = 15, int row = 9) {
    env->load_environment(world);
    const std::string path = "worlds/" + world + "/map/" + world + ".json";
    eng::Files::make_dirs((dir.path / path).parent_path());
    eng::Files::write(dir.path / path, eng::dump_json(map.json()));
    tiles->init_build();
    ASSERT_TRUE(tiles->load_map_file(path, "Documents"));
    tiles->moveCameraTo({col, row, std::nullopt});
    tiles->update(1.0 / 60.0);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step();
  }
  void run_ms(double ms) { frames(static_cast<int>(ms / eng::Engine::kFrameMs + 0.999)); }
  TileId tile(int c, int r, int layer = 2) const {
    auto t = tiles->getTileAt(c, r, layer);
    return t ? t->tile : 0;
  }
  // The game core's one-second weather step with a roll that starts nothing.
  void neutral_seconds(int n) {
    for (int i = 0; i < n; ++i) env->weather_second(0);
  }
};

}  // namespace zandri::envtest
