// The world content tables, the recipes and creative tabs, and the particle presets: the fixed
// content in full, the loot of built-in chests and the shape of the recipes.
#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue_fixture.h"
#include "engine/random.h"

namespace {

using catalogue_test::Catalogue;

// Rows 119 to 128 hold tiles in four bands, and the rows next to them on both sides give an empty
// result, not a tile number.
TEST(CatalogueWorld, FlatProfile) {
  Catalogue c;
  for (int row = 1; row <= 118; ++row) EXPECT_FALSE(c.wc.flat_tile(row)) << row;
  EXPECT_EQ(c.wc.flat_tile(119), 91);
  for (int row = 120; row <= 122; ++row) EXPECT_EQ(c.wc.flat_tile(row), 30) << row;
  for (int row = 123; row <= 127; ++row) EXPECT_EQ(c.wc.flat_tile(row), 203) << row;
  EXPECT_EQ(c.wc.flat_tile(128), 4);
  EXPECT_FALSE(c.wc.flat_tile(129));
  // Row 119 has a tile when the world is left out, but none for a named world that is not flat.
  EXPECT_FALSE(c.wc.flat_tile(119, "Grasmere"));
}

TEST(CatalogueWorld, ChestCellsAndLootList) {
  Catalogue c;
  using zandri::Cell;
  // Each cell is column and row. The order within a world counts, since vectors are compared
  // element by element. Flatlands has an entry too, yet the loot test shows that a chest there
  // gives nothing.
  const std::map<std::string, std::vector<Cell>, std::less<>> maps = {
      {"Flatlands", {{0, 0}}},
      {"Brairs Glen", {{81, 154}, {87, 154}, {485, 147}, {490, 147}, {887, 146}, {1318, 152}}},
      {"Grasmere", {{63, 114}, {57, 114}, {716, 109}, {1168, 113}, {1174, 113}, {1419, 118}, {1413, 118}}},
      {"Wandermere",
       {{906, 89}, {1864, 87}, {2322, 86}, {2450, 128}, {2445, 128}, {1757, 136}, {1752, 136}}}};
  EXPECT_EQ(c.wc.maps, maps);
  const std::vector<std::string> small = {"diamond_axe", "diamond_pickaxe", "gold_nugget", "gold_ingot",
                                          "saddle",      "apple",           "bread",       "emerald"};
  // The eight names from which the loot test expects its rows. A longer or shorter list also
  // changes the count at the end of that test.
  EXPECT_EQ(c.wc.randomChest.at("small_possible"), small);
}

TEST(CatalogueWorld, LootNeverHoldsABrokenToolAndRespectsStacks) {
  Catalogue c;
  // The fixed seed repeats the same rolls on every run, so a failure can be reproduced. With 400
  // chests of at least one row each, all eight items have ample chance to appear.
  eng::Random random(7);
  std::map<std::string, int> seen;
  for (int n = 0; n < 400; ++n) {
    // The cell {716, 109} is one of the Grasmere chests listed above, and false says that it has
    // not been opened yet.
    auto rows = c.wc.roll_loot("Grasmere", 716, 109, false, c.dt, c.td, random);
    ASSERT_TRUE(rows);
    ASSERT_GE(rows->size(), 1u);
    ASSERT_LE(rows->size(), 7u);
    for (size_t i = 0; i < rows->size(); ++i) {
      const auto& r = (*rows)[i];
      // Slots count from 1 and leave no gaps, while the index counts from 0.
      EXPECT_EQ(r.slot, static_cast<int>(i) + 1);
      ++seen[r.item];
      // A tool with uses is rolled as a single piece with wear. Anything else is rolled as a stack
      // without wear.
      if (const auto* tool = c.td.td.find(r.item); tool && tool->uses) {
        EXPECT_EQ(r.count, 1) << r.item;
        EXPECT_GE(r.wear, 1) << r.item;
        // Wear equal to uses would already count as broken. A tool with 60 uses may thus arrive
        // with a wear of 1 to 59.
        EXPECT_LT(r.wear, *tool->uses) << r.item;
        ASSERT_TRUE(c.td.get_damage(r.item, r.wear));
        EXPECT_FALSE(c.td.get_damage(r.item, r.wear)->breaks) << r.item << " " << r.wear;
      } else {
        const auto* item = c.dt.data.find(r.item);
        ASSERT_NE(item, nullptr) << r.item;
        EXPECT_GE(r.count, 1);
        // A stack is capped by the item's own limit and by 7. A limit of 64 allows up to 7, and an
        // item without a limit comes singly.
        EXPECT_LE(r.count, std::min(item->stk.value_or(1), 7)) << r.item;
        EXPECT_EQ(r.wear, 0);
      }
    }
  }
  EXPECT_EQ(seen.size(), 8u);  // every listed item turns up
  // No loot: the flat world, a cell that is no loot chest, a chest already opened, an unknown world.
  EXPECT_FALSE(c.wc.roll_loot("Flatlands", 5, 119, false, c.dt, c.td, random));
  // One row away from the listed cell is enough to find nothing, so the match is exact.
  EXPECT_FALSE(c.wc.roll_loot("Grasmere", 716, 110, false, c.dt, c.td, random));
  EXPECT_FALSE(c.wc.roll_loot("Grasmere", 716, 109, true, c.dt, c.td, random));
  EXPECT_FALSE(c.wc.roll_loot("Nowhere", 716, 109, false, c.dt, c.td, random));
}

TEST(CatalogueWorld, TreeTemplatesAreExact) {
  Catalogue c;
  // Describes a crown by horizontal runs, which is shorter than listing its cells. Both ends of a
  // run are included.
  struct Row {
    int height, least, most;
    std::vector<std::tuple<int, int, int>> crown;  // dy, dx from, dx to
  };
  // The first row reads as height 2, a trunk of 3 to 5 and a crown of four cells: dx -1, 0 and 1
  // at dy -1, then dx 0 at dy -2. In these tables the last run sits at minus the height, and the
  // longest trunk is the shortest plus 2.
  const std::vector<Row> birch_oak = {
      {2, 3, 5, {{-1, -1, 1}, {-2, 0, 0}}},
      {3, 4, 6, {{-1, -2, 2}, {-2, -1, 1}, {-3, 0, 0}}},
      {4, 5, 7, {{-1, -2, 2}, {-2, -2, 2}, {-3, -1, 1}, {-4, 0, 0}}},
      {4, 6, 8, {{-1, -1, 1}, {-2, -2, 2}, {-3, -1, 1}, {-4, 0, 0}}},
      {5, 5, 7, {{-1, -1, 1}, {-2, -2, 2}, {-3, -2, 2}, {-4, -1, 1}, {-5, 0, 0}}},
      {5, 7, 9, {{-1, -1, 1}, {-2, -2, 2}, {-3, -1, 1}, {-4, -1, 1}, {-5, 0, 0}}}};
  const std::vector<Row> jungle = {{3, 4, 6, {{-1, -3, 3}, {-2, -2, 2}, {-3, 0, 0}}},
                                   {4, 6, 8, {{-1, -3, 3}, {-2, -3, 3}, {-3, -2, 2}, {-4, 0, 0}}},
                                   {4, 5, 7, {{-1, -4, 4}, {-2, -3, 3}, {-3, -2, 2}, {-4, 0, 0}}},
                                   {4, 6, 8, {{-1, -2, 2}, {-2, -3, 3}, {-3, -2, 2}, {-4, 0, 0}}}};
  // Runs may skip a level: the template of height 6 has no crown cells at dy -4, and the one of
  // height 9 has none at -3 and -6.
  const std::vector<Row> spruce = {
      {3, 4, 6, {{-1, -1, 1}, {-2, -1, 1}, {-3, 0, 0}}},
      {3, 4, 6, {{-1, -2, 2}, {-2, -1, 1}, {-3, 0, 0}}},
      {4, 5, 7, {{-1, -1, 1}, {-2, -2, 2}, {-3, -1, 1}, {-4, 0, 0}}},
      {6, 7, 9, {{-1, -1, 1}, {-2, -2, 2}, {-3, -1, 1}, {-5, -1, 1}, {-6, 0, 0}}},
      {9, 11, 13, {{-1, -1, 1}, {-2, -2, 2}, {-4, -2, 2}, {-5, -1, 1}, {-7, -2, 2}, {-8, -1, 1}, {-9, 0, 0}}},
      {5, 7, 9, {{-1, -1, 1}, {-2, -2, 2}, {-3, -1, 1}, {-4, -1, 1}, {-5, 0, 0}}}};
  auto check = [&](const char* species, const std::vector<Row>& want) {
    // A species missing from the table makes at throw, which fails the test.
    const auto& got = c.wc.trees.at(species).trees;
    // The sizes have to agree before got is indexed. A failure leaves only this lambda, so the
    // other species are still checked.
    ASSERT_EQ(got.size(), want.size()) << species;
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(got[i].height, want[i].height) << species << " " << i + 1;
      EXPECT_EQ(got[i].trunk_least, want[i].least) << species << " " << i + 1;
      EXPECT_EQ(got[i].trunk_most, want[i].most) << species << " " << i + 1;
      std::vector<zandri::Cell> crown;
      // The runs put dy first, but a cell is dx and then dy. Cells are added run by run from the
      // lowest dx up, and the catalogue has to list them in that same order.
      for (auto [dy, a, b] : want[i].crown)
        for (int dx = a; dx <= b; ++dx) crown.push_back({dx, dy});
      EXPECT_EQ(got[i].top, crown) << species << " " << i + 1;
    }
  };
  check("birch", birch_oak);
  check("oak", birch_oak);
  check("jungle", jungle);
  check("spruce", spruce);
  using zandri::Cell;
  // The two patterns mirror each other: the first has three cells at dx 2 and two at dx -2, the
  // second the reverse.
  const std::vector<std::vector<Cell>> vines = {{{2, 0}, {2, 1}, {2, 2}, {-2, 0}, {-2, 1}},
                                                {{-2, 0}, {-2, 1}, {-2, 2}, {2, 0}, {2, 1}}};
  EXPECT_EQ(c.wc.trees.at("jungle").vines, vines);
  for (const char* s : {"birch", "oak", "spruce"}) EXPECT_TRUE(c.wc.trees.at(s).vines.empty()) << s;
}

TEST(CatalogueWorld, RecipeListsAndTabs) {
  Catalogue c;
  const auto& simple = c.rd.simple_recs.at("simple");
  const auto& complex = c.rd.simple_recs.at("complex");
  EXPECT_EQ(simple.size(), 33u);
  EXPECT_EQ(complex.size(), 167u);
  // The count of the whole list would not reveal a name entered twice in place of another.
  EXPECT_EQ(std::count(complex.begin(), complex.end(), "dye_powder_magenta"), 1);
  EXPECT_EQ(simple.front(), "planks_oak");
  EXPECT_EQ(simple.back(), "string");
  // Counted from 0, so this is the thirty-second entry. It pins the order in the middle of the
  // list, where front and back say nothing.
  EXPECT_EQ(complex[31], "stair_planks_oak");
  EXPECT_EQ(complex.back(), "string");
  // The recipe categories "foods" and "weapons" differ from the tab names "food" and "weapon"
  // further down.
  const std::set<std::string> cats = {"blocks", "items", "decor", "foods", "tools", "weapons"};
  for (const auto* list : {&simple, &complex}) {
    for (const auto& result : *list) {
      const auto* r = c.rd.recipe(result);
      // Every listed name needs a recipe, and the checks below read through the pointer.
      ASSERT_NE(r, nullptr) << result;
      EXPECT_TRUE(cats.count(r->cat)) << result;
      EXPECT_GE(r->qty, 1) << result;
      EXPECT_GE(r->ingredients.size(), 1u) << result;
      EXPECT_LE(r->ingredients.size(), 4u) << result;
      for (const auto& [item, n] : r->ingredients) {
        // No recipe may use up the item that it makes.
        EXPECT_NE(item, result) << result;
        EXPECT_GE(n, 1) << result;
      }
    }
  }
  // The item name torch_on has an underscore itself, so the field is what follows the last one.
  EXPECT_EQ(c.rd.get("torch_on_qty"), eng::Json(4));
  EXPECT_EQ(c.rd.get("torch_on_cat"), eng::Json("decor"));
  EXPECT_FALSE(c.rd.get("dirt_qty"));

  const std::vector<std::pair<std::string, size_t>> tabs = {{"blocks", 124}, {"items", 57}, {"decor", 19},
                                                            {"food", 29},    {"tools", 24}, {"weapon", 8},
                                                            {"armor", 16},   {"eggs", 13}};
  // Together with the lookups below, the equal size rules out an additional tab.
  EXPECT_EQ(c.cl.inv.size(), tabs.size());
  for (const auto& [tab, n] : tabs) EXPECT_EQ(c.cl.inv.at(tab).size(), n) << tab;
  auto in = [&](const char* tab, const char* name) {
    const auto& l = c.cl.inv.at(tab);
    return std::find(l.begin(), l.end(), name) != l.end();
  };
  // The same sword is in two tabs, so the tabs are not exclusive.
  EXPECT_TRUE(in("tools", "wood_sword"));
  EXPECT_TRUE(in("weapon", "wood_sword"));
  EXPECT_EQ(c.cl.inv.at("blocks").front(), "dirt");
  EXPECT_EQ(c.cl.inv.at("blocks").back(), "hardened_clay_stained_yellow");
}

TEST(CatalogueWorld, TeleportPresetsAreExactAndEveryPresetIsNamed) {
  Catalogue c;
  const std::set<std::string> presets = {"starcloud",      "out1",        "out2",       "vortex", "vortex1",
                                         "star_field",     "smoke",       "fire",       "fire2",  "smoke1",
                                         "fire3",          "star",        "rain",       "snow",   "storm",
                                         "block_particle", "horse_mount", "tnt_explode"};
  // The names are gathered first and compared as a whole, which catches a missing preset as well
  // as an extra one.
  std::set<std::string> have;
  for (const auto& [name, spec] : c.pd.particle_tbl) {
    have.insert(name);
    EXPECT_TRUE(spec.contains("img") || spec.contains("pth")) << name;
    // The departure swirl is stopped by the teleport under the name "vortex2".
    EXPECT_EQ(spec.at("name"), name == "vortex" ? "vortex2" : name) << name;
  }
  EXPECT_EQ(have, presets);

  // The full starcloud is the base for the three presets after it. Each is a copy in which only
  // the differences are set, and the comparison covers the whole object, so an unexpected field
  // fails too.
  const eng::Json starcloud = eng::parse_json(R"({"name": "starcloud", "blendMode": "screen",
      "img": "textures/particle/starcloud.png", "emitterLocs": [0, 0], "start_alpha": 1, "velocityStart": 0.1,
      "scale": 0.01, "destroy_alpha": true, "fadeOutSpeed": 0.01, "fadeOutTime": 3000, "scaleVariation": 0.5,
      "scaleInSpeed": 0.005, "scaleInTime": 3000, "emitterRotation": 90, "emissionShape": "circle",
      "emissionRadius": 20, "faceEmitter": true, "loop": 0, "delay": 100, "lifespan": 3000,
      "colorStart": [0, 0, 0], "colorChange": [0.23, 0.23, 0.23]})")
                                  .value();
  EXPECT_EQ(*c.pd.preset("starcloud"), starcloud);
  eng::Json out1 = starcloud;
  out1["name"] = "out1";
  out1["img"] = "textures/particle/cloud9.png";
  out1["colorStart"] = {1, 1, 1};
  out1["colorChange"] = {-0.23, -0.23, 0};
  EXPECT_EQ(*c.pd.preset("out1"), out1);
  eng::Json out2 = starcloud;
  out2["name"] = "out2";
  out2["img"] = "textures/particle/cloud10.png";
  // The black colorStart of starcloud is kept here, unlike in out1, which starts at white.
  out2["colorChange"] = {0, 0, 0.23};
  EXPECT_EQ(*c.pd.preset("out2"), out2);
  eng::Json field = starcloud;
  field["name"] = "star_field";
  // These keys have to be absent from star_field. Setting them to zero would not be equal.
  field.erase("blendMode");
  field.erase("scaleInSpeed");
  field.erase("scaleInTime");
  field.erase("colorChange");
  field["scale"] = 0.3;
  field["fadeOutSpeed"] = 0.001;
  field["scaleOutSpeed"] = 0.005;
  field["scaleOutTime"] = 3000;
  field["colorStart"] = {1, 1, 1};
  field["colorEnd"] = {86.0 / 255, 1.0 / 255, 101.0 / 255};
  field["color_changeSpeed"] = 0.2;
  EXPECT_EQ(*c.pd.preset("star_field"), field);
}

TEST(CatalogueWorld, PresetWritesStayForLaterUsers) {
  Catalogue c;
  // The pointer leads into the table and not to a copy, so what one caller writes is what the next
  // one reads. A caller has to set each field it depends on.
  eng::Json* dust = c.pd.preset("block_particle");
  ASSERT_NE(dust, nullptr);
  (*dust)["numberParticles"] = 1;
  (*dust)["areaX"] = {-2, 2};
  EXPECT_EQ(c.pd.preset("block_particle")->at("numberParticles"), 1);
  EXPECT_EQ(c.pd.preset("block_particle")->at("areaX"), eng::Json({-2, 2}));
  // An unknown name gives null, so the result has to be tested before it is used.
  EXPECT_EQ(c.pd.preset("no_such_preset"), nullptr);
}

}  // namespace
