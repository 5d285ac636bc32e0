// The nine collision probes, landing, leaving the ground and fall damage, in a carved area of a
// real world.
#include "player_world.h"

using namespace playertest;

namespace {

// A stone floor on row 8; the player stands in cell (5, 7).
struct ProbeStanding : Area {
  ProbeStanding() {
    fill_row(2, 8, "stone");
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
  ProbeStanding w;
  const int stone = w.id("stone"), dirt = w.id("dirt");
  ASSERT_TRUE(w.p().body.onGround);
  EXPECT_EQ(*w.p().body.onGround, stone);
  const Cell me = w.here();
  EXPECT_EQ(me, (Cell{5, 7}));
  EXPECT_EQ((*w.core().detect_obstruction(w.p()))[PlayerProbes::Feet].id, stone);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.probe);
    w.set(2, me.col + c.dc, me.row + c.dr, dirt);
    const PlayerProbes pr = *w.core().detect_obstruction(w.p());
    EXPECT_EQ(pr[c.probe].id, dirt);
    EXPECT_EQ(pr[c.probe].cell, (Cell{w.c0 + me.col + c.dc, w.r0 + me.row + c.dr}));
    for (int other = 1; other < 9; ++other)
      if (pr[other].cell != pr[c.probe].cell) {
        EXPECT_NE(pr[other].id, dirt) << other;
      }
    w.set(2, me.col + c.dc, me.row + c.dr, 0);
  }
}

TEST(PlayerProbe, OutsideTheMapBlocksAndClosedDoorsStop) {
  Area w(12, 12, true);
  w.fill_row(2, 8, "stone");
  w.spawn_at(6, 6);  // the camera keeps the first columns off the screen
  ASSERT_EQ(w.here(), (Cell{6, 7}));

  const int door = w.id("door_wood_lower");
  w.set(2, 7, 7, door);
  w.set(2, 7, 6, door);
  EXPECT_EQ((*w.core().detect_obstruction(w.p()))[PlayerProbes::RightLower].id, door);
  // Closed, the door parts carry the mark their drawn tiles get.
  auto close = [&](bool closed) {
    for (int r : {6, 7}) {
      TileObj* o = w.object(2, 7, r);
      ASSERT_NE(o, nullptr);
      o->isMask = closed;
    }
  };
  close(true);
  EXPECT_EQ((*w.core().detect_obstruction(w.p()))[PlayerProbes::RightLower].id, 99);
  EXPECT_EQ((*w.core().detect_obstruction(w.p()))[PlayerProbes::RightUpper].id, 99);
  // Walking into the closed door stops the player.
  w.player().set_dir("right");
  w.frames(40);
  EXPECT_LT(w.p().body.x, w.left_of(7) + 16);
  EXPECT_EQ(w.p().body.vx, 0);
  // Opened, the door lets the player through.
  close(false);
  w.frames(30);
  EXPECT_GT(w.p().body.x, w.left_of(7) + 16);
  w.player().set_dir("none");

  // In the map's first column the cells beyond its edge read as solid.
  w.frames(30);
  w.p().body.x = w.centre(1, 7).x;
  const PlayerProbes pr = *w.core().detect_obstruction(w.p());
  EXPECT_EQ(pr[PlayerProbes::LeftLower].id, 1);
  EXPECT_FALSE(pr[PlayerProbes::LeftLower].inside);
  EXPECT_TRUE(w.core().blocks(pr[PlayerProbes::LeftUpper].id));
}

TEST(PlayerProbe, KeepsStandingWhileOneFootIsOverTheEdge) {
  Area w;
  w.set(2, 5, 8, "stone");
  w.spawn_at(5, 6);
  ASSERT_TRUE(w.p().body.onGround);
  // The right foot point (13 px right) over the empty cell, the centre still on the block.
  w.p().body.x = w.left_of(5) + 20;
  w.frames(3);
  EXPECT_TRUE(w.p().body.onGround);
  w.p().body.x = w.left_of(6) + 5;  // only the left foot (13 px left) is over the block
  w.frames(3);
  EXPECT_TRUE(w.p().body.onGround);
  w.p().body.x = w.left_of(6) + 15;  // all three over air
  w.frames(2);
  EXPECT_FALSE(w.p().body.onGround);
  EXPECT_EQ(w.p().lastY, w.r0 + 8);
}

TEST(PlayerProbe, FallDamageCountsRowsBeyondSix) {
  struct Case {
    int ground_row;
    const char* landing;  // tile landed on
    double damage;
  };
  // Spawned in row 2, so rows fallen = ground row - 2.
  const Case cases[] = {{8, "stone", 0}, {9, "stone", 1}, {12, "stone", 4}, {10, "ladder", 2}};
  Area w(8, 14);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ground_row);
    w.clear();
    w.fill_row(2, c.ground_row, c.landing);
    w.fill_row(2, c.ground_row + 1, "stone");
    const double before = w.health();
    w.spawn_at(4, 2, 120);
    ASSERT_TRUE(w.core().get_player());
    EXPECT_TRUE(w.p().body.onGround);
    EXPECT_EQ(before - w.health(), c.damage);
    EXPECT_EQ(w.w.shown_health(), w.health());
    EXPECT_EQ(w.p().lastY, w.r0 + c.ground_row);
  }
}

TEST(PlayerProbe, WalkingOffASevenRowLedgeHurtsOnce) {
  Area w(16, 20);
  for (int height : {6, 7}) {
    SCOPED_TRACE(height);
    w.clear();
    for (int c = 1; c <= 5; ++c) w.set(2, c, 4, "stone");
    w.fill_row(2, 4 + height, "stone");
    w.spawn_at(3, 2);
    const double before = w.health();
    w.player().set_dir("right");
    w.frames(45);
    w.player().set_dir("none");
    w.frames(120);
    EXPECT_TRUE(w.p().body.onGround);
    EXPECT_EQ(before - w.health(), height == 7 ? 1 : 0);
  }
}

TEST(PlayerProbe, LandingSnapsTheFeetOntoTheTile) {
  ProbeStanding w;
  const auto b = w.core().level_bounds(w.p());
  EXPECT_NEAR(b.B, w.centre(5, 8).y - 16, 1.0);
  EXPECT_EQ(w.p().body.vy, 0);
}

TEST(PlayerProbe, JumpingUnderABlockStopsTheRise) {
  ProbeStanding w;
  w.set(2, 5, 5, "stone");  // the head probe's cell
  ASSERT_TRUE(w.core().player_jump());
  w.frames(3);
  EXPECT_GE(w.p().body.vy, 0);
}
