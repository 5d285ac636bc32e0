// Snow cover over a small map through the real tile engine.
#include <gtest/gtest.h>

#include "env_fixture.h"

namespace zandri::envtest {
namespace {

struct SnowCoverTest : ::testing::Test {
  EnvWorld w;
  SmallMap map;
  SnowCover& cover() { return w.env->cover(); }
  void seconds(const std::string& weather, int n) {
    for (int i = 0; i < n; ++i) w.env->check_cover(weather);
  }
  void put(int layer, int c, int r, TileId id) {
    TileWriteSpec t;
    t.layer = layer;
    t.tile = id;
    t.locX = c;
    t.locY = r;
    w.tiles->update_t(t);
  }
};

TEST_F(SnowCoverTest, FiveCellsOfTheMainLayerAboveMakeTheOpenSky) {
  // Column 8 + k has a stone k cells above its grass; 15 a back wall and 16 a foreground tile.
  for (int k = 1; k <= 6; ++k) map.set(2, 8 + k, map.ground - k, kStone);
  map.set(1, 15, map.ground - 1, kStone);
  map.set(3, 16, map.ground - 1, kStone);
  w.load(map);
  const auto b = w.tiles->getCullingBounds();
  ASSERT_TRUE(b && b->left <= 9 && b->right >= 16 && b->top <= map.ground - 6 && b->bottom >= map.ground);
  seconds("snow", 80);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(w.tile(8 + k, map.ground), kGrass) << k << " cells above";
  EXPECT_EQ(w.tile(14, map.ground), kSnow) << "6 cells above";
  EXPECT_EQ(w.tile(15, map.ground), kSnow) << "a back wall does not shelter";
  EXPECT_EQ(w.tile(16, map.ground), kSnow) << "a foreground tile does not shelter";
  EXPECT_EQ(w.tile(13, map.ground + 1), kDirt) << "the grass above shelters the dirt";
  // The top row of the map is under the open sky.
  EXPECT_TRUE(cover().open_sky(3, 1));
}

TEST_F(SnowCoverTest, OneOpenCellInFiveChangesEachSecond) {
  w.load(map);
  const auto b = *w.tiles->getCullingBounds();
  int cells = 0, changed = 0;
  for (int trial = 0; trial < 40; ++trial) {
    for (int c = b.left; c <= b.right; ++c)
      if (w.tile(c, map.ground) != kGrass) put(2, c, map.ground, kGrass);
    w.env->check_cover("snow");
    for (int c = std::max(1, b.left); c <= std::min(map.cols, b.right); ++c) {
      ++cells;
      changed += w.tile(c, map.ground) == kSnow;
    }
  }
  ASSERT_GT(cells, 300);
  EXPECT_NEAR(static_cast<double>(changed) / cells, 0.2, 0.05);
}

TEST_F(SnowCoverTest, RainAndStormChangeNothing) {
  w.load(map);
  seconds("rain", 40);
  seconds("storm", 40);
  for (int i = 0; i < 40; ++i) cover().direct_check(15, map.ground, "rain", kGrass);
  for (int c = 1; c <= map.cols; ++c) EXPECT_EQ(w.tile(c, map.ground), kGrass);
}

TEST_F(SnowCoverTest, ClearWeatherMeltsSnowAndGrowsGrassOnlyBesideGrass) {
  for (int c = 1; c <= map.cols; ++c) map.set(2, c, map.ground, c <= 12 ? kDirt : kSnow);
  map.set(2, 11, map.ground - 2, kStone);  // keeps column 11 from turning on its own account
  w.load(map);
  seconds("clear", 60);
  EXPECT_EQ(w.tile(18, map.ground), kGrass);
  for (int c = 1; c <= 10; ++c) EXPECT_EQ(w.tile(c, map.ground), kDirt) << c;
  // Grass placed beside the dirt spreads along it, within the cells in view.
  const auto b = *w.tiles->getCullingBounds();
  ASSERT_GT(b.left, 1);
  ASSERT_LT(b.left, 10);
  put(2, b.left, map.ground, kGrass);
  seconds("clear", 120);
  for (int c = b.left; c <= 10; ++c) EXPECT_EQ(w.tile(c, map.ground), kGrass) << c;
  EXPECT_EQ(w.tile(b.left - 1, map.ground), kDirt) << "out of view";
  EXPECT_EQ(w.tile(11, map.ground), kDirt) << "sheltered";
}

TEST_F(SnowCoverTest, FoggedCellKeepsItsTileUntilTheFogGoes) {
  map.set(2, 15, map.ground, kSnow);
  map.set(6, 15, map.ground, kFog);
  w.load(map);
  seconds("clear", 60);
  EXPECT_EQ(w.tile(15, map.ground), kSnow);
  EXPECT_EQ(w.tile(14, map.ground), kGrass);
  put(6, 15, map.ground, 0);
  seconds("clear", 60);
  EXPECT_EQ(w.tile(15, map.ground), kGrass);
}

TEST_F(SnowCoverTest, DrawnTileChecksTheMainLayerCell) {
  map.set(2, 15, map.ground, 0);
  map.set(1, 15, map.ground, kGrass);  // a back-wall grass with nothing in front of it
  w.load(map);
  int turned = 0;
  for (int i = 0; i < 40; ++i) {
    cover().direct_check(15, map.ground, "snow", kGrass);
    cover().direct_check(16, map.ground, "snow", kGrass);
    if (w.tile(16, map.ground) == kSnow) {
      ++turned;
      put(2, 16, map.ground, kGrass);
    }
  }
  EXPECT_EQ(w.tile(15, map.ground, 1), kGrass);
  EXPECT_EQ(w.tile(15, map.ground), 0);
  EXPECT_GT(turned, 8);  // one draw in two
  EXPECT_LT(turned, 32);
  // In clear weather a drawn snowy tile melts; dirt is left to the once-a-second check.
  put(2, 16, map.ground, kSnow);
  for (int i = 0; i < 30; ++i) cover().direct_check(16, map.ground, "clear", kSnow);
  EXPECT_EQ(w.tile(16, map.ground), kGrass);
}

}  // namespace
}  // namespace zandri::envtest
