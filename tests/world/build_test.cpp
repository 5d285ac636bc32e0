/*
 * Checks which block block_for picks around its thresholds, how two chunks join, and how the
 * harness pans and grows. The fixture gives the harness its own random source, quiet console and
 * bare stage, and the tests drive it directly through generate_chunk, build_world, on_key and
 * on_frame.
 */
#include "world/build.h"
#include "console_log.h"

#include <gtest/gtest.h>

namespace zandri {
namespace {

TEST(TerrainHarness, BlockKindsAtTheirThresholds) {
  EXPECT_EQ(TerrainHarness::block_for(0.15, 47), "dirt");
  EXPECT_EQ(TerrainHarness::block_for(0.15, 48), std::nullopt);
  EXPECT_EQ(TerrainHarness::block_for(-0.6, 1), "dirt");
  EXPECT_EQ(TerrainHarness::block_for(0.2, 100), "stone");
  EXPECT_EQ(TerrainHarness::block_for(0.3, 100), "coal_ore");
}

struct Harness : ::testing::Test {
  eng::Random random;
  testutil::RecordingConsole console;
  eng::Group stage;
  // Declared last so that it is destroyed first, while the random source, console and stage it
  // holds pointers to still exist.
  std::unique_ptr<TerrainHarness> h;
  void SetUp() override {
    console.set_echo(false);
    TerrainHarness::Services s;
    s.random = &random;
    s.console = &console;
    s.stage = &stage;
    h = std::make_unique<TerrainHarness>(s);
  }
};

TEST_F(Harness, BlocksOf33By33SharingAnEdgeColumn) {
  const auto b = h->generate_chunk();
  ASSERT_EQ(b.cells.size(), 33u * 33u);
  EXPECT_EQ(b.cells.front().x, 0);
  EXPECT_EQ(b.cells.back().x, 32 * 32);
  EXPECT_EQ(b.cells.back().r, 33);
  for (const auto& c : b.cells) EXPECT_LT(c.r, TerrainHarness::kDirtDepth);  // the first block's rows
  const auto next = h->generate_chunk(33, 1);
  EXPECT_EQ(next.cells.front().x, b.cells.back().x);  // the shared column
  // A column holds 33 cells, so index 32 * 33 = 1056 is the first cell of the last column.
  EXPECT_EQ(next.cells.front().n, b.cells[32 * 33].n);
}

TEST_F(Harness, StartsWithOneBlockAndPansByKeyPresses) {
  h->build_world();
  ASSERT_TRUE(h->terrain());
  EXPECT_EQ(h->terrain()->y, 160);
  EXPECT_EQ(h->terrain()->xScale, 0.25f);
  EXPECT_EQ(h->blocks().size(), 1u);
  EXPECT_TRUE(h->on_key("d", "down"));
  EXPECT_EQ(h->terrain()->x, -5);
  EXPECT_TRUE(h->on_key("d", "up"));  // holding or releasing moves nothing more
  EXPECT_EQ(h->terrain()->x, -5);
  h->on_key("a", "down");
  h->on_key("w", "down");
  h->on_key("s", "down");
  h->on_key("s", "down");
  // One d and one a cancel out; one w and two s give 160 + 5 - 10 = 155.
  EXPECT_EQ(h->terrain()->x, 0);
  EXPECT_EQ(h->terrain()->y, 155);
  EXPECT_TRUE(h->on_key("q", "down"));
  // The drawn terrain does not reach the screen's right edge: a frame adds the next block.
  h->on_frame();
  ASSERT_GE(h->blocks().size(), 2u);
  EXPECT_EQ(h->blocks()[1].c0, 33);
  EXPECT_TRUE(console.contains("generating chunk 2"));
}

}  // namespace
}  // namespace zandri
