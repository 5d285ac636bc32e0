// The built-in world templates as the game reads them.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "libs/tile_engine/load_map.h"
#include "test_util.h"

namespace zandri {
namespace {

struct Builtin {
  const char* name;
  std::vector<std::pair<int, int>> chests;
};

const Builtin kWorlds[] = {
    {"Grasmere", {{63, 114}, {57, 114}, {716, 109}, {1168, 113}, {1174, 113}, {1419, 118}, {1413, 118}}},
    {"Brairs Glen", {{81, 154}, {87, 154}, {485, 147}, {490, 147}, {887, 146}, {1318, 152}}},
    {"Wandermere", {{906, 89}, {1864, 87}, {2322, 86}, {2450, 128}, {2445, 128}, {1757, 136}, {1752, 136}}},
};

struct BuiltinMaps : ::testing::Test {
  eng::Files files{testutil::resources(), testutil::resources()};
  eng::Console console;
  LoadMap loader{files, console};

  // The big maps are read once for the suite.
  struct Loaded {
    std::shared_ptr<TileMap> map;
    std::vector<OreRow> ores;
  };
  static std::map<std::string, Loaded>& loaded() {
    static std::map<std::string, Loaded> maps;
    return maps;
  }
  std::shared_ptr<TileMap> load(const std::string& name, std::vector<OreRow>& ores) {
    auto& l = loaded()[name];
    if (!l.map) l.map = loader.load_map("root_lib/data/maps/" + name + ".json", "Resource", l.ores);
    ores = l.ores;
    return l.map;
  }
  static void TearDownTestSuite() { loaded().clear(); }
};

TEST_F(BuiltinMaps, FiniteWorldsHaveSixLayersChestsOresFogAndSurface) {
  for (const auto& w : kWorlds) {
    SCOPED_TRACE(w.name);
    std::vector<OreRow> ores;
    auto map = load(w.name, ores);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->tilewidth, 32);
    EXPECT_EQ(map->tileheight, 32);
    EXPECT_GE(map->width, 300);
    EXPECT_GE(map->height, 128);
    EXPECT_FALSE(map->endless());
    ASSERT_EQ(map->num_layers(), 6);
    const ColumnGrid& back = *map->layer(1)->world;
    const ColumnGrid& main = *map->layer(2)->world;
    const ColumnGrid& front = *map->layer(6)->world;
    EXPECT_EQ(main.size(), static_cast<size_t>(map->width));

    // Every chest cell of the world content tables holds the same block, in a room with a floor.
    std::set<TileId> chest_ids;
    for (auto [c, r] : w.chests) {
      chest_ids.insert(main.get(c, r));
      EXPECT_NE(main.get(c, r + 1), 0) << c << "," << r;
      EXPECT_EQ(main.get(c, r - 1), 0) << c << "," << r;
    }
    EXPECT_EQ(chest_ids.size(), 1u);
    EXPECT_NE(*chest_ids.begin(), 0);

    // Every ore of the ore table, richer ones deeper on average.
    std::map<std::string, std::pair<long, int>> depth;  // sum of rows, count
    for (const auto& o : ores) {
      depth[o.name].first += o.locY;
      ++depth[o.name].second;
    }
    for (const char* ore : {"coal_ore", "iron_ore", "gold_ore", "redstone_ore", "diamond_ore", "emerald_ore"})
      EXPECT_GT(depth[ore].second, 4) << ore;
    auto mean = [&](const char* ore) { return double(depth[ore].first) / std::max(depth[ore].second, 1); };
    EXPECT_LT(mean("coal_ore"), mean("gold_ore"));
    EXPECT_LT(mean("iron_ore"), mean("diamond_ore"));
    EXPECT_LT(mean("gold_ore"), mean("diamond_ore"));

    // The surface: the first main-layer block of a column; fog lies on the last layer under it,
    // never in the open air; the bottom row is bedrock with a back wall.
    int fogged = 0, open_fog = 0, caves = 0;
    for (int c = 10; c <= map->width - 10; c += 7) {
      int surface = 0;
      for (int r = 1; r <= map->height && !surface; ++r)
        if (main.get(c, r) != 0) surface = r;
      ASSERT_GT(surface, 1) << "column " << c;
      for (int r = 1; r < surface; ++r) open_fog += front.get(c, r) == kFogTile;
      for (int r = surface + 3; r <= map->height; ++r) {
        fogged += front.get(c, r) == kFogTile;
        caves += main.get(c, r) == 0 && back.get(c, r) != 0;
      }
      EXPECT_EQ(main.get(c, map->height), 4) << "column " << c;
    }
    EXPECT_EQ(open_fog, 0);
    EXPECT_GT(fogged, 1000);
    EXPECT_GT(caves, 100);
    // Overlay layers start empty.
    for (int l = 3; l <= 5; ++l) EXPECT_EQ(map->layer(l)->world->get(500, 100), 0);
  }
}

TEST_F(BuiltinMaps, WorldsDifferInCharacter) {
  std::map<std::string, std::set<TileId>> kinds;
  for (const auto& w : kWorlds) {
    std::vector<OreRow> ores;
    auto map = load(w.name, ores);
    ASSERT_TRUE(map);
    map->layer(2)->world->for_each([&](int, const ColumnGrid::Column& col) {
      for (TileId id : col) kinds[w.name].insert(id);
    });
  }
  // Trees of several kinds, water and snowy grass somewhere.
  EXPECT_TRUE(kinds["Grasmere"].count(124));     // oak leaves
  EXPECT_TRUE(kinds["Brairs Glen"].count(123));  // jungle leaves
  EXPECT_TRUE(kinds["Brairs Glen"].count(212));  // vines
  EXPECT_TRUE(kinds["Wandermere"].count(92));    // snowy grass
  EXPECT_TRUE(kinds["Wandermere"].count(125));   // spruce leaves
  EXPECT_NE(kinds["Grasmere"], kinds["Wandermere"]);
}

TEST_F(BuiltinMaps, FlatTemplateIsEndlessWithSixWideLayers) {
  std::vector<OreRow> ores;
  auto flat = loader.load_map(std::string(LoadMap::kFlatTemplate), "Resource", ores);
  ASSERT_TRUE(flat);
  EXPECT_TRUE(flat->endless());
  EXPECT_TRUE(ores.empty());
  ASSERT_EQ(flat->num_layers(), 6);
  for (const auto& l : flat->layers) EXPECT_TRUE(l.width.has_value());
  EXPECT_GT(flat->width, 0);
}

}  // namespace
}  // namespace zandri
