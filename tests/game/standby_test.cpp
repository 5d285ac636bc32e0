// The standby overlay.
#include <gtest/gtest.h>

#include "core_rig.h"

using namespace coretest;

TEST(Standby, FillsInThreeStepsAndGoesAtTheFourth) {
  testutil::TempDir dir;
  eng::Files files{dir.path, testutil::resources()};
  eng::Console console;
  console.set_echo(false);
  SaveSettings store{files, console, make_screen_metrics()};
  store.load_class();
  store.create_files();
  BaseLang lang{files, console};
  lang.load_lang("english");
  WorldSettings settings{store, lang};
  eng::Timers timers;
  RecordingServices services;
  services.ads = true;
  std::vector<RecordingStandbyView*> views;
  Standby standby(timers, settings, services, [&views] {
    auto v = std::make_unique<RecordingStandbyView>();
    views.push_back(v.get());
    return v;
  });
  standby.init_standBy("deleting", true);
  standby.init_standBy("Saving World...", false);
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[0]->message, "Deleting...");
  EXPECT_EQ(views[1]->message, "Saving World...");
  EXPECT_EQ(services.calls, std::vector<std::string>{"load_ad:interstitial"});

  auto* first = views[0];
  auto run_to = [&timers](double ms) {
    for (double t = timers.now_ms() + 10; t <= ms; t += 10) timers.advance(t);
  };
  run_to(1190);
  EXPECT_EQ(standby.open(), 2u);
  ASSERT_EQ(first->steps.size(), 3u);
  EXPECT_NEAR(first->steps[0], 0.3, 1e-9);
  EXPECT_NEAR(first->steps[1], 0.6, 1e-9);
  EXPECT_NEAR(first->steps[2], 0.9, 1e-9);
  run_to(1200);
  EXPECT_EQ(standby.open(), 0u);
  EXPECT_EQ(services.calls.back(), "show_ad:interstitial");
  EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "show_ad:interstitial"), 1);
}
