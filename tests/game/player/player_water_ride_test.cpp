// Water, riding and thrown projectiles: the fluids come from the world processes and the horses and
// projectiles from the mobs, which the game does not have yet, so these run the player in the small
// hand-made world.
#include "player_fixture.h"

using namespace playertest;

namespace {

struct Flat : PlayerWorld {
  Flat(int cols = 60) : PlayerWorld(cols, 12) {
    world.fill_row(2, 8, kStone);
    spawn_at(5, 6);
  }
};

}  // namespace

TEST(PlayerWater, FluidAtTheFeetIsNotedAndClearedEachSecond) {
  Flat w;
  w.world.fluids[{5, 7}] = "water_still";
  w.frame();
  EXPECT_EQ(w.p().inFluid, "water_still");
  w.world.fluids.clear();
  w.frames(5);
  EXPECT_EQ(w.p().inFluid, "water_still");  // leaving the water does not clear it
  w.core.apply_stats();
  w.frame();
  EXPECT_EQ(w.p().inFluid, "none");
}

TEST(PlayerWater, BothUpAndDownSwimUpwardInWater) {
  for (const char* dir : {"up", "down"}) {
    SCOPED_TRACE(dir);
    Flat w;
    w.world.fluids[{5, 7}] = "water_still";
    w.frame();
    w.core.set_dir(dir);
    w.frame();
    EXPECT_DOUBLE_EQ(w.p().body.vy, -2);
  }
}

TEST(PlayerRiding, RidingSteersTheHorseAndDownDismounts) {
  Flat w;
  PlayerPorts::Horse h;
  h.x = w.p().body.x + 10;
  h.y = w.p().body.y - 20;  // the seat is 10 below the horse's point
  h.saddled = true;
  h.onGround = true;
  h.animation = h.state = "stand";
  w.world.ridden = h;
  w.core.set_dir("up");
  w.frame();
  EXPECT_EQ(w.world.horse_log, std::vector<std::string>{"mount"});
  ASSERT_TRUE(w.p().on_horse);
  w.core.set_ride();
  w.core.set_dir("right");
  w.frame();
  EXPECT_FLOAT_EQ(static_cast<float>(w.p().body.x), static_cast<float>(h.x - 5));
  EXPECT_FLOAT_EQ(static_cast<float>(w.p().body.y), static_cast<float>(h.y + 10));
  EXPECT_NEAR(w.world.ridden->vx, 0.16, 1e-9);
  w.frames(40);
  EXPECT_NEAR(w.world.ridden->vx, 5.0, 0.17);
  EXPECT_EQ(w.world.ridden->animation, "run");
  EXPECT_EQ(w.p().animation, "ride");  // the idle rule leaves a rider alone
  EXPECT_EQ(w.core.player_jump(), std::optional<bool>(true));
  EXPECT_EQ(w.world.horse_log.back(), "jump");
  w.world.ridden->vx = 0;
  w.core.set_dir("none");
  w.frame();
  EXPECT_EQ(w.world.ridden->state, "stand");
  w.world.ridden->mirrored = true;
  w.frames(2);  // placed by the side it faced, then turned
  EXPECT_EQ(w.p().left->alpha, 1);
  EXPECT_FLOAT_EQ(static_cast<float>(w.p().body.x), static_cast<float>(h.x + 5));
  w.core.set_dir("down");
  w.frame();
  EXPECT_EQ(w.world.horse_log.back(), "dismount");
  EXPECT_FALSE(w.p().on_horse);
}

TEST(PlayerProjectiles, ProjectilesLeave150msAfterTheThrowOrBowSound) {
  Flat w(20);
  w.core.project_projectile(400, 100, "snowball");
  EXPECT_EQ(w.p().animation, "throw");
  w.core.project_projectile(400, 100, "arrow");
  EXPECT_EQ(w.world.sounds.back(), "bow");
  w.frames(8);
  EXPECT_TRUE(w.world.projectiles.empty());
  w.frames(2);
  EXPECT_EQ(w.world.projectiles, (std::vector<std::string>{"snowball:right", "arrow:right"}));
  w.core.project_projectile(400, 100, "egg");
  w.core.remove_player();
  w.frames(12);
  EXPECT_EQ(w.world.projectiles.size(), 2u);  // nothing leaves a removed player
}
