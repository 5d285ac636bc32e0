// The real player inside a running world: a Grasmere world started behind the loading screen on a
// headless engine, its player under the shared gravity, walking, hurt by a fall, dying through the
// death overlay and respawning at its spawn point.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/engine.h"
#include "game/player/player.h"
#include "game/processes/world_processes.h"
#include "game/visit/visit.h"
#include "test_util.h"

using namespace zandri;

namespace {

struct PlayerWorld : ::testing::Test {
  testutil::TempDir dir;
  eng::Engine engine{eng::EngineOptions{
      .headless = true, .documents = dir.path, .resources = testutil::resources(), .seed = 11}};
  std::unique_ptr<Visit> world = std::make_unique<Visit>(engine);
  Player* player = nullptr;

  void SetUp() override {
    engine.console.set_echo(false);
    world->menus().main_menu = [] {};
    world->init_build("Grasmere", false, "Grasmere");
    frames(60 * 6);
    ASSERT_TRUE(world->core().started());
    player = world->core().player();
    ASSERT_NE(player, nullptr);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step();
  }
  Player& drive() { return *player; }
  double y() { return player->player_position()->y; }
  double x() { return player->player_position()->x; }
  double health() { return world->core().saved_stats()->player_health.value_or(-1); }
  void shot(const std::string& name) {
    const auto out = testutil::test_output_path("shots");
    std::filesystem::create_directories(out);
    EXPECT_TRUE(engine.capture((out / ("world_" + name + ".png")).string()));
  }
  // Lifts the standing player `rows` rows straight up into the air above it.
  void lift(int rows) {
    ASSERT_TRUE(player->has_player());
    drive().move_body(0, -rows * 32.0);
    frames(2);
    ASSERT_FALSE(drive().on_ground());
  }
  void land() {
    for (int i = 0; i < 600 && !(player->has_player() && drive().on_ground() && drive().body_vy() == 0); ++i)
      engine.step();
    frames(30);
  }
};

}  // namespace

TEST_F(PlayerWorld, FallsOntoTheGroundWalksAndIsHurtByALongFall) {
  ASSERT_TRUE(player->has_player());
  EXPECT_EQ(world->core().mode(), "survival");
  land();
  ASSERT_TRUE(drive().on_ground());
  const double ground_y = y();
  shot("standing");

  // Lifted four rows, gravity brings it back to the same ground, unhurt.
  const double full = health();
  lift(4);
  land();
  EXPECT_NEAR(y(), ground_y, 1.0);
  EXPECT_EQ(health(), full);

  // Twelve rows up: six rows beyond the safe drop cost six points.
  const double before = health();
  lift(12);
  land();
  EXPECT_DOUBLE_EQ(health(), before - 6);

  // Walking right moves it along the ground.
  const double x0 = x();
  player->set_dir("right");
  frames(40);
  shot("walking");
  player->set_dir("none");
  frames(30);
  EXPECT_GT(x(), x0 + 32);

  // A jump leaves the ground and comes back down.
  land();
  const double y_before = y();
  player->player_jump();
  frames(8);
  EXPECT_LT(y(), y_before - 4);
  shot("jumping");
  land();
  EXPECT_TRUE(drive().on_ground());

  // A ladder where it stands: "up" climbs it, drawn from the back.
  const int col = static_cast<int>(std::floor(x() / 32)) + 1,
            row = static_cast<int>(std::floor((y() - 1) / 32)) + 1;
  for (int r = row - 4; r <= row; ++r)
    world->core().update_tile(TileWriteSpec{.layer = 2, .tile = 119, .locX = col, .locY = r});
  const double foot = y();
  player->set_dir("up");
  frames(20);
  shot("climbing_back");
  EXPECT_LT(y(), foot - 16);
  player->set_dir("none");
}

TEST_F(PlayerWorld, DiesFromAFallAndTheDeathOverlayRespawnsIt) {
  land();
  PlayerRecord& rec = *world->core().saved_stats();
  ASSERT_TRUE(rec.spawn_locs);
  world->core().gui_core()->damage_health(15);  // through the display, as every hurt goes
  ASSERT_EQ(rec.player_health, 3);
  lift(14);
  for (int i = 0; i < 600 && player->has_player(); ++i) engine.step();
  EXPECT_FALSE(player->has_player());
  EXPECT_EQ(rec.player_health.value_or(-1), 0);
  ASSERT_TRUE(drive().death_menu_open());
  EXPECT_EQ(world->core().current_screen, "death_menu");
  shot("dead");

  frames(20);
  engine.touch("began", 240, 160);
  engine.step();
  engine.touch("ended", 240, 160);
  frames(5);
  EXPECT_FALSE(drive().death_menu_open());
  ASSERT_TRUE(player->has_player());
  EXPECT_EQ(rec.player_health, rec.player_healthMax.value_or(18));
  EXPECT_NEAR(x(), (*rec.spawn_locs)[0], 0.5);
  land();
  EXPECT_TRUE(drive().on_ground());

  // Walking right moves it along the ground.
  const double x0 = x();
  player->set_dir("right");
  frames(40);
  shot("walking");
  player->set_dir("none");
  frames(30);
  EXPECT_GT(x(), x0 + 32);

  // A jump leaves the ground and comes back down.
  land();
  const double y_before = y();
  player->player_jump();
  frames(8);
  EXPECT_LT(y(), y_before - 4);
  shot("jumping");
  land();
}

namespace {

TEST(PlayerInLava, BurnsThroughTheLavaRuleAndLightsNoFire) {
  testutil::TempDir dir;
  eng::Engine engine{eng::EngineOptions{
      .headless = true, .documents = dir.path, .resources = testutil::resources(), .seed = 11}};
  engine.console.set_echo(false);
  Visit world(engine);
  world.menus().main_menu = [] {};
  world.init_build("Grasmere", false, "Grasmere");
  for (int i = 0; i < 60 * 6; ++i) engine.step();
  ASSERT_TRUE(world.core().player() && world.core().player()->has_player());
  // Lava sources around the player, the map's own water and lava taken away first.
  const PlayerEntry& pl = *world.core().player()->core.get_player();
  const Cell at = cell_at(pl.body.x, pl.body.y);
  WorldProcessesModule& procs = *world.core().processes();
  std::vector<std::pair<int, int>> wet;
  for (const auto& entry : *procs.fluids.store().table())
    wet.emplace_back(entry.second.column, entry.second.row);
  for (auto [c, r] : wet) procs.fluids.remove_liquid(c, r, true);
  for (int dc = -1; dc <= 1; ++dc)
    for (int dr = -2; dr <= 1; ++dr)
      procs.fluids.spawn_fmeta("lava_still", at.col + dc, at.row + dr, true, FlowGroup{7LL});
  for (int i = 0; i < 60; ++i) engine.step();
  ASSERT_TRUE(world.core().player()->core.get_player());
  EXPECT_EQ(world.core().player()->core.get_player()->inFluid, "lava_still");
  for (int dc = -1; dc <= 1; ++dc)
    for (int dr = -2; dr <= 1; ++dr) EXPECT_FALSE(procs.fire.get_fire(at.col + dc, at.row + dr));
}

}  // namespace
