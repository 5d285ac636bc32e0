// The built-in world templates as the game reads them.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "data/entity_data.h"
#include "data/world_content.h"
#include "libs/tile_engine/load_map.h"
#include "test_util.h"

namespace zandri {
namespace {

const char* const kWorlds[] = {"Grasmere", "Brairs Glen", "Wandermere"};

struct BuiltinMaps : ::testing::Test {
  eng::Files files{testutil::resources(), testutil::resources()};
  eng::Console console;
  LoadMap loader{files, console};
  entity_data dt{files, console};
  world_content content{files, console};

  void SetUp() override {
    console.set_echo(false);
    dt.init_data("english");
  }
  std::string block(TileId id) const { return dt.data.name_or_none(id); }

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
  for (const char* name : kWorlds) {
    SCOPED_TRACE(name);
    std::vector<OreRow> ores;
    auto map = load(name, ores);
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
    ASSERT_GE(content.maps.at(name).size(), 6u);
    for (auto [c, r] : content.maps.at(name)) {
      EXPECT_EQ(block(main.get(c, r)), "wood_chest") << c << "," << r;
      EXPECT_NE(main.get(c, r + 1), 0) << c << "," << r;
      EXPECT_EQ(main.get(c, r - 1), 0) << c << "," << r;
    }

    // Every ore of the ore table, richer ones deeper on average.
    std::map<std::string, std::pair<long, int>> depth;  // sum of rows, count
    for (const auto& o : ores) {
      depth[o.name].first += o.row;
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
      EXPECT_EQ(block(main.get(c, map->height)), "bedrock") << "column " << c;
    }
    EXPECT_EQ(open_fog, 0);
    EXPECT_GT(fogged, 1000);
    EXPECT_GT(caves, 100);
    // Overlay layers start empty.
    for (int l = 3; l <= 5; ++l) EXPECT_EQ(map->layer(l)->world->get(500, 100), 0);
  }
}

TEST_F(BuiltinMaps, EveryCellIsACatalogueBlockAndWorldsDifferInCharacter) {
  std::map<std::string, std::set<std::string>> kinds;
  for (const char* name : kWorlds) {
    std::vector<OreRow> ores;
    auto map = load(name, ores);
    ASSERT_TRUE(map);
    std::set<TileId> ids;
    for (const auto& l : map->layers)
      l.world->for_each([&](int, const ColumnGrid::Column& col) { ids.insert(col.begin(), col.end()); });
    ids.erase(0);
    ids.erase(kFogTile);
    for (TileId id : ids) {
      EXPECT_TRUE(dt.data.name(id)) << name << ": id " << id;
      kinds[name].insert(block(id));
    }
  }
  for (const char* b : {"water_still", "lava_still", "grass_side", "leaves_oak", "log_oak", "sand"})
    EXPECT_TRUE(kinds["Grasmere"].count(b)) << b;
  for (const char* b : {"leaves_jungle", "vine", "grass_side_snowed"})
    EXPECT_TRUE(kinds["Brairs Glen"].count(b)) << b;
  for (const char* b : {"cactus_side", "sandstone_normal", "leaves_spruce", "ice"})
    EXPECT_TRUE(kinds["Wandermere"].count(b)) << b;
  EXPECT_FALSE(kinds["Grasmere"].count("cactus_side"));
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
  // A whole editor export: every layer holds width x height cells, the flat ground on the main
  // layer and the fog under it on the last.
  const auto w = static_cast<size_t>(flat->width);
  for (const auto& l : flat->layers) {
    ASSERT_TRUE(l.data);
    EXPECT_EQ(l.data->size(), w * static_cast<size_t>(flat->height));
  }
  for (int r : {1, 118, 119, 120, 128}) {
    EXPECT_EQ((*flat->layer(2)->data)[w * static_cast<size_t>(r - 1) + 5], content.flat_tile(r).value_or(0))
        << r;
    EXPECT_EQ((*flat->layer(6)->data)[w * static_cast<size_t>(r - 1) + 5], r > 121 ? kFogTile : 0) << r;
  }
}

}  // namespace
}  // namespace zandri
