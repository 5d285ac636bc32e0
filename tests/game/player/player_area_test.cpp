// Fog reveal, see-through foreground, the target box and the action key, in a carved area of a
// real world.
#include "player_world.h"

using namespace playertest;

namespace {

// Fog is a tile on the highest layer, so this replaces whatever the area had on that layer; blocks
// on lower layers stay in the map beneath it.
void fog_all(Area& w) {
  for (int c = 1; c <= w.cols; ++c)
    for (int r = 1; r <= w.rows; ++r) w.set(w.player().num_layers(), c, r, "fog");
}

// A stone floor on row 8 with the player standing in cell (5, 7).
struct Standing : Area {
  // The spawn cell is one above the standing cell, so the player drops onto the floor and rests in
  // row 7.
  Standing() : Area(20, 12) {
    fill_row(2, 8, "stone");
    spawn_at(5, 6);
  }
};

}  // namespace

TEST(PlayerArea, RevealClearsFiveByFiveAndRedrawsTheHiddenBlocks) {
  Area w(20, 20);
  const int last = w.player().num_layers(), fog = w.id("fog");
  w.set(2, 10, 10, "dirt");
  fog_all(w);
  w.core().reveal_fog(w.centre(10, 10).x, w.centre(10, 10).y);
  int cleared = 0;
  for (int c = 1; c <= 20; ++c)
    for (int r = 1; r <= 20; ++r) {
      // The reveal reaches two cells each way from (10, 10), so columns and rows 8 to 12 lose
      // their fog: 5 times 5 is the 25 counted below.
      const bool inner = std::abs(c - 10) <= 2 && std::abs(r - 10) <= 2;
      EXPECT_EQ(w.at(last, c, r), inner ? 0 : fog) << c << "," << r;
      cleared += inner;
    }
  EXPECT_EQ(cleared, 25);
  EXPECT_EQ(w.at(2, 10, 10), w.id("dirt"));
  TileObj* dirt = w.object(2, 10, 10);
  ASSERT_TRUE(dirt && dirt->obj) << "the block under the fog is drawn";
  // Explored ground is left as it is.
  const eng::ObjectRef drawn = dirt->obj;
  // Holding the first drawing in a reference keeps it alive, so a redrawn block could not pass for
  // it by reusing its address.
  w.core().reveal_fog(w.centre(10, 10).x, w.centre(10, 10).y);
  EXPECT_EQ(w.object(2, 10, 10)->obj, drawn);
}

// The distance decides the result: a block two columns away drops to 0.2, those three and four
// away go back to 1 whatever they had, and the one five away is not touched.
TEST(PlayerArea, ForegroundNearThePlayerTurnsSeeThrough) {
  Area w(20, 20);
  const int last = w.player().num_layers();
  for (int dc : {2, 3, 4, 5}) w.set(last, 10 + dc, 10, "stone");
  auto obj = [&](int col) { return w.object(last, col, 10)->obj; };
  obj(13)->alpha = 0.2f;
  obj(14)->alpha = 0.5f;
  obj(15)->alpha = 0.3f;
  w.core().reveal_fog(w.centre(10, 10).x, w.centre(10, 10).y);
  EXPECT_FLOAT_EQ(obj(12)->alpha, 0.2f);
  EXPECT_FLOAT_EQ(obj(13)->alpha, 1);
  EXPECT_FLOAT_EQ(obj(14)->alpha, 1);
  EXPECT_FLOAT_EQ(obj(15)->alpha, 0.3f);  // five cells away: left as it was
}

// Part of the five by five square falls off the map here. Around column 1 it would span columns -1
// to 3, so (3, 8) is its far corner and column 4 keeps its fog; around (12, 1) the far corner is
// (10, 3).
TEST(PlayerArea, FogNearTheMapsEdgesClearsLikeAnywhereElse) {
  Area w(12, 12, true, true);
  const int last = w.player().num_layers(), fog = w.id("fog");
  fog_all(w);
  w.core().reveal_fog(w.centre(1, 6).x, w.centre(1, 6).y);  // the map's first column
  EXPECT_EQ(w.at(last, 1, 6), 0);
  EXPECT_EQ(w.at(last, 3, 8), 0);
  EXPECT_EQ(w.at(last, 4, 6), fog);
  w.core().reveal_fog(w.centre(12, 1).x, w.centre(12, 1).y);  // the map's top row
  EXPECT_EQ(w.at(last, 12, 1), 0);
  EXPECT_EQ(w.at(last, 10, 3), 0);
}

TEST(PlayerArea, BreakingABlockClearsFogOnItsFourNeighboursOnly) {
  Area w(10, 10);
  const int last = w.player().num_layers(), fog = w.id("fog");
  w.set(2, 4, 5, "stone");
  fog_all(w);
  // destroy_fogArea and check_fog take map cells, while set and at take area cells, hence the c0
  // and r0 offsets.
  w.core().destroy_fogArea(w.c0 + 5, w.r0 + 5);
  for (Cell c : {Cell{4, 5}, Cell{6, 5}, Cell{5, 4}, Cell{5, 6}}) EXPECT_EQ(w.at(last, c.col, c.row), 0);
  EXPECT_EQ(w.at(last, 4, 4), fog);
  // The broken cell's own fog stays, as do the diagonals; only the cells sharing a side are
  // cleared.
  EXPECT_EQ(w.at(last, 5, 5), fog);
  EXPECT_EQ(w.at(2, 4, 5), w.id("stone"));
  EXPECT_TRUE(w.core().check_fog(w.c0 + 4, w.r0 + 4));
  EXPECT_FALSE(w.core().check_fog(w.c0 + 4, w.r0 + 5));
  EXPECT_FALSE(w.core().check_fog(100000, 5));
}

TEST(PlayerArea, WalkingIntoFogRevealsAroundThePoint16pxUp) {
  Area w(20, 12);
  w.fill_row(2, 8, "stone");
  fog_all(w);
  // The player arrives after the fog is laid, so any cleared cell is due to the player's own
  // reveal and not to the set-up.
  w.spawn_at(5, 6);
  const int last = w.player().num_layers();
  // Standing feet lie on the border between two rows; 16 px higher is inside the cell the player
  // occupies, which is the middle of the revealed square.
  const Cell at = w.cell_of(w.p().body.x, w.p().body.y - 16);
  EXPECT_EQ(w.at(last, at.col + 2, at.row - 2), 0);
  EXPECT_EQ(w.at(last, at.col + 3, at.row), w.id("fog"));
}

TEST(PlayerArea, TargetBoxFollowsTheStickAndParksAhead) {
  Standing w;
  const Cell me = w.here();
  // An offset of 2.5 cells gives the centre of the cell two columns ahead, so the box snaps to
  // whole cells.
  eng::Point at = w.core().move_box(2.5, 0, true);
  const eng::Point want = w.centre(me.col + 2, me.row);
  EXPECT_FLOAT_EQ(at.x, want.x);
  EXPECT_FLOAT_EQ(at.y, want.y);
  EXPECT_FLOAT_EQ(w.core().box().box()->alpha, 0.5f);
  const eng::Color accent = w.player().accent_colour();
  EXPECT_FLOAT_EQ(w.core().box().box()->fill.g, accent.g);
  // To the left it turns the player, unless climbing.
  w.core().move_box(-2.5, 0, true);
  EXPECT_EQ(w.p().side, "left");
  // The player still faces left from the call before; pushing right while climbing moves the box
  // but must not turn the figure.
  w.p().animation = "climb";
  w.core().move_box(2.5, 0, true);
  EXPECT_EQ(w.p().side, "left");
  at = w.core().move_box(2.5, 0, false);
  EXPECT_FLOAT_EQ(w.core().box().box()->alpha, 0);
  // A hidden box parks one cell ahead on the facing side, here left, and 48 px above the feet,
  // which is the middle of the cell at head height.
  EXPECT_FLOAT_EQ(at.x, static_cast<float>(w.p().body.x - 32));
  EXPECT_FLOAT_EQ(at.y, static_cast<float>(w.p().body.y - 48));
  w.core().color_box({1, 0, 0, 1});
  EXPECT_FLOAT_EQ(w.core().box().box()->fill.r, 1);
  EXPECT_FLOAT_EQ(w.core().box().box()->fill.g, 0);
}

// With an empty hand the key digs, in the dig pose, the first block it finds: head height, then the
// feet, then two cells ahead; with nothing in reach it only takes the place pose.
TEST(PlayerArea, ActionKeyDigsHeadHeightFirstThenFeetThenTwoAhead) {
  // Offsets count from the player's cell, with row -1 at head height. In the second case the
  // head-height cell next to the player is empty, so the feet block at (1, 0) wins over the
  // nearer-to-eye (2, -1); a block three cells ahead is out of reach.
  struct Case {
    std::vector<std::pair<int, int>> blocks;  // offsets from the player's cell
    std::optional<std::pair<int, int>> dug;
  };
  const Case cases[] = {
      {{{1, 0}, {1, -1}}, std::pair{1, -1}},
      {{{1, 0}, {2, -1}}, std::pair{1, 0}},
      {{{2, 0}, {2, -1}}, std::pair{2, -1}},
      {{{2, 0}}, std::pair{2, 0}},
      {{{3, 0}}, std::nullopt},
  };
  Standing w;
  const int dirt = w.id("dirt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocks.size() * 10 + static_cast<size_t>(c.blocks[0].first));
    w.clear();
    w.fill_row(2, 8, "stone");
    w.spawn_at(5, 6);
    const Cell me = w.here();
    for (auto [dc, dr] : c.blocks) w.set(2, me.col + dc, me.row + dr, dirt);
    // The box is hidden first, because a shown box would be the target and the search order would
    // not be used.
    w.core().move_box(0, 0, false);
    w.player().key_action("action");
    EXPECT_EQ(w.p().animation, c.dug ? "dig" : "place");
    w.frames(5);
    w.player().action_release();
    // The map is read only after 240 more frames, which leaves the dig time to finish after the
    // short press.
    w.frames(240);
    for (auto [dc, dr] : c.blocks) {
      const bool dug = c.dug && *c.dug == std::pair{dc, dr};
      // Besides the dug block, each other block has to survive, so one press may not go on to the
      // next target.
      EXPECT_EQ(w.at(2, me.col + dc, me.row + dr), dug ? 0 : dirt) << dc << "," << dr;
    }
  }
}

// The dirt lies under the stone floor, where the search ahead would not look. It must go while the
// stone between it and the player stays, which shows that the box alone picks the cell.
TEST(PlayerArea, ActionKeyActsOnTheShownBox) {
  Standing w;
  const Cell me = w.here();
  w.set(2, me.col, me.row + 2, "dirt");
  w.core().move_box(0, 4, true);
  w.player().key_action("action");
  w.frames(5);
  w.player().action_release();
  w.frames(240);
  EXPECT_EQ(w.at(2, me.col, me.row + 2), 0);
  EXPECT_EQ(w.at(2, me.col, me.row + 1), w.id("stone"));
  // The last part needs a player with no dig in progress; starting one and releasing the key must
  // then return the figure to its stand pose.
  ASSERT_EQ(w.w.core().rules()->dig_stage(), 0);
  w.player().player_dig();
  w.player().action_release();
  EXPECT_EQ(w.p().animation, "stand");
}

// Both the throw and the place call come while the dig pose is on, and neither may replace it.
TEST(PlayerArea, ThrowWhileDiggingKeepsTheDigPose) {
  Standing w;
  w.player().player_dig();
  w.core().player_throw();
  w.player().player_place();
  EXPECT_EQ(w.p().animation, "dig");
}

// A throw takes the throw pose at once; an arrow plays the bow sound as it is loosed.
TEST(PlayerArea, ThrowsTakeTheThrowPoseAndArrowsPlayTheBow) {
  Standing w;
  // Forgets the sounds played while the world was set up, so the counts below belong to these two
  // throws.
  w.w.engine().audio.null_backend()->clear_plays();
  w.player().project_projectile(w.p().body.x + 200, w.p().body.y - 100, "snowball");
  EXPECT_EQ(w.p().animation, "throw");
  EXPECT_EQ(w.w.plays_of("bow"), 0);
  w.player().project_projectile(w.p().body.x + 200, w.p().body.y - 100, "arrow");
  EXPECT_EQ(w.w.plays_of("bow"), 1);
}
