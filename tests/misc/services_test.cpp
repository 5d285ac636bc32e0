/*
 * Drives adverts, analytics and error reporting against recording backends, so a test reads back
 * just what would have gone out. Calls made before init_ads or init_analytics leave no request or
 * event behind. Traffic also runs the other way: adverts.emit plays an answer from the advert
 * service, which ends up in the reward sink or as a console line. ErrorReporting is given no
 * backend of its own and sends its errors through Analytics.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console_log.h"
#include "misc/ads.h"
#include "misc/analytics.h"
#include "misc/error_reporting.h"
#include "test_util.h"

namespace {

struct ServicesFixture : ::testing::Test {
  testutil::TempDir dir;
  eng::Files files{dir.path, testutil::resources()};
  testutil::RecordingConsole console;
  zandri::SaveSettings settings{files, console, zandri::make_screen_metrics()};
  eng::RecordingAdverts adverts;
  eng::RecordingAnalytics analytics_backend;
  ServicesFixture() {
    // Turning the echo off does not stop the recording that contains() searches.
    console.set_echo(false);
    settings.load_class();
    settings.create_files();
  }
  static zandri::ServiceIds ids() {
    zandri::ServiceIds i;
    // There is no advert id for the iPhone, which is why adverts stay inactive there while
    // analytics, with a key for both phones, can start.
    i.advert_app_id_android = "123456789";
    i.analytics_key_android = "KEYANDROID";
    i.analytics_key_iphone = "KEYIPHONE";
    return i;
  }
};

TEST_F(ServicesFixture, ActiveOnlyWhereAnIdIsConfigured) {
  // The flags after the platform are the edition, then the expected state of adverts and
  // analytics. In the paid rows Android still has adverts active: Ads does not go by is_free,
  // while Analytics does.
  struct Case {
    const char* platform;
    bool is_free, ads, analytics;
  } cases[] = {{"Android", true, true, true},   {"iPhone OS", true, false, true},
               {"Win", true, false, false},     {"Mac OS X", true, false, false},
               {"Android", false, true, false}, {"iPhone OS", false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + (c.is_free ? " free" : " paid"));
    zandri::ConfigData config{{c.platform, "", ""}, ids()};
    config.edit().is_free = c.is_free;
    zandri::Ads ads{config, settings, adverts, console, [] { return 1000.0; }};
    zandri::Analytics an{config, analytics_backend};
    ads.init_ads();
    an.init_analytics();
    EXPECT_EQ(ads.active(), c.ads);
    EXPECT_EQ(an.active(), c.analytics);
  }
}

TEST_F(ServicesFixture, AdvertsPassConsentAndTurnTheRewardIntoDiamonds) {
  zandri::ConfigData config{{"Android", "", ""}, ids()};
  // Saved before init_ads, because the consent request follows right after the start request and
  // carries this value.
  settings.save_params("hasUserConsent", true);
  zandri::Ads ads{config, settings, adverts, console, [] { return 1000.0; }};
  ads.load_ad("rewardedVideo");  // inactive: nothing
  ads.init_ads();
  ads.load_ad("rewardedVideo");
  ads.show_banner();
  std::vector<std::pair<std::string, int>> given;
  ads.set_reward_sink([&](const std::string& item, int n) { given.emplace_back(item, n); });
  adverts.emit({"reward"});
  // Start, consent, load and banner make four; the load before init_ads would have been a fifth.
  ASSERT_EQ(adverts.requests().size(), 4u);
  EXPECT_EQ(adverts.requests()[0].action, "start");
  EXPECT_EQ(
      adverts.requests()[1].action + " " + adverts.requests()[1].type + " " + adverts.requests()[1].detail,
      "consent ACCESS_FINE_LOCATION true");
  EXPECT_EQ(adverts.types_of("load"), std::vector<std::string>{"rewardedVideo"});
  EXPECT_EQ(adverts.requests()[3].detail, "menu top banner");
  // One reward event becomes three diamonds.
  EXPECT_EQ(given, (std::vector<std::pair<std::string, int>>{{"diamond", 3}}));
}

// Every file of the test's documents folder, for a look at what was stored.
std::string stored_text(const std::filesystem::path& dir) {
  // A file that can't be read adds nothing.
  std::string all;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
    if (e.is_regular_file()) all += eng::Files::read(e.path()).value_or("");
  return all;
}

TEST_F(ServicesFixture, AdvertAnswersReachTheGameAndTheIdIsNeverShownOrStored) {
  zandri::ConfigData config{{"Android", "", ""}, ids()};
  zandri::Ads ads{config, settings, adverts, console, [] { return 1000.0; }};
  ads.init_ads();
  ads.load_ad("interstitial");
  ads.show_ad("interstitial");
  ads.load_ad("rewardedVideo");
  ads.show_banner();
  ads.hide_banner();
  EXPECT_EQ(adverts.types_of("load"), (std::vector<std::string>{"interstitial", "rewardedVideo"}));
  EXPECT_EQ(adverts.types_of("show"), std::vector<std::string>{"interstitial"});
  EXPECT_EQ(adverts.requests().back().action, "hide_banner");
  adverts.emit({.phase = "init", .response = "ready"});
  adverts.emit({.phase = "loaded", .type = "interstitial"});
  adverts.emit({.phase = "failed", .type = "rewardedVideo", .isError = true, .response = "no fill"});
  EXPECT_TRUE(console.contains("Adverts started: ready"));
  EXPECT_TRUE(console.contains("Advert loaded: interstitial"));
  EXPECT_TRUE(console.contains("Advert failed: rewardedVideo (error) no fill"));
  // The id is in the configuration that Ads was given, so it has to stay out of the log lines and
  // the saved files alike.
  EXPECT_FALSE(console.contains("123456789"));
  EXPECT_EQ(stored_text(dir.path).find("123456789"), std::string::npos);
}

TEST_F(ServicesFixture, AnalyticsEventsPassUnchangedAndTheKeyIsNeverStored) {
  zandri::ConfigData config{{"Android", "", ""}, ids()};
  config.edit().is_free = true;
  zandri::Analytics an{config, analytics_backend};
  an.log_event("Create Game", {{"wrld_type", "grasmere"}});  // before the start: dropped
  an.init_analytics();
  EXPECT_TRUE(analytics_backend.started());
  an.log_event("Create Game", {{"wrld_type", "brairs_glen"}, {"wrld_name", "w1"}});
  an.log_event("close_app", {{"closed", "closed"}, {"timeInApp", 12}});
  an.log_event("Exit Success");
  // Four events were logged, but the one from before the start is gone, so index 0 is the
  // brairs_glen game.
  ASSERT_EQ(analytics_backend.events().size(), 3u);
  EXPECT_EQ(analytics_backend.events()[0].params,
            (eng::Json{{"wrld_type", "brairs_glen"}, {"wrld_name", "w1"}}));
  EXPECT_EQ(analytics_backend.events()[1].params["timeInApp"], 12);  // a number stays a number
  // An event without parameters arrives with an empty object, not null.
  EXPECT_EQ(analytics_backend.events()[2].params, eng::Json::object());
  EXPECT_FALSE(console.contains("KEYANDROID"));
  EXPECT_EQ(stored_text(dir.path).find("KEYANDROID"), std::string::npos);
}

TEST_F(ServicesFixture, ErrorsAreLoggedOnlyWhileAnalyticsIsActive) {
  zandri::ConfigData config{{"Android", "", ""}, ids()};
  config.edit().is_free = true;
  zandri::Analytics an{config, analytics_backend};
  // Reporting is set up while analytics is still inactive; the state is looked at when an error
  // comes in, so starting analytics later is enough.
  zandri::ErrorReporting rep{an};
  rep.init_errorRept();
  rep.init_reporting();
  EXPECT_FALSE(rep.handle_error("boom", "trace"));  // analytics not yet active
  EXPECT_TRUE(analytics_backend.events().empty());
  an.init_analytics();
  rep.set_context_source([] { return zandri::ErrorReporting::Context{"stone", "torch", "stone_pickaxe"}; });
  // The result is false whether or not the error was logged, so only the event list tells the two
  // cases apart.
  EXPECT_FALSE(rep.handle_error("boom", "trace"));
  ASSERT_EQ(analytics_backend.events().size(), 1u);
  EXPECT_EQ(analytics_backend.events()[0].name, "error");
  EXPECT_EQ(analytics_backend.events()[0].params, (eng::Json{{"errorDesc", "boom"},
                                                             {"errorTrace", "trace"},
                                                             {"lastDug", "stone"},
                                                             {"lastSpawn", "torch"},
                                                             {"inHand", "stone_pickaxe"}}));
}

}  // namespace
