// The standby overlay.
#include <gtest/gtest.h>

#include "core_rig.h"

using namespace coretest;

// Both overlays run on the engine's own clock, so the test drives the timers by hand instead of
// stepping frames.
TEST(Standby, FillsInThreeStepsAndGoesAtTheFourth) {
  testutil::TempDir dir;
  auto engine = headless_engine(dir.path);
  SaveSettings store{engine->files, engine->console, make_screen_metrics()};
  store.load_class();
  store.create_files();
  BaseLang lang{engine->files, engine->console};
  lang.load_lang("english");
  WorldSettings settings{store, lang};
  RecordingServices services;
  services.ads = true;
  Standby standby(*engine, settings, services);
  standby.init_standBy("deleting", true);
  standby.init_standBy("Saving World...", false);
  ASSERT_EQ(standby.open(), 2u);
  ASSERT_TRUE(standby.overlay(0).message() && standby.overlay(1).message());
  EXPECT_EQ(standby.overlay(0).message()->text(), "Deleting...");
  EXPECT_EQ(standby.overlay(1).message()->text(), "Saving World...");
  // Two overlays are open, yet the whole call list holds a single load.
  EXPECT_EQ(services.calls, std::vector<std::string>{"load_ad:interstitial"});
  // The later overlay shows in front of the earlier.
  EXPECT_EQ(engine->stage().children().back(), standby.overlay(1).group());

  const StandbyView& first = standby.overlay(0);
  auto run_to = [&engine](double ms) {
    // advance takes an absolute time, so each call goes on from the current clock in 10 ms hops.
    for (double t = engine->timers.now_ms() + 10; t <= ms; t += 10) engine->timers.advance(t);
  };
  // Samples straddle the steps: 290 ms still shows 0, 310 ms shows 0.3, and 1190 ms still shows
  // 0.9, just before the fourth step at 1200.
  for (auto [ms, filled] : {std::pair{290.0, 0.0}, {310.0, 0.3}, {610.0, 0.6}, {910.0, 0.9}, {1190.0, 0.9}}) {
    run_to(ms);
    ASSERT_TRUE(first.bar()) << ms;
    EXPECT_NEAR(first.bar()->progress(), filled, 1e-6) << ms;
  }
  EXPECT_EQ(standby.open(), 2u);
  run_to(1200);
  EXPECT_EQ(standby.open(), 0u);
  EXPECT_EQ(engine->stage().numChildren(), 0u) << "nothing of either overlay is left on the stage";
  EXPECT_EQ(services.calls.back(), "show_ad:interstitial");
  // back() proves only that the show came last; the count proves that closing two overlays showed
  // one ad.
  EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "show_ad:interstitial"), 1);
}
