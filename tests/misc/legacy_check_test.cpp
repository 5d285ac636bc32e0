/*
 * Fills a documents folder with a mix of leftovers and present-day items and runs the same cleanup
 * twice: first without the gameSettings file, when old.json must stay, then with it, when the
 * leftovers go and the rest stays.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "misc/legacy_check.h"
#include "test_util.h"

namespace {

namespace fs = std::filesystem;

TEST(LegacyCheck, RemovesTheOldLayoutAndSparesThePresentOne) {
  testutil::TempDir dir;
  const fs::path docs = dir.path / "docs";
  eng::Files files{docs, testutil::resources()};
  auto put = [&](const std::string& rel) {
    fs::create_directories((docs / rel).parent_path());
    eng::Files::write(docs / rel, "x");
  };
  put("game_Pref/game_opt.json");
  put("worlds/A/map/a.json");
  put("old.json");
  put("photo.jpg");
  put("notes.txt");
  put("imported_skins/skin1.png");
  fs::create_directories(docs / "texture_packs");
  put("oldworld/level.json");
  // A linked folder must not be followed: x.json lies outside the documents folder and has to
  // survive whatever becomes of the link.
  fs::create_directories(dir.path / "outside");
  eng::Files::write(dir.path / "outside/x.json", "x");
  fs::create_directory_symlink(dir.path / "outside", docs / "linked");

  zandri::LegacyCheck check{files};
  check.check_legacy();  // no mark: nothing happens
  EXPECT_TRUE(fs::exists(docs / "old.json"));

  // Written only after the first check, since its presence is what turns the removal on.
  put("gameSettings");
  check.check_legacy();
  EXPECT_TRUE(fs::exists(docs / "game_Pref/game_opt.json"));
  EXPECT_TRUE(fs::exists(docs / "worlds/A/map/a.json"));
  EXPECT_FALSE(fs::exists(docs / "old.json"));
  EXPECT_FALSE(fs::exists(docs / "photo.jpg"));
  EXPECT_TRUE(fs::exists(docs / "notes.txt"));
  EXPECT_TRUE(fs::exists(docs / "imported_skins/skin1.png"));
  EXPECT_FALSE(fs::exists(docs / "texture_packs"));
  EXPECT_FALSE(fs::exists(docs / "oldworld"));
  EXPECT_TRUE(fs::exists(dir.path / "outside/x.json"));
}

}  // namespace
