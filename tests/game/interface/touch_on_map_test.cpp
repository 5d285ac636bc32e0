// The world touch layer over the running world's tile engine: at several zoom levels and camera
// places a tap acts on the cell under the finger; a drag with a block places on the empty cells it
// passes, at most once every 150 ms, and a drag with a tool digs none of the blocks it passes; a
// second finger and a cancelled touch tap nothing.
#include <gtest/gtest.h>

#include <vector>

#include "game/player/player_spine.h"
#include "live_world.h"

namespace {

struct TouchOnMap : ifacetest::LiveWorld {
  int dirt = 0;
  void SetUp() override {
    start("Sand", "Flatlands");
    core().add_toInv("dirt", 64, 0, std::nullopt);
    for (const zandri::SlotRow& s : grids().get_barPlayer())
      if (s.item == "dirt") grids().tap("bar", s.slot);
    ASSERT_EQ(core().equipped, "dirt");
    dirt = *core().dt()->data.id("dirt");
  }
  // The id on the edit layer at a cell; -1 when the cell cannot be read.
  int tile(int c, int r) {
    auto t = te().getTileAt(c, r, 2);
    return t ? t->tile : -1;
  }
  // The content point of a level point of the edit layer's group.
  std::optional<eng::Point> screen_of(int c, int r, float dx = 0, float dy = 0) {
    auto centre = te().locToLevelPos(c, r);
    if (!centre) return std::nullopt;
    auto s = te().levelToScreenPos(centre->x + dx, centre->y + dy, 3);
    if (!s) return std::nullopt;
    return eng::Point{s->x, s->y};
  }
};

TEST_F(TouchOnMap, TapActsOnTheCellUnderTheFingerAtEveryZoom) {
  // The scale, and the columns the camera is moved by from where the world starts.
  for (auto [s, shift] : {std::pair{0.5, 0}, {0.9, 0}, {0.3, 0}, {0.5, -40}, {0.9, 25}}) {
    core().scale_world1(s);
    if (shift != 0) {
      const auto centre = te().screenToLoc(240, 160, 3);
      ASSERT_TRUE(centre);
      te().moveCameraTo(centre->col + shift, centre->row);
    }
    frames(2);
    const auto mid = te().screenToLoc(240, 100, 3);
    ASSERT_TRUE(mid);
    for (auto [dc, dr] : {std::pair{0, 0}, {-2, -1}, {3, 1}}) {
      const int c = mid->col + dc, r = mid->row + dr;
      ASSERT_EQ(tile(c, r), 0) << "a sky cell " << c << "," << r << " at scale " << s;
      const auto at = screen_of(c, r, 10, -10);
      ASSERT_TRUE(at);
      tap(at->x, at->y);
      frames(2);
      EXPECT_EQ(tile(c, r), dirt) << "scale " << s << " shift " << shift << " cell " << c << "," << r;
      EXPECT_EQ(tile(c + 1, r), 0) << s;
      EXPECT_EQ(tile(c, r - 1), 0) << s;
    }
  }
}

TEST_F(TouchOnMap, DragActsAtMostOnceEvery150ms) {
  const auto mid = te().screenToLoc(240, 100, 3);
  ASSERT_TRUE(mid);
  const int c0 = mid->col - 3;
  // A slow finger (a cell every 10 frames) fills every cell it passes.
  const int slow = mid->row;
  engine.touch("began", screen_of(c0, slow)->x, screen_of(c0, slow)->y);
  for (int c = c0; c <= c0 + 4; ++c) {
    engine.touch("moved", screen_of(c, slow)->x, screen_of(c, slow)->y);
    frames(10);
  }
  engine.touch("ended", screen_of(c0 + 4, slow)->x, screen_of(c0 + 4, slow)->y);
  frames(5);
  for (int c = c0; c <= c0 + 4; ++c) EXPECT_EQ(tile(c, slow), dirt) << c;
  frames(30);
  // A fast one (a cell a frame) only the first cell; its end acts once more, on the last.
  const int fast = mid->row + 1;
  engine.touch("began", screen_of(c0, fast)->x, screen_of(c0, fast)->y);
  for (int c = c0; c <= c0 + 5; ++c) {
    engine.touch("moved", screen_of(c, fast)->x, screen_of(c, fast)->y);
    frames(1);
  }
  engine.touch("ended", screen_of(c0 + 5, fast)->x, screen_of(c0 + 5, fast)->y);
  frames(5);
  EXPECT_EQ(tile(c0, fast), dirt);
  for (int c = c0 + 1; c <= c0 + 4; ++c) EXPECT_EQ(tile(c, fast), 0) << c;
  EXPECT_EQ(tile(c0 + 5, fast), dirt) << "the end of the drag";
}

TEST_F(TouchOnMap, SecondFingerAndCancelledTouchTapNothing) {
  auto& layer = hub().touch_layer;
  const auto mid = te().screenToLoc(240, 100, 3);
  ASSERT_TRUE(mid);
  const auto a = screen_of(mid->col, mid->row), b = screen_of(mid->col + 3, mid->row);
  layer.touch("began", a->x, a->y, 1);
  layer.touch("began", b->x, b->y, 2);
  layer.touch("ended", b->x, b->y, 2);
  frames(2);
  EXPECT_EQ(tile(mid->col + 3, mid->row), 0) << "the second finger is swallowed";
  EXPECT_TRUE(layer.held());
  layer.touch("cancelled", a->x, a->y, 1);
  frames(2);
  EXPECT_EQ(tile(mid->col, mid->row), 0) << "a cancelled touch is no tap";
  EXPECT_FALSE(layer.held());
}

TEST_F(TouchOnMap, DragPlacesOnlyOnEmptyCellsOfTheEditLayer) {
  core().scale_world1(0.5);
  frames(2);
  // Find the ground under the screen's middle: the first filled cell below the sky.
  auto mid = te().screenToLoc(240, 60, 3);
  ASSERT_TRUE(mid);
  int ground = mid->row;
  while (tile(mid->col, ground) == 0 && ground < mid->row + 40) ++ground;
  ASSERT_NE(tile(mid->col, ground), 0);
  const int row = ground - 1, c0 = mid->col - 3;
  const int under = tile(c0 + 3, ground + 1);
  // Along the row above the ground and then down into the ground.
  auto a = screen_of(c0, row);
  engine.touch("began", a->x, a->y);
  for (int c = c0; c <= c0 + 3; ++c) {
    auto p = screen_of(c, c < c0 + 3 ? row : ground + 1);
    engine.touch("moved", p->x, p->y);
    frames(15);
  }
  engine.touch("ended", screen_of(c0 + 3, ground + 1)->x, screen_of(c0 + 3, ground + 1)->y);
  frames(5);
  for (int c = c0; c < c0 + 3; ++c) EXPECT_EQ(tile(c, row), dirt) << c;
  EXPECT_EQ(tile(c0 + 3, ground + 1), under) << "a filled cell is left as it is";
  EXPECT_EQ(tile(c0 + 3, row), 0) << "only the cells the finger passes";
}

TEST_F(TouchOnMap, DragWithAToolDigsOnlyWhereItEnds) {
  core().add_toInv("wood_pickaxe", 1, 0, std::nullopt);
  for (const zandri::SlotRow& s : grids().get_barPlayer())
    if (s.item == "wood_pickaxe") grids().tap("bar", s.slot);
  ASSERT_EQ(core().equipped, "wood_pickaxe");
  core().scale_world1(0.5);
  frames(2);
  auto mid = te().screenToLoc(240, 60, 3);
  ASSERT_TRUE(mid);
  int ground = mid->row;
  while (tile(mid->col, ground) == 0 && ground < mid->row + 40) ++ground;
  const int c0 = mid->col - 3;
  std::vector<int> before;
  for (int c = c0; c <= c0 + 3; ++c) before.push_back(tile(c, ground));
  for (int id : before) ASSERT_GT(id, 0) << "flat ground";
  // Slowly along the ground's top row: every cell is passed after the throttle has run out.
  engine.touch("began", screen_of(c0, ground)->x, screen_of(c0, ground)->y);
  for (int c = c0; c <= c0 + 3; ++c) {
    engine.touch("moved", screen_of(c, ground)->x, screen_of(c, ground)->y);
    frames(15);
  }
  engine.touch("ended", screen_of(c0 + 3, ground)->x, screen_of(c0 + 3, ground)->y);
  frames(30);
  for (int c = c0; c < c0 + 3; ++c) EXPECT_EQ(tile(c, ground), before[c - c0]) << "passed " << c;
  EXPECT_EQ(tile(c0 + 3, ground), 0) << "the end of the drag is a tap that digs";
}

}  // namespace

namespace {

// A finger held on a block in survival: the small moves a resting finger makes are drag steps, and
// with the edit layer on the front decorations every one of them passes the cell (empty there) to
// the tap action, which digs the cell's first block. A step or the touch's end on the cell that is
// being dug lets that dig run on, so the block breaks while the finger rests on it.
struct TouchHeldOnABlock : ifacetest::LiveWorld {
  void SetUp() override { start_empty(); }
};

TEST_F(TouchHeldOnABlock, TheDigRunsOnUnderARestingFinger) {
  auto* rules = core().world().rules;
  ASSERT_NE(rules, nullptr);
  const zandri::PlayerEntry* pe = player().core.get_player();
  ASSERT_NE(pe, nullptr);
  const zandri::Cell me = player().cell_of(pe->body.x, pe->body.y);
  const auto id = [&](int c, int r, int layer) {
    const auto t = te().getTileAt(c, r, layer);
    return t ? t->tile : -1;
  };
  const int dirt = *core().world().content.dt.data.id("dirt");
  // A dirt back wall beside the player, in front of the empty air the player stands in.
  const int c = me.col + 1, r = me.row;
  ASSERT_EQ(id(c, r, 2), 0);
  ASSERT_EQ(id(c, r, 6), 0);
  te().update_t(zandri::TileWriteSpec{.layer = 1, .tile = dirt, .locX = c, .locY = r});
  ASSERT_EQ(id(c, r, 1), dirt);
  core().edit_layer = 6;
  const auto centre = te().locToLevelPos(c, r);
  const auto at = te().levelToScreenPos(centre->x, centre->y, 3);
  ASSERT_TRUE(at);

  engine.touch("began", at->x, at->y);
  engine.step();
  for (int i = 0; i < 240 && id(c, r, 1) != 0; ++i) {
    engine.touch("moved", at->x + static_cast<float>(i % 2), at->y);  // a resting finger
    engine.step();
  }
  EXPECT_EQ(id(c, r, 1), 0) << "the back wall breaks under the held finger";
  engine.touch("ended", at->x, at->y);
  frames(2);
}

}  // namespace
