// The skins screen: imports from the photo library under a free name and only in a skin's size,
// deletions of imported skins only, waits that outlive the screen, and the fling of the grid.
#include <cmath>
#include <filesystem>

#include "menus/game/pause_fixture.h"
#include "menus/game/skin_menu.h"

namespace fs = std::filesystem;

namespace pausetest {

struct SkinScreen : Paused {
  fs::path library() { return docs() / "photo_library"; }
  fs::path imported() { return docs() / "imported_skins"; }
  fs::path resource(const std::string& rel) { return fs::path(testutil::resources()) / rel; }
  // The base sets up the game first, since the folders lie under its documents. The files must be
  // in place before the screen opens, because the grid is expected to show "skin2.png" from the
  // start.
  void SetUp() override {
    Paused::SetUp();
    fs::create_directories(library());
    fs::copy_file(resource("textures/player_skins/steve.png"), library() / "wide.png");       // 64 by 32
    fs::copy_file(resource("textures/global_gui/buttons/close.png"), library() / "big.png");  // 96 by 96
    eng::Files::write(library() / "notes.txt", "not a picture");
    // An earlier import was deleted: one file left, holding the number a count would give next.
    fs::create_directories(imported());
    fs::copy_file(resource("textures/player_skins/joe.png"), imported() / "skin2.png");
    open_sub("skins");
  }
  zandri::SkinMenu& screen() { return menus().screen<zandri::SkinMenu>("skin_menu"); }
  // Asks the figures on the grid, not the folder: a file can exist before its figure does.
  bool shown(const std::string& skin) {
    for (auto& f : screen().figures())
      if (f->name == skin) return true;
    return false;
  }
};

TEST_F(SkinScreen, AnImportAfterADeletionTakesAFreeNameAndShowsAfterOk) {
  // Kept to show that the import did not write over the skin already there.
  const auto before = fs::file_size(imported() / "skin2.png");
  press("import");
  ASSERT_TRUE(widget("pick_2"));  // big.png, wide.png: the text file is no picture
  EXPECT_FALSE(widget("pick_3"));
  press("pick_2");
  // One file is there, so a count would give 1 + 1 = 2, which is taken; the next free number is 3.
  // The file exists at once, but its figure waits for the alert's answer.
  EXPECT_TRUE(fs::exists(imported() / "skin3.png"));
  EXPECT_EQ(fs::file_size(imported() / "skin2.png"), before);
  EXPECT_TRUE(alert_says(menus().kit.text("importSuccess")));
  EXPECT_FALSE(shown("skin3.png"));
  answer(1);
  EXPECT_TRUE(shown("skin3.png"));
  EXPECT_TRUE(shown("skin2.png"));
}

// The first pick is the 96 by 96 picture. The one file still counted is "skin2.png" from the
// setup.
TEST_F(SkinScreen, APictureOfTheWrongSizeLeavesNoFile) {
  press("import");
  press("pick_1");
  EXPECT_TRUE(alert_says(menus().kit.text("dimensionMsg")));
  EXPECT_EQ(std::distance(fs::directory_iterator(imported()), fs::directory_iterator()), 1);
}

TEST_F(SkinScreen, NoPhotoLibraryIsSaidAndNothingOpens) {
  // Removed while the screen is already open, so the press itself has to notice it.
  fs::remove_all(library());
  press("import");
  EXPECT_TRUE(alert_says("This device does not have a photo library."));
  EXPECT_FALSE(screen().import().picker_open());
}

TEST_F(SkinScreen, BuiltInOrCurrentSkinsAreNotDeletedAndAnImportedOneIs) {
  // "steve.png" is refused as a built-in skin. The "tim.png" round never selects that skin: it
  // makes the imported "skin2.png" the current one and selects it, so an imported skin in use is
  // refused too.
  for (const char* skin : {"steve.png", "tim.png"}) {
    SCOPED_TRACE(skin);
    if (std::string(skin) == "tim.png") w.app->settings.get_settings()["skin"] = "skin2.png";
    screen().select(std::string(skin) == "tim.png" ? "skin2.png" : skin);
    press("delete_skin");
    EXPECT_TRUE(alert_says(menus().kit.text("notAble")));
    answer(1);
  }
  EXPECT_TRUE(fs::exists(imported() / "skin2.png"));

  // With another skin in use, the same file can now go. The deletion ends after a wait of about a
  // second, and the selection then falls back to "steve.png".
  w.app->settings.get_settings()["skin"] = "steve.png";
  screen().select("skin2.png");
  press("delete_skin");
  ms(1100);
  EXPECT_FALSE(fs::exists(imported() / "skin2.png"));
  EXPECT_TRUE(alert_says(menus().kit.text("skinDeleted")));
  EXPECT_FALSE(shown("skin2.png"));
  EXPECT_EQ(screen().selection(), "steve.png");
}

// Leaving does not cancel the deletion: the file still goes and the alert still comes, but no
// figures may be built for a closed screen.
TEST_F(SkinScreen, ADeletionFinishedAfterTheScreenClosedTouchesNoScreen) {
  screen().select("skin2.png");
  press("delete_skin");
  back();
  EXPECT_FALSE(screen().is_open());
  ms(1100);
  EXPECT_FALSE(fs::exists(imported() / "skin2.png"));
  EXPECT_TRUE(alert_says(menus().kit.text("skinDeleted")));
  EXPECT_FALSE(screen().is_open());
  EXPECT_TRUE(screen().figures().empty());
}

TEST_F(SkinScreen, SelectWritesTheSkinAndRebuildsThePlayerAfterTheWait) {
  screen().select("skin2.png");
  press("select");
  // Nothing is written at the press itself; the skin is stored after the wait.
  EXPECT_NE(w.game.settings_file().value("skin", ""), "skin2.png");
  ms(1100);
  EXPECT_EQ(w.game.settings_file()["skin"], "skin2.png");
  EXPECT_TRUE(w.player().has_player());
  EXPECT_TRUE(screen().is_open());
}

// All three events carry the time 5000, so the finger moves 30 units in no time at all. A speed
// taken as distance over time would divide by zero and send the grid to infinity or NaN.
TEST_F(SkinScreen, ATouchEndingTheMomentItBeganFlingsNothing) {
  const float y0 = screen().grid()->y;
  eng::Event e;
  e.name = "touch";
  e.phase = "began";
  e.y = 150;
  e.time = 5000;
  screen().on_frame_touch(e);
  e.phase = "moved";
  e.y = 120;
  screen().on_frame_touch(e);
  e.phase = "ended";
  screen().on_frame_touch(e);
  EXPECT_EQ(screen().speed(), 0);
  // Two seconds' worth of frames at 60 a second, enough for a wrong fling to show in the grid's
  // position.
  w.frames(120);
  EXPECT_TRUE(std::isfinite(screen().grid()->y));
  EXPECT_NEAR(screen().grid()->y, y0 - 30, 60);
}

}  // namespace pausetest
