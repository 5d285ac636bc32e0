// The terrain harness as the start script runs it with `random_gen`: drawn on the stage, grown by
// the frames and panned by the keys that reach the game.
#include <gtest/gtest.h>

#include "menus/frontend_fixture.h"

namespace {

TEST(HarnessStart, RandomGenRunsTheHarnessOnFramesAndKeys) {
  testutil::Game g;
  zandri::AppOptions o;
  o.random_gen = true;
  auto& app = g.start("Win", o);
  zandri::TerrainHarness* h = app.start.harness();
  ASSERT_TRUE(h);
  ASSERT_TRUE(h->terrain());
  EXPECT_EQ(h->terrain()->parent(), &g.engine->stage());
  EXPECT_FALSE(h->images().empty()) << "the first block is drawn";
  EXPECT_EQ(h->blocks().size(), 1u);

  // A quarter-scale block is 264 points wide: frames add blocks until the screen's right is filled.
  g.frames(3);
  EXPECT_GE(h->terrain()->contentBounds().xMax, app.scrn.right);
  const size_t blocks = h->blocks().size();
  EXPECT_GT(blocks, 1u);
  g.frames(5);
  EXPECT_EQ(h->blocks().size(), blocks) << "no block once the screen is filled";

  const float x = h->terrain()->x, y = h->terrain()->y;
  EXPECT_TRUE(g.engine->key("d", "down"));
  g.engine->key("d", "up");
  g.engine->key("w", "down");
  g.frames(1);
  EXPECT_EQ(h->terrain()->x, x - 5);
  EXPECT_EQ(h->terrain()->y, y + 5);
  EXPECT_FALSE(app.main_menu.is_up());
}

TEST(HarnessStart, OffWithoutRandomGen) {
  testutil::Game g;
  auto& app = g.start_menu();
  EXPECT_EQ(app.start.harness(), nullptr);
}

}  // namespace
