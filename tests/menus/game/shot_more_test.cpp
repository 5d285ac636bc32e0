// The screenshot screen's save to the photo library, and the more screen with its promotion page
// and the hourly rule of "Get Diamonds".
#include <filesystem>

#include "menus/game/more_menu.h"
#include "menus/game/pause_fixture.h"
#include "menus/game/screen_shot.h"

namespace fs = std::filesystem;

namespace pausetest {

// Iterating a folder that does not exist throws, so a missing one counts as 0. Tests can then ask
// about "photo_cache" whether or not it was ever made.
int files_in(const fs::path& dir) {
  if (!fs::is_directory(dir)) return 0;
  return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// The folder is what gives this device a photo library, so it must exist before the save.
// Afterwards the picture is in the library alone, with nothing left in the cache.
TEST_F(Paused, AScreenshotIsSavedToThePhotoLibraryAndTheMenuReturns) {
  const fs::path library = docs() / "photo_library";
  fs::create_directories(library);
  open_sub("screen_shot");
  ASSERT_TRUE(menus().screen<zandri::ScreenShot>("screen_shot").preview());
  press("save_screen");
  w.frames(5);
  EXPECT_TRUE(fs::exists(library / "zandri_shot1.png"));
  EXPECT_FALSE(menus().sub("screen_shot")->is_open());
  EXPECT_EQ(state().current_screen, "game_menu");
  EXPECT_TRUE(alert_texts().empty());
  EXPECT_EQ(files_in(docs() / "photo_cache"), 0);
}

// A failed save still closes the screen: the alert shows over the pause menu, and the player is
// not held on the screenshot.
TEST_F(Paused, AScreenshotThatCannotBeSavedSaysSo) {
  open_sub("screen_shot");  // no photo library folder
  press("save_screen");
  w.frames(5);
  EXPECT_TRUE(alert_says("This device does not have a photo library."));
  EXPECT_EQ(state().current_screen, "game_menu");
}

TEST_F(Paused, ClosingTheScreenshotWithoutSavingWritesNothing) {
  const fs::path library = docs() / "photo_library";
  fs::create_directories(library);
  open_sub("screen_shot");
  press("back");
  EXPECT_EQ(files_in(library), 0);
  EXPECT_EQ(files_in(docs() / "photo_cache"), 0);
}

TEST_F(Paused, BackFromThePromotionPageReturnsToTheMoreScreenThenToTheMenu) {
  open_sub("more");
  EXPECT_FLOAT_EQ(menus().screen<zandri::MoreMenu>("more_menu").diamonds_group()->alpha, 0);  // paid edition
  press("tiny_farm");
  ASSERT_TRUE(menus().promo->is_open());
  EXPECT_EQ(state().current_screen, "promo_app");
  press("download");
  ASSERT_FALSE(w.engine().native.opened_links().empty());
  EXPECT_NE(w.engine().native.opened_links().back().find("farm"), std::string::npos);
  // Counted just before the back key, so that the equal count afterwards proves that this step
  // back plays no click.
  const int clicks = w.plays_of("click2");
  back();
  EXPECT_FALSE(menus().promo->is_open());
  EXPECT_EQ(state().current_screen, "more_menu");
  EXPECT_EQ(w.plays_of("click2"), clicks);
  back();
  EXPECT_EQ(state().current_screen, "game_menu");
}

// The time is passed in, so an hour needs no waiting. A refused request must leave "reward_time"
// alone, or each try would push the next reward further away.
TEST_F(Paused, GetDiamondsAtMostOnceAnHour) {
  open_sub("more");
  auto& more = menus().screen<zandri::MoreMenu>("more_menu");
  const double t0 = 1000000;
  more.get_diamonds(t0);
  EXPECT_EQ(w.game.settings_file()["reward_time"], 1000000);
  EXPECT_TRUE(alert_texts().empty());
  struct Case {
    double later;
    const char* says;  // nothing: a new request
  };
  // With 3541 seconds gone, 59 are left, and they are told as 1 minute and not 0. At exactly 3600
  // the request is granted, and the new time is 1000000 + 3600 = 1003600.
  const Case cases[] = {{0, " 60 minutes remaining."}, {3541, " 1 minutes remaining."}, {3600, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.later);
    more.get_diamonds(t0 + c.later);
    if (c.says) {
      EXPECT_TRUE(alert_says(c.says));
      // Closes the alert, so that the last case can expect none.
      answer(1);
      EXPECT_EQ(w.game.settings_file()["reward_time"], 1000000);
    } else {
      EXPECT_TRUE(alert_texts().empty());
      EXPECT_EQ(w.game.settings_file()["reward_time"], 1003600);
    }
  }
}

}  // namespace pausetest
