/*
 * Deletes worlds and imported skins in a temporary documents folder and looks at what is left on
 * disk. The settings are set up first and shared with the deleter, which also changes the skin
 * setting on a reset. Several tests put links to outside folders where a real folder would be, and
 * the targets must survive. The last test reads the console for the reason a deletion did nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "console_log.h"
#include "save/delete_world.h"
#include "test_util.h"

namespace {

namespace fs = std::filesystem;

// Members are built in the order they are declared, and each uses earlier ones: docs needs dir,
// files needs docs, settings needs files and console, and del needs all three.
struct DeleteFixture : ::testing::Test {
  testutil::TempDir dir;
  fs::path docs = dir.path / "docs";
  eng::Files files{docs, testutil::resources()};
  testutil::RecordingConsole console;
  zandri::SaveSettings settings{files, console, zandri::make_screen_metrics()};
  zandri::DeleteWorld del{files, console, settings};

  DeleteFixture() {
    console.set_echo(false);
    fs::create_directories(docs);
    settings.load_class();
    settings.create_files();
  }
  void world(const std::string& name) {
    settings.createInitDirs(name);
    // The text is "{}" even for the picture, since these tests only ask whether a file exists.
    for (const char* f : {"world_data/world.json", "map/world_shot.jpg", "block_data/chests.json"}) {
      eng::Files::write(files.doc("worlds/" + name + "/" + f), "{}");
    }
  }
};

TEST_F(DeleteFixture, DeletesOneWorldAndLeavesTheOthers) {
  world("A");
  world("B");
  del.delete_world("A");
  EXPECT_FALSE(fs::exists(docs / "worlds/A"));
  EXPECT_TRUE(fs::exists(docs / "worlds/B/map/world_shot.jpg"));
}

TEST_F(DeleteFixture, AStrayFileKeepsItsSubfolderAndTheWorld) {
  world("A");
  eng::Files::write(files.doc("worlds/A/map/.DS_Store"), "x");
  del.delete_world("A");
  EXPECT_TRUE(fs::exists(docs / "worlds/A/map/.DS_Store"));
  // Deletion goes on past the stray file: the thumbnail beside it and the other subfolder are
  // removed. Only map, which is not empty, and the world folder above it remain.
  EXPECT_FALSE(fs::exists(docs / "worlds/A/map/world_shot.jpg"));
  EXPECT_FALSE(fs::exists(docs / "worlds/A/world_data"));
}

TEST_F(DeleteFixture, NeverReachesOutsideTheDocumentsDirectory) {
  // Laid out like a world, with a map subfolder and .json files, so a deletion that followed the
  // link would find something to remove.
  fs::create_directories(dir.path / "outside/map");
  eng::Files::write(dir.path / "outside/map/keep.json", "{}");
  eng::Files::write(dir.path / "outside/keep.json", "{}");
  // Unsafe names and a world folder that is a link to a folder outside.
  fs::create_directory_symlink(dir.path / "outside", docs / "worlds/Linked");
  for (std::string name : {"..", ".", "", "../outside", "..\\outside", "Linked"}) del.delete_world(name);
  EXPECT_TRUE(fs::exists(dir.path / "outside/map/keep.json"));
  EXPECT_TRUE(fs::exists(dir.path / "outside/keep.json"));
  // From "worlds", the name ".." is the documents folder itself, where the settings file lives.
  EXPECT_TRUE(fs::exists(docs / "game_Pref/game_opt.json"));

  // A linked subfolder is unlinked, not emptied.
  world("W");
  // The real subfolder has to go first, because a link cannot be made where something already
  // exists.
  fs::remove_all(docs / "worlds/W/map");
  fs::create_directory_symlink(dir.path / "outside/map", docs / "worlds/W/map");
  del.delete_world("W");
  EXPECT_TRUE(fs::exists(dir.path / "outside/map/keep.json"));
  // The world folder can only go once the link inside it is gone.
  EXPECT_FALSE(fs::exists(docs / "worlds/W"));
}

TEST_F(DeleteFixture, ResetSkins) {
  eng::Files::write(files.doc("imported_skins/skin1.png"), "x");
  eng::Files::write(files.doc("imported_skins/skin2.png"), "x");
  settings.save_params("skin", "steve.png");
  del.reset_skins();
  EXPECT_TRUE(eng::Files::list(docs / "imported_skins").empty());
  EXPECT_EQ(settings.string_setting("skin"), "steve.png");

  // Neither skin has a file in imported_skins now, yet steve.png was kept and skin3.png falls back
  // to player.png, so a missing file alone does not decide it.
  settings.save_params("skin", "skin3.png");
  del.reset_skins();
  EXPECT_EQ(settings.string_setting("skin"), "player.png");
}

TEST_F(DeleteFixture, ResetSkinsDoesNotFollowALinkedSkinsFolder) {
  fs::create_directories(dir.path / "pictures");
  eng::Files::write(dir.path / "pictures/photo.png", "x");
  fs::remove_all(docs / "imported_skins");
  fs::create_directory_symlink(dir.path / "pictures", docs / "imported_skins");
  del.reset_skins();
  EXPECT_TRUE(fs::exists(dir.path / "pictures/photo.png"));
}

}  // namespace

namespace {

// A listed name whose folder is missing, or could never be made, says what happened.
TEST_F(DeleteFixture, SaysWhyAListedWorldHasNothingToDelete) {
  fs::create_directories(dir.path / "outside");
  fs::create_directory_symlink(dir.path / "outside", docs / "worlds/Linked");
  const struct {
    std::string name;
    const char* line;
  } cases[] = {{"Gone", "World \"Gone\" has no folder"},
               {std::string(300, 'n'), "cannot have a folder here"},
               {"Linked", "leads outside the documents folder"}};
  for (const auto& c : cases) {
    // Cleared for each case, so a line left by the previous deletion cannot satisfy the check.
    console.clear();
    del.delete_world(c.name);
    EXPECT_TRUE(console.contains(c.line)) << c.line;
  }
  EXPECT_TRUE(fs::exists(dir.path / "outside"));
}

}  // namespace
