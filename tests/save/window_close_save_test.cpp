// Closing the window during a world saves it first: what was placed since the last save, the hot
// bar and the thumbnail are on disk when the game ends, and the world reloads as it was left.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/world_fixture.h"

namespace {

using worldtest::hold;
using worldtest::in_bar;
using worldtest::World;

TEST(WindowClose, TheWorldIsSavedFirstAndReloadsAsItWasLeft) {
  World w;
  w.start("Kept");
  const auto at = *w.player().player_position();
  const zandri::Cell me = w.player().cell_of(at.x, at.y);
  const zandri::Cell c{me.col + 1, me.row - 3};
  ASSERT_EQ(w.core().tile_e().getTileAt(c.col, c.row, 2)->tile, 0);
  hold(w, "dirt", 3);
  const auto centre = w.player().cell_centre(c.col, c.row);
  w.core().spawn_destroy(c.col, c.row, centre.x, centre.y);
  const int dirt = *w.core().dt()->data.id("dirt");
  ASSERT_EQ(w.core().tile_e().getTileAt(c.col, c.row, 2)->tile, dirt);
  // A save asked for a moment before the window closes never gets to run: the close writes it.
  w.core().save_world(true);
  w.frames(2);

  const auto shot = w.game.docs / "worlds/Kept/map/world_shot.jpg";
  std::filesystem::remove(shot);  // the one the loading screen took
  w.engine().exitApplication();
  EXPECT_TRUE(std::filesystem::exists(shot));

  w.log.reset();  // its console goes with the game
  w.start("Kept");
  ASSERT_TRUE(w.app->world().build().existing());
  EXPECT_EQ(w.core().tile_e().getTileAt(c.col, c.row, 2)->tile, dirt);
  EXPECT_EQ(in_bar(w, "dirt"), 2);
}

// Closing the window on the front end, or while a world is still loading, writes no world.
TEST(WindowClose, NoWorldOpenNothingWritten) {
  World w;
  w.options.test_mode = true;
  auto& app = w.game.start("Win", w.options);
  app.engine.exitApplication();
  app.world().init_build("Half", false, "Grasmere");
  w.game.frames(5);  // the loading screen shows; the world has not started
  app.engine.exitApplication();
  EXPECT_FALSE(std::filesystem::exists(w.game.docs / "worlds/Half/map/Half.json"));
}

}  // namespace
