/*
 * Starts the whole game with a chosen platform and options and checks what the start script leaves
 * behind: splash or menu, services, draw mode, device settings and the exit listener, and then the
 * debug overlay's figures. Two kinds of time are in play: g.ms and g.frames run the game on, while
 * g.clock is the time that reaches the close_app event and is not moved by g.ms.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "menus/frontend_fixture.h"

namespace {

zandri::ServiceIds all_ids() {
  zandri::ServiceIds i;
  i.advert_app_id_android = "123456789";
  i.analytics_key_android = "ANDROIDKEY0000000000";
  i.analytics_key_iphone = "IPHONEKEY00000000000";
  return i;
}

// Steps 10 to 15 of the start script on every platform, in the free edition.
TEST(StartScript, FreeEditionOnEveryPlatform) {
  struct Case {
    const char* platform;
    bool splash, ads, analytics;
  } cases[] = {{"Win", true, false, false},
               {"Android", true, true, true},
               {"iPhone OS", false, false, true},
               {"Mac OS X", false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.platform);
    testutil::Game g;
    zandri::AppOptions o;
    o.is_free = true;
    o.ids = all_ids();
    auto& app = g.start(c.platform, o);
    EXPECT_EQ(app.splash.showing(), c.splash);
    EXPECT_EQ(app.main_menu.is_up(), !c.splash);
    EXPECT_EQ(app.ads.active(), c.ads);
    EXPECT_EQ(app.analytics.active(), c.analytics);
    EXPECT_TRUE(app.errors.installed());
    EXPECT_EQ(app.settings.string_setting("draw_mode"), "linear");
    EXPECT_EQ(g.engine->graphics.magFilter(), eng::Filter::Linear);
    EXPECT_FALSE(app.native.status_bar());
    EXPECT_FALSE(app.native.idle_timer());
    EXPECT_TRUE(app.native.multitouch());

    // 2480 ms is just short of the end of the splash and 2540 ms is past it, so the end has to
    // fall between the two.
    g.ms(2480);
    EXPECT_EQ(app.main_menu.is_up(), !c.splash) << "the shell opens only when the splash ends";
    g.ms(60);
    EXPECT_TRUE(app.main_menu.is_up());
    EXPECT_FALSE(app.splash.showing());

    // The clock stood at 1000000 when the game started, so adding 125 gives time 1000125 and
    // timeInApp 125; the 2540 ms run above do not count.
    g.clock += 125;
    g.engine->exitApplication();
    // A second exit must not log close_app again; where analytics is active the listener is gone
    // by now.
    g.engine->exitApplication();
    const auto closes = g.analytics.named("close_app");
    if (c.analytics) {
      ASSERT_EQ(closes.size(), 1u);
      EXPECT_EQ(closes[0].params, (eng::Json{{"closed", "closed"}, {"time", 1000125}, {"timeInApp", 125}}));
      EXPECT_FALSE(app.start.exit_listening());
    } else {
      EXPECT_TRUE(closes.empty());
    }
  }
}

TEST(StartScript, PaidEditionStartsNoService) {
  testutil::Game g;
  zandri::AppOptions o;
  // The ids are present, so it is the edition alone, paid unless is_free is set, that keeps the
  // services off.
  o.ids = all_ids();
  auto& app = g.start("Android", o);
  EXPECT_FALSE(app.ads.active());
  EXPECT_FALSE(app.analytics.active());
  EXPECT_FALSE(app.errors.installed());
  EXPECT_FALSE(g.adverts.started());
  g.engine->exitApplication();
  EXPECT_TRUE(g.analytics.events().empty());
  EXPECT_TRUE(app.start.exit_listening());
}

TEST(StartScript, SettingsWithoutDrawModeGetNearest) {
  testutil::Game g;
  // Written before the start, so the game finds settings that lack a draw mode. They get nearest,
  // whereas a first start without files gets linear.
  std::filesystem::create_directories(g.docs / "game_Pref");
  eng::Files::write(g.docs / "game_Pref/game_opt.json", R"({"language":"polish"})");
  eng::Files::write(g.docs / "game_Pref/saves_list.json", "{}");
  g.start("Win");
  EXPECT_EQ(g.settings_file()["draw_mode"], "nearest");
  EXPECT_EQ(g.settings_file()["language"], "polish");
  EXPECT_EQ(g.engine->graphics.magFilter(), eng::Filter::Nearest);
  g.start("Win");  // the next start reads it back
  EXPECT_EQ(g.app->settings.string_setting("draw_mode"), "nearest");
  EXPECT_EQ(g.engine->graphics.magFilter(), eng::Filter::Nearest);
}

TEST(StartScript, HarnessInsteadOfTheFrontEnd) {
  testutil::Game g;
  bool harness = false;
  zandri::AppOptions o;
  o.random_gen = true;
  o.debug_mode = true;
  o.terrain_harness = [&] { harness = true; };
  auto& app = g.start("Win", o);
  EXPECT_TRUE(harness);
  EXPECT_TRUE(app.start.harness_started());
  EXPECT_FALSE(app.splash.showing());
  // Longer than the 2540 ms after which the menu is up in a normal start, so it is not merely
  // late.
  g.ms(3000);
  EXPECT_FALSE(app.main_menu.is_up());
  EXPECT_EQ(app.settings.string_setting("draw_mode"), "linear");
  EXPECT_TRUE(app.debug.started());
  EXPECT_TRUE(app.start.exit_listening());
}

TEST(StartScript, TestModeOpensTheShellAtOnce) {
  testutil::Game g;
  auto& app = g.start_menu("Android");
  EXPECT_FALSE(app.splash.showing());
  EXPECT_TRUE(app.main_menu.is_up());
  EXPECT_EQ(app.front.nav.current(), "play_menu");
  EXPECT_EQ(app.main_menu.version_line()->text(), "Version: 10.0.19");
}

TEST(DebugOverlay, CountsFramesPerSecondAndTextureMegabytes) {
  testutil::Game g;
  zandri::AppOptions o;
  o.debug_mode = true;
  o.test_mode = true;
  auto& app = g.start("Win", o);
  EXPECT_EQ(app.debug.fps()->text(), "FPS");
  g.frames(61);
  EXPECT_EQ(app.debug.fps()->text(), "FPS - 60");
  EXPECT_EQ(app.debug.sm()->text().rfind("SM - ", 0), 0u);
  // The texture memory in whole megabytes: 128 more pictures of 256 by 256 pixels are 32 MB more,
  // and letting them go gives them back.
  const auto tm = [&] {
    const std::string t = app.debug.tm()->text();
    EXPECT_EQ(t.rfind("TM - ", 0), 0u) << t;
    // Skips the five characters of the prefix: "TM - 40" gives 40.
    return std::stoi(t.substr(5));
  };
  const int before = tm();
  EXPECT_GT(before, 0);
  const auto picture = g.docs / "quarter.png";
  ASSERT_TRUE(g.engine->capture(picture.string(), eng::Bounds{0, 0, 256, 256}));
  auto layer = g.engine->graphics.newGroup(g.engine->stage());
  for (int i = 0; i < 128; ++i) {
    // Each picture gets a file of its own, so the images don't share one texture. At 4 bytes a
    // pixel each takes 256 x 256 x 4 = 262144 bytes, a quarter of a megabyte.
    const auto copy = g.docs / ("quarter" + std::to_string(i) + ".png");
    std::filesystem::copy_file(picture, copy);
    ASSERT_TRUE(g.engine->graphics.newImage(*layer, copy.string()));
  }
  g.frames(1);
  EXPECT_EQ(tm(), before + 32);
  // The group and the reference to it go first, so that the purge finds the textures unused; the
  // frame after it refreshes the text.
  layer->removeSelf();
  layer.reset();
  g.engine->graphics.purgeCache();
  g.frames(1);
  EXPECT_EQ(tm(), before);
}

}  // namespace
