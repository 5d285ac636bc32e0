// Saplings growing into trees on open ground of a real world, blocked trees, felled trunks and leaves.
#include <gtest/gtest.h>

#include "game/routines/block_rules.h"
#include "processes_world.h"
#include "save/tile_key.h"

using namespace processtest;

namespace {

// The area has 14 rows, counted downwards, so with ground in row 13 the lowest trunk cell is row
// 12 and the tree has rows 12 to 1 to grow in.
constexpr int kTreeGround = 13;

// Counts the unbroken run of logs on layer 1 upwards from row 12 and stops at the first other
// cell. Zero therefore says only that row 12 holds no log, whatever hangs above it.
int logs_above(Land& l, int c) {
  int n = 0;
  for (int r = kTreeGround - 1; r >= 1 && l.name(1, c, r).rfind("log_", 0) == 0; --r) ++n;
  return n;
}

std::vector<std::string> dropped(Land& l) {
  std::vector<std::string> out;
  for (const auto& d : l.w.core().rules()->drop_list().drps()) out.push_back(d->name);
  return out;
}

}  // namespace

TEST(Trees, ASaplingBecomesATreeAt44SecondsAnd23WithBoneMeal) {
  struct Case {
    std::string sapling, log;
    bool bone_meal;
    int due;
  };
  for (const Case& c :
       {Case{"sapling_oak", "log_oak", false, 44}, Case{"sapling_birch", "log_birch", true, 23},
        Case{"sapling_spruce", "log_spruce", false, 44}, Case{"sapling_jungle", "log_jungle", true, 23}}) {
    SCOPED_TRACE(c.sapling);
    Land l;
    l.fill_row(2, kTreeGround, "dirt");
    // plant_tree takes the ground cell, while get_tree and boost_sapling take the cell above it,
    // where the sapling stands.
    ASSERT_TRUE(l.pm().trees.plant_tree(c.sapling, l.col(12), l.row(kTreeGround)));
    ASSERT_TRUE(l.pm().trees.get_tree(l.col(12), l.row(kTreeGround - 1)));
    if (c.bone_meal) {
      ASSERT_TRUE(l.pm().trees.boost_sapling(l.col(12), l.row(kTreeGround - 1)));
    }
    // Stops one second short, after 43 or 22 steps, so that the next single step must turn the
    // sapling into a tree.
    l.seconds(c.due - 1);
    EXPECT_EQ(logs_above(l, 12), 0);
    EXPECT_TRUE(l.pm().trees.get_tree(l.col(12), l.row(kTreeGround - 1)));
    l.seconds(1);
    EXPECT_FALSE(l.pm().trees.get_tree(l.col(12), l.row(kTreeGround - 1)));
    EXPECT_GE(logs_above(l, 12), 3);
    EXPECT_EQ(l.name(1, 12, kTreeGround - 1), c.log);
    int leaves = 0;
    for (int r = 1; r < kTreeGround; ++r)
      for (int col = 1; col <= l.cols; ++col) leaves += l.name(2, col, r).rfind("leaves_", 0) == 0;
    EXPECT_GT(leaves, 3);
  }
}

TEST(Trees, ABlockedTreeDropsItsSaplingAndBuildsNothing) {
  struct Case {
    const char* what;
    int layer, row;  // the block in the way
  };
  for (const Case& c : {Case{"low ceiling", 1, kTreeGround - 2}, Case{"trunk cell taken", 1, kTreeGround - 1},
                        Case{"leaf cell taken", 2, kTreeGround - 3}}) {
    SCOPED_TRACE(c.what);
    Land l;
    l.fill_row(2, kTreeGround, "dirt");
    if (c.layer == 2) {
      // Stone fills the leaf layer in columns 9 to 15 down to row 10. Column 12 stays open, so
      // only the cells beside the trunk's column are in the way.
      for (int col = 9; col <= 15; ++col)
        for (int r = 1; r <= kTreeGround - 3; ++r)
          if (col != 12) l.set(2, col, r, "stone");
    } else {
      l.set(1, 12, c.row, "stone");
    }
    // Grows the tree at once, without a planted sapling or its waiting time.
    ASSERT_TRUE(l.pm().trees.grow_tree("sapling_oak", l.col(12), l.row(kTreeGround)) == false);
    EXPECT_EQ(logs_above(l, 12), 0);
    const auto d = dropped(l);
    EXPECT_NE(std::find(d.begin(), d.end(), "sapling_oak"), d.end());
  }
}

TEST(Trees, AFelledTrunkBreaksUpwardsAndLeavesDecayOnlyWhileStillLeaves) {
  Land l;
  l.fill_row(2, kTreeGround, "dirt");
  const int log = l.id("log_oak"), leaves = l.id("leaves_oak");
  for (int r = kTreeGround - 1; r >= kTreeGround - 4; --r) l.set(1, 12, r, log);
  for (int col = 11; col <= 13; ++col) l.set(2, col, kTreeGround - 4, leaves);
  l.set(2, 12, kTreeGround - 5, leaves);
  // The lowest log lost its support: the next one goes after 100 ms, and so on up.
  l.set(1, 12, kTreeGround - 1, 0);
  l.pm().trees.destroy_tree(*l.w.core().tile_e().getTileAt(l.col(12), l.row(kTreeGround - 2), 1));
  // At 60 frames a second, 4 frames are about 67 ms, short of the 100 ms step. After 8, about 133
  // ms, row 11 is gone while row 10 still waits for its own step.
  l.frames(4);
  EXPECT_EQ(l.tile(1, 12, kTreeGround - 2), log);
  l.frames(4);
  EXPECT_EQ(l.tile(1, 12, kTreeGround - 2), 0);
  EXPECT_EQ(l.tile(1, 12, kTreeGround - 3), log);
  l.frames(20);
  EXPECT_EQ(logs_above(l, 12), 0);
  // logs_above stops at the empty row 12, so the top log in row 9 needs its own check.
  EXPECT_EQ(l.tile(1, 12, kTreeGround - 4), 0);
  // The top log's cell held leaves: the decay has its path; a stone put on one of them stays.
  ASSERT_FALSE(l.pm().trees.decays().empty());
  const auto& first = l.pm().trees.decays().begin()->second;
  // Read before the frames run, because the decay list is empty afterwards. Taking off c0 and r0
  // turns world cells into area cells.
  const int sc = first.col - l.c0, sr = first.row - l.r0;
  l.set(2, sc, sr, "stone");
  l.frames(60 * 7);
  EXPECT_TRUE(l.pm().trees.decays().empty());
  EXPECT_EQ(l.name(2, sc, sr), "stone");
  int left = 0;
  for (int col = 11; col <= 13; ++col) left += l.tile(2, col, kTreeGround - 4) == leaves;
  EXPECT_LT(left, 3);
}

TEST(Trees, LeavingTheWorldCancelsPendingTrunkAndLeafTimers) {
  Land l;
  l.fill_row(2, kTreeGround, "dirt");
  const int log = l.id("log_oak");
  l.set(1, 12, kTreeGround - 2, log);
  l.pm().trees.destroy_tree(*l.w.core().tile_e().getTileAt(l.col(12), l.row(kTreeGround - 2), 1));
  ASSERT_TRUE(l.pm().trees.plant_tree("sapling_oak", l.col(5), l.row(kTreeGround)));
  // Called while the log's 100 ms timer is pending and a sapling is growing. The 30 frames that
  // follow are half a second, long enough for an uncancelled timer to take the log.
  l.pm().trees.clean_trees();
  EXPECT_TRUE(l.pm().trees.saplings().empty());
  l.frames(30);
  EXPECT_EQ(l.tile(1, 12, kTreeGround - 2), log);
}

TEST(Trees, VinesBelowABrokenJungleLeafGoDownToTheFirstCellWithoutOne) {
  Land l;
  for (int r = 4; r <= 7; ++r) l.set(2, 12, r, "vine");
  // Row 8 stays empty, so the walk down from row 4 must end there and leave this vine hanging.
  l.set(2, 12, 9, "vine");
  l.pm().trees.destroy_vines(l.col(12), l.row(4));
  for (int r = 4; r <= 7; ++r) EXPECT_EQ(l.tile(2, 12, r), 0) << r;
  EXPECT_EQ(l.name(2, 12, 9), "vine");
}
