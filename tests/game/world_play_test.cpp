// A survival player in a real world: what it suffers, eats and wears reaches the overlay, the hot
// bar and the stores the same way; every module here is the one the game runs.
#include <gtest/gtest.h>

#include "game/world_fixture.h"

namespace {

using worldtest::World;

TEST(WorldPlay, FallDamageShowsOnTheDisplayAndStaysAfterTheNextChange) {
  World w;
  w.start();
  ASSERT_EQ(w.core().mode(), "survival");
  ASSERT_EQ(w.record().player_health, 18);
  w.drop_player(10);
  EXPECT_EQ(w.record().player_health, 14);
  EXPECT_EQ(w.shown_health(), 14);
  // The display's own next change starts from what the player suffered.
  w.hub().gui.health().use_health();
  EXPECT_EQ(w.record().player_health, 13);
  EXPECT_EQ(w.shown_health(), 13);
}

}  // namespace
