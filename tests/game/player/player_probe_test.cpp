// The nine collision probes, landing, leaving the ground and fall damage on small maps.
#include "player_fixture.h"

using namespace playertest;

namespace {

// A 12 by 12 map with a stone floor on row 8; the player stands in cell (5, 7).
struct Standing : PlayerWorld {
  Standing() : PlayerWorld(12, 12) {
    world.fill_row(2, 8, kStone);
    spawn_at(5, 6);
  }
};

}  // namespace

TEST(PlayerProbe, EachProbeReadsItsCell) {
  struct Case {
    int probe, dc, dr;
  };
  // Offsets from the player's cell of the cell each probe reads (a player two cells high).
  const Case cases[] = {
      {PlayerProbes::Head, 0, -2},       {PlayerProbes::RightUpper, 1, -1}, {PlayerProbes::LeftUpper, -1, -1},
      {PlayerProbes::RightLower, 1, 0},  {PlayerProbes::LeftLower, -1, 0},  {PlayerProbes::RightAbove, 1, -2},
      {PlayerProbes::LeftAbove, -1, -2}, {PlayerProbes::AboveFeet, 0, 0},
  };
  Standing w;
  ASSERT_TRUE(w.p().body.onGround);
  EXPECT_EQ(*w.p().body.onGround, kStone);
  const Cell me = w.world.cell_of(w.p().body.x, w.p().body.y);
  EXPECT_EQ(me, (Cell{5, 7}));
  EXPECT_EQ((*w.core.detect_obstruction(w.p()))[PlayerProbes::Feet].id, kStone);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.probe);
    w.world.set(2, me.col + c.dc, me.row + c.dr, kDirt);
    const PlayerProbes pr = *w.core.detect_obstruction(w.p());
    EXPECT_EQ(pr[c.probe].id, kDirt);
    EXPECT_EQ(pr[c.probe].cell, (Cell{me.col + c.dc, me.row + c.dr}));
    for (int other = 1; other < 9; ++other)
      if (pr[other].cell != pr[c.probe].cell) {
        EXPECT_NE(pr[other].id, kDirt) << other;
      }
    w.world.set(2, me.col + c.dc, me.row + c.dr, 0);
  }
}

TEST(PlayerProbe, OutsideTheMapBlocksAndClosedDoorsStop) {
  PlayerWorld w(3, 12);
  w.world.fill_row(2, 8, kStone);
  w.spawn_at(1, 6);
  PlayerProbes pr = *w.core.detect_obstruction(w.p());
  EXPECT_EQ(pr[PlayerProbes::LeftLower].id, 1);
  EXPECT_FALSE(pr[PlayerProbes::LeftLower].inside);
  EXPECT_TRUE(w.core.blocks(pr[PlayerProbes::LeftUpper].id));

  w.world.set(2, 2, 7, kDoor);
  w.world.set(2, 2, 6, kDoor);
  EXPECT_EQ((*w.core.detect_obstruction(w.p()))[PlayerProbes::RightLower].id, kDoor);
  w.world.closed_doors = {{2, 7}, {2, 6}};
  w.world.set(2, 2, 7, kDoor);  // drawn again with the mark
  w.world.set(2, 2, 6, kDoor);
  EXPECT_EQ((*w.core.detect_obstruction(w.p()))[PlayerProbes::RightLower].id, 99);
  EXPECT_EQ((*w.core.detect_obstruction(w.p()))[PlayerProbes::RightUpper].id, 99);
  // Walking into the closed door stops the player.
  w.core.set_dir("right");
  w.frames(40);
  EXPECT_LT(w.p().body.x, 32 + 16);
  EXPECT_EQ(w.p().body.vx, 0);
  // Opened, the door lets the player through.
  w.world.closed_doors.clear();
  w.world.set(2, 2, 7, kDoor);
  w.world.set(2, 2, 6, kDoor);
  w.frames(30);
  EXPECT_GT(w.p().body.x, 48);
}

TEST(PlayerProbe, KeepsStandingWhileOneFootIsOverTheEdge) {
  PlayerWorld w(12, 12);
  w.world.set(2, 5, 8, kStone);
  w.spawn_at(5, 6);
  ASSERT_TRUE(w.p().body.onGround);
  // The right foot point (13 px right) over the empty cell, the centre still on the block.
  w.p().body.x = 4 * 32 + 20;
  w.frames(3);
  EXPECT_TRUE(w.p().body.onGround);
  w.p().body.x = 5 * 32 + 5;  // only the left foot (13 px left) is over the block
  w.frames(3);
  EXPECT_TRUE(w.p().body.onGround);
  w.p().body.x = 5 * 32 + 15;  // all three over air
  w.frames(2);
  EXPECT_FALSE(w.p().body.onGround);
  EXPECT_EQ(w.p().lastY, 8);
}

TEST(PlayerProbe, FallDamageCountsRowsBeyondSix) {
  struct Case {
    int ground_row;
    int landing;  // tile landed on
    std::vector<double> damage;
  };
  // Spawned in row 2, so rows fallen = ground row - 2.
  const Case cases[] = {{8, kStone, {}}, {9, kStone, {1}}, {12, kStone, {4}}, {10, kLadder, {2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ground_row);
    PlayerWorld w(8, 14);
    w.world.fill_row(2, c.ground_row, c.landing);
    w.world.fill_row(2, c.ground_row + 1, kStone);
    w.spawn_at(4, 2, 120);
    ASSERT_TRUE(w.core.get_player());
    EXPECT_TRUE(w.p().body.onGround);
    EXPECT_EQ(w.world.damage, c.damage);
    EXPECT_EQ(w.p().lastY, c.ground_row);
  }
}

TEST(PlayerProbe, WalkingOffASevenRowLedgeHurtsOnce) {
  for (int height : {6, 7}) {
    SCOPED_TRACE(height);
    PlayerWorld w(16, 20);
    for (int c = 1; c <= 5; ++c) w.world.set(2, c, 4, kStone);
    w.world.fill_row(2, 4 + height, kStone);
    w.spawn_at(3, 2);
    w.core.set_dir("right");
    w.frames(45);
    w.core.set_dir("none");
    w.frames(120);
    EXPECT_TRUE(w.p().body.onGround);
    EXPECT_EQ(w.world.damage, height == 7 ? std::vector<double>{1} : std::vector<double>{});
  }
}

TEST(PlayerProbe, LandingSnapsTheFeetOntoTheTile) {
  Standing w;
  const auto b = w.core.level_bounds(w.p());
  EXPECT_NEAR(b.B, 7 * 32, 1.0);
  EXPECT_EQ(w.p().body.vy, 0);
}

TEST(PlayerProbe, FluidAtTheFeetIsNotedAndClearedEachSecond) {
  Standing w;
  w.world.fluids[{5, 7}] = "water_still";
  w.frame();
  EXPECT_EQ(w.p().inFluid, "water_still");
  w.world.fluids.clear();
  w.frames(5);
  EXPECT_EQ(w.p().inFluid, "water_still");  // leaving the water does not clear it
  w.core.apply_stats();
  w.frame();
  EXPECT_EQ(w.p().inFluid, "none");
}

TEST(PlayerProbe, JumpingUnderABlockStopsTheRise) {
  Standing w;
  w.world.set(2, 5, 5, kStone);  // the head probe's cell
  ASSERT_TRUE(w.core.player_jump());
  w.frames(3);
  EXPECT_GE(w.p().body.vy, 0);
}
