// Falling blocks in a running world: what starts them, what they leave behind, where they settle and
// what a torch under them does.
#include <gtest/gtest.h>

#include "rules_area.h"

namespace dynamic_blocks_test {

using rulestest::Area;
using namespace zandri;

// A stone floor along the area's last row.
void floor(Area& a) {
  for (int c = 1; c <= a.cols; ++c) a.set(2, c, a.rows, "stone");
}

TEST(FallingBlocks, AChainFallsTogetherLeavesItsBackWallAndSettlesMarked) {
  Area a;
  floor(a);
  // Sand on stone, with gravel and sand stacked on it; a placed sand beside.
  a.set(2, 3, 7, "stone");
  a.set(2, 3, 6, "sand");
  a.set(2, 3, 5, "gravel");
  a.set(2, 3, 4, "sand");
  a.remove(2, 3, 7, "stone", false);
  for (int r = 4; r <= 6; ++r) EXPECT_EQ(a.at(2, 3, r), 0) << r;
  EXPECT_EQ(a.rules().falling().blocks().size(), 3u);
  // Natural blocks leave their back wall where they started.
  EXPECT_EQ(a.name_at(1, 3, 6), "sand");
  EXPECT_EQ(a.name_at(1, 3, 5), "gravel");
  EXPECT_EQ(a.name_at(1, 3, 4), "sand");
  a.hold("sand", 1);
  a.place(a.place_at("sand", 6, 3));
  EXPECT_EQ(a.at(1, 6, 3), 0) << "a placed block leaves nothing behind";

  a.frames(120);
  EXPECT_TRUE(a.rules().falling().blocks().empty());
  EXPECT_EQ(a.name_at(2, 3, 7), "sand");
  EXPECT_EQ(a.name_at(2, 3, 6), "gravel");
  EXPECT_EQ(a.name_at(2, 3, 5), "sand");
  EXPECT_EQ(a.at(2, 3, 4), 0);
  EXPECT_EQ(a.name_at(2, 6, 7), "sand");
  // Settled blocks are marked as placed: breaking one later leaves no back-wall copy.
  EXPECT_TRUE(a.marked(2, 3, 7));
  EXPECT_TRUE(a.marked(2, 6, 7));
  a.remove(2, 6, 7, "sand", false);
  EXPECT_EQ(a.at(1, 6, 7), 0);
}

TEST(FallingBlocks, ALandingOnATorchDropsTheBlockAboveIt) {
  Area a;
  floor(a);
  a.set(1, 5, 7, "stone");  // the torch's wall
  a.set(2, 5, 7, "torch_on");
  ASSERT_TRUE(a.rules().spawn_dyn("sand", a.col(5), a.row(3), 2, true));
  for (int i = 0; i < 120 && !a.rules().falling().blocks().empty(); ++i) a.frames(1);
  EXPECT_TRUE(a.rules().falling().blocks().empty());
  EXPECT_EQ(a.name_at(2, 5, 7), "torch_on");
  EXPECT_EQ(a.at(2, 5, 6), 0);
  ASSERT_EQ(a.drop_names(), (std::vector<std::string>{"sand"}));
  EXPECT_EQ(cell_at(a.drops()[0]->px(), a.drops()[0]->py()), (Cell{a.col(5), a.row(6)}));
}

TEST(FallingBlocks, ABackWallBlockFallsGreyAndPassesMarkedCells) {
  Area a;
  floor(a);
  // A block the player built at row 5, with a back wall behind it: a back-wall block falls through.
  a.set(2, 8, 5, "planks_oak");
  a.mark(2, 8, 5, a.id("planks_oak"));
  a.set(1, 8, 5, "stone");
  ASSERT_TRUE(a.rules().spawn_dyn("sand", a.col(8), a.row(2), 1, true));
  const auto& falling = a.rules().falling().blocks();
  ASSERT_EQ(falling.size(), 1u);
  auto* img = dynamic_cast<eng::Image*>(falling[0]->img.get());
  ASSERT_TRUE(img);
  EXPECT_FLOAT_EQ(img->tint.r, 0.58f);
  a.frames(150);
  EXPECT_TRUE(falling.empty());
  EXPECT_EQ(a.name_at(1, 8, 4), "");
  EXPECT_EQ(a.name_at(1, 8, 7), "sand");  // on the floor, on its own layer
  EXPECT_EQ(a.at(2, 8, 7), 0);
}

}  // namespace dynamic_blocks_test
