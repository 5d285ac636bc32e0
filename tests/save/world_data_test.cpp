/*
 * Follows a world's record through creation, loading, repair and saving, and checks the record in
 * memory against its file. What load_worldData does depends on the map file: without one the world
 * counts as new and an incomplete record is made afresh, with one the fields that exist are kept
 * and gaps are filled. A test calls init_worldData() first, then loads or creates, and changes the
 * record through the reference it gets back.
 */
#include "save/world_data.h"

#include <gtest/gtest.h>

#include "save_fixture.h"

namespace {

using namespace zandri;

class WorldRecordStore : public ::testing::Test, public savetest::WorldFixture {
 protected:
  // The fixture base is built before this member, so files and console are ready when the store
  // takes them.
  WorldData store{files, console};
};

// The life of a new world's record, from the loading screen to the game core's first setup.
TEST_F(WorldRecordStore, NewWorldLivesInMemoryUntilItsFoldersExist) {
  store.init_worldData();
  store.load_worldData("N");
  EXPECT_FALSE(store.get_worldData().world_type.has_value());  // so the world is new
  // The world has no folders yet, so the record stays in memory and the next load must return it
  // instead of an empty one.
  store.create_newData("N", "grasmere", true);
  WorldRecord& r = store.load_worldData("N");
  EXPECT_EQ(r.world_type, "grasmere");
  EXPECT_EQ(r.mode, "creative");
  EXPECT_EQ(r.challangeMode, true);
  EXPECT_EQ(r.current_scale, 5);
  EXPECT_FALSE(eng::Files::exists(files.documents() / "worlds"));  // nothing written anywhere yet

  make_world("N");
  WorldRecord& same = store.load_worldData("N");
  // The load returns the same object, so a reference taken earlier stays usable and edits made
  // through it are what the save writes.
  EXPECT_EQ(&same, &r);
  same.world_type = "Grasmere";
  same.mode = "survival";
  ASSERT_TRUE(store.save_worldData("N"));
  const auto file = json("N", "world_data/world_data.json");
  EXPECT_EQ(file["world_type"], "Grasmere");
  EXPECT_EQ(file["mode"], "survival");
  EXPECT_EQ(file["current_scale"], 5);
  EXPECT_EQ(file["challangeMode"], true);
  EXPECT_EQ(file["challangeCompleted"], false);
}

TEST_F(WorldRecordStore, CreateKeepsKeysItDoesNotSet) {
  make_world("N");
  store.init_worldData();
  // The camera position is set first because create_newData takes no such argument; a version that
  // cleared the record would lose it.
  store.get_worldData().cameraLoc = std::array<int, 2>{4, 5};
  store.create_newData("N", std::nullopt, std::nullopt);
  EXPECT_EQ(store.get_worldData().cameraLoc, (std::array<int, 2>{4, 5}));
  // An argument without a value leaves its key out of the file and does not store a null or false.
  EXPECT_FALSE(json("N", "world_data/world_data.json").contains("challangeMode"));
}

// Without a map the world is not saved yet, so a record without a mode is created anew.
TEST_F(WorldRecordStore, RecordWithoutModeAndNoMapIsCreatedAnew) {
  make_world("N");
  write("N", "world_data/world_data.json",
        R"({"world_name":"N","world_type":"Grasmere","challangeCompleted":true})");
  store.init_worldData();
  // The second argument is the type for a world made anew. It replaces the stored "Grasmere", and
  // the completed flag goes back to false.
  WorldRecord& r = store.load_worldData("N", "wandermere");
  EXPECT_EQ(r.mode, "creative");
  EXPECT_EQ(r.world_type, "wandermere");
  EXPECT_EQ(r.challangeCompleted, false);
  EXPECT_EQ(json("N", "world_data/world_data.json")["world_type"], "wandermere");
}

// A saved world (its map exists) whose record is missing, damaged or short of fields is never made new:
// what exists is kept and the rest gets the defaults.
TEST_F(WorldRecordStore, SavedWorldIsNeverMadeNewByItsRecord) {
  struct Case {
    const char* name;
    std::optional<std::string> record;  // nothing: no file
  };
  // The cases go from no record, through unreadable text, to records that lack just a mode or just
  // a type.
  const Case cases[] = {
      {"missing", std::nullopt},
      {"garbage", "\x7f\x45LF..."},
      {"no_mode",
       R"({"world_name":"no_mode","world_type":"Wandermere","challangeCompleted":true,"cameraLoc":[3,4]})"},
      {"no_type", R"({"world_name":"no_type","mode":"creative","current_scale":0.6})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    make_saved_world(c.name);
    if (c.record) write(c.name, "world_data/world_data.json", *c.record);
    const auto map_before = read(c.name, std::string("map/") + c.name + ".json");
    console.clear();
    store.init_worldData();
    WorldRecord& r = store.load_worldData(c.name, "grasmere");
    // Both fields are dereferenced below, so the test stops here if either is absent.
    ASSERT_TRUE(r.world_type && r.mode);
    EXPECT_TRUE(console.contains("lacked"));
    const auto file = json(c.name, "world_data/world_data.json");
    // The repaired record is written back at load, so the file agrees with memory without a
    // separate save.
    EXPECT_EQ(file["world_type"], *r.world_type);
    EXPECT_EQ(file["mode"], *r.mode);
    EXPECT_EQ(read(c.name, std::string("map/") + c.name + ".json"), map_before);
    if (std::string(c.name) == "no_mode") {
      EXPECT_EQ(r.world_type, "Wandermere");
      // A saved world gets "survival" for a lost mode, where a new one gets "creative".
      EXPECT_EQ(r.mode, "survival");
      EXPECT_EQ(r.challangeCompleted, true);
      EXPECT_EQ(r.cameraLoc, (std::array<int, 2>{3, 4}));
    } else if (std::string(c.name) == "no_type") {
      // The "grasmere" passed to the load is not used: it applies to new worlds, and this one is
      // saved.
      EXPECT_EQ(r.world_type, "brairs_glen");
      EXPECT_EQ(r.mode, "creative");
      EXPECT_EQ(r.current_scale, 0.6);
    } else {
      EXPECT_EQ(r.world_type, "brairs_glen");
      EXPECT_EQ(r.mode, "survival");
      EXPECT_EQ(r.world_name, c.name);
    }
  }
}

TEST_F(WorldRecordStore, CompleteSavedRecordIsReadAsItIsAndNotRewritten) {
  make_saved_world("S");
  const std::string text =
      R"({"world_name":"S","creative":"off","controls":"default","player_hidden":false,"current_scale":0.6,)"
      R"("world_type":"Flatlands","mode":"sandbox","challangeCompleted":false,"infinite":true,"later":[1]})";
  write("S", "world_data/world_data.json", text);
  store.init_worldData();
  WorldRecord& r = store.load_worldData("S");
  EXPECT_EQ(r.infinite, true);
  // The text is compared byte for byte, so even a rewrite with equal content would show.
  EXPECT_EQ(read("S", "world_data/world_data.json"), text);
  EXPECT_FALSE(console.contains("lacked"));
  store.save_worldData("S");
  // Parsed values are compared this time, as a save may change spacing or key order; the unknown
  // key "later" must still be there.
  EXPECT_EQ(json("S", "world_data/world_data.json"), eng::parse_json(text).value());
}

// A saved world whose record lost its type takes it from its own map file, which names the template it
// was made from; an endless map keeps its world endless.
TEST_F(WorldRecordStore, ALostTypeComesFromTheMapFile) {
  struct Case {
    const char* map;
    const char* type;
    std::optional<bool> infinite;
    const char* mode;
  } cases[] = {
      {R"({"inf":true,"properties":[{"name":"seed","value":4},{"name":"world","value":"Flatlands"}]})",
       "Flatlands", true, "sandbox"},
      {R"({"properties":[{"name":"world","type":"string","value":"Grasmere"}],"layers":[]})", "Grasmere",
       std::nullopt, "survival"},
      {R"({"properties":[{"name":"world","value":7}]})", "brairs_glen", std::nullopt, "survival"},
      {R"({"properties":{"world":"Grasmere"}})", "brairs_glen", std::nullopt, "survival"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string w = "m" + std::to_string(n++);
    SCOPED_TRACE(c.map);
    make_world(w);
    write(w, "map/" + w + ".json", c.map);
    // The record is cut inside world_name: the finished scale 0.7 survives, and both type and mode
    // are lost.
    write(w, "world_data/world_data.json", R"({"current_scale":0.7,"world_name":"m)");
    store.init_worldData();
    WorldRecord& r = store.load_worldData(w);
    EXPECT_EQ(r.world_type, c.type);
    // Without "inf" in the map the field stays unset, which is not the same as false.
    EXPECT_EQ(r.infinite, c.infinite);
    EXPECT_EQ(r.mode, c.mode);
    EXPECT_EQ(r.current_scale, 0.7);
    EXPECT_EQ(read(w, "world_data/world_data.json.bad"), R"({"current_scale":0.7,"world_name":"m)");
  }
}

}  // namespace
