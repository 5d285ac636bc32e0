// Water and the player's side of riding on the running world's own player: the fluids come from the
// world processes and the horse from the world's own mobs.
#include "game/mobs/mob_core.h"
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
  MobCore& mobs = *w.w.core().core_mob();
  // A tame saddled horse standing 10 px to the player's right.
  MobSpec spec{.name = "horse", .px = w.p().body.x + 10, .py = w.centre(5, 7).y + 16};
  spec.tame = "tame";
  spec.saddle = true;
  Mob* horse = mobs.spawn_mob(spec, true);
  ASSERT_NE(horse, nullptr);
  Mob& h = *horse;
  for (int i = 0; i < 120 && !h.onGround; ++i) w.frame();
  ASSERT_TRUE(h.onGround);
  h.dir = "none";
  w.core().set_dir("up");
  w.frame();
  ASSERT_TRUE(w.p().on_horse);
  EXPECT_EQ(w.p().horse, h.id);
  EXPECT_TRUE(h.mounted);
  w.core().set_ride();
  w.core().set_dir("right");
  const double x0 = h.x;
  w.frame();
  EXPECT_NEAR(h.vx, 0.16, 1e-9) << "the first frame's push";
  w.frames(40);
  EXPECT_NEAR(h.vx, 5.0, 0.17);
  EXPECT_GT(h.x, x0 + 40);
  EXPECT_NEAR(w.p().body.x, h.x - 5, std::abs(h.vx) + 0.5);  // seated before the horse's own step
  EXPECT_EQ(h.animation, "run");
  EXPECT_EQ(w.p().animation, "ride");  // the idle rule leaves a rider alone
  EXPECT_EQ(w.core().player_jump(), std::optional<bool>(true));
  EXPECT_FALSE(h.onGround) << "the horse jumps";
  for (int i = 0; i < 120 && !h.onGround; ++i) w.frame();
  w.core().set_dir("none");
  w.frames(8);
  EXPECT_EQ(h.vx, 0);
  EXPECT_EQ(h.state, "stand");
  mobs.mirror_horse(h.id, true);
  w.frames(2);  // placed by the side it faced, then turned
  EXPECT_EQ(w.p().left->alpha, 1);
  EXPECT_NEAR(w.p().body.x, h.x + 5, 0.5);
  w.core().set_dir("down");
  w.frame();
  EXPECT_FALSE(w.p().on_horse);
  EXPECT_FALSE(h.mounted);
}
