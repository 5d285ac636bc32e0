/*
 * Takes the player and mob stores through their life in a fresh world folder: start, load or
 * create, change, save, read again. Some stores hand out a pointer or reference to their live
 * data, so a change made through it is what the next save writes. Results are checked in the raw
 * file or through a second store. Several tests also fix how a missing file differs from an empty
 * one.
 */
#include <gtest/gtest.h>

#include "save/save_inv.h"
#include "save/save_mob.h"
#include "save/save_stats.h"
#include "save_fixture.h"

namespace {

using namespace zandri;

class PlayerStores : public ::testing::Test, public savetest::WorldFixture {
 protected:
  void SetUp() override { make_world("w"); }
};

TEST_F(PlayerStores, RecordStartsOnlyWhenLoadedOrCreated) {
  SaveStats stats(files, console);
  stats.init_stats();
  // A world without a statistics file gives null, and the failed load leaves no default record
  // behind in the store.
  EXPECT_EQ(stats.load_stats("w"), nullptr);
  EXPECT_EQ(stats.get_stats(), nullptr);
  PlayerRecord& r = stats.create_newData("w");
  EXPECT_EQ(stats.load_stats("w"), &r);  // the live record is the one read back
  ASSERT_NE(r.ore("diamond_ore"), nullptr);
  EXPECT_EQ(*r.ore("diamond_ore"), (OreCounter{0, 0}));
  EXPECT_EQ(r.ore("redstone_ore"), nullptr);
  // The change goes through the reference alone; it reaches the file because save_stats writes
  // that same record.
  r.player_bedX = 5;
  stats.save_stats("w");
  EXPECT_EQ(json("w", "player_data/player_stats.json")["player_bedX"], 5);
}

TEST_F(PlayerStores, OlderRecordKeepsItsMissingFieldsMissing) {
  // Only three fields are present. The others stay empty optionals, so a missing value can be told
  // from a stored zero.
  write("w", "player_data/player_stats.json", R"({"playerX":320,"playerY":64,"player_hunger":4})");
  SaveStats stats(files, console);
  stats.init_stats();
  PlayerRecord* r = stats.load_stats("w");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->playerX, 320);
  EXPECT_EQ(r->player_hunger, 4);
  EXPECT_FALSE(r->player_health.has_value());  // the game core fills health and hunger together
  EXPECT_FALSE(r->spawn_locs.has_value());
  EXPECT_FALSE(r->diamond_ore.has_value());  // no statistics: "No Data"
  EXPECT_FALSE(r->check_list.has_value());
}

TEST_F(PlayerStores, InventoryFilesWithoutRowsAndWithoutAName) {
  SaveInv inv(files, console);
  // No file gives nullopt, while a file holding "[]" gives an empty list. Saving armor without
  // rows writes the second kind.
  EXPECT_EQ(inv.load_armor("w"), std::nullopt);
  ASSERT_TRUE(inv.save_armor("w"));
  EXPECT_EQ(read("w", "player_data/player_armor.json"), "[]");
  EXPECT_EQ(inv.load_armor("w"), std::vector<ArmorRow>{});
  EXPECT_FALSE(inv.save_inv("", {SlotRow{"dirt", 1, 1, 0, {}}}));
  EXPECT_FALSE(inv.save_actionBar("", {}));
  // An empty world name would drop out of the path, and the files would land in
  // "worlds/player_data", outside any world.
  EXPECT_FALSE(eng::Files::exists(files.documents() / "worlds" / "player_data"));
}

TEST_F(PlayerStores, EmptySlotRowsAreKeptWhateverTheirOtherValues) {
  // The short row and the row with nulls both keep their place in the list, with the nulls read as
  // 0. In the last row the count 2.7 becomes 2: the fraction is cut, not rounded up to 3.
  write("w", "player_data/player_actionBar.json", R"([["none",1],["none",2,null,null],["dirt",3,2.7,1]])");
  SaveInv inv(files, console);
  auto rows = inv.load_actionBar("w");
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 3u);
  EXPECT_EQ(rows->at(1), (SlotRow{"none", 2, 0, 0, {}}));
  EXPECT_EQ(rows->at(2).count, 2);
}

class MobStore : public ::testing::Test, public savetest::WorldFixture {
 protected:
  void SetUp() override {
    make_world("w");
    store.init_mobSave();
  }
  StoredMob row(const char* name, double px, double py) {
    StoredMob m;
    m.name = name;
    m.px = px;
    m.py = py;
    return m;
  }
  // Base classes are built before members, so the fixture's files and console exist when the store
  // takes them.
  SaveMob store{files, console};
};

TEST_F(MobStore, StartsWithoutAListUntilLoadedOrCreated) {
  EXPECT_EQ(store.load_mobs("w"), nullptr);
  std::vector<StoredMob>& list = store.create_mtbl("w");
  // Creating the list also writes it at once, before any save_mobs call.
  EXPECT_EQ(read("w", "block_data/mb_data.json"), "[]");
  EXPECT_EQ(store.load_mobs("w"), &list);
  EXPECT_FALSE(store.save_mobs(""));
}

TEST_F(MobStore, CountingGrowsBabiesAndWool) {
  StoredMob baby = row("cow", 0, 0);
  baby.age = "baby";
  // One count is enough from 29: the cow turns adult and its counter goes back to 0. The sheep's
  // wool follows the same step.
  baby.gcnt = 29;
  StoredMob sheep = row("sheep", 0, 0);
  sheep.fur = "sheared";
  sheep.fur_counter = 29;
  sheep.age = "adult";
  sheep.gcnt = 3;
  StoredMob plain = row("zombie", 0, 0);
  store.add_mob(baby);
  store.add_mob(sheep);
  store.add_mob(plain);
  store.count_data();
  const auto& list = *store.list();
  EXPECT_EQ(list[0].age, "adult");
  EXPECT_EQ(list[0].gcnt, 0);
  EXPECT_EQ(list[1].fur, "full");
  EXPECT_EQ(list[1].fur_counter, 0);
  EXPECT_EQ(list[1].gcnt, 3);  // adults do not count
  EXPECT_EQ(list[2], plain);   // a row without counters never changes
}

TEST_F(MobStore, FindsKindsStrictlyWithinReachAndRemovesByExactPosition) {
  store.add_mob(row("pig", 100, 100));
  // Reach is under 128 on each axis, measured separately. From 100, both 227.9 and -27.9 are 127.9
  // away and match, though the straight distance is about 181; 228 and -28 are exactly 128 away
  // and do not.
  EXPECT_EQ(store.find_mobOff("pig", 227.9, -27.9), "pig");
  EXPECT_EQ(store.find_mobOff("pig", 228, 100), std::nullopt);
  EXPECT_EQ(store.find_mobOff("pig", 100, -28), std::nullopt);
  EXPECT_EQ(store.find_mobOff("cow", 100, 100), std::nullopt);
  store.add_mob(row("pig", 100, 100));
  store.add_mob(row("pig", 100, 101));
  // Both pigs at 100, 100 go in one call; the one a single unit lower stays.
  store.remove_data("pig", 100, 100);
  ASSERT_EQ(store.list()->size(), 1u);
  EXPECT_EQ(store.list()->at(0).py, 101);
}

TEST_F(MobStore, LiveMobsComeBackWithTheirLife) {
  // Without a file the live mobs come back as an empty list, where load_mobs gives null.
  EXPECT_TRUE(store.load_mobsOn("w").empty());
  StoredMob wounded = row("horse", 64, 32);
  wounded.life = 4;
  wounded.saddle = true;
  wounded.color = "horse_brown";
  store.add_mobOn({wounded}, "w");
  SaveMob next(files, console);
  next.init_mobSave();
  auto rows = next.load_mobsOn("w");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], wounded);
  // The whole object is compared, so fields that were never set, such as age or fur, must be left
  // out and not written as null.
  EXPECT_EQ(
      json("w", "block_data/mbo_data.json")[0],
      eng::Json::parse(R"({"name":"horse","life":4,"px":64,"py":32,"color":"horse_brown","saddle":true})"));
}

}  // namespace
