// The tile engine's costs that a frame can feel: reading and converting the largest built-in world,
// loading and saving a world's map, making and reading chunks.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/files.h"
#include "libs/tile_engine/chunk_gen.h"
#include "libs/tile_engine/engine.h"
#include "libs/tile_engine/load_map.h"

namespace {

using namespace zandri;

const std::filesystem::path kResources = ZANDRI_TEST_RESOURCES;
const std::string kLargest = "root_lib/data/maps/Wandermere.json";

struct TempDocs {
  std::filesystem::path path = std::filesystem::temp_directory_path() / "zandri-tile-bench";
  TempDocs() {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path / "worlds/w/chunks");
  }
  ~TempDocs() { std::filesystem::remove_all(path); }
};

void BM_TemplateConversion(benchmark::State& state) {
  eng::Files files(kResources, kResources);
  eng::Console console;
  LoadMap loader(files, console);
  for (auto _ : state) {
    loader.init_build();
    std::vector<OreRow> ores;
    auto map = loader.load_map(kLargest, "Resource", ores);
    if (!map) state.SkipWithError("no built-in map");
    benchmark::DoNotOptimize(map);
  }
}
BENCHMARK(BM_TemplateConversion)->Unit(benchmark::kMillisecond);

void BM_SavedMapLoadAndSave(benchmark::State& state) {
  TempDocs docs;
  eng::Files files(docs.path, kResources);
  eng::Console console;
  console.set_echo(false);
  LoadMap loader(files, console);
  std::vector<OreRow> ores;
  auto map = loader.load_map(kLargest, "Resource", ores);
  if (!map || !loader.save_map("w", *map)) {
    state.SkipWithError("no built-in map");
    return;
  }
  const bool save = state.range(0) == 1;
  for (auto _ : state) {
    if (save) {
      benchmark::DoNotOptimize(loader.save_map("w", *map));
    } else {
      loader.init_build();
      benchmark::DoNotOptimize(loader.load_map("worlds/w/map/w.json", "Documents", ores));
    }
  }
  state.SetLabel(save ? "save" : "load");
}
BENCHMARK(BM_SavedMapLoadAndSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

TileMap endless_map() {
  TileMap m;
  m.tilewidth = m.tileheight = 32;
  m.width = 64;
  m.height = 128;
  m.inf = true;
  for (int i = 0; i < 6; ++i) {
    MapLayer l;
    l.width = 64;
    l.world.emplace();
    m.layers.push_back(std::move(l));
  }
  return m;
}

// A view moving right one chunk at a time: every step registers (generates or reads) a chunk and
// drops the one that fell behind.
void BM_ChunkStreaming(benchmark::State& state) {
  TempDocs docs;
  eng::Files files(docs.path, kResources);
  eng::Console console;
  console.set_echo(false);
  SaveChunk store(files, console);
  FlatProfile profile{};
  profile[118] = 91;
  const bool from_files = state.range(0) == 1;
  int step = 0;
  TileMap map = endless_map();
  ChunkGen chunks(&store, profile, console);
  chunks.set_world_name([] { return std::string("w"); });
  if (from_files) {
    for (int k = 0; k < 64; ++k) store.save_chunkData("w", k, chunks.gen_chunk(k, map));
    map = endless_map();
  }
  for (auto _ : state) {
    const int c = 32 * (step % 64) + 16;
    if (step % 64 == 0) {
      state.PauseTiming();
      chunks.unload_chunks();
      map = endless_map();
      if (!from_files) {
        std::filesystem::remove_all(docs.path / "worlds/w/chunks");
        std::filesystem::create_directories(docs.path / "worlds/w/chunks");
      }
      state.ResumeTiming();
    }
    chunks.check_chunks(map, c, c, c);
    ++step;
  }
  state.SetLabel(from_files ? "read from files" : "generated");
}
BENCHMARK(BM_ChunkStreaming)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The render window for a full view (a jump to a new place) and for a camera pan, on the largest
// built-in world: the cost per frame must not grow with the map.
struct PanFixture {
  eng::Files files{kResources, kResources};
  eng::Console console;
  eng::Random random{3};
  eng::Group stage;
  std::unique_ptr<TileEngine> te;
  long made = 0;
  explicit PanFixture(const std::string& path = kLargest) {
    console.set_echo(false);
    TileServices s;
    s.files = &files;
    s.console = &console;
    s.random = &random;
    s.stage = &stage;
    s.image = [this](const std::string&) -> eng::ObjectRef {
      ++made;
      return std::make_shared<eng::Group>();
    };
    s.block_name = [](TileId id) -> std::optional<std::string> { return "b" + std::to_string(id); };
    te = std::make_unique<TileEngine>(s);
    te->init_build();
    te->init_engine();
    te->debug = false;
    te->game_mode = "sandbox";  // nothing hidden under fog: the most drawing
    te->load_map_file(path, "Resource");
  }
};

void BM_RenderFullView(benchmark::State& state) {
  PanFixture f;
  if (!f.te->map) {
    state.SkipWithError("no built-in map");
    return;
  }
  f.te->scale_map(static_cast<float>(state.range(0)) / 100);
  const float scale = static_cast<float>(state.range(0)) / 100;
  int col = 100;
  for (auto _ : state) {
    // Each frame a new place: everything in view is drawn anew. Objects left behind by a jump stay
    // until a band passes over them, so the map is loaded afresh before places repeat.
    col += 80;
    if (col > 2400) {
      state.PauseTiming();
      f.te->unload_map("bench");
      f.te->init_build();
      f.te->load_map_file(kLargest, "Resource");
      f.te->scale_map(scale);
      col = 100;
      state.ResumeTiming();
    }
    f.te->moveCameraTo({col, 90, std::nullopt});
    f.te->update(1.0 / 60);
  }
  state.counters["objects/frame"] =
      benchmark::Counter(static_cast<double>(f.made), benchmark::Counter::kAvgIterations);
  state.SetLabel("scale " + std::to_string(state.range(0)) + "%");
}
BENCHMARK(BM_RenderFullView)->Arg(100)->Arg(25)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_CameraPan(benchmark::State& state) {
  const bool small = state.range(1) == 1;
  PanFixture f(small ? "root_lib/data/maps/Grasmere.json" : kLargest);
  if (!f.te->map) {
    state.SkipWithError("no built-in map");
    return;
  }
  f.te->scale_map(static_cast<float>(state.range(0)) / 100);
  f.te->moveCameraTo({200, 90, std::nullopt});
  f.te->update(1.0 / 60);
  f.made = 0;
  for (auto _ : state) {
    const float before = f.te->main_group->x;
    f.te->moveCamera(4, 0, 0);  // a stick held right: 4 points a frame
    f.te->update(1.0 / 60);
    if (f.te->main_group->x == before || f.te->main_group->x < -40000) {  // the right edge: start again
      state.PauseTiming();
      f.te->moveCameraTo({200, 90, std::nullopt});
      f.te->update(1.0 / 60);
      state.ResumeTiming();
    }
  }
  state.counters["objects/frame"] =
      benchmark::Counter(static_cast<double>(f.made), benchmark::Counter::kAvgIterations);
  state.SetLabel("scale " + std::to_string(state.range(0)) + "%, " + (small ? "Grasmere" : "Wandermere"));
}
BENCHMARK(BM_CameraPan)
    ->Args({100, 0})
    ->Args({25, 0})
    ->Args({100, 1})
    ->Args({25, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
