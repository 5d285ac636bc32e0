// Torches in a running world: a torch that falls and what it does where it lands, the smoke and flame
// of the torches drawn near the view, and the reach in which a lit torch keeps monsters away.
#include <gtest/gtest.h>

#include "rules_area.h"

namespace torches_test {

using rulestest::Area;
using namespace zandri;

void floor(Area& a) {
  for (int c = 1; c <= a.cols; ++c) a.set(2, c, a.rows, "stone");
}
// Lets the falling torches fall until each has landed or rests.
void settle(Area& a) {
  for (int i = 0; i < 300; ++i) {
    bool falling = false;
    for (const auto& t : a.rules().torches().falling()) falling = falling || !t->onGround;
    if (!falling) break;
    a.frames(1);
  }
}

TEST(Torches, ATorchWithoutSupportFallsAndStandsAgainWhereItLands) {
  Area a;
  floor(a);
  // Dropped from a point, as a torch placed where no back wall stands.
  const MapPoint p = a.centre(4, 2);
  ASSERT_TRUE(a.rules().spawn_torch("torch_on", p.x + 5, p.y - 3));
  ASSERT_EQ(a.rules().torches().falling().size(), 1u);
  EXPECT_EQ(a.rules().torches().falling()[0]->img->parent(), a.tiles().layer_group(3));
  // A standing torch whose support goes: it leaves its cell, its mark and its particle entry.
  a.set(2, 8, 4, "torch_on");
  a.mark(2, 8, 4, a.id("torch_on"));
  a.rules().add_particleTable(a.col(8), a.row(4), a.id("torch_on"));
  a.rules().switch_dynamic("torch_on", a.col(8), a.row(4));
  EXPECT_EQ(a.at(2, 8, 4), 0);
  EXPECT_FALSE(a.marked(2, 8, 4));
  EXPECT_TRUE(a.rules().torches().entries().empty());
  settle(a);
  EXPECT_TRUE(a.rules().torches().falling().empty());
  for (int c : {4, 8}) {
    EXPECT_EQ(a.name_at(2, c, a.rows - 1), "torch_on") << c;
    EXPECT_TRUE(a.marked(2, c, a.rows - 1)) << c;  // a landed torch counts as placed
  }
}

TEST(Torches, WhatAFallingTorchDoesWhereItLands) {
  struct Case {
    std::string torch, below;
    std::string landed;    // what stands in the cell above the block afterwards
    std::string block;     // what the block below has become
    bool lit_tnt = false;  // a TNT was lit
    bool rests = false;    // the torch stays listed, resting on the block
    std::vector<std::string> drops;
  };
  const Case cases[] = {
      {"torch_on", "tnt_side", "", "tnt_side", true},
      {"torch_on", "redstone_lamp_off", "", "redstone_lamp_on"},
      {"torch_on", "pumpkin_face_off", "", "pumpkin_face_on"},
      {"torch_on", "torch_on", "", "torch_on", false, false, {"torch_on"}},
      {"torch_on", "iron_bars", "", "iron_bars", false, true},
      {"redstone_torch_on", "tnt_side", "redstone_torch_on", "tnt_side"},
      {"torch_on", "dirt", "torch_on", "dirt"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.torch + " on " + k.below);
    Area a;
    floor(a);
    a.set(2, 5, 7, k.below);
    const MapPoint p = a.centre(5, 3);
    ASSERT_TRUE(a.rules().spawn_torch(k.torch, p.x, p.y));
    settle(a);
    EXPECT_EQ(a.name_at(2, 5, 6), k.landed);
    EXPECT_EQ(a.name_at(2, 5, 7), k.block);
    EXPECT_EQ(a.rules().tnt().pending() > 0, k.lit_tnt);
    EXPECT_EQ(a.rules().torches().falling().size(), k.rests ? 1u : 0u);
    EXPECT_EQ(a.drop_names(), k.drops);
  }
}

TEST(Torches, ALitTorchLandingBesideTntLightsItAndIsUsedUp) {
  Area a;
  floor(a);
  a.set(2, 6, 7, "tnt_side");  // right of where it lands
  const MapPoint p = a.centre(5, 3);
  ASSERT_TRUE(a.rules().spawn_torch("torch_on", p.x, p.y));
  settle(a);
  EXPECT_TRUE(a.rules().torches().falling().empty());
  EXPECT_EQ(a.at(2, 5, 7), 0);
  ASSERT_TRUE(a.object(2, 6, 7));
  EXPECT_FLOAT_EQ(a.object(2, 6, 7)->obj->alpha, 0.5f);
  EXPECT_GT(a.rules().tnt().pending(), 0u);
}

TEST(Torches, NoMonsterSpawnsWithinSevenCellsOfALitTorch) {
  Area a;
  const Cell t{a.col(6), a.row(4)};
  a.tiles().update_t({.layer = 2, .tile = torch_block::kLit, .locX = t.col, .locY = t.row});
  struct Case {
    int dc, dr;
    bool near;
  };
  const Case cases[] = {{0, 0, true},  {7, 7, true},  {-7, -7, true},
                        {8, 0, false}, {0, 8, false}, {-8, 3, false}};
  for (const Case& k : cases) {
    const MapPoint at = cell_centre(t.col + k.dc, t.row + k.dr);
    EXPECT_EQ(a.rules().get_torches(at.x, at.y), k.near) << k.dc << "," << k.dr;
  }
  // A redstone torch does not count.
  a.tiles().update_t({.layer = 2, .tile = a.id("redstone_torch_on"), .locX = t.col, .locY = t.row});
  const MapPoint at = cell_centre(t);
  EXPECT_FALSE(a.rules().get_torches(at.x, at.y));
}

TEST(Torches, DrawnTorchesAreListedAndOnlyLitOnesSmokeAndFlicker) {
  Area a;
  const int lit = torch_block::kLit, red = a.id("redstone_torch_on");
  // A torch drawn twice is listed twice.
  a.rules().add_particleTable(a.col(3), a.row(3), lit);
  a.rules().add_particleTable(a.col(3), a.row(3), lit);
  a.rules().add_particleTable(a.col(9), a.row(3), red);
  EXPECT_EQ(a.rules().torches().entries().size(), 3u);
  eng::Group* layer = a.tiles().layer_group(a.rules().block_effects().particle_layer());
  ASSERT_TRUE(layer);
  // Only the redstone torch listed: many rounds make nothing.
  a.rules().remove_particleTbl(a.col(3), a.row(3));
  ASSERT_EQ(a.rules().torches().entries().size(), 1u);
  const size_t empty = layer->numChildren();
  for (int i = 0; i < 200; ++i) a.rules().torch_particles();
  EXPECT_EQ(layer->numChildren(), empty);
  // A lit torch: about one round in twenty each smokes and flickers.
  a.rules().add_particleTable(a.col(3), a.row(3), lit);
  for (int i = 0; i < 200; ++i) a.rules().torch_particles();
  const size_t made = layer->numChildren() - empty;
  EXPECT_GT(made, 8u);
  EXPECT_LT(made, 40u);
  // Culling keeps the entries on the window's edge and drops those beyond it.
  a.rules().cull_torches(a.col(3), a.col(8), a.row(1), a.row(5));
  ASSERT_EQ(a.rules().torches().entries().size(), 1u);
  EXPECT_EQ(a.rules().torches().entries()[0], (torch_entry{a.col(3), a.row(3), lit}));
}

}  // namespace torches_test
