/*
 * Checks the death menu on a real engine, with ports that count calls and hold the screen name. A
 * test opens the menu, closes it by a tap or by kill_group, and reads the counters: either way
 * must give one respawn and put the screen back to game, but only the tap makes a click.
 */
#include "menus/game/death_menu.h"

#include <gtest/gtest.h>

#include "test_util.h"

using namespace zandri;

namespace {

struct Ports : DeathMenuPorts {
  explicit Ports(eng::Engine& e) : eng(e) {}
  std::string current_screen() const override { return screen; }
  void set_current_screen(const std::string& s) override { screen = s; }
  void cancel_digOp() override { ++digs; }
  void close_furnace() override { ++furnaces; }
  std::string text(const std::string& key) const override { return key == "youDied" ? "You died!" : key; }
  std::string main_font() const override { return ""; }
  void button_sound() override { ++clicks; }
  void respawn() override { ++respawns; }
  eng::Group& stage() override { return eng.stage(); }
  eng::Engine& eng;
  std::string screen = "game";
  int digs = 0, furnaces = 0, clicks = 0, respawns = 0;
};

struct DeathMenuTest : ::testing::Test {
  testutil::TempDir dir;
  // Declared after dir and before ports and menu, which are given references to it, so it is built
  // before them and destroyed after them.
  eng::Engine engine{[this] {
    eng::EngineOptions o;
    o.documents = dir.path;
    o.resources = testutil::resources();
    return o;
  }()};
  Ports ports{engine};
  DeathMenu menu{engine, ports};
};

}  // namespace

TEST_F(DeathMenuTest, OpensOnceAndPulses) {
  menu.create_deathMenu("fall");
  ASSERT_TRUE(menu.open());
  EXPECT_EQ(ports.screen, "death_menu");
  EXPECT_EQ(ports.digs, 1);
  EXPECT_EQ(ports.furnaces, 1);
  ASSERT_TRUE(menu.text());
  EXPECT_FLOAT_EQ(menu.text()->xScale, 0.8f);
  const size_t children = engine.stage().numChildren();
  menu.create_deathMenu("zombie");  // a second report changes nothing
  EXPECT_EQ(engine.stage().numChildren(), children);
  // Sixty frames out and sixty back: the scale swings from 0.8 to 0.9 and returns.
  for (int i = 0; i < 60; ++i) engine.step();
  EXPECT_NEAR(menu.text()->xScale, 0.9f, 0.01f);
  for (int i = 0; i < 60; ++i) engine.step();
  EXPECT_NEAR(menu.text()->xScale, 0.8f, 0.01f);
}

TEST_F(DeathMenuTest, ATapAnywhereRespawnsOnceAndSwallowsTheTouch) {
  bool behind = false;
  auto under = engine.graphics.newRect(engine.stage(), 240, 160, 480, 320);
  // Assigning inside the return both notes the touch and reports it handled. The rectangle covers
  // 480 by 320 under the menu, so (400, 300) would reach it if the menu let the touch through.
  under->addEventListener("touch", [&](eng::Event&) { return behind = true; });
  menu.create_deathMenu("fall");
  engine.touch("began", 400, 300);
  engine.touch("ended", 400, 300);
  EXPECT_FALSE(behind);
  EXPECT_FALSE(menu.open());
  EXPECT_EQ(ports.clicks, 1);
  EXPECT_EQ(ports.respawns, 1);
  EXPECT_EQ(ports.screen, "game");
  menu.kill_group();  // the back key after it closed: nothing
  EXPECT_EQ(ports.respawns, 1);
}

TEST_F(DeathMenuTest, BackKeyClosesAndRespawns) {
  menu.create_deathMenu("fall");
  menu.kill_group();
  EXPECT_EQ(ports.respawns, 1);
  EXPECT_EQ(ports.clicks, 0);
  EXPECT_EQ(ports.screen, "game");
}
