// The tile engine's costs that a frame can feel: reading and converting the largest built-in world,
// loading and saving a world's map, making and reading chunks.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/files.h"
#include "libs/tile_engine/chunk_gen.h"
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
