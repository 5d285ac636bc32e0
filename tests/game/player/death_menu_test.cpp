// The death overlay in a running world: it opens once over the world, pulses its text, takes every
// touch, and a tap or the back key closes it and brings the player back.
#include "game/player/death_menu.h"

#include <gtest/gtest.h>

#include "game/world_fixture.h"

using namespace zandri;

namespace {

struct DeathMenuTest : ::testing::Test {
  worldtest::World w;
  void SetUp() override { w.start("Tarn"); }
  DeathMenu& menu() { return w.player().death; }
  // Puts the player out of the world, as a death does before the overlay opens.
  void die() {
    w.player().remove_player();
    menu().create_deathMenu("fall");
  }
};

}  // namespace

TEST_F(DeathMenuTest, OpensOnceAndPulses) {
  die();
  ASSERT_TRUE(menu().open());
  EXPECT_EQ(w.core().current_screen, "death_menu");
  ASSERT_TRUE(menu().text());
  EXPECT_EQ(menu().text()->text(), w.core().ctx().settings.text("youDied").value_or("?"));
  EXPECT_FLOAT_EQ(menu().text()->xScale, 0.8f);
  const size_t children = w.engine().stage().numChildren();
  menu().create_deathMenu("zombie");  // a second report changes nothing
  EXPECT_EQ(w.engine().stage().numChildren(), children);
  w.frames(60);
  EXPECT_NEAR(menu().text()->xScale, 0.9f, 0.01f);
  w.frames(60);
  EXPECT_NEAR(menu().text()->xScale, 0.8f, 0.01f);
}

TEST_F(DeathMenuTest, ATapAnywhereClicksRespawnsOnceAndSwallowsTheTouch) {
  bool behind = false;
  auto under = w.engine().graphics.newRect(w.engine().stage(), 240, 160, 480, 320);
  under->addEventListener("touch", [&](eng::Event&) { return behind = true; });
  die();
  const int clicks = w.plays_of("misc/click2");
  w.engine().touch("began", 400, 300);
  w.engine().touch("ended", 400, 300);
  EXPECT_FALSE(behind);
  EXPECT_FALSE(menu().open());
  EXPECT_EQ(w.plays_of("misc/click2"), clicks + 1);
  EXPECT_TRUE(w.player().has_player());
  EXPECT_EQ(w.core().current_screen, "game");
  const MapPoint at = *w.player().player_position();
  menu().kill_group();  // the back key after it closed: nothing, the player is not spawned again
  EXPECT_EQ(w.player().player_position()->x, at.x);
}

TEST_F(DeathMenuTest, BackKeyClosesAndRespawnsWithoutAClick) {
  die();
  const int clicks = w.plays_of("misc/click2");
  menu().kill_group();
  EXPECT_TRUE(w.player().has_player());
  EXPECT_EQ(w.plays_of("misc/click2"), clicks);
  EXPECT_EQ(w.core().current_screen, "game");
}
