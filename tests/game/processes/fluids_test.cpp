// Water and lava flowing on small floors of a real world.
#include <gtest/gtest.h>

#include "game/routines/block_rules.h"
#include "processes_world.h"
#include "save/tile_key.h"

using namespace processtest;

namespace {

constexpr int kFloor = 10, kAt = 12;

// A floor of stone on row 10 across the area and a source poured at (12, 9).
void pour(Land& l, const std::string& bucket) {
  l.fill_row(2, kFloor, "stone");
  ASSERT_TRUE(l.pm().fluids.spawn_fmeta(bucket, l.col(kAt), l.row(kFloor - 1), true, FlowGroup{77LL}));
}

}  // namespace

TEST(Fluids, ASourceOnAFlatFloorSpreadsSixCellsEachSideWithLevelsOneToSix) {
  struct Case {
    std::string bucket;
    int passes_per_cell;
  };
  for (const Case& c : {Case{"bucket_water", 1}, Case{"bucket_lava", 2}}) {
    SCOPED_TRACE(c.bucket);
    Land l;
    pour(l, c.bucket);
    // Half way, the flow has reached three cells each side.
    l.flow(3 * c.passes_per_cell);
    EXPECT_NE(l.fluid(kAt - 3, kFloor - 1), nullptr);
    EXPECT_EQ(l.fluid(kAt - 4, kFloor - 1), nullptr);
    l.flow(40);
    for (int d = 1; d <= 6; ++d) {
      for (int side : {-1, 1}) {
        const FluidRecord* r = l.fluid(kAt + side * d, kFloor - 1);
        ASSERT_NE(r, nullptr) << d << " " << side;
        EXPECT_EQ(r->level, d);
        EXPECT_FALSE(r->source);
        EXPECT_EQ(r->direction, side < 0 ? "left" : "right");
        EXPECT_EQ(r->group, FlowGroup{77LL});
      }
    }
    EXPECT_EQ(l.fluid(kAt - 7, kFloor - 1), nullptr);
    EXPECT_EQ(l.fluid(kAt + 7, kFloor - 1), nullptr);
    EXPECT_EQ(l.pm().fluids.store().table()->size(), 13u);
    const FluidRecord* src = l.fluid(kAt, kFloor - 1);
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(src->fluid, c.bucket == "bucket_water" ? "water_still" : "lava_still");
    EXPECT_EQ(src->level, 0);
  }
}

TEST(Fluids, AFluidFallsOverAnEdgeAndSpreadsAgainAtItsFoot) {
  Land l;
  l.fill_row(2, 13, "stone");
  l.set(2, 12, 6, "stone");
  ASSERT_TRUE(l.pm().fluids.spawn_fmeta("bucket_water", l.col(12), l.row(5), true, FlowGroup{5LL}));
  l.flow(40);
  // Off the one-cell ledge on both sides, down to the floor, then sideways from level 1.
  for (int r = 6; r <= 12; ++r) ASSERT_NE(l.fluid(11, r), nullptr) << r;
  EXPECT_EQ(l.fluid(11, 12)->level, 0);
  EXPECT_EQ(l.fluid(10, 12)->level, 1);
  EXPECT_EQ(l.fluid(5, 12)->level, 6);
  EXPECT_EQ(l.fluid(4, 12), nullptr);
}

TEST(Fluids, WaterOverLavaGivesObsidianAndLavaOverWaterCobblestone) {
  struct Case {
    std::string top, bottom, stone;
  };
  for (const Case& c : {Case{"bucket_water", "bucket_lava", "obsidian"},
                        Case{"bucket_lava", "bucket_water", "cobblestone"}}) {
    SCOPED_TRACE(c.stone);
    Land l;
    l.fill_row(2, kFloor, "stone");
    ASSERT_TRUE(l.pm().fluids.spawn_fmeta(c.top, l.col(kAt), l.row(kFloor - 2), true, FlowGroup{1LL}));
    ASSERT_TRUE(l.pm().fluids.spawn_fmeta(c.bottom, l.col(kAt), l.row(kFloor - 1), true, FlowGroup{2LL}));
    l.flow(2);
    EXPECT_EQ(l.name(2, kAt, kFloor - 1), c.stone);
    EXPECT_EQ(l.fluid(kAt, kFloor - 1), nullptr);
    // Breaking the stone leaves no back-wall copy.
    EXPECT_TRUE(l.w.core().bg_data().check_bg(tile_key(l.col(kAt), l.row(kFloor - 1), 2)));
    // The upper fluid now lies on stone and spreads over it.
    l.flow(4);
    EXPECT_NE(l.fluid(kAt - 1, kFloor - 2), nullptr);
  }
}

TEST(Fluids, TakingTheSourceDriesTheFlowEvenWithNoSpriteShown) {
  Land l;
  pour(l, "bucket_water");
  l.flow(10);
  ASSERT_TRUE(l.pm().fluids.shown().empty());  // no frame ran: nothing is drawn
  hold(l.w, "bucket_empty", 1);
  ASSERT_TRUE(l.w.core().collect_fluid(l.col(kAt), l.row(kFloor - 1)));
  EXPECT_EQ(in_bar(l.w, "bucket_water"), 1);
  // The flow dries out cell by cell and flows back into nothing it left.
  l.flow(2);
  EXPECT_NE(l.fluid(kAt - 5, kFloor - 1), nullptr);
  l.flow(10);
  EXPECT_TRUE(l.pm().fluids.store().table()->empty());
  // A cell that flowed is no source: a bucket takes nothing there.
  pour(l, "bucket_water");
  l.flow(3);
  EXPECT_FALSE(l.w.core().collect_fluid(l.col(kAt + 1), l.row(kFloor - 1)));
  EXPECT_NE(l.fluid(kAt + 1, kFloor - 1), nullptr);
}

TEST(Fluids, APlacedBlockErasesTheFluidAndItsNeighboursActAgain) {
  Land l;
  pour(l, "bucket_water");
  l.flow(10);
  l.set(2, kAt + 3, kFloor - 1, "stone");  // a write through the core runs the fluid check
  EXPECT_EQ(l.fluid(kAt + 3, kFloor - 1), nullptr);
  EXPECT_EQ(l.fluid(kAt + 2, kFloor - 1)->step, 0);
  // What lay beyond the stone flowed from it and dries; the near side stays.
  l.flow(12);
  EXPECT_EQ(l.fluid(kAt + 4, kFloor - 1), nullptr);
  EXPECT_EQ(l.fluid(kAt + 6, kFloor - 1), nullptr);
  EXPECT_NE(l.fluid(kAt + 2, kFloor - 1), nullptr);
  EXPECT_NE(l.fluid(kAt - 6, kFloor - 1), nullptr);
}

TEST(Fluids, ALitTorchInTheWayBreaksAndDrops) {
  Land l;
  pour(l, "bucket_water");
  l.set(2, kAt + 1, kFloor - 1, "torch_on");
  l.flow(1);
  EXPECT_EQ(l.tile(2, kAt + 1, kFloor - 1), 0);
  bool dropped = false;
  for (const auto& d : l.w.core().rules()->drop_list().drps()) dropped |= d->name == "torch_on";
  EXPECT_TRUE(dropped);
  l.flow(2);
  EXPECT_NE(l.fluid(kAt + 1, kFloor - 1), nullptr);
}

TEST(Fluids, AFallAtTheMapsBottomMakesNoRecordBelowTheMap) {
  Land l;
  const int bottom = l.w.core().tile_e().map->height;
  const int c = l.col(kAt);
  l.w.core().update_tile({.layer = 2, .tile = 0, .locX = c, .locY = bottom});
  ASSERT_TRUE(l.pm().fluids.spawn_fmeta("bucket_water", c, bottom, true, FlowGroup{3LL}));
  l.flow(6);
  for (const auto& [k, r] : *l.pm().fluids.store().table()) EXPECT_LE(r.row, bottom) << k;
}

TEST(Fluids, FallingOntoTheSameFluidFillsTheCellAndItsLevelComesBack) {
  Land l;
  pour(l, "bucket_water");
  l.flow(10);
  ASSERT_EQ(l.fluid(kAt + 2, kFloor - 1)->level, 2);
  ASSERT_TRUE(
      l.pm().fluids.spawn_fmeta("bucket_water", l.col(kAt + 2), l.row(kFloor - 2), true, FlowGroup{9LL}));
  l.flow(1);
  EXPECT_EQ(l.fluid(kAt + 2, kFloor - 1)->level, 0);
  EXPECT_EQ(l.fluid(kAt + 2, kFloor - 1)->saved_level, 2);
  l.pm().fluids.remove_liquid(l.col(kAt + 2), l.row(kFloor - 2), true);
  EXPECT_EQ(l.fluid(kAt + 2, kFloor - 1)->level, 2);
}

TEST(Fluids, OnlyCellsStrictlyInsideTheWindowGetSpritesAndTheEdgeKeepsItsState) {
  Land l;
  pour(l, "bucket_water");
  l.flow(10);
  const int c = l.col(kAt), r = l.row(kFloor - 1);
  // A window whose right edge line runs through the source's column.
  l.pm().fluids.cull_fluids(c - 3, c, r - 5, r + 5);
  EXPECT_TRUE(l.pm().fluids.get_fluid(c - 2, r));
  EXPECT_FALSE(l.pm().fluids.get_fluid(c, r));
  EXPECT_FALSE(l.pm().fluids.get_fluid(c - 3, r));
  EXPECT_FALSE(l.pm().fluids.get_fluid(c + 1, r));
  // Moved on: what left the window loses its sprite, the record stays.
  l.pm().fluids.cull_fluids(c + 2, c + 10, r - 5, r + 5);
  EXPECT_FALSE(l.pm().fluids.get_fluid(c - 2, r));
  EXPECT_TRUE(l.pm().fluids.get_fluid(c + 3, r));
  EXPECT_EQ(l.pm().fluids.store().table()->size(), 13u);
  // A flowing cell shows the flow image under its level mask, turned by its direction.
  const auto& shown = l.pm().fluids.shown();
  bool found = false;
  for (const auto& [k, s] : shown) {
    if (s.col != c + 3) continue;
    found = true;
    ASSERT_TRUE(s.obj);
    EXPECT_EQ(s.level, 3);
    EXPECT_EQ(s.obj->rotation, 270);
  }
  EXPECT_TRUE(found);
}

TEST(Fluids, APouredBucketMakesASourceAndEmptiesTheBucketInSurvival) {
  Land l;
  l.fill_row(2, kFloor, "stone");
  ASSERT_EQ(l.w.core().mode(), "survival");
  hold(l.w, "bucket_water");
  const eng::Point p = l.centre(kAt, kFloor - 1);
  l.w.core().spawn_destroy(l.col(kAt), l.row(kFloor - 1), p.x, p.y);
  const FluidRecord* r = l.fluid(kAt, kFloor - 1);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->source);
  EXPECT_EQ(r->fluid, "water_still");
  EXPECT_EQ(in_bar(l.w, "bucket_water"), 0);
  EXPECT_EQ(in_bar(l.w, "bucket_empty"), 1);
  // In the frames that follow it flows on the 300 ms timer and is drawn in view.
  l.frames(60);
  EXPECT_NE(l.fluid(kAt + 2, kFloor - 1), nullptr);
  EXPECT_TRUE(l.pm().fluids.get_fluid(l.col(kAt), l.row(kFloor - 1)));
}
