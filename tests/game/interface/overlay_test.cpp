// The overlay core's info line, mode text and hunger clock, the health and hunger display, the
// overlay buttons and the zoom slider, driven through their operations with a stepped clock.
#include <gtest/gtest.h>

#include "engine/random.h"
#include "engine/timers.h"
#include "engine/transitions.h"
#include "game/interface/gui/gui_core.h"
#include "interface_fixture.h"

namespace {

using ifacetest::FakeCore;

struct Overlay : ::testing::Test {
  testutil::TempDir tmp;
  eng::Console console;
  eng::Files files{tmp.path, tmp.path};
  eng::Timers timers;
  eng::Transitions transitions;
  eng::Random random{7};
  zandri::UiContext ui{timers, transitions, random};
  FakeCore core;
  zandri::SaveStats stats{files, console};
  zandri::gui_core gui{ui, core, stats};
  double now = 0;

  Overlay() {
    console.set_echo(false);
    stats.create_newData("w");
  }
  void set_stats(int health, int hunger) {
    stats.get_stats()->player_health = health;
    stats.get_stats()->player_hunger = hunger;
  }
  void advance(double ms) {
    const double end = now + ms;
    while (now < end) {
      now = std::min(end, now + 1000.0 / 60);
      timers.advance(now);
      transitions.advance(now);
    }
  }
  zandri::hud& hud() { return gui.health(); }
};

TEST_F(Overlay, InitReturnsTheBarOriginAndFixesIconsLoc) {
  core.settings["icons_loc"] = "bottom";
  core.settings["color"] = eng::Json::array({1, 0, 0});
  auto origin = gui.init_core();
  EXPECT_EQ(gui.frame().selection_color(), (std::array<double, 3>{1, 0, 0})) << "the accent colour";
  EXPECT_EQ(gui.frame().selection_x(), 40 * 9 + 40) << "first on the ninth cell";
  EXPECT_EQ(origin[0], 64);
  EXPECT_EQ(origin[1], 28);
  EXPECT_EQ(gui.origin()[2], 416);
  EXPECT_EQ(core.settings["icons_loc"], "topRight");
  EXPECT_EQ(gui.mode_text(), "Survival Mode");
  EXPECT_EQ(gui.info_alpha(), 0);
  auto* flip = gui.overlay_buttons().button("flip");
  ASSERT_TRUE(flip);
  EXPECT_EQ(flip->x, 416 - 47);
  EXPECT_EQ(flip->y, 28 + 53);
}

TEST_F(Overlay, InfoLineDropsMessagesWhileOneShows) {
  gui.init_core();
  gui.set_infoText("first");
  advance(100);
  gui.set_infoText("second");
  EXPECT_EQ(gui.info_text(), "first");
  EXPECT_EQ(gui.info_alpha(), 1);
  advance(1500);
  EXPECT_FALSE(gui.message_pending());
  gui.set_infoText("survival");
  advance(40);
  EXPECT_EQ(gui.info_text(), "first") << "a message shows 50 ms after the call";
  advance(20);
  EXPECT_EQ(gui.info_text(), "Survival") << "a key shows its language text";
}

TEST_F(Overlay, ModeTextMovesTheBlockTools) {
  gui.init_core();
  gui.set_modeText("survival");
  EXPECT_EQ(gui.tools_offset(), 12);
  gui.set_modeText("creative");
  EXPECT_EQ(gui.tools_offset(), 0);
  EXPECT_EQ(gui.mode_text(), "Creative Mode");
  gui.set_modeText("sandbox");
  EXPECT_EQ(gui.mode_text(), "sandbox Mode");
}

TEST_F(Overlay, HungerClockCountsSurvivalSeconds) {
  set_stats(12, 10);
  gui.init_core();
  for (int i = 0; i < 59; ++i) gui.digest();
  EXPECT_EQ(hud().hunger(), 10);
  gui.digest();
  EXPECT_EQ(hud().hunger(), 9);
  EXPECT_EQ(hud().health(), 13) << "with hunger left a digested point gives health back";
  EXPECT_EQ(gui.digest_count(), 0);

  for (int i = 0; i < 30; ++i) gui.digest();
  core.mode = "creative";
  for (int i = 0; i < 100; ++i) gui.digest();
  EXPECT_EQ(gui.digest_count(), 30);
  core.mode = "survival";
  gui.restore_hud();
  for (int i = 0; i < 59; ++i) gui.digest();
  EXPECT_EQ(hud().hunger(), 18) << "the respawn restarts the count";
}

TEST_F(Overlay, HealthAndHungerRules) {
  set_stats(3, 1);
  gui.init_core();
  EXPECT_TRUE(hud().hunger_shake().running) << "hunger 3 or less shakes at start";
  EXPECT_FALSE(hud().heart_shake().steps);
  gui.damage_health(1);
  EXPECT_EQ(hud().health(), 2);
  EXPECT_TRUE(hud().heart_shake().running);
  EXPECT_FALSE(hud().heart_shake().steps) << "endless at 2 or less";
  gui.restore_health();
  EXPECT_FALSE(hud().heart_shake().running);
  EXPECT_EQ(stats.get_stats()->player_health, 3);

  hud().digest_food();  // hunger 1 -> 0 costs a health point
  EXPECT_EQ(hud().hunger(), 0);
  EXPECT_EQ(hud().health(), 2);
  hud().digest_food();
  hud().digest_food();
  EXPECT_EQ(hud().health(), 1) << "starving never takes the last point";
  EXPECT_EQ(stats.get_stats()->player_hunger, 0);

  gui.damage_health(3);
  EXPECT_EQ(hud().health(), 0);
  EXPECT_EQ(hud().health_text(), "0/18");
  advance(150);
  EXPECT_EQ(hud().health_color(), (std::array<double, 3>{0.9, 0, 0}));
  EXPECT_DOUBLE_EQ(hud().health_fraction(), 0.00001);

  gui.restore_hud();
  advance(150);
  EXPECT_EQ(hud().health_text(), "18/18");
  EXPECT_EQ(hud().hunger_text(), "18/18");
  EXPECT_FALSE(hud().hunger_shake().running);
  EXPECT_EQ(hud().health_color(), (std::array<double, 3>{0, 0.5, 0}));
}

TEST_F(Overlay, ShortShakeMakesThreeMoves) {
  set_stats(5, 18);
  gui.init_core();
  gui.damage_health(1);
  EXPECT_TRUE(hud().heart_shake().running);
  advance(75 * 2 + 10);
  EXPECT_TRUE(hud().heart_shake().running);
  advance(75);
  EXPECT_FALSE(hud().heart_shake().running) << "rests after 225 ms";
}

TEST_F(Overlay, FoodPointsAndTheEatingToggle) {
  set_stats(10, 17);
  gui.init_core();
  for (int i = 0; i < 4; ++i) gui.eat_food();
  EXPECT_EQ(hud().hunger(), 18);
  EXPECT_EQ(hud().health(), 12) << "the first and third food points give health";
}

TEST_F(Overlay, EditLayerCycleAndButtonPresses) {
  gui.init_core();
  auto& b = gui.overlay_buttons();
  auto* layer = b.button("background");
  ASSERT_TRUE(layer);
  std::vector<std::pair<int, int>> seen;
  for (int i = 0; i < 3; ++i) {
    b.press(*layer, "began", layer->x, layer->y);
    b.press(*layer, "ended", layer->x, layer->y);
    seen.emplace_back(core.layer, b.lit_icon());
  }
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 1}, {6, 3}, {2, 2}}));
  EXPECT_EQ(core.sounds.size(), 3u);

  // A press that slides off does nothing and plays nothing.
  auto* menu = b.button("menu");
  b.press(*menu, "began", menu->x, menu->y);
  EXPECT_DOUBLE_EQ(menu->scale, 0.9);
  b.press(*menu, "moved", menu->x + 100, menu->y);
  b.press(*menu, "ended", menu->x + 100, menu->y);
  EXPECT_EQ(core.sounds.size(), 3u);
  EXPECT_DOUBLE_EQ(menu->scale, 1);

  // The menu opens once; a second release while it is open still clicks.
  b.press(*menu, "began", menu->x, menu->y);
  b.press(*menu, "ended", menu->x, menu->y);
  b.press(*menu, "began", menu->x, menu->y);
  b.press(*menu, "ended", menu->x, menu->y);
  EXPECT_EQ(std::count(core.calls.begin(), core.calls.end(), "open_pause_menu"), 1);
  EXPECT_EQ(core.sounds.size(), 5u);

  // The catalogue button while the catalogue is open only plays the chest sound.
  core.screen = "creative_menu";
  auto* chest = b.button("chest_button");
  b.press(*chest, "began", chest->x, chest->y);
  b.press(*chest, "ended", chest->x, chest->y);
  EXPECT_EQ(core.sounds.back(), "chestOpen@12");
  EXPECT_EQ(std::count(core.calls.begin(), core.calls.end(), "open_creative"), 0);
  // Hidden, it takes no touches.
  core.screen = "game";
  gui.alpha_chestBtn(0);
  EXPECT_FALSE(b.press(*chest, "began", chest->x, chest->y));
}

TEST_F(Overlay, ZoomKnobSetsTheScaleInsideItsRange) {
  core.scale_ = 0.5;
  gui.init_core();
  auto& z = gui.zoom();
  const double L = z.bar_left(), R = z.bar_right();
  z.knob_touch("began", z.knob_x());
  EXPECT_TRUE(core.zoom);
  for (double x = z.knob_x(); x > L - 40; x -= 7) z.knob_touch("moved", x);
  EXPECT_DOUBLE_EQ(z.knob_x(), L + zandri::world_scale::kKnobWidth / 2);
  ASSERT_FALSE(core.scales.empty());
  for (double v : core.scales) EXPECT_GT(v, 0.25);
  const size_t clicks = core.sounds.size();
  EXPECT_EQ(clicks, core.scales.size());
  for (double x = L; x < R + 40; x += 7) z.knob_touch("moved", x);
  for (double v : core.scales) EXPECT_LT(v, 0.96);
  EXPECT_NEAR(core.scales.back(), 0.96, 0.03);
  z.knob_touch("ended", R);
  EXPECT_FALSE(core.zoom);
}

TEST_F(Overlay, ZoomArrowIgnoresTapsWhileMoving) {
  gui.init_core();
  auto& z = gui.zoom();
  EXPECT_EQ(z.offset(), 100);
  z.arrow_tap();
  advance(100);
  z.arrow_tap();  // ignored
  advance(120);
  EXPECT_TRUE(z.arrow_up());
  EXPECT_EQ(z.offset(), 0);
  z.arrow_tap();
  advance(250);
  EXPECT_FALSE(z.arrow_up());
  EXPECT_EQ(z.offset(), 100);
}

}  // namespace

namespace {

TEST_F(Overlay, CleanUpLeavesNoTimerBehind) {
  set_stats(2, 2);  // both icons shake without end
  gui.init_core();
  gui.set_infoText("first");
  gui.damage_health(1);
  gui.zoom().arrow_tap();
  advance(60);
  EXPECT_GT(timers.size(), 0u);
  gui.clean_gui();
  EXPECT_EQ(timers.size(), 0u);
  EXPECT_EQ(transitions.size(), 0u);
  advance(2000);  // nothing acts on the removed overlay
  EXPECT_FALSE(gui.message_pending());
}

}  // namespace
