#include "engine/services.h"
#include "console_log.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine_fixture.h"

namespace {

// The game's own back ends take every request and answer none: no advert ever loads, no reward is
// ever handed out, and nothing is logged.
TEST(Services, TheEngineRunsInertBackEndsThatNeverAnswer) {
  testutil::TempDir dir;
  eng::Engine engine(testutil::headless_options(dir.path));
  engine.console.set_echo(false);
  testutil::ConsoleLog console_log(engine.console);
  auto* ads = dynamic_cast<eng::InertAdverts*>(engine.adverts.get());
  auto* an = dynamic_cast<eng::InertAnalytics*>(engine.analytics.get());
  ASSERT_NE(ads, nullptr) << "the engine's advert back end is not the inert one";
  ASSERT_NE(an, nullptr) << "the engine's analytics back end is not the inert one";
  const auto logged = console_log.lines().size();
  int answers = 0;
  ads->start("123456789", [&](const eng::AdvertEvent&) { ++answers; });
  ads->set_consent("ACCESS_FINE_LOCATION", 0, true);
  for (const char* type : {"interstitial", "video", "offerwall", "rewardedVideo"}) {
    ads->load(type);
    ads->show(type);
  }
  ads->show_banner("standard", "menu top banner");
  ads->hide_banner();
  an->start("KEY");
  an->log_event("Create Game", {{"wrld_type", "grasmere"}});
  for (int i = 0; i < 10; ++i) engine.step();
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(console_log.lines().size(), logged);
}

}  // namespace
