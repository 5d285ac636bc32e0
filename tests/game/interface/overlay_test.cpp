// The overlay of a running world: its info line, mode text and hunger clock, the health and hunger
// display over the player's record, the overlay buttons and the zoom slider, on the world's own
// clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/world_fixture.h"
#include "live_world.h"

namespace {

// Drives the overlay of a headless world and checks what it shows, what it writes to the player's
// record and which sounds it plays. The fixture enters a new survival world before each test; its
// accessors reach the overlay and health display through the hub the core built. Tests act by
// calling overlay methods directly, then step frames wherever a result depends on timers or
// animation. Order matters: the world's own timers also run during those frames, so several tests
// first let the line go quiet or read a starting count. The last test runs the whole game instead,
// because it needs the settings store.
struct Overlay : ifacetest::LiveWorld {
  void SetUp() override { start(); }
  zandri::gui_core& gui() { return hub().gui; }
  zandri::hud& hud() { return gui().health(); }
  zandri::PlayerRecord& record() { return *core().saved_stats(); }
  // Falls back to the key itself when the language has no entry, so a comparison still has a
  // definite expected string.
  std::string text(const std::string& key) { return core().ctx().settings.text(key).value_or(key); }
  // Enters the world again with the player's record at `health` and `hunger`.
  void restart_with(int health, int hunger) {
    // The values go into the record before the world is left, so that leaving saves them and the
    // re-entry without a type loads them into a newly built display. The assertions in here end
    // only this helper, not the calling test.
    record().player_health = health;
    record().player_hunger = hunger;
    leave();
    start("w", std::nullopt);
    ASSERT_EQ(hud().health(), health);
    ASSERT_EQ(hud().hunger(), hunger);
  }
  // Frames until the info line shows nothing more.
  void quiet() {
    // The 300-frame cap keeps a message that never fades from hanging the run; the assertion then
    // reports it.
    for (int i = 0; i < 300 && gui().message_pending(); ++i) frames(1);
    ASSERT_FALSE(gui().message_pending());
  }
  int prints(const std::string& fragment) {
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& l) {
      return l.find(fragment) != std::string::npos;
    }));
  }
};

TEST_F(Overlay, InfoLineQueuesMessagesThatArriveWhileOneShows) {
  // Entering the world may have left a message on the line, which would delay "first" and add an
  // entry to the list below.
  quiet();
  gui().set_infoText("first");
  frames(6);
  gui().set_infoText("second");
  gui().set_infoText("second");  // a repeat of the newest waits only once
  gui().set_infoText("survival");
  EXPECT_EQ(gui().info_text(), "first");
  EXPECT_EQ(gui().info_alpha(), 1);
  // Each shows in turn, the next only once the one before has faded out.
  std::vector<std::pair<std::string, int>> shown;  // each text and the frames it stayed
  // Samples the line once a frame and opens a new entry only when the text changes, so the second
  // number is how many frames that text stayed.
  for (int i = 0; i < 600 && gui().message_pending(); ++i) {
    if (shown.empty() || shown.back().first != gui().info_text()) shown.push_back({gui().info_text(), 0});
    ++shown.back().second;
    frames(1);
  }
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].first, "first");
  EXPECT_EQ(shown[1].first, "second");
  EXPECT_EQ(shown[2].first, text("survival")) << "a key shows its language text";
  EXPECT_GE(shown[1].second, 90) << "a waiting message gets its whole time";
  EXPECT_FALSE(gui().message_pending());
  gui().set_infoText("first");
  // Two frames are about 33 ms, short of the 50 ms delay, and four are about 67 ms. The faded text
  // stays readable until then, so the text alone does not tell whether the line is quiet.
  frames(2);
  EXPECT_EQ(gui().info_text(), text("survival")) << "a message shows 50 ms after the call";
  frames(2);
  EXPECT_EQ(gui().info_text(), "first");
}

TEST_F(Overlay, ModeTextMovesTheBlockTools) {
  EXPECT_EQ(gui().mode_text(), text("survival") + " Mode");
  // The tools sit at offset 12 in survival and move to 0 in creative.
  EXPECT_EQ(gui().tools_offset(), 12);
  gui().set_modeText("creative");
  EXPECT_EQ(gui().tools_offset(), 0);
  EXPECT_EQ(gui().mode_text(), text("creative") + " Mode");
  gui().set_modeText("no_such_mode");
  EXPECT_EQ(gui().mode_text(), "no_such_mode Mode") << "a mode without a text shows its name";
}

TEST_F(Overlay, HungerClockCountsSurvivalSeconds) {
  restart_with(12, 10);
  // The world's second timer has counted some seconds already.
  const int counted = gui().digest_count();
  // Tops the count up to 59 whatever it started from: with 5 already counted, 54 calls follow. No
  // frames run in between, so the world's timer cannot add a second of its own, and the next call
  // is the sixtieth, which takes the hunger point.
  for (int i = counted; i < 59; ++i) gui().digest();
  EXPECT_EQ(hud().hunger(), 10);
  gui().digest();
  EXPECT_EQ(hud().hunger(), 9);
  EXPECT_EQ(hud().health(), 13) << "with hunger left a digested point gives health back";
  EXPECT_EQ(gui().digest_count(), 0);
  EXPECT_EQ(record().player_hunger, 9) << "the record follows the display";

  for (int i = 0; i < 30; ++i) gui().digest();
  core().world_d().mode = "creative";
  for (int i = 0; i < 100; ++i) gui().digest();
  EXPECT_EQ(gui().digest_count(), 30) << "no hunger outside survival";
  core().world_d().mode = "survival";
  gui().restore_hud();
  // Had the 30 seconds from before the respawn survived, the thirtieth call here would reach 60
  // and take hunger to 17.
  for (int i = 0; i < 59; ++i) gui().digest();
  EXPECT_EQ(hud().hunger(), 18) << "the respawn restarts the count";
}

TEST_F(Overlay, HealthAndHungerRules) {
  restart_with(3, 1);
  EXPECT_TRUE(hud().hunger_shake().running) << "hunger 3 or less shakes at start";
  // An unset step count means the shake has no end; a short shake carries a number of steps.
  EXPECT_FALSE(hud().heart_shake().steps);
  gui().damage_health(1);
  EXPECT_EQ(hud().health(), 2);
  EXPECT_TRUE(hud().heart_shake().running);
  EXPECT_FALSE(hud().heart_shake().steps) << "endless at 2 or less";
  // Health goes from 2 back to 3, above the limit for the endless shake, which is what stops it.
  gui().restore_health();
  EXPECT_FALSE(hud().heart_shake().running);
  EXPECT_EQ(record().player_health, 3);

  hud().digest_food();  // hunger 1 -> 0 costs a health point
  EXPECT_EQ(hud().hunger(), 0);
  EXPECT_EQ(hud().health(), 2);
  // The first of these two calls takes health from 2 to 1, the second leaves it there. Damage has
  // no such floor, as the next step shows.
  hud().digest_food();
  hud().digest_food();
  EXPECT_EQ(hud().health(), 1) << "starving never takes the last point";
  EXPECT_EQ(record().player_hunger, 0);

  // Three points off a health of 1 stop at 0 instead of going negative.
  gui().damage_health(3);
  EXPECT_EQ(hud().health(), 0);
  EXPECT_EQ(hud().health_text(), "0/18");
  // The text is right at once; colour and bar length are read after ten frames. An empty bar
  // reports the fraction 0.00001, not 0.
  frames(10);
  EXPECT_EQ(hud().health_color(), (std::array<double, 3>{0.9, 0, 0}));
  EXPECT_DOUBLE_EQ(hud().health_fraction(), 0.00001);

  gui().restore_hud();
  frames(10);
  EXPECT_EQ(hud().health_text(), "18/18");
  EXPECT_EQ(hud().hunger_text(), "18/18");
  EXPECT_EQ(record().player_health, 18);
  EXPECT_FALSE(hud().hunger_shake().running);
  EXPECT_EQ(hud().health_color(), (std::array<double, 3>{0, 0.5, 0}));
}

TEST_F(Overlay, ShortShakeMakesThreeMoves) {
  // Takes health from 18 to 5, and the 30 frames let that hit's own shake end, so the next one is
  // timed from rest. At 4 health the shake is still the short kind.
  gui().damage_health(13);
  frames(30);
  ASSERT_EQ(hud().health(), 5);
  ASSERT_FALSE(hud().heart_shake().running);
  gui().damage_health(1);
  EXPECT_TRUE(hud().heart_shake().running);
  // Ten frames are about 167 ms, inside the 225 ms of three moves; the six after them bring it to
  // about 267 ms.
  frames(10);
  EXPECT_TRUE(hud().heart_shake().running);
  frames(6);
  EXPECT_FALSE(hud().heart_shake().running) << "rests after three moves of 75 ms";
}

TEST_F(Overlay, FoodPointsAndTheEatingToggle) {
  // Hunger must drop before the damage: digesting with hunger left gives a health point, which is
  // lost here because health is full but would otherwise make the 10 below an 11.
  hud().digest_food();
  gui().damage_health(8);
  ASSERT_EQ(hud().health(), 10);
  ASSERT_EQ(hud().hunger(), 17);
  // Health rises on every other point, 10 to 11 to 12, while hunger goes from 17 to 18 and stays
  // at its maximum.
  for (int i = 0; i < 4; ++i) gui().eat_food();
  EXPECT_EQ(hud().hunger(), 18);
  EXPECT_EQ(hud().health(), 12) << "the first and third food points give health";
}

TEST_F(Overlay, EditLayerCycleAndButtonPresses) {
  auto& b = gui().overlay_buttons();
  auto* layer = b.button("background");
  ASSERT_TRUE(layer);
  // Sound checks compare against a count taken beforehand, since the audio backend keeps the plays
  // of the whole run.
  const int clicks = plays_of("misc/click2");
  std::vector<std::pair<int, int>> seen;
  for (int i = 0; i < 3; ++i) {
    b.press(*layer, "began", layer->x, layer->y);
    b.press(*layer, "ended", layer->x, layer->y);
    seen.emplace_back(core().edit_layer, b.lit_icon());
  }
  // Each pair is the layer being edited and the icon lit for it; the two numbers differ for layer
  // 6, which lights icon 3.
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 1}, {6, 3}, {2, 2}}));
  EXPECT_EQ(plays_of("misc/click2"), clicks + 3);

  // A press that slides off does nothing and plays nothing.
  auto* menu = b.button("menu");
  b.press(*menu, "began", menu->x, menu->y);
  EXPECT_DOUBLE_EQ(menu->scale, 0.9);
  b.press(*menu, "moved", menu->x + 100, menu->y);
  b.press(*menu, "ended", menu->x + 100, menu->y);
  EXPECT_EQ(plays_of("misc/click2"), clicks + 3);
  EXPECT_DOUBLE_EQ(menu->scale, 1);
  EXPECT_EQ(prints("screen not available: pause menu"), 0);

  // The menu opens and pauses the world; a release while it is open still clicks.
  b.press(*menu, "began", menu->x, menu->y);
  b.press(*menu, "ended", menu->x, menu->y);
  EXPECT_EQ(core().current_screen, "game_menu");
  EXPECT_TRUE(core().game_paused);
  b.press(*menu, "began", menu->x, menu->y);
  b.press(*menu, "ended", menu->x, menu->y);
  EXPECT_EQ(core().current_screen, "game_menu");
  EXPECT_EQ(plays_of("misc/click2"), clicks + 5);
  // Put back by hand, because the second press left the menu open and the world paused.
  core().current_screen = "game";
  core().game_paused = false;

  // The catalogue button while the catalogue is open only plays the chest sound.
  auto* chest = b.button("chest_button");
  EXPECT_FALSE(b.press(*chest, "began", chest->x, chest->y)) << "hidden in survival, it takes no touches";
  // Showing the button is what lets it take touches; the refused press above returned false.
  gui().alpha_chestBtn(1);
  core().current_screen = "creative_menu";
  const int chests = plays_of("chestopen", 12);
  b.press(*chest, "began", chest->x, chest->y);
  b.press(*chest, "ended", chest->x, chest->y);
  EXPECT_EQ(plays_of("chestopen", 12), chests + 1);
  EXPECT_EQ(plays_of("misc/click2"), clicks + 5);
  EXPECT_EQ(prints("creative catalogue"), 0);
}

TEST_F(Overlay, ZoomKnobSetsTheScaleInsideItsRange) {
  auto& z = gui().zoom();
  const double L = z.bar_left(), R = z.bar_right();
  z.knob_touch("began", z.knob_x());
  EXPECT_TRUE(core().zoom) << "the camera holds still while the knob is held";
  const int clicks = plays_of("misc/click1", 7);
  std::vector<double> scales;
  // Drags 40 past each end in steps of 7, so the knob must be stopped by its own limits and not by
  // where the touch ends.
  for (double x = z.knob_x(); x > L - 40; x -= 7) {
    z.knob_touch("moved", x);
    scales.push_back(core().scale());
  }
  const double left_stop = z.knob_x() - L;
  EXPECT_GT(left_stop, 0) << "the knob stays on the bar";
  for (double x = L; x < R + 40; x += 7) {
    z.knob_touch("moved", x);
    scales.push_back(core().scale());
  }
  EXPECT_DOUBLE_EQ(R - z.knob_x(), left_stop) << "both ends stop the knob alike";
  for (double v : scales) EXPECT_TRUE(v > 0.25 && v < 0.96) << v;
  EXPECT_NEAR(core().scale(), 0.96, 0.03);
  EXPECT_GT(plays_of("misc/click1", 7), clicks) << "each change clicks";
  z.knob_touch("ended", R);
  EXPECT_FALSE(core().zoom);
}

TEST_F(Overlay, ZoomArrowIgnoresTapsWhileMoving) {
  auto& z = gui().zoom();
  EXPECT_EQ(z.offset(), 100);
  z.arrow_tap();
  frames(6);
  // Six frames in, the panel is still sliding. Were this tap accepted it would turn back, and the
  // offset would not be 0 afterwards.
  z.arrow_tap();  // ignored
  frames(8);
  EXPECT_TRUE(z.arrow_up());
  EXPECT_EQ(z.offset(), 0);
  z.arrow_tap();
  frames(15);
  EXPECT_FALSE(z.arrow_up());
  EXPECT_EQ(z.offset(), 100);
}

TEST_F(Overlay, CleanUpLeavesNoTimerBehind) {
  // A message still fading would put its timers into the baseline and spoil the exact comparison
  // after the clean-up.
  quiet();
  const size_t timers = engine.timers.size();
  // Leaves 1 of 18 health, within the range where the heart shakes without end, so only the
  // clean-up can remove its timer.
  gui().damage_health(17);  // an endless shake
  gui().set_infoText("first");
  gui().set_infoText("second");  // waits behind the first
  gui().zoom().arrow_tap();
  frames(4);
  EXPECT_GT(engine.timers.size(), timers);
  gui().clean_gui();
  EXPECT_EQ(engine.timers.size(), timers);
  frames(120);  // nothing acts on the removed overlay
  EXPECT_FALSE(gui().message_pending());
  EXPECT_NE(gui().info_text(), "second") << "the waiting message went with the overlay";
}

// The whole game with its settings store: the overlay reads the accent colour and puts the icons at
// the top right.
TEST(OverlayStart, BarOriginAccentColourAndIconsPlace) {
  worldtest::World w;
  w.start("Icons", "Grasmere", [](zandri::App& app) {
    auto& s = app.settings.get_settings();
    // Starts from a different place so that the "topRight" read back below shows that starting the
    // world rewrote the setting.
    s["icons_loc"] = "bottom";
    s["color"] = eng::Json::array({1, 0, 0});
  });
  zandri::gui_core& gui = w.hub().gui;
  EXPECT_EQ(gui.frame().selection_color(), (std::array<double, 3>{1, 0, 0})) << "the accent colour";
  EXPECT_EQ(gui.frame().selection_x(), 40 * 9 + 40) << "on the ninth cell";
  EXPECT_EQ(gui.origin()[0], 64);
  EXPECT_EQ(gui.origin()[1], 28);
  EXPECT_EQ(gui.origin()[2], 416);
  EXPECT_EQ(w.app->settings.get_settings()["icons_loc"], "topRight");
  auto* flip = gui.overlay_buttons().button("flip");
  ASSERT_TRUE(flip);
  // The icons hang off the bar's origin: 47 left of its third value and 53 beyond its second,
  // giving 369 and 81.
  EXPECT_EQ(flip->x, 416 - 47);
  EXPECT_EQ(flip->y, 28 + 53);
}

}  // namespace
