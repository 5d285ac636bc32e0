#include "libs/tile_engine/chunk_gen.h"
#include "console_log.h"

#include <gtest/gtest.h>

#include "data/world_content.h"
#include "test_util.h"

namespace zandri {
namespace {

// The flat world's profile as the world content tables give it.
FlatProfile flat_profile() {
  eng::Files files(testutil::resources(), testutil::resources());
  testutil::RecordingConsole console;
  world_content content(files, console);
  return make_flat_profile([&](int row) { return content.flat_tile(row); });
}

// A small endless map of six tile layers, no columns in memory.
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

struct Chunks : ::testing::Test {
  testutil::TempDir tmp;
  eng::Files files{tmp.path, tmp.path};
  testutil::RecordingConsole console;
  SaveChunk store{files, console};
  ChunkGen chunks{&store, flat_profile(), console};
  TileMap map = endless_map();

  void SetUp() override {
    console.set_echo(false);
    chunks.set_world_name([] { return std::string("flat"); });
    chunks.set_files(&files);
    eng::Files::make_dirs(tmp.path / "worlds/flat/chunks");  // made with the world's folders
  }
  // Frames of file work until nothing is left to write (at most n).
  void write_out(int n = 100) {
    for (int i = 0; i < n && !chunks.unwritten().empty(); ++i) chunks.work_ahead(map);
  }
  bool file_of(int id) {
    return eng::Files::exists(tmp.path / ("worlds/flat/chunks/" + std::to_string(id) + ".json"));
  }
};

TEST(ChunkIds, ColumnsFallIntoChunksOf32) {
  const std::pair<int, int> table[] = {{1, 0},  {32, 0},   {33, 1},   {64, 1},   {65, 2},
                                       {0, -1}, {-31, -1}, {-32, -2}, {-63, -2}, {-64, -3}};
  for (auto [col, id] : table) EXPECT_EQ(chunk_of_column(col), id) << col;
  EXPECT_EQ(chunk_first_column(-1), -31);
  EXPECT_EQ(0 - 32 * chunk_of_column(0), 32);  // column 0 is the 32nd column of chunk -1
}

TEST_F(Chunks, GeneratedChunkHoldsTheFlatProfileAndFog) {
  ChunkTable c = chunks.gen_chunk(1, map);
  ASSERT_EQ(c.size(), 6u);
  for (const auto& [layer, cols] : c) {
    ASSERT_EQ(cols.size(), 32u);
    for (const auto& col : cols) {
      ASSERT_EQ(col.size(), 128u);
      for (int r = 1; r <= 128; ++r) {
        TileId want = 0;
        if (layer == 2)
          want = r == 119 ? 91 : r >= 120 && r <= 122 ? 30 : r >= 123 && r <= 127 ? 203 : r == 128 ? 4 : 0;
        if (layer == 6 && r >= 122) want = kFogTile;
        ASSERT_EQ(col[static_cast<size_t>(r - 1)], want) << layer << " row " << r;
      }
    }
  }
  EXPECT_EQ(map.layer(2)->world->get(33, 119), 91);
  EXPECT_EQ(map.layer(2)->world->get(64, 128), 4);
  EXPECT_EQ(map.layer(6)->world->get(40, 122), kFogTile);
  EXPECT_TRUE(map.layer(3)->world->has(64));
  EXPECT_FALSE(map.layer(1)->world->has(65));
}

TEST_F(Chunks, ProbeLoadsThreeChunksAndRegistersThem) {
  // The view's bounds L = 62, R = 66 with the camera on column 64: probes at 59, 64 and 69.
  chunks.check_chunks(map, 62, 64, 66);
  EXPECT_EQ(chunks.chunks_onScreen(), (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(chunks.camera_chunk(), 1);
  EXPECT_TRUE(map.layer(1)->world->has(64));
  EXPECT_TRUE(map.layer(1)->world->has(96));
  EXPECT_EQ(chunks.registry().size(), 2u);
  // Present columns are not read again.
  map.layer(2)->world->set(64, 119, 5);
  chunks.check_chunks(map, 62, 64, 66);
  EXPECT_EQ(map.layer(2)->world->get(64, 119), 5);
}

TEST_F(Chunks, WritesFollowIntoRegisteredChunksAndSurviveDropAndReload) {
  chunks.check_chunks(map, 2, 5, 8);  // chunks 0 (twice) and 0
  ASSERT_EQ(chunks.registry().count(0), 1u);
  // A block broken while its column is out of view: the map and the chunk copy both clear.
  map.layer(2)->world->set(10, 119, 0);
  chunks.update_chunkData(2, 10, 119, 0);
  map.layer(1)->world->set(3, 50, 77);
  chunks.update_chunkData(1, 3, 50, 77);
  chunks.update_chunkData(2, 500, 1, 9);  // not registered: nothing

  // Far to the right: chunks -1 and 0 lie more than 3 ids from the camera chunk and are dropped;
  // their files are written one after the other over the frames after the one that met the new
  // chunk, a layer a frame.
  chunks.check_chunks(map, 32 * 10 + 2, 32 * 10 + 5, 32 * 10 + 8);
  EXPECT_FALSE(chunks.registry().count(0));
  chunks.work_ahead(map);  // the frame that met the new chunk: nothing
  for (int i = 0; i < 6; ++i) {
    chunks.work_ahead(map);
    EXPECT_FALSE(file_of(-1) || file_of(0)) << i;
  }
  chunks.work_ahead(map);
  EXPECT_NE(file_of(-1), file_of(0));
  write_out();
  EXPECT_TRUE(file_of(-1) && file_of(0));
  EXPECT_FALSE(map.layer(1)->world->has(10));
  EXPECT_FALSE(map.layer(6)->world->has(1));

  // Back again: read from its file with the writes made before it was dropped.
  chunks.check_chunks(map, 2, 5, 8);
  EXPECT_EQ(map.layer(2)->world->get(10, 119), 0);
  EXPECT_EQ(map.layer(2)->world->get(11, 119), 91);
  EXPECT_EQ(map.layer(1)->world->get(3, 50), 77);
  EXPECT_EQ(chunks.registry().at(0).at(1)[2][49], 77);
}

TEST_F(Chunks, DropKeepsSevenChunksAroundTheCamera) {
  for (int k = 0; k <= 8; ++k) {
    const int c = 32 * k + 16;
    chunks.check_chunks(map, c, c, c);
  }
  std::vector<int> ids;
  for (const auto& [id, c] : chunks.registry()) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<int>{5, 6, 7, 8}));  // camera chunk 8: 5..11 may stay
  write_out();
  EXPECT_TRUE(chunks.unwritten().empty());
  for (int k = 0; k <= 4; ++k) EXPECT_TRUE(file_of(k)) << k;
  EXPECT_FALSE(file_of(5));
}

TEST_F(Chunks, SaveWritesEveryRegisteredChunkAndLeavingWritesNothing) {
  chunks.check_chunks(map, -40, -10, 20);  // chunks -2, -1, 0
  chunks.save_loadedChunks();
  for (int id : {-2, -1, 0}) EXPECT_TRUE(file_of(id)) << id;
  const auto first = eng::Files::read(tmp.path / "worlds/flat/chunks/-1.json");
  chunks.save_loadedChunks();  // saving twice writes the same files
  EXPECT_EQ(eng::Files::read(tmp.path / "worlds/flat/chunks/-1.json"), first);
  chunks.unload_chunks();
  EXPECT_TRUE(chunks.registry().empty());
}

// A dropped chunk waits in memory for its file: it comes back from there with every write when the
// view returns first, and the save and leaving the world write it, so no cell is lost.
TEST_F(Chunks, DroppedChunkWaitingForItsFileIsNeverLost) {
  chunks.check_chunks(map, 2, 5, 8);
  map.layer(2)->world->set(10, 119, 7);
  chunks.update_chunkData(2, 10, 119, 7);
  chunks.check_chunks(map, 32 * 10 + 2, 32 * 10 + 5, 32 * 10 + 8);  // chunk 0 dropped
  ASSERT_TRUE(chunks.unwritten().count(0));
  chunks.check_chunks(map, 2, 5, 8);  // back before its file was written
  EXPECT_FALSE(file_of(0));
  EXPECT_EQ(map.layer(2)->world->get(10, 119), 7);
  EXPECT_EQ(chunks.registry().at(0).at(2)[9][118], 7);

  auto read_cell = [&](int id, int layer, int col, int row) {
    auto t = eng::Files::read(tmp.path / ("worlds/flat/chunks/" + std::to_string(id) + ".json"));
    return t ? (*eng::parse_json(*t))[std::to_string(layer)][col - 1][row - 1].get<int>() : -1;
  };
  for (const bool by_save : {true, false}) {
    chunks.check_chunks(map, 32 * 10 + 2, 32 * 10 + 5, 32 * 10 + 8);
    ASSERT_TRUE(chunks.unwritten().count(0)) << by_save;
    eng::Files::remove(tmp.path / "worlds/flat/chunks/0.json");
    if (by_save) {
      chunks.save_loadedChunks();
    } else {
      chunks.unload_chunks();
    }
    EXPECT_TRUE(chunks.unwritten().empty()) << by_save;
    EXPECT_EQ(read_cell(0, 2, 10, 119), 7) << by_save;
    chunks.check_chunks(map, 2, 5, 8);  // back: read from the file just written
  }
}

// A write under way when the chunk is taken back is stale: it never lands over the newer file.
TEST_F(Chunks, StaleWriteUnderWayNeverOverwritesNewerCells) {
  chunks.check_chunks(map, 2, 5, 8);
  chunks.check_chunks(map, 32 * 10 + 2, 32 * 10 + 5, 32 * 10 + 8);  // chunks -1 and 0 dropped
  chunks.unload_chunks();                                           // writes both; the registry starts again
  map = endless_map();
  chunks.check_chunks(map, 2, 5, 8);
  chunks.check_chunks(map, 32 * 10 + 2, 32 * 10 + 5, 32 * 10 + 8);
  for (int i = 0; i < 3; ++i) chunks.work_ahead(map);  // chunk -1's file is half made
  chunks.check_chunks(map, 2, 5, 8);                   // back: -1 and 0 from memory
  map.layer(2)->world->set(-20, 119, 8);
  chunks.update_chunkData(2, -20, 119, 8);
  chunks.save_loadedChunks();
  write_out();
  for (int i = 0; i < 20; ++i) chunks.work_ahead(map);
  auto t = eng::Files::read(tmp.path / "worlds/flat/chunks/-1.json");
  ASSERT_TRUE(t);
  EXPECT_EQ((*eng::parse_json(*t))["2"][11][118], 8);
}

// The file of the chunk beyond the probe is read on a quiet frame, and the probe then takes it from
// memory.
TEST_F(Chunks, ChunkFileAheadOfTheViewIsReadBeforeItIsNeeded) {
  chunks.check_chunks(map, 2, 5, 8);  // probe chunks -1, 0, 0
  ChunkTable two = chunks.gen_chunk(1, map);
  two[2][0][0] = 42;
  store.save_chunkData("flat", 1, two);
  map = endless_map();
  chunks.unload_chunks();
  chunks.check_chunks(map, 2, 5, 8);
  chunks.work_ahead(map);  // the frame that met chunk 0: nothing
  chunks.work_ahead(map);  // the file is read
  EXPECT_TRUE(chunks.read_ahead().empty());
  for (int i = 0; i < 10 && chunks.read_ahead().empty(); ++i) chunks.work_ahead(map);  // a layer a frame
  ASSERT_TRUE(chunks.read_ahead().count(1));
  eng::Files::remove(tmp.path / "worlds/flat/chunks/1.json");  // from memory now
  chunks.check_chunks(map, 2, 20, 40);
  EXPECT_EQ(map.layer(2)->world->get(33, 1), 42);
  EXPECT_TRUE(chunks.read_ahead().empty());
}

TEST_F(Chunks, ProjectileCheckLoadsWithoutRegistering) {
  chunks.check_forChunk(map, 32 * 40 + 3, 100);  // column 41, chunk 1
  EXPECT_TRUE(map.layer(1)->world->has(41));
  EXPECT_TRUE(chunks.registry().empty());
  TileMap finite = endless_map();
  finite.inf = false;
  chunks.check_forChunk(finite, 32 * 40 + 3, 100);
  EXPECT_FALSE(finite.layer(1)->world->has(41));
}

TEST_F(Chunks, DamagedChunkFileKeepsWhatReadsAndMakesTheRestAfresh) {
  eng::Files::make_dirs(tmp.path / "worlds/flat/chunks");
  eng::Files::write(tmp.path / "worlds/flat/chunks/0.json", "{\"1\": [[1,2]]");  // no JSON at all
  eng::Files::write(tmp.path / "worlds/flat/chunks/1.json", "{\"1\": [[5]]}");   // one layer only
  chunks.check_chunks(map, 2, 40, 8);
  EXPECT_EQ(map.layer(2)->world->get(5, 119), 91);
  EXPECT_EQ(map.layer(6)->world->get(5, 128), kFogTile);
  EXPECT_EQ(map.layer(2)->world->get(40, 119), 91);
  EXPECT_EQ(map.layer(1)->world->get(33, 1), 5);
  EXPECT_TRUE(map.layer(4)->world->has(64));
  EXPECT_TRUE(console.contains("lacked layers"));
}

TEST_F(Chunks, UnsafeWorldNameWritesNoChunkFile) {
  chunks.set_world_name([] { return std::string(".."); });
  chunks.check_chunks(map, 2, 5, 8);
  chunks.save_loadedChunks();
  EXPECT_EQ(eng::Files::list(tmp.path / "worlds"), std::vector<std::string>{"flat"});
  EXPECT_EQ(eng::Files::list(tmp.path / "worlds/flat/chunks"), std::vector<std::string>{});
}

}  // namespace
}  // namespace zandri
