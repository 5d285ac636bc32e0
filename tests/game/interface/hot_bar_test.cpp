// The hot bar's selection, tool wear, buckets and bowls, and the saving and loading of the hot bar
// and the backpack, in a running world.
#include <gtest/gtest.h>

#include "live_world.h"

namespace {

using ifacetest::LiveWorld;
using zandri::Rgb3;
using zandri::SlotRow;

TEST_F(LiveWorld, StartSelectsSlotNineAndNamesIt) {
  start();
  bar().clear_bar();
  // The torch goes into slot 9 because that slot is selected on entering the world; leaving and
  // entering again makes the start pick it up from the saved bar.
  bar().spawn_item("torch_on", 9, 5, 0, std::nullopt);
  leave();
  start("w", std::nullopt);
  EXPECT_TRUE(b(9).selected);
  EXPECT_EQ(core().equipped, "torch_on");
  // The info line shows the translated name, or the item's key where the language has no text for
  // it.
  EXPECT_EQ(info_line(), core().ctx().settings.text("torch_on").value_or("torch_on"));
  EXPECT_GT(b(9).x, b(8).x);
  EXPECT_EQ(b(9).y, b(1).y);
}

TEST_F(LiveWorld, SelectionHeldItemAndEmptying) {
  start();
  bar().clear_bar();
  bar().spawn_item("dirt", 3, 1, 0, std::nullopt);
  // Values unlike the defaults are set first, so that the tap can be seen to put them back to 0
  // and 0.5.
  core().rotation = 90;
  core().flip = -0.7;
  // Counted beforehand, so that clicks played earlier do not matter and exactly one more is
  // expected.
  const int clicks = plays_of("misc/click2", 15);
  // Slot 4 is empty, and choosing an empty slot equips "hand". Using up the selected stack further
  // down gives "none" instead, until a slot is tapped again.
  grids().tap("bar", 4);
  EXPECT_EQ(core().equipped, "hand");
  EXPECT_EQ(core().rotation, 0);
  EXPECT_EQ(core().flip, 0.5);
  frames(2);
  EXPECT_EQ(plays_of("misc/click2", 15), clicks + 1) << "the button sound on its channel";
  grids().tap("bar", 3);
  frames(2);
  EXPECT_EQ(core().equipped, "dirt");
  EXPECT_TRUE(holds("dirt"));
  grids().use_bar("dirt");
  frames(2);
  EXPECT_EQ(core().equipped, "none");
  EXPECT_FALSE(holds("dirt")) << "the used-up block leaves the player's hand";
  grids().tap("bar", 3);
  EXPECT_EQ(core().equipped, "hand");
}

TEST_F(LiveWorld, ToolWearsOnlyWhenSelectedAndBreaksAtItsUses) {
  start();
  bar().clear_bar();
  // The limit is read from the catalogue and then pinned to 60, because the loop and the expected
  // values below depend on it.
  const zandri::InvCatalogue cat{*core().dt(), *core().td(), *core().md()};
  const int uses = *cat.max_uses("wood_pickaxe");
  ASSERT_EQ(uses, 60);
  bar().spawn_item("wood_pickaxe", 9, 1, 0, std::nullopt);
  // A second pickaxe of the same kind shows that wear goes by the selected slot and not by the
  // item name.
  bar().spawn_item("wood_pickaxe", 1, 1, 0, std::nullopt);
  grids().tap("bar", 9);
  // Runs 59 times, one short of the limit, so the tool is still whole after the loop.
  for (int i = 1; i < uses; ++i) grids().dmg_tool("wood_pickaxe");
  EXPECT_EQ(b(9).uses, 59);
  ASSERT_TRUE(b(9).bar);
  EXPECT_EQ(b(9).bar->color, (zandri::Rgb3{1, 0, 0}));
  // One use of 60 is left, a share of about 0.0167, which the bar holds as 0.02.
  EXPECT_DOUBLE_EQ(b(9).bar->fraction, 0.02);
  EXPECT_EQ(b(1).uses, 0) << "another slot does not wear";
  grids().dmg_tool("stone");  // not the held item
  EXPECT_EQ(b(9).uses, 59);
  grids().dmg_tool("wood_pickaxe");
  EXPECT_TRUE(b(9).empty());
  EXPECT_EQ(core().equipped, "none");
}

TEST_F(LiveWorld, WearBarColourSteps) {
  start();
  struct Step {
    int uses;
    zandri::Rgb3 color;
  };
  // Of 60 uses, 10 leave five sixths and a green bar, 40 leave a third, 45 a quarter, and 50 a
  // sixth and a red bar. The points where the colour changes lie between these values and are not
  // pinned here.
  for (auto [u, colour] :
       {Step{10, {0, 1, 0}}, Step{40, {0.6, 0.6, 0}}, Step{45, {0.5, 0.5, 0}}, Step{50, {1, 0, 0}}}) {
    bar().spawn_item("wood_pickaxe", 2, 1, u, std::nullopt);
    ASSERT_TRUE(b(2).bar) << u;
    EXPECT_EQ(b(2).bar->color, colour) << u;
  }
  bar().spawn_item("dirt", 2, 1, 5, std::nullopt);
  EXPECT_FALSE(b(2).bar) << "items without uses show no bar";
  bar().spawn_item("wood_pickaxe", 2, 1, 60, std::nullopt);
  EXPECT_TRUE(b(2).empty()) << "a worn-out tool breaks as it enters";
}

TEST_F(LiveWorld, EmptyingAStackOfFullBucketsKeepsTheRest) {
  start();
  bar().clear_bar();
  // A single bucket becomes an empty bucket in its own slot.
  bar().spawn_item("bucket_water", 9, 1, 0, std::nullopt);
  grids().tap("bar", 9);
  // The emptied bucket stays in the selected slot, so the equipped item changes along with it.
  grids().use_bucket("bucket_water");
  EXPECT_EQ(b(9).taken, "bucket_empty");
  EXPECT_EQ(b(9).numberOf, 1);
  EXPECT_EQ(core().equipped, "bucket_empty");

  // A stack of bowls gives one stew and keeps the other bowls.
  bar().clear_bar();
  bar().spawn_item("bowl", 9, 5, 0, std::nullopt);
  // One of the five bowls is used; since the other four keep slot 9, the stew goes to the first
  // empty slot.
  grids().get_stew();
  EXPECT_EQ(b(9).taken, "bowl");
  EXPECT_EQ(b(9).numberOf, 4);
  EXPECT_EQ(b(1).taken, "mushroom_stew");
  EXPECT_EQ(b(1).numberOf, 1);

  // A bucket that is not held is left alone.
  grids().use_bucket("bucket_lava");
  EXPECT_EQ(b(9).numberOf, 4);
}

TEST_F(LiveWorld, FillingAnEmptyBucket) {
  start();
  bar().clear_bar();
  bar().spawn_item("dirt", 1, 1, 0, std::nullopt);
  bar().spawn_item("dirt", 2, 1, 0, std::nullopt);
  bar().spawn_item("bucket_empty", 9, 1, 0, std::nullopt);
  grids().tap("bar", 9);
  // Unlike emptying, filling takes the empty bucket away and adds the full one by the add rule.
  // Slots 1 and 2 hold dirt, so it lands in slot 3, and the selected slot 9 is left empty with
  // "hand" equipped.
  grids().fill_bucket("water_still");
  EXPECT_TRUE(b(9).empty());
  EXPECT_EQ(b(3).taken, "bucket_water");
  EXPECT_EQ(core().equipped, "hand");

  bar().spawn_item("bucket_empty", 9, 3, 0, std::nullopt);
  grids().tap("bar", 9);
  // One of three buckets is filled and two stay in slot 9. Slot 3 still holds the water bucket, so
  // the lava goes to slot 4.
  grids().fill_bucket("lava_still");
  EXPECT_EQ(b(9).numberOf, 2);
  EXPECT_EQ(b(4).taken, "bucket_lava");
}

TEST_F(LiveWorld, SaveWritesEverySlotInOrderAndTheWorldLoadsThem) {
  start();
  bar().clear_bar();
  const Rgb3 tint{0.25, 0.5, 1};
  bar().spawn_item("wood_pickaxe", 2, 1, 7, tint);
  bar().spawn_item("dirt", 5, 12, 0, std::nullopt);
  pack().spawn_item("stone", 30, 64, 0, std::nullopt);
  ASSERT_TRUE(grids().save_actionbar());
  ASSERT_TRUE(grids().save_inv());

  // A separate store on the same files reads the rows back, so the check is on what was written
  // and not on the grids in memory.
  zandri::SaveInv store{engine.files, engine.console};
  auto rows = store.load_actionBar("w");
  ASSERT_TRUE(rows);
  // The file has a row for each slot, empty ones included as "none" with count 0, and slot n
  // stands at index n - 1.
  ASSERT_EQ(rows->size(), 9u);
  EXPECT_EQ((*rows)[0], (SlotRow{"none", 1, 0, 0, std::nullopt}));
  EXPECT_EQ((*rows)[1], (SlotRow{"wood_pickaxe", 2, 1, 7, tint}));
  EXPECT_EQ((*rows)[4], (SlotRow{"dirt", 5, 12, 0, std::nullopt}));
  auto prow = store.load_inv("w");
  ASSERT_TRUE(prow);
  ASSERT_EQ(prow->size(), 30u);
  EXPECT_EQ((*prow)[29], (SlotRow{"stone", 30, 64, 0, std::nullopt}));

  // The world entered again shows the same slots, the backpack closed.
  const auto bar_rows = grids().get_barPlayer();
  const auto pack_rows = grids().get_invPlayer();
  leave();
  start("w", std::nullopt);
  EXPECT_EQ(grids().get_barPlayer(), bar_rows);
  EXPECT_EQ(grids().get_invPlayer(), pack_rows);
  EXPECT_FALSE(pack().shown());
}

TEST_F(LiveWorld, MissingOrDamagedStoresStartEmpty) {
  start();
  leave();
  // The stores are changed after leaving the world, so that the next start is what reads them.
  eng::Files::write(store_file("player_inventory.json"), "not json");
  std::filesystem::remove(store_file("player_actionBar.json"));
  start("w", std::nullopt);
  EXPECT_TRUE(grids().get_barPlayer().empty());
  EXPECT_TRUE(grids().get_invPlayer().empty());
  // Starting also writes an empty list in place of the unreadable text and the removed file.
  EXPECT_EQ(eng::Files::read(store_file("player_actionBar.json")).value_or(""), "[]");
  EXPECT_EQ(eng::Files::read(store_file("player_inventory.json")).value_or(""), "[]");
}

TEST_F(LiveWorld, LoadingChecksEveryRow) {
  start();
  leave();
  // A row holds item, slot, count and wear. The first two rows name slots 0 and 10, just outside
  // the bar's 1 to 9.
  eng::Files::write(
      store_file("player_actionBar.json"),
      R"([["dirt",0,5,0],["dirt",10,5,0],["dirt",2,500,0],["dirt",3,0,0],)"
      R"(["wood_pickaxe",4,1,-3],["wood_pickaxe",5,1,60],["eggWolf",6,2,0],["nothing_such",7,1,0],)"
      R"(["none",8,0,0]])");
  // Slot 31 is past the end of the backpack and "x" is no slot number; just the stone row is kept.
  eng::Files::write(store_file("player_inventory.json"),
                    R"([["dirt",31,1,0],["dirt","x",1,0],["stone",30,3,0]])");
  start("w", std::nullopt);
  EXPECT_EQ(b(2).numberOf, 64) << "a count above the stack size is held to it";
  EXPECT_EQ(b(3).numberOf, 1) << "a count below 1 is held to 1";
  EXPECT_EQ(b(4).uses, 0);
  EXPECT_TRUE(b(5).empty()) << "a worn-out tool loads as an empty slot";
  EXPECT_EQ(b(6).taken, "wolf");
  EXPECT_TRUE(b(7).empty());
  // Slots 2, 3, 4 and 6 remain. Slot 5 held a worn-out tool, slot 7 an unknown item, and slot 8
  // was stored empty.
  EXPECT_EQ(grids().get_barPlayer().size(), 4u);
  EXPECT_EQ(grids().get_invPlayer(), (std::vector<SlotRow>{{"stone", 30, 3, 0, std::nullopt}}));
  EXPECT_TRUE(log.contains("slot"));
  EXPECT_TRUE(log.contains("held to 64"));
  EXPECT_TRUE(log.contains("nothing_such"));
}

}  // namespace
