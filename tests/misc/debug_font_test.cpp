// The debug overlay writes in the platform's system font, not in the game's own faces.
#include <gtest/gtest.h>

#include "menus/frontend_fixture.h"

namespace {

TEST(DebugOverlayFont, AllThreeTextsInTheSystemFont) {
  testutil::Game g;
  zandri::AppOptions o;
  o.debug_mode = true;
  o.test_mode = true;
  auto& app = g.start("Win", o);
  g.frames(2);
  for (const auto& t : {app.debug.sm(), app.debug.tm(), app.debug.fps()}) {
    ASSERT_TRUE(t);
    EXPECT_EQ(t->font(), eng::kSystemFont);
  }
}

}  // namespace
