// Water and the player's side of riding on the running world's own player: the fluids come from the
// world processes and the horse from the mobs' stand-in, which holds a test's horse.
#include "player_world.h"

using namespace playertest;

namespace {

struct RideFlat : MadeArea {
  explicit RideFlat(int cols = 60) : MadeArea(cols, 12) {
    fill_row(2, 8, "stone");
    spawn_at(5, 6);
  }
  // Water at the area cell of the player's feet.
  void water_at_feet() {
    const Cell feet = player().cell_of(p().body.x, p().body.y - 4);
    w.water(feet.col, feet.row);
  }
};

}  // namespace

TEST(PlayerWater, FluidAtTheFeetIsNotedAndClearedEachSecond) {
  RideFlat w;
  w.water_at_feet();
  w.frame();
  EXPECT_EQ(w.p().inFluid, "water_still");
  w.w.dry();
  w.frame();
  EXPECT_EQ(w.p().inFluid, "water_still");  // leaving the water does not clear it
  w.frames(61);                             // the world's next second does
  EXPECT_EQ(w.p().inFluid, "none");
}

TEST(PlayerWater, BothUpAndDownSwimUpwardInWater) {
  for (const char* dir : {"up", "down"}) {
    SCOPED_TRACE(dir);
    RideFlat w;
    w.water_at_feet();
    w.frame();
    w.core().set_dir(dir);
    w.frame();
    EXPECT_DOUBLE_EQ(w.p().body.vy, -2);
  }
}

TEST(PlayerRiding, RidingSteersTheHorseAndDownDismounts) {
  RideFlat w;
  MobModule::Horse h;
  h.x = w.p().body.x + 10;
  h.y = w.p().body.y - 20;  // the seat is 10 below the horse's point
  h.saddled = true;
  h.onGround = true;
  h.animation = h.state = "stand";
  HorseMobs& mobs = *w.w.mobs;
  mobs.ridden = h;
  w.core().set_dir("up");
  w.frame();
  EXPECT_EQ(mobs.log, std::vector<std::string>{"mount"});
  ASSERT_TRUE(w.p().on_horse);
  w.core().set_ride();
  w.core().set_dir("right");
  w.frame();
  EXPECT_FLOAT_EQ(static_cast<float>(w.p().body.x), static_cast<float>(h.x - 5));
  EXPECT_FLOAT_EQ(static_cast<float>(w.p().body.y), static_cast<float>(h.y + 10));
  EXPECT_NEAR(mobs.ridden->vx, 0.16, 1e-9);
  w.frames(40);
  EXPECT_NEAR(mobs.ridden->vx, 5.0, 0.17);
  EXPECT_EQ(mobs.ridden->animation, "run");
  EXPECT_EQ(w.p().animation, "ride");  // the idle rule leaves a rider alone
  EXPECT_EQ(w.core().player_jump(), std::optional<bool>(true));
  EXPECT_EQ(mobs.log.back(), "jump");
  mobs.ridden->vx = 0;
  w.core().set_dir("none");
  w.frame();
  EXPECT_EQ(mobs.ridden->state, "stand");
  mobs.ridden->mirrored = true;
  w.frames(2);  // placed by the side it faced, then turned
  EXPECT_EQ(w.p().left->alpha, 1);
  EXPECT_FLOAT_EQ(static_cast<float>(w.p().body.x), static_cast<float>(h.x + 5));
  w.core().set_dir("down");
  w.frame();
  EXPECT_EQ(mobs.log.back(), "dismount");
  EXPECT_FALSE(w.p().on_horse);
}
