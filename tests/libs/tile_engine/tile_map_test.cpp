/*
 * Exercises the conversion of map templates into column grids, the JSON form of maps, and the
 * loader that reads, saves and caches them. The first tests stay in memory: a layer's flat,
 * row-major cell list becomes a grid of columns through convert_layer, which can also log the ores
 * it meets. The MapFiles tests then take the same small template through LoadMap, using temporary
 * documents and resources folders. Layers, columns and rows of a template count from 1, while the
 * flat list counts from 0.
 */
#include "libs/tile_engine/tile_map.h"
#include "console_log.h"

#include <gtest/gtest.h>

#include "engine/files.h"
#include "libs/tile_engine/load_map.h"
#include "test_util.h"

namespace zandri {
namespace {

using Col = ColumnGrid::Column;

// The three layers cover three inputs: a full list of 3 x 2 cells, a list with only four of the
// six, and no list at all. Ids 29 and 17 in the middle layer are ores, so conversion has something
// to log.
eng::Json tiny_template() {
  return eng::Json::parse(R"({
    "tilewidth": 32, "tileheight": 32, "width": 3, "height": 2, "orientation": "orthogonal",
    "tilesets": [{"firstgid": 1, "name": "blocks"}], "nextobjectid": 7,
    "layers": [
      {"name": "back", "type": "tilelayer", "width": 3, "height": 2, "opacity": 1, "data": [1, 2, 3, 4, 5, 6]},
      {"name": "main", "type": "tilelayer", "width": 3, "height": 2, "data": [0, 29, 0, 17]},
      {"name": "over", "type": "tilelayer", "width": 3, "height": 2}
    ]})");
}

TEST(TileMap, TemplateConvertsRowMajorDataIntoColumns) {
  auto map = decode_map(tiny_template());
  ASSERT_TRUE(map);
  // One list collects from all the layers. Each row holds the ore's name, column, row, layer and
  // tile id, in that order.
  std::vector<OreRow> ores;
  for (int i = 1; i <= map->num_layers(); ++i) convert_layer(*map, i, &ores);

  const auto& back = *map->layer(1);
  // Conversion drops the flat list, which leaves the columns as the layer's only copy of its
  // cells.
  EXPECT_FALSE(back.data);
  // With width 3, cell (column, row) sits at index 3 * (row - 1) + (column - 1), so column 1 takes
  // indexes 0 and 3, which hold 1 and 4.
  EXPECT_EQ(*back.world->find(1), (Col{1, 4}));
  EXPECT_EQ(*back.world->find(2), (Col{2, 5}));
  EXPECT_EQ(*back.world->find(3), (Col{3, 6}));
  // A short data list leaves the missing cells empty; a layer without data has empty columns.
  EXPECT_EQ(map->layer(2)->world->get(1, 2), 17);
  // Cell (1, 2) above is index 3, the last of the four given values; (2, 2) would be index 4, past
  // the end, and reads 0.
  EXPECT_EQ(map->layer(2)->world->get(2, 2), 0);
  EXPECT_EQ(map->layer(3)->world->size(), 3u);
  EXPECT_EQ(map->layer(3)->world->get(2, 1), 0);
  // Column by column, each from the top.
  EXPECT_EQ(ores, (std::vector<OreRow>{{"coal_ore", 1, 2, 2, 17}, {"diamond_ore", 2, 1, 2, 29}}));
}

TEST(TileMap, OreLogHasOneRowPerLayerAndKnowsEveryOre) {
  TileMap map;
  map.width = 5;
  map.height = 40;
  for (int l = 0; l < 2; ++l) {
    MapLayer layer;
    // 200 is 5 columns by 40 rows. The ore goes to index 5 * 39 + 4 = 199, the last cell, so the
    // expected position is column 5, row 40 and an off-by-one in either direction would show.
    layer.data = std::vector<TileId>(200, 0);
    (*layer.data)[5 * 39 + 4] = 29;
    map.layers.push_back(layer);
  }
  std::vector<OreRow> ores;
  convert_layer(map, 1, &ores);
  convert_layer(map, 2, &ores);
  EXPECT_EQ(ores, (std::vector<OreRow>{{"diamond_ore", 5, 40, 1, 29}, {"diamond_ore", 5, 40, 2, 29}}));

  const std::pair<TileId, const char*> table[] = {{17, "coal_ore"},    {29, "diamond_ore"},
                                                  {53, "emerald_ore"}, {90, "gold_ore"},
                                                  {116, "iron_ore"},   {174, "redstone_ore"}};
  for (auto [id, name] : table) EXPECT_EQ(ore_name(id), name);
  // An id outside the table gives an empty optional, not an empty name.
  EXPECT_FALSE(ore_name(1));
  EXPECT_FALSE(ore_name(239));
}

TEST(TileMap, SavedMapKeepsUnknownFieldsAndSparseNegativeColumns) {
  auto map = decode_map(tiny_template());
  ASSERT_TRUE(map);
  // A null ore list is allowed: the layer is converted without logging.
  for (int i = 1; i <= map->num_layers(); ++i) convert_layer(*map, i, nullptr);
  map->inf = true;
  // An endless map holds only some columns, with gaps, numbered 0 and below, with gaps in rows.
  auto& w = *map->layer(2)->world;
  w.erase(2);
  // Rows count from 1 inside a column, so the 7 lies in row 3 with two empty cells above it.
  w.put(-40, Col{0, 0, 7});
  w.put(0, Col{9});
  // The column gets 128 empty cells and only the last is filled, which makes a long empty run that
  // the encoding must bring back at the right row.
  w.put(70, Col(128, 0));
  w.set(70, 128, 203);

  auto back = parse_map(encode_map(*map));
  ASSERT_TRUE(back);
  // Fields the map has no member for are carried in extra, on the map and on each layer, and must
  // come back unchanged.
  EXPECT_EQ(back->extra, map->extra);
  EXPECT_EQ(back->extra["orientation"], "orthogonal");
  EXPECT_EQ(back->extra["tilesets"][0]["name"], "blocks");
  EXPECT_EQ(back->layer(1)->extra["name"], "back");
  EXPECT_EQ(back->layer(1)->extra["opacity"], 1);
  EXPECT_EQ(back->layer(1)->width, 3);
  EXPECT_TRUE(back->endless());
  EXPECT_EQ(back->tilewidth, 32);
  EXPECT_EQ(back->width, 3);
  // Comparing lists of column number and contents catches a lost, added, shifted or reordered
  // column, which single lookups could miss.
  for (int l = 1; l <= 3; ++l) {
    std::vector<std::pair<int, Col>> a, b;
    map->layer(l)->world->for_each([&](int c, const Col& col) { a.emplace_back(c, col); });
    back->layer(l)->world->for_each([&](int c, const Col& col) { b.emplace_back(c, col); });
    EXPECT_EQ(a, b) << "layer " << l;
  }
  const auto& bw = *back->layer(2)->world;
  EXPECT_FALSE(bw.has(2));
  EXPECT_EQ(bw.get(-40, 3), 7);
  EXPECT_EQ(bw.get(0, 1), 9);
  EXPECT_EQ(bw.get(70, 128), 203);
  EXPECT_EQ(bw.get(70, 500), 0);  // rows past a column's end read empty
}

TEST(TileMap, DamagedFilesGiveNoMap) {
  // The texts cover empty and cut-off input, roots that are not objects, layers of the wrong type,
  // trailing commas, a number with a leading zero, and text after the closing brace.
  for (const char* text : {"", "{", "[1,2]", "\"map\"", R"({"layers": 5})", R"({"layers": [3]})",
                           R"({"layers": [{"data": [1,2,]}]})", R"({"layers": [{"data": [01]}]})",
                           R"({"width": 3,})", R"({"layers": []} x)"})
    EXPECT_FALSE(parse_map(text)) << text;
  // Odd values inside a map read as empty cells rather than failing.
  auto odd = parse_map(R"({"width": 2, "height": 1, "layers": [{"data": ["x", null]}]})");
  ASSERT_TRUE(odd);
  convert_layer(*odd, 1, nullptr);
  EXPECT_EQ(odd->layer(1)->world->get(1, 1), 0);
}

// There are two ways to a map: parse_map straight from text, and decode_map from an already parsed
// JSON value. Both results are encoded again and compared as text. The test demands only that the
// two agree; it does not spell out which of two repeated keys wins.
TEST(TileMap, StreamedReadingAgreesWithTheJsonValue) {
  // Odd shapes inside the cell lists, cell-like keys outside the layers, repeated keys.
  const char* texts[] = {
      R"({"width": 2, "height": 2, "data": [1, 2], "tilesets": [{"data": [3]}],
          "layers": [{"data": [1, [2, [3]], "x", null, {"a": 1}, 7.9, -4, 4000000000]},
                     {"world": {"1": [5, 6], "x": [1], "-3": {"a": [1]}, "4": 9, "1": [8]}},
                     {"world": [null, [1, 2], 3, [4], {"b": 2}, [[1], 2]]},
                     {"name": "w", "world": {}, "data": []}]})",
      R"({"layers": [{"data": [1]}], "layers": [{"data": [2]}, {"data": [3]}]})",
      "{\t\"layers\" :\r\n[ { \"data\" :\t[ 1 ,\t2\r,3e1 , 1.5, \"s\\\"]\" ] , \"k\":\"}\"} ] }",
      R"({"layers": [{"data": 5, "data": [4]}, {"data": [4], "data": 5}]})",
  };
  for (const char* text : texts) {
    auto streamed = parse_map(text);
    auto j = eng::parse_json(text);
    ASSERT_TRUE(streamed) << text;
    ASSERT_TRUE(j);
    auto whole = decode_map(*j);
    ASSERT_TRUE(whole);
    EXPECT_EQ(encode_map(*streamed), encode_map(*whole)) << text;
  }
}

// Columns may lie far apart: size counts those present, so -3, 5 and 100 give 3 although they span
// 104 numbers. Erasing both ends must leave the middle column reachable under its own number.
TEST(ColumnGrid, GrowsBothWaysAndShrinksWhenColumnsGo) {
  ColumnGrid g;
  g.make(5);
  g.make(-3).push_back(4);
  g.make(100);
  EXPECT_EQ(g.size(), 3u);
  EXPECT_EQ(g.get(-3, 1), 4);
  EXPECT_FALSE(g.has(0));
  EXPECT_FALSE(g.set(0, 1, 3));  // a column that is not in memory takes nothing
  g.erase(-3);
  g.erase(100);
  EXPECT_TRUE(g.has(5));
  EXPECT_EQ(g.size(), 1u);
  std::vector<int> seen;
  g.for_each([&](int c, const Col&) { seen.push_back(c); });
  EXPECT_EQ(seen, std::vector<int>{5});
}

// ---- map files ----

struct MapFiles : ::testing::Test {
  // Members are built in the order written: the folders need tmp, files needs the folders, and
  // loader needs files and console. Reordering them would use members that are not built yet.
  testutil::TempDir tmp;
  eng::fs::path docs_dir = tmp.path / "docs", res_dir = tmp.path / "res";
  eng::Files files{docs_dir, res_dir};
  testutil::RecordingConsole console;
  LoadMap loader{files, console};
  std::vector<OreRow> ores;

  void SetUp() override {
    console.set_echo(false);
    eng::Files::make_dirs(docs_dir);
  }
  // Puts a JSON value at a path relative to the resources folder, making the parent folders first,
  // so tests can use nested paths such as the maps folder.
  void put_resource(const std::string& rel, const eng::Json& j) {
    eng::Files::make_dirs((res_dir / rel).parent_path());
    eng::Files::write(res_dir / rel, eng::dump_json(j));
  }
};

TEST_F(MapFiles, CreatedMapSavedAndLoadedAgainKeepsEveryCell) {
  put_resource("root_lib/data/maps/Tiny.json", tiny_template());
  auto made = loader.load_map("root_lib/data/maps/Tiny.json", "Resource", ores);
  ASSERT_TRUE(made);
  EXPECT_EQ(ores.size(), 2u);
  ASSERT_TRUE(loader.save_map("w1", *made));
  EXPECT_TRUE(loader.check_exist("w1"));

  std::vector<OreRow> ores2;
  auto loaded = loader.load_map("worlds/w1/map/w1.json", "Documents", ores2);
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(ores2.empty());  // a saved map logs no ore
  EXPECT_EQ(encode_map(*loaded), encode_map(*made));
  EXPECT_EQ(loaded->layer(1)->world->get(3, 2), 6);
  EXPECT_EQ(loaded->layer(1)->extra["name"], "back");
}

// The flat template takes its own path: each layer gets an empty grid, the flat list is kept, and
// no ore is logged even though the data holds ids 17 and 29.
TEST_F(MapFiles, FlatTemplateIsEndlessAndNeverConverted) {
  put_resource(std::string(LoadMap::kFlatTemplate), tiny_template());
  auto flat = loader.load_map(std::string(LoadMap::kFlatTemplate), "", ores);
  ASSERT_TRUE(flat);
  EXPECT_TRUE(flat->endless());
  EXPECT_TRUE(ores.empty());
  for (const auto& l : flat->layers) {
    ASSERT_TRUE(l.world);
    EXPECT_TRUE(l.world->empty());
  }
  EXPECT_TRUE(flat->layer(1)->data);  // template data stays as it came
}

TEST_F(MapFiles, MissingOrUndecodableFilesGiveNothing) {
  EXPECT_FALSE(loader.load_map(std::nullopt, "Resource", ores));
  EXPECT_FALSE(loader.load_map("root_lib/data/maps/None.json", "Resource", ores));
  put_resource("bad.json", eng::Json(3));
  // The file just written is valid JSON; this replaces its text with a cut-off map, so the load
  // fails in decoding and not because the file is absent.
  eng::Files::write(res_dir / "bad.json", "{\"layers\": [");
  EXPECT_FALSE(loader.load_map("bad.json", "Resource", ores));
  EXPECT_TRUE(console.contains("does not decode"));
  put_resource("ok.json", tiny_template());
  // The file exists, so only the unknown folder name can make this load fail.
  EXPECT_FALSE(loader.load_map("ok.json", "Elsewhere", ores));
  EXPECT_FALSE(loader.check_exist("nobody"));
}

// The handles are compared by identity, not contents: a repeated load returns the same map, and
// after unload the unchanged file gives a different one. A change made to a cached map is
// therefore seen by whoever loads it next. unload takes the world's name, not its path, and
// init_build empties the whole cache.
TEST_F(MapFiles, CacheKeepsTheDecodedMapUntilUnloadOrWorldStart) {
  put_resource("root_lib/data/maps/Tiny.json", tiny_template());
  auto a = loader.load_map("root_lib/data/maps/Tiny.json", "Resource", ores);
  auto b = loader.load_map("root_lib/data/maps/Tiny.json", "Resource", ores);
  EXPECT_EQ(a, b);
  ASSERT_TRUE(loader.save_map("w", *a));
  auto c = loader.load_map("worlds/w/map/w.json", "Documents", ores);
  EXPECT_EQ(c, loader.load_map("worlds/w/map/w.json", "Documents", ores));
  loader.unload("w");
  EXPECT_NE(c, loader.load_map("worlds/w/map/w.json", "Documents", ores));
  loader.init_build();
  EXPECT_EQ(loader.cached(), 0u);
}

TEST_F(MapFiles, UnsafeWorldNamesNeverLeaveTheWorldsFolder) {
  put_resource("root_lib/data/maps/Tiny.json", tiny_template());
  auto m = loader.load_map("root_lib/data/maps/Tiny.json", "Resource", ores);
  for (const char* name : {"", ".", "..", "../x", "a/b", "a\\b", "bad\nname"}) {
    EXPECT_FALSE(loader.save_map(name, *m)) << name;
    EXPECT_FALSE(loader.check_exist(name)) << name;
  }
  // From inside the worlds folder, "../x" would land here, directly under documents.
  EXPECT_FALSE(eng::Files::exists(docs_dir / "x"));
  EXPECT_EQ(eng::Files::list(docs_dir), std::vector<std::string>{});
}

}  // namespace
}  // namespace zandri
