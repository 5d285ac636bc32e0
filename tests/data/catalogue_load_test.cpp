// Damaged or missing content files: a console line and empty tables, never a crash.
#include <gtest/gtest.h>

#include "console_log.h"
#include "data/creative_data.h"
#include "data/entity_data.h"
#include "data/mob_data.h"
#include "data/particle_presets.h"
#include "data/recipie_data.h"
#include "data/tool_data.h"
#include "data/world_content.h"
#include "engine/console.h"
#include "engine/files.h"
#include "test_util.h"

namespace {

// A content root of its own in a temporary directory, empty but for the data folder, so a test
// decides which files exist. dir is declared before files because files is built from its path.
struct Fixture {
  testutil::TempDir dir;
  testutil::RecordingConsole console;
  eng::Files files{dir.path, dir.path};
  Fixture() {
    console.set_echo(false);
    eng::Files::make_dirs(dir.path / "data");
  }
  // Call it before making the tables that read the file. A failed assertion here leaves only this
  // function, so the test itself runs on.
  void write(const char* file, const std::string& text) {
    ASSERT_TRUE(eng::Files::write(dir.path / "data" / file, text));
  }
};

// Makes each table with no content file behind it. The lookups that follow must answer with "none"
// or no value, so callers can go on without asking first whether loading worked.
TEST(CatalogueLoad, MissingFilesLeaveEmptyTablesAndSaySo) {
  Fixture f;
  zandri::entity_data dt(f.files, f.console);
  dt.init_data("english");
  zandri::tool_data td(f.files, f.console);
  td.init_data("english");
  zandri::mob_data md(f.files, f.console);
  zandri::recipie_data rd(f.files, f.console);
  zandri::creative_list cl(f.files, f.console);
  zandri::world_content wc(f.files, f.console);
  zandri::particle_data pd(f.files, f.console);
  EXPECT_TRUE(dt.data.all().empty());
  EXPECT_TRUE(dt.pass.empty());
  EXPECT_EQ(dt.data.name_or_none(30), "none");
  EXPECT_FALSE(td.get_damage("wood_pickaxe", 1));
  EXPECT_FALSE(td.placement(std::nullopt, "right"));
  EXPECT_TRUE(md.mobs.all().empty());
  EXPECT_TRUE(rd.recs.empty());
  EXPECT_TRUE(cl.inv.empty());
  EXPECT_FALSE(wc.flat_tile(119));
  eng::Random random(1);
  EXPECT_FALSE(wc.roll_loot("Grasmere", 63, 114, false, dt, td, random));
  EXPECT_TRUE(pd.particle_tbl.empty());
  // Each of the seven files must be named in a line of its own, so one missing file cannot hide
  // another.
  for (const char* file : {"entity_data.json", "tool_data.json", "mob_data.json", "recipie_data.json",
                           "creative_data.json", "world_content.json", "particle_presets.json"})
    EXPECT_TRUE(f.console.contains(std::string("cannot read data/") + file)) << file;
}

// Two kinds of damage share one message: text that breaks off and does not parse, and text that
// parses but has an array at the top where an object is needed.
TEST(CatalogueLoad, CorruptFilesAreReported) {
  Fixture f;
  f.write("entity_data.json", "{\"items\": {");
  f.write("mob_data.json", "[1, 2]");
  zandri::entity_data dt(f.files, f.console);
  dt.init_data("english");
  zandri::mob_data md(f.files, f.console);
  EXPECT_TRUE(dt.data.all().empty());
  EXPECT_TRUE(md.mobs.all().empty());
  EXPECT_TRUE(f.console.contains("entity_data.json is not a JSON object"));
  EXPECT_TRUE(f.console.contains("mob_data.json is not a JSON object"));
}

// Damage is contained at the smallest level that makes sense. A bad field is dropped from its
// entry, a bad row from its list, and an entry that is no object at all is left out, while what
// surrounds it still loads.
TEST(CatalogueLoad, BadValuesReadAsAbsentAndTheRestLoads) {
  Fixture f;
  f.write("entity_data.json", R"({
    "items": {
      "dirt": {"id": 30, "hardness": "hard", "snd": "ground", "drops": [1, 1], "stk": 64, "colour": [1, 1, 1]},
      "sand": {"id": 31, "stk": 18446744073709551615},
      "stone": {"id": 30, "hardness": 1.2, "drop": [["cobblestone", 1, 1], [5], "x"], "color": [1, 2]},
      "broken": 7
    },
    "pass": [0, "two", 3],
    "toolTbl": {"hand": 1, "wood": "two"}
  })");
  zandri::entity_data dt(f.files, f.console);
  dt.init_data("english");
  const auto* dirt = dt.data.find("dirt");
  ASSERT_NE(dirt, nullptr);
  EXPECT_FALSE(dirt->hardness);
  // A drops list is taken whole or not at all, unlike drop below, where the one good row outlives
  // the two bad ones.
  EXPECT_FALSE(dirt->drops);
  EXPECT_EQ(dirt->snd, "ground");
  EXPECT_EQ(dirt->stk, 64);
  const auto* stone = dt.data.find("stone");
  ASSERT_NE(stone, nullptr);
  // The entry that loses the clash keeps its other fields, such as the hardness of 1.2.
  EXPECT_FALSE(stone->id);  // id 30 is dirt's
  EXPECT_EQ(dt.data.name(30), "dirt");
  ASSERT_TRUE(stone->drop);
  ASSERT_EQ(stone->drop->size(), 1u);
  EXPECT_EQ(stone->drop->front().item, "cobblestone");
  EXPECT_FALSE(stone->color);
  EXPECT_FALSE(dt.data.find("sand")->stk);  // far out of range, not wrapped round to -1
  // The composed keys agree with the typed fields: what was refused reads as absent there too.
  EXPECT_FALSE(dt.data.get("dirt_hardness"));
  EXPECT_FALSE(dt.data.get("dirt_colour"));
  EXPECT_FALSE(dt.data.get("stone_id"));
  EXPECT_EQ(dt.data.get("dirt_snd"), eng::Json("ground"));
  EXPECT_EQ(dt.data.get("stone_hardness"), eng::Json(1.2));
  // The composed key gives back the cleaned list, not the text of the file: the rows [5] and "x"
  // are gone here too.
  EXPECT_EQ(dt.data.get("stone_drop"), eng::Json::parse(R"([["cobblestone", 1, 1]])"));
  EXPECT_FALSE(dt.data.has("broken"));
  // The word between the two numbers is skipped without ending the list, and toolTbl likewise
  // keeps hand and loses wood.
  EXPECT_EQ(dt.pass, (std::set<int>{0, 3}));
  EXPECT_EQ(dt.toolTbl.size(), 1u);
  // Each refusal names its entry or property, so the content can be corrected from the console
  // lines alone.
  for (const char* what :
       {"dirt: bad hardness", "dirt: bad drops", "unknown property colour",
        "tile id 30 of stone is taken by dirt", "stone: bad drop", "stone: bad color", "sand: bad stk"})
    EXPECT_TRUE(f.console.contains(what)) << what;
}

}  // namespace
