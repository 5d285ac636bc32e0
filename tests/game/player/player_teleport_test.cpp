// The emerald's teleport on the real world: where the landing point is nudged to, the show of fades
// and particles, what the player may do meanwhile, and that nothing of it stays behind.
#include "game/mobs/mob_world.h"

using namespace mobtest;

namespace {

struct Field : mobtest::MobArea {
  Field() : mobtest::MobArea() {
    fill_row(2, 10, "stone");
    resume();
    spawn_at(6, 9);
  }
  PlayerTeleport& tp() { return core().teleporter(); }
  size_t emitters() { return w.core().world().particles.emitters(); }
  MapPoint me() { return *player().player_position(); }
  // A level point inside an area cell, by its offset from the cell's centre.
  MapPoint in(int col, int row, double dx = 0, double dy = 0) {
    const eng::Point c = centre(col, row);
    return {c.x + dx, c.y + dy};
  }
};

}  // namespace

TEST(PlayerTeleport, TheLandingPointIsNudgedOutOfTheBlocksAroundItInOrder) {
  Field a;
  a.set(2, 14, 5, "stone");  // a ceiling over (14, 6)
  a.set(2, 17, 8, "stone");  // a wall left of (18, 8)
  a.set(2, 19, 8, "stone");  // and one right of its neighbour on the right
  a.set(2, 21, 8, "stone");  // a wall left of (22, 8) only
  struct Case {
    const char* what;
    MapPoint at, lands;
  };
  const Case cases[] = {
      {"free air", a.in(12, 6), a.in(12, 6)},
      {"5 px over the floor", a.in(12, 9, 0, 11), a.in(12, 9, 0, 11 - 16)},
      {"under a ceiling", a.in(14, 6, 0, -8), a.in(14, 6, 0, -8 + 48)},
      {"against a wall on its left", a.in(22, 8, -10), a.in(22, 8, -10 + 32)},
      {"a wall on each side", a.in(18, 8, -10), a.in(18, 8, -10)},  // right, then back left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MapPoint got = a.tp().landing(c.at.x, c.at.y);
    EXPECT_DOUBLE_EQ(got.x, c.lands.x);
    EXPECT_DOUBLE_EQ(got.y, c.lands.y);
  }
}

TEST(PlayerTeleport, ThePlayerFadesOutMovesAfter2sFadesBackInAndNoEmitterIsLeftBehind) {
  Field a;
  const size_t before = a.emitters();
  const MapPoint to = a.in(14, 9);
  const int sounds = a.w.plays_of("teleport", 6);
  a.core().player_place();
  a.core().move_playerTo(to.x, to.y);
  ASSERT_TRUE(a.p().teleport.has_value());
  EXPECT_EQ(a.p().sideAlpha, "right");
  EXPECT_EQ(a.w.plays_of("teleport", 6), sounds + 1);
  EXPECT_EQ(a.emitters(), before + 3);
  EXPECT_EQ(a.p().animation, "stand");
  const MapPoint from = a.me();

  // Walking does nothing while it runs, and a second emerald is ignored.
  a.core().set_dir("right");
  a.frames(20);
  a.core().move_playerTo(a.in(3, 9).x, a.in(3, 9).y);
  EXPECT_EQ(a.emitters(), before + 3);
  a.frames(12);  // past 500 ms: the arrival sparkles
  EXPECT_EQ(a.emitters(), before + 6);
  EXPECT_NEAR(a.me().x, from.x, 0.5);
  EXPECT_GT(a.p().right->alpha, 0.3f);
  EXPECT_LT(a.p().right->alpha, 0.9f);
  a.core().set_dir("none");

  a.frames(90);  // 2 s in: moved, free, fading back in
  EXPECT_FALSE(a.p().teleport.has_value());
  EXPECT_FALSE(a.p().sideAlpha.has_value());
  EXPECT_NEAR(a.me().x, to.x, 1);
  EXPECT_LT(a.p().right->alpha, 1.0f);
  a.frames(40);
  EXPECT_EQ(a.p().right->alpha, 1.0f);
  EXPECT_EQ(a.p().left->alpha, 0.0f);
  EXPECT_EQ(a.p().back->alpha, 0.0f);
  a.frames(60 * 4);  // the last particles live out their time
  EXPECT_EQ(a.emitters(), before);
}

TEST(PlayerTeleport, AClimberComesBackInTheBackViewAndARemovedPlayerLeavesNoEmitter) {
  Field a;
  const size_t before = a.emitters();
  a.p().right->alpha = 0;
  a.p().back->alpha = 1;
  a.core().move_playerTo(a.in(12, 9).x, a.in(12, 9).y);
  EXPECT_EQ(a.p().sideAlpha, "back");
  a.frames(135);  // fading back in
  EXPECT_GT(a.p().back->alpha, 0.0f);
  EXPECT_EQ(a.p().right->alpha, 0.0f);
  EXPECT_EQ(a.p().left->alpha, 0.0f);
  a.frames(30);

  a.core().move_playerTo(a.in(6, 9).x, a.in(6, 9).y);
  a.frames(40);
  EXPECT_GT(a.emitters(), before);
  a.core().remove_player();
  a.frames(60 * 4);
  EXPECT_EQ(a.emitters(), before);
}

TEST(PlayerTeleport, AnEmeraldThatLandsOnTheFloorTakesThePlayerThere) {
  Field a;
  a.w.core().world_d().mode = "creative";
  const MapPoint o = a.me();
  a.core().project_projectile(o.x + 160, o.y, "emerald");
  for (int i = 0; i < 120 && !a.p().teleport; ++i) a.frames(1);
  ASSERT_TRUE(a.p().teleport.has_value());
  const MapPoint lands = *a.p().teleport;
  EXPECT_GT(lands.x, o.x + 64);
  a.frames(150);
  EXPECT_NEAR(a.me().x, lands.x, 1);
  EXPECT_EQ(a.here().row, 9);  // on the floor it fell to
}
