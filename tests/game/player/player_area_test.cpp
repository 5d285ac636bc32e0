// Fog reveal, see-through foreground, the target box and the action key.
#include "player_fixture.h"

using namespace playertest;

namespace {

constexpr int kLast = 6;

void fog_all(FakeWorld& w, int cols, int rows) {
  for (int c = 1; c <= cols; ++c)
    for (int r = 1; r <= rows; ++r) w.set(kLast, c, r, kFog);
}

}  // namespace

TEST(PlayerArea, RevealClearsFiveByFiveAndRedrawsTheHiddenBlocks) {
  PlayerWorld w(20, 20);
  fog_all(w.world, 20, 20);
  w.world.set(2, 10, 10, kDirt);
  w.core.reveal_fog(9 * 32 + 16, 9 * 32 + 16);  // cell (10, 10)
  int cleared = 0;
  for (int c = 1; c <= 20; ++c)
    for (int r = 1; r <= 20; ++r) {
      const bool inner = std::abs(c - 10) <= 2 && std::abs(r - 10) <= 2;
      EXPECT_EQ(w.world.at(kLast, c, r), inner ? 0 : kFog) << c << "," << r;
      cleared += inner;
    }
  EXPECT_EQ(cleared, 25);
  bool redrawn = false;
  for (const auto& wr : w.world.writes) redrawn = redrawn || (wr.layer == 2 && wr.col == 10 && wr.row == 10);
  EXPECT_TRUE(redrawn);
  // Explored ground causes no writes.
  w.world.writes.clear();
  w.core.reveal_fog(9 * 32 + 16, 9 * 32 + 16);
  EXPECT_TRUE(w.world.writes.empty());
}

TEST(PlayerArea, ForegroundNearThePlayerTurnsSeeThrough) {
  PlayerWorld w(20, 20);
  for (int dc : {2, 3, 4, 5}) w.world.set(kLast, 10 + dc, 10, kStone);
  auto o2 = w.world.object(kLast, 12, 10), o3 = w.world.object(kLast, 13, 10);
  auto o4 = w.world.object(kLast, 14, 10), o5 = w.world.object(kLast, 15, 10);
  o3->alpha = 0.2f;
  o4->alpha = 0.5f;
  o5->alpha = 0.3f;
  w.core.reveal_fog(9 * 32 + 16, 9 * 32 + 16);
  EXPECT_FLOAT_EQ(o2->alpha, 0.2f);
  EXPECT_FLOAT_EQ(o3->alpha, 1);
  EXPECT_FLOAT_EQ(o4->alpha, 1);
  EXPECT_FLOAT_EQ(o5->alpha, 0.3f);  // five cells away: left as it was
}

TEST(PlayerArea, FogNearTheMapsEdgesClearsLikeAnywhereElse) {
  PlayerWorld w(12, 12);
  fog_all(w.world, 12, 12);
  w.core.reveal_fog(16, 5 * 32 + 16);  // column 1
  EXPECT_EQ(w.world.at(kLast, 1, 6), 0);
  EXPECT_EQ(w.world.at(kLast, 3, 8), 0);
  EXPECT_EQ(w.world.at(kLast, 4, 6), kFog);
  w.core.reveal_fog(11 * 32 + 16, 16);  // the top right corner
  EXPECT_EQ(w.world.at(kLast, 12, 1), 0);
  EXPECT_EQ(w.world.at(kLast, 10, 3), 0);
}

TEST(PlayerArea, BreakingABlockClearsFogOnItsFourNeighboursOnly) {
  PlayerWorld w(10, 10);
  fog_all(w.world, 10, 10);
  w.world.set(2, 4, 5, kStone);
  w.core.destroy_fogArea(5, 5);
  for (Cell c : {Cell{4, 5}, Cell{6, 5}, Cell{5, 4}, Cell{5, 6}})
    EXPECT_EQ(w.world.at(kLast, c.col, c.row), 0);
  EXPECT_EQ(w.world.at(kLast, 4, 4), kFog);
  EXPECT_EQ(w.world.at(kLast, 5, 5), kFog);
  EXPECT_TRUE(w.core.check_fog(4, 4));
  EXPECT_FALSE(w.core.check_fog(4, 5));
  EXPECT_FALSE(w.core.check_fog(40, 5));
}

TEST(PlayerArea, WalkingIntoFogRevealsAroundThePoint16pxUp) {
  PlayerWorld w(20, 12);
  fog_all(w.world, 20, 12);
  w.world.fill_row(2, 8, kStone);
  w.spawn_at(5, 6);
  const Cell at = w.world.cell_of(w.p().body.x, w.p().body.y - 16);
  EXPECT_EQ(w.world.at(kLast, at.col + 2, at.row - 2), 0);
  EXPECT_EQ(w.world.at(kLast, at.col + 3, at.row), kFog);
}

TEST(PlayerArea, TargetBoxFollowsTheStickAndParksAhead) {
  PlayerWorld w(20, 12);
  w.world.fill_row(2, 8, kStone);
  w.spawn_at(5, 6);
  const Cell me = w.world.cell_of(w.p().body.x, w.p().body.y);
  eng::Point at = w.core.move_box(2.5, 0, true);
  const eng::Point want = w.world.cell_centre(me.col + 2, me.row);
  EXPECT_FLOAT_EQ(at.x, want.x);
  EXPECT_FLOAT_EQ(at.y, want.y);
  EXPECT_FLOAT_EQ(w.core.box().box()->alpha, 0.5f);
  EXPECT_FLOAT_EQ(w.core.box().box()->fill.g, 1);
  // To the left it turns the player, unless climbing.
  w.core.move_box(-2.5, 0, true);
  EXPECT_EQ(w.p().side, "left");
  w.p().animation = "climb";
  w.core.move_box(2.5, 0, true);
  EXPECT_EQ(w.p().side, "left");
  at = w.core.move_box(2.5, 0, false);
  EXPECT_FLOAT_EQ(w.core.box().box()->alpha, 0);
  EXPECT_FLOAT_EQ(at.x, static_cast<float>(w.p().body.x - 32));
  EXPECT_FLOAT_EQ(at.y, static_cast<float>(w.p().body.y - 48));
  w.core.color_box({1, 0, 0, 1});
  EXPECT_FLOAT_EQ(w.core.box().box()->fill.r, 1);
}

TEST(PlayerArea, ActionKeyDigsHeadHeightFirstThenFeetThenTwoAhead) {
  struct Case {
    std::vector<std::pair<int, int>> blocks;  // offsets from the player's cell
    std::optional<std::pair<int, int>> tapped;
  };
  const Case cases[] = {
      {{{1, 0}, {1, -1}}, std::pair{1, -1}},
      {{{1, 0}, {2, -1}}, std::pair{1, 0}},
      {{{2, 0}, {2, -1}}, std::pair{2, -1}},
      {{{2, 0}}, std::pair{2, 0}},
      {{{3, 0}}, std::nullopt},
  };
  for (const Case& c : cases) {
    PlayerWorld w(20, 12);
    w.world.fill_row(2, 8, kStone);
    w.spawn_at(5, 6);
    const Cell me = w.world.cell_of(w.p().body.x, w.p().body.y);
    for (auto [dc, dr] : c.blocks) w.world.set(2, me.col + dc, me.row + dr, kDirt);
    w.core.move_box(0, 0, false);
    w.core.key_action("action");
    EXPECT_EQ(w.p().animation, "place");
    if (!c.tapped) {
      EXPECT_TRUE(w.world.taps.empty());
      continue;
    }
    ASSERT_EQ(w.world.taps.size(), 1u);
    EXPECT_EQ(w.world.taps[0], (Cell{me.col + c.tapped->first, me.row + c.tapped->second}));
  }
}

TEST(PlayerArea, ActionKeyActsOnTheShownBox) {
  PlayerWorld w(20, 12);
  w.world.fill_row(2, 8, kStone);
  w.spawn_at(5, 6);
  const Cell me = w.world.cell_of(w.p().body.x, w.p().body.y);
  w.core.move_box(0, 4, true);
  w.core.key_action("action");
  ASSERT_EQ(w.world.taps.size(), 1u);
  EXPECT_EQ(w.world.taps[0], (Cell{me.col, me.row + 2}));
  w.world.stage = 0;
  w.core.player_dig();
  w.core.action_release();
  EXPECT_EQ(w.p().animation, "stand");
}

TEST(PlayerArea, ThrowWhileDiggingKeepsTheDigPose) {
  PlayerWorld w(20, 12);
  w.world.fill_row(2, 8, kStone);
  w.spawn_at(5, 6);
  w.core.player_dig();
  w.core.player_throw();
  w.core.player_place();
  EXPECT_EQ(w.p().animation, "dig");
}

TEST(PlayerArea, ProjectilesLeave150msAfterTheThrowOrBowSound) {
  PlayerWorld w(20, 12);
  w.world.fill_row(2, 8, kStone);
  w.spawn_at(5, 6);
  w.core.project_projectile(400, 100, "snowball");
  EXPECT_EQ(w.p().animation, "throw");
  w.core.project_projectile(400, 100, "arrow");
  EXPECT_EQ(w.world.sounds.back(), "bow");
  w.frames(8);
  EXPECT_TRUE(w.world.projectiles.empty());
  w.frames(2);
  EXPECT_EQ(w.world.projectiles, (std::vector<std::string>{"snowball:right", "arrow:right"}));
  w.core.project_projectile(400, 100, "egg");
  w.core.remove_player();
  w.frames(12);
  EXPECT_EQ(w.world.projectiles.size(), 2u);  // nothing leaves a removed player
}
