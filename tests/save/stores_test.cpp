/*
 * Drives the world stores through real files: a fresh start, a full save and reload, damaged
 * files, and the rules of single stores. AllStores starts, fills, saves and snapshots the stores
 * together, while the later tests build one store by itself. Two AllStores objects share nothing
 * but the files and the console, so what the second one holds must have come from disk. Snapshots
 * are compared in the stored JSON form, store by store.
 */
#include <gtest/gtest.h>

#include "all_stores.h"
#include "save_fixture.h"

namespace {

using namespace savetest;
using zandri::tile_key;

// value() throws on text that does not parse, so a mistyped expectation fails the test instead of
// comparing as null.
eng::Json J(const char* text) {
  return eng::parse_json(text).value();
}

class Stores : public ::testing::Test, public WorldFixture {};

TEST_F(Stores, FreshWorldWritesEveryStoreInItsEmptyForm) {
  make_world("w");  // a new world after its folders are made
  AllStores s(files, console);
  s.start("w");

  struct Expect {
    const char* file;
    std::optional<eng::Json> content;  // nothing: no file yet
  };
  const Expect expected[] = {
      {"block_data/bg_block.json", J("{}")},
      {"block_data/rt_block.json", J("{}")},
      {"chest_data/data_chests.json", J("{}")},
      {"block_data/fl_block.json", J("{}")},
      {"block_data/fm_block.json", J("{}")},
      {"block_data/fr_block.json", J("{}")},
      {"world_data/weather_data.json", J(R"({"weather":"clear","clouds":"on","dayCycle":"on","dayNumber":1,
                                            "week":1,"sunLoc":-100,"time":"day","phase":"full"})")},
      {"player_data/player_stats.json",
       J(R"({"playerX":0,"playerY":0,"spawn_locs":[0,0],"player_health":18,"player_healthMax":18,
             "player_hunger":18,"player_hungerMax":18,"player_bedX":0,"player_bedY":0,"check_list":{},
             "diamond_ore":[0,0],"emerald_ore":[0,0],"gold_ore":[0,0],"iron_ore":[0,0],"coal_ore":[0,0],
             "mobsKilled":0,"timesKilled":0,"totalBlocks":0,"daysPast":0})")},
      {"player_data/player_actionBar.json", J("[]")},
      {"player_data/player_inventory.json", J("[]")},
      {"player_data/player_armor.json", J("[]")},
      {"block_data/mb_data.json", J("[]")},
      // written by the first save
      {"block_data/obj_data.json", std::nullopt},
      {"chest_data/chests_found.json", std::nullopt},
      {"block_data/mbo_data.json", std::nullopt},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.file);
    if (e.content) {
      EXPECT_EQ(json("w", e.file), *e.content);
    } else {
      EXPECT_FALSE(read("w", e.file).has_value());
    }
  }
  EXPECT_EQ(json("w", "world_data/world_data.json")["mode"], "creative");  // refilled as new: no map yet
  // The stores hold empty tables, the loot markers included.
  ASSERT_NE(s.bg.table(), nullptr);
  EXPECT_TRUE(s.bg.table()->empty());
  ASSERT_NE(s.locs.table(), nullptr);
  EXPECT_TRUE(s.locs.table()->empty());
  EXPECT_TRUE(s.bar->empty());
  EXPECT_TRUE(s.live.empty());
}

TEST_F(Stores, EveryStoreRoundTrips) {
  // The world needs its map file here: without one, the second start could refill the world record
  // as new instead of reading the saved one.
  make_saved_world("w");
  AllStores a(files, console);
  a.start("w");
  a.fill();
  a.save("w");
  AllStores b(files, console);
  b.start("w");
  const auto before = a.snapshot();
  const auto after = b.snapshot();
  for (const auto& [store, value] : before) {
    SCOPED_TRACE(store);
    EXPECT_EQ(after.at(store), value);
    // Two empty stores would compare equal and prove nothing, so a store added without data in
    // fill() fails here.
    EXPECT_FALSE(value.empty()) << "the fill left this store empty";
  }
  // A few typed values, read back through the stores' own look-ups.
  EXPECT_EQ(b.fluid.check_fl(tile_key(7, 9)), a.fluid.check_fl(tile_key(7, 9)));
  // A group is either text or a whole number, and each must come back as its own type: "7_8" stays
  // text and 123456 stays a number.
  EXPECT_EQ(std::get<std::string>(b.fluid.check_fl(tile_key(7, 9))->group), "7_8");
  EXPECT_EQ(std::get<long long>(b.fluid.check_fl(tile_key(7, 8))->group), 123456);
  // A direction that was not set is stored as such and must not come back as an empty text.
  EXPECT_FALSE(b.fluid.check_fl(tile_key(7, 8))->direction.has_value());
  // Rotation rows have two shapes: a "dr" key holds a number and a flag, while the "rt" row
  // checked below holds three numbers.
  EXPECT_EQ(b.rt.check_rt(tile_key(3, 5, 2, "dr")), RotateValue(DoorRow{60, true}));
  EXPECT_EQ(b.obj.get_itemData(-2, 7), (FrameItem{"sword_diamond", 3}));
  EXPECT_EQ(b.chest.check_ch(tile_key(4, 5, 2))->at(1).tint, (Rgb3{1, 0, 0.5}));
  EXPECT_EQ(b.mob.list()->at(0), a.mob.list()->at(0));
  EXPECT_EQ(b.live.at(0).life, 3);  // a wounded live mob keeps its life
  EXPECT_EQ(*b.stats.get_stats(), *a.stats.get_stats());
  EXPECT_EQ(b.world.get_worldData(), a.world.get_worldData());
  // Row field orders on disk.
  EXPECT_EQ(json("w", "block_data/fr_block.json")[tile_key(11, 12)],
            J(R"([11,12,"iron_ore",3,10,25,"coal",2,5,26,"iron_ingot",1])"));
  EXPECT_EQ(json("w", "block_data/fl_block.json")[tile_key(7, 9)],
            J(R"([7,9,"water_still",2,1,false,"7_8",3,"down",4,2])"));
  EXPECT_EQ(json("w", "block_data/rt_block.json")[tile_key(3, 4, 2, "rt")], J("[44,-1,90]"));
  EXPECT_EQ(json("w", "player_data/player_armor.json")[0], J(R"(["helmet_leather",1,4,[0.5,0.25,0]])"));
  // Frames are keyed by both coordinates joined with an underscore, sign included: -2 and 7 give
  // "-2_7".
  EXPECT_EQ(json("w", "block_data/obj_data.json"),
            J(R"({"item_frame":{"-2_7":["sword_diamond",3],"5_6":["torch",0]}})"));
}

// A damaged file of one store loads as far as it is valid, and every other store loads whole.
TEST_F(Stores, DamagedStoreFileKeepsWhatIsValidAndTheOtherStores) {
  // One damaged file, the store it belongs to, and what that store should still hold.
  struct Case {
    const char* store;  // snapshot entry
    const char* file;
    const char* text;
    const char* kept;  // what the store then holds, stored form
  };
  // Damage is judged by row or field. The second field of an item row has a range: 0 and 31 are
  // refused for a chest, 31 for the inventory, 10 for the action bar and 5 for armor. A bad tint
  // loses just the tint, so ["dirt",30,5,0,[1,"x",0]] keeps its first four fields. In the stats,
  // playerX ends at the cut and may be incomplete, so 12 is dropped and the default 0 takes its
  // place, while the refused player_health stays absent.
  const Case cases[] = {
      {"bg", "block_data/bg_block.json", R"({"1_12_2":5,"11_2_2":7)", R"({"1_12_2":5})"},
      {"bg", "block_data/bg_block.json", R"({"1_12_2":5,"11_2_2":"x","3_3_2":[1]})", R"({"1_12_2":5})"},
      // a number beyond the signed range must not wrap round to a small tile id
      {"bg", "block_data/bg_block.json", R"({"1_12_2":5,"11_2_2":18446744073709551615})", R"({"1_12_2":5})"},
      {"chest", "chest_data/data_chests.json",
       R"({"4_5_2":[["planks_oak",1,64,0],["stone",31,1,0],["dirt",2,"x",0],["sand",0,1,0],["glass",2.5,1,0]]})",
       R"({"4_5_2":[["planks_oak",1,64,0]]})"},
      {"fluid", "block_data/fl_block.json", "\x01\x02 garbage", "{}"},
      {"fluid", "block_data/fl_block.json",
       R"({"7_8":[7,8,"water_still",0,1,true,5,0,null,0,0],"7_9":[7,9]})",
       R"({"7_8":[7,8,"water_still",0,1,true,5,0,null,0,0]})"},
      {"furn", "block_data/fr_block.json", R"([1,2,3])", "{}"},
      {"rt", "block_data/rt_block.json", R"({"3_5_2dr":[60,1],"3_4_2rt":[44,-1,90],"3_6_2bl":[1,true]})",
       R"({"3_4_2rt":[44,-1,90]})"},
      {"bar", "player_data/player_actionBar.json", "not json", "[]"},
      {"bar", "player_data/player_actionBar.json",
       R"([["none",1,0,0],["dirt",10,5,0],["dirt",2,"five",0],["torch",3,4,0)", R"([["none",1,0,0]])"},
      {"pack", "player_data/player_inventory.json", R"([["dirt",30,5,0,[1,"x",0]],["dirt",31,5,0]])",
       R"([["dirt",30,5,0]])"},
      {"armor", "player_data/player_armor.json", R"([["helmet_iron",5,0],["boots_iron",4,2]])",
       R"([["boots_iron",4,2]])"},
      {"mobs", "block_data/mb_data.json", R"([{"name":"cow","px":1,"py":2,"life":"full"},{"name":5},3])",
       R"([{"name":"cow","px":1,"py":2}])"},
      {"world", "world_data/world_data.json",
       R"({"world_name":"w","mode":"sandbox","world_type":"Grasmere","cameraLoc":[40,)",
       R"({"world_name":"w","mode":"sandbox","world_type":"Grasmere","creative":"off","controls":"default",
           "player_hidden":false,"current_scale":5,"challangeCompleted":false})"},
      {"stats", "player_data/player_stats.json", R"({"player_bedX":3,"player_health":"lots","playerX":12)",
       R"({"player_bedX":3,"playerX":0,"playerY":0,"player_bedY":0,"mobsKilled":0,"timesKilled":0,
           "totalBlocks":0,"daysPast":0})"},
      {"env", "world_data/weather_data.json", R"({"weather":"snow","week":"two","time":"night")",
       R"({"weather":"snow","time":"night"})"},
      {"obj", "block_data/obj_data.json", R"({"item_frame":{"5_6":["torch",0],"1_1":[3,0],"2_2":["bow"]}})",
       R"({"5_6":["torch",0]})"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Every case gets its own world, case0, case1 and so on, so files left by one case cannot
    // reach the next.
    const std::string w = "case" + std::to_string(n++);
    SCOPED_TRACE(w + " " + c.file + " " + c.text);
    make_saved_world(w);
    AllStores a(files, console);
    a.start(w);
    a.fill();
    a.save(w);
    // Taken before the damage, this is the standard for the stores whose files stay whole.
    const auto good = a.snapshot();
    // The damage must follow the save, which would otherwise overwrite it, and come before the
    // second set of stores starts.
    write(w, c.file, c.text);
    // Clearing here means that a line naming the file can only come from the load of the damaged
    // world.
    console.clear();
    AllStores b(files, console);
    b.start(w);
    const auto got = b.snapshot();
    for (const auto& [store, value] : good) {
      if (store == c.store) {
        EXPECT_EQ(got.at(store), J(c.kept)) << store;
      } else {
        // Damage must stay within its own store, even where several stores keep their files in the
        // same folder.
        EXPECT_EQ(got.at(store), value) << store;
      }
    }
    EXPECT_TRUE(console.contains(c.file)) << "no console line names the damaged file";
  }
}

TEST_F(Stores, AddKeepsTheStoredValueButLootMarkersAlwaysStore) {
  make_world("w");
  BgData bg(files, console);
  bg.init_blockBG();
  bg.create_tbl("w");
  bg.add_value("1_2_2", 5);
  // The key is taken, so 9 is ignored and 5 stays; a tile is changed by removing its key first, as
  // done below.
  bg.add_value("1_2_2", 9);
  EXPECT_EQ(bg.table()->at("1_2_2"), 5);
  EXPECT_EQ(bg.check_bg("1_2_2"), "1_2_2");  // the key, not the tile id
  EXPECT_EQ(bg.check_bg("2_2_2"), std::nullopt);
  bg.remove_value("1_2_2");
  bg.add_value("1_2_2", 9);
  EXPECT_EQ(bg.table()->at("1_2_2"), 9);

  ChestLocs locs(files, console);
  locs.init_chestContents();
  EXPECT_NE(locs.load_chData("w"), nullptr);  // starts empty: no file, no create
  locs.add_value("4_4", false);
  // Unlike the tile store, this one replaces the value, so a marker can go from false to true
  // without a removal.
  locs.add_value("4_4", true);
  EXPECT_EQ(locs.get_value("4_4"), true);
  // Adding a marker changes memory alone; no file appears until a save.
  EXPECT_FALSE(read("w", "chest_data/chests_found.json").has_value());
}

TEST_F(Stores, StartingAgainForgetsThePreviousWorld) {
  make_world("a");
  make_world("b");
  SaveObj obj(files, console);
  obj.load_ObjData("a");
  obj.add_itemData(1, 1, "torch", 0);
  obj.save_ObjData("a");
  // World b has no file yet, so this load has to empty the store; otherwise the torch of world a
  // would be written into b by the next save.
  obj.load_ObjData("b");
  EXPECT_EQ(obj.get_itemData(1, 1), std::nullopt);
  obj.add_itemData(2, 2, "bow", 1);
  obj.save_ObjData("b");
  EXPECT_EQ(json("b", "block_data/obj_data.json"), J(R"({"item_frame":{"2_2":["bow",1]}})"));

  SaveFarm farm(files, console);
  farm.init_farmSave();
  farm.create_tbl("a");
  farm.add_value("1_1", CropRecord{1, 1, "wheat_stage_0", 1, 0});
  // A second init drops the table altogether, so table() gives null and not an empty table.
  farm.init_farmSave();
  EXPECT_EQ(farm.table(), nullptr);
  EXPECT_EQ(farm.load_fmData("b"), nullptr);  // no file and no table made
}

TEST_F(Stores, WeatherStoreLoadsNothingWithoutARecord) {
  make_world("w");
  SaveEnvironment env(files, console);
  env.init_save();
  // Without a file the result is null, which lets a caller tell a world without a weather record
  // from one with an empty record.
  EXPECT_EQ(env.load_envo("w"), nullptr);
  // Text with nothing usable in it counts as no record, and the data in memory must not be touched
  // by the failed load.
  write("w", "world_data/weather_data.json", "garbage");
  EXPECT_EQ(env.load_envo("w"), nullptr);
  EXPECT_FALSE(env.get_envoData().weather.has_value());  // left as it was
  write("w", "world_data/weather_data.json", R"({"weather":"storm","sunStep":17,"later":{"x":1}})");
  ASSERT_NE(env.load_envo("w"), nullptr);
  EXPECT_EQ(env.get_envoData().sunStep, 17);
  // The key "later" has no field of its own, so it must be carried from the load to this save or a
  // save would lose it.
  env.save_envo("w");
  EXPECT_EQ(json("w", "world_data/weather_data.json")["later"], J(R"({"x":1})"));  // unknown keys stay
}

TEST_F(Stores, ChunksLoadAsFullChunksOrNothing) {
  make_world("w");
  zandri::SaveChunk chunks(files, console);
  // No file gives no value, unlike the file without JSON further down, which gives an empty table.
  EXPECT_EQ(chunks.load_ChunkData("w", -1), std::nullopt);
  zandri::ChunkTable chunk;
  // A chunk maps a layer number to columns of rows, counted from 0, so [2][0][118] is layer 2,
  // first column, row 118.
  chunk[2] = zandri::ChunkColumns(zandri::kChunkColumns, std::vector<int>(zandri::kChunkRows, 0));
  chunk[2][0][118] = 91;
  chunk[6] = chunk[2];
  ASSERT_TRUE(chunks.save_chunkData("w", -1, chunk));
  EXPECT_TRUE(read("w", "chunks/-1.json").has_value());
  EXPECT_EQ(chunks.load_ChunkData("w", -1), chunk);
  // The loaded chunk is also held by the store, equal to the one returned.
  EXPECT_EQ(chunks.chunk_data(), chunk);

  write("w", "chunks/3.json", "");
  EXPECT_EQ(chunks.load_ChunkData("w", 3), zandri::ChunkTable{});  // no JSON value: an empty table

  // A short, damaged layer still comes back 32 by 128, unreadable cells empty.
  write("w", "chunks/4.json", R"({"2":[[1,2,"x"],[4]],"x":[]})");
  auto got = chunks.load_ChunkData("w", 4);
  ASSERT_TRUE(got);
  // The key "x" is not a layer number, so layer 2 is the only one left.
  ASSERT_EQ(got->size(), 1u);
  const auto& layer = got->at(2);
  ASSERT_EQ(layer.size(), 32u);
  for (const auto& col : layer) ASSERT_EQ(col.size(), 128u);
  EXPECT_EQ(layer[0][0], 1);
  // The text cell becomes 0 in its own place; skipping it would shift the cells after it up by one
  // row.
  EXPECT_EQ(layer[0][2], 0);
  EXPECT_EQ(layer[1][0], 4);
  EXPECT_TRUE(console.contains("chunks/4.json"));
  EXPECT_EQ(read("w", "chunks/4.json.bad"), R"({"2":[[1,2,"x"],[4]],"x":[]})");  // kept before the next save
}

}  // namespace
