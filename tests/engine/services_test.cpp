#include "engine/services.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(Services, RecordingAdvertsKeepRequestsByTypeAndDeliverEvents) {
  eng::RecordingAdverts ads;
  std::vector<std::string> phases;
  ads.start("123456789", [&](const eng::AdvertEvent& e) { phases.push_back(e.phase + ":" + e.type); });
  ads.load("interstitial");
  ads.show("interstitial");
  ads.load("rewardedVideo");
  ads.show_banner("banner", "menu top banner");
  ads.hide_banner();
  ads.set_consent("ACCESS_FINE_LOCATION", 100, true);
  EXPECT_TRUE(ads.started());
  EXPECT_EQ(ads.types_of("load"), (std::vector<std::string>{"interstitial", "rewardedVideo"}));
  EXPECT_EQ(ads.types_of("show"), (std::vector<std::string>{"interstitial"}));
  EXPECT_EQ(ads.requests()[4].detail, "menu top banner");
  EXPECT_EQ(ads.requests().back().detail, "true");
  ads.emit({.phase = "reward", .type = "rewardedVideo"});
  EXPECT_EQ(phases, (std::vector<std::string>{"reward:rewardedVideo"}));
  for (const auto& r : ads.requests()) EXPECT_EQ(r.detail.find("123456789"), std::string::npos);
}

TEST(Services, RecordingAnalyticsKeepEventsWithParameters) {
  eng::RecordingAnalytics a;
  a.start("KEY");
  a.log_event("Create Game", {{"wrld_type", "brairs_glen"}, {"wrld_name", "w1"}});
  a.log_event("close_app", {{"closed", "closed"}, {"timeInApp", 12}});
  a.log_event("Create Game", {{"wrld_type", "grasmere"}, {"wrld_name", "w2"}});
  ASSERT_EQ(a.events().size(), 3u);
  const auto created = a.named("Create Game");
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(created[1].params["wrld_name"], "w2");
  EXPECT_EQ(a.named("close_app")[0].params["timeInApp"], 12);
}

TEST(Services, InertBackEndsAcceptEverything) {
  std::unique_ptr<eng::AdvertService> ads = std::make_unique<eng::InertAdverts>();
  std::unique_ptr<eng::AnalyticsService> an = std::make_unique<eng::InertAnalytics>();
  bool called = false;
  ads->start("id", [&](const eng::AdvertEvent&) { called = true; });
  ads->load("video");
  ads->show("video");
  an->start("k");
  an->log_event("x", eng::Json::object());
  EXPECT_FALSE(called);
}

}  // namespace
