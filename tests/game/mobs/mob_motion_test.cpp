// Walking, stepping, walls and their cool-down, daylight burning under a roof, the animation guards
// and the health bar.
#include "mob_world.h"

using namespace mobtest;

namespace {

struct Floor : MobArea {
  Floor() { fill_row(2, 10, "stone"); }
  // A mob walking right from an area cell, on the ground.
  Mob& walker(const std::string& kind, int col) {
    Mob& m = spawn(kind, col, 9);
    land(m);
    m.dir = "right";
    mobs().mob_walk(m, true);
    return m;
  }
};

}  // namespace

TEST(MobMotion, ACowStepsUpOneBlock36pxIn100msAndWalksOn) {
  Floor a;
  a.set(2, 9, 9, "stone");
  Mob& cow = a.walker("cow", 5);
  const double ground_y = cow.y;
  int frames = 0;
  while (cow.y == ground_y && frames++ < 600) a.step();
  ASSERT_LT(frames, 600);
  ASSERT_TRUE(cow.stepping());
  a.step(5);  // six frames of 16.7 ms: the whole rise
  EXPECT_NEAR(ground_y - cow.y, 36, 0.5);
  EXPECT_FALSE(cow.stepping());
  for (int i = 0; i < 300 && cow.x < a.centre(9, 9).x; ++i) a.step();
  a.land(cow);
  EXPECT_NEAR(cow.bottom(), a.centre(9, 8).y + 16, 1.5);  // standing on the step
  EXPECT_EQ(cow.dir, "right");
}

TEST(MobMotion, ATallWallTurnsTheMobThenStopsItWhileItsCoolDownRuns) {
  Floor a;
  a.set(2, 9, 9, "stone");
  a.set(2, 9, 8, "stone");
  Mob& cow = a.walker("cow", 5);
  for (int i = 0; i < 600 && cow.dir == "right"; ++i) a.step();
  ASSERT_EQ(cow.dir, "left");
  EXPECT_TRUE(cow.flipped());
  EXPECT_GE(cow.turn_coolDown, 1);
  EXPECT_LE(cow.turn_coolDown, 10);
  // Sent back at the wall before the cool-down ends, it stops and stands.
  cow.dir = "right";
  a.mobs().mob_walk(cow, true);
  for (int i = 0; i < 600 && cow.dir == "right"; ++i) a.step();
  EXPECT_EQ(cow.dir, "none");
  EXPECT_EQ(cow.animation, "stand");
  const double x = cow.x;
  a.step(30);
  EXPECT_NEAR(cow.x, x, 0.01);
  // Each counted second takes one off the cool-down.
  const int left = cow.turn_coolDown;
  a.mobs().light_mob("night");
  EXPECT_EQ(cow.turn_coolDown, left - 1);
}

TEST(MobMotion, ASpiderClimbsAWallUntilItsHeadMeetsABlock) {
  Floor a;
  for (int r = 1; r <= 9; ++r) a.set(2, 9, r, "stone");
  a.set(2, 8, 5, "stone");  // a ceiling over the climb
  Mob& spider = a.walker("spider", 5);
  double lowest = spider.y;
  for (int i = 0; i < 900 && spider.dir == "right"; ++i) {
    a.step();
    lowest = std::min(lowest, spider.y);
  }
  EXPECT_LT(lowest, a.centre(9, 8).y);  // it went up the wall
  EXPECT_EQ(spider.dir, "left");        // and turned under the ceiling
}

TEST(MobMotion, AClosedDoorTurnsTheMob) {
  Floor a;
  a.set(2, 9, 9, "door_wood_lower");
  a.set(2, 9, 8, "door_wood_upper");
  for (int r : {8, 9})
    if (TileObj* o = a.object(2, 9, r)) o->isMask = true;
  Mob& cow = a.walker("cow", 5);
  for (int i = 0; i < 600 && cow.dir == "right"; ++i) a.step();
  EXPECT_EQ(cow.dir, "left");
  EXPECT_LT(cow.x, a.centre(9, 9).x);
}

TEST(MobMotion, ACalmMobNeverWalksFasterThanHalfAPixel) {
  Floor a;
  Mob& spider = a.spawn("spider", 5, 9);
  EXPECT_DOUBLE_EQ(spider.speed, 0.7);
  a.step();
  EXPECT_DOUBLE_EQ(spider.speed, 0.5);
  a.land(spider);
  spider.dir = "right";
  a.mobs().mob_walk(spider, true);
  const double x = spider.x;
  a.step(10);
  EXPECT_NEAR(spider.x - x, 10 * (0.5 + 1.0 / 60), 0.01);
}

TEST(MobMotion, DaylightBurnsAMonsterUnlessARoofLiesWithinFiveRowsOrItRains) {
  struct Case {
    int roof;  // rows above the mob's cell; 0: none
    std::string weather;
    bool burns;
  };
  for (const Case& c : {Case{1, "clear", false}, Case{3, "clear", false}, Case{5, "clear", false},
                        Case{6, "clear", true}, Case{0, "clear", true}, Case{0, "rain", false}}) {
    SCOPED_TRACE(std::to_string(c.roof) + " " + c.weather);
    Floor a;
    a.set_weather(c.weather);
    Mob& z = a.spawn("zombie", 6, 9);
    a.land(z);
    const Cell at = a.cell_of(z.x, z.y);
    if (c.roof) a.set(2, at.col, at.row - c.roof, "stone");
    a.mobs().light_mob("day");
    EXPECT_EQ(z.on_fire, c.burns);
    EXPECT_EQ(z.under_shade, c.roof >= 1 && c.roof <= 5);
  }
}

TEST(MobMotion, ABurningMobIsPutOutByRainAndKeepsBurningAtNight) {
  Floor a;
  Mob& z = a.spawn("zombie", 6, 9);
  a.land(z);
  z.on_fire = true;
  a.set_weather("clear");
  a.mobs().light_mob("night");
  EXPECT_TRUE(z.on_fire);
  EXPECT_LT(z.life, z.full_life);  // fire damage each second
  a.set_weather("storm");
  a.mobs().light_mob("night");
  EXPECT_FALSE(z.on_fire);
}

TEST(MobMotion, UnforcedWalksAndStandsRespectTheMoodAndASittingWolf) {
  Floor a;
  Mob& cow = a.spawn("cow", 5, 9);
  cow.mood = "hostile";
  cow.dir = "left";
  a.mobs().mob_walk(cow, false);
  EXPECT_EQ(cow.animation, "");  // nothing set
  a.mobs().mob_walk(cow, true);
  EXPECT_EQ(cow.animation, "walk");
  EXPECT_EQ(cow.dir, "left");  // forced: the direction it had

  Mob& wolf = a.spawn("wolf", 8, 9);
  a.mobs().wolf_sit(wolf.id);
  EXPECT_EQ(wolf.animation, "sit");
  EXPECT_EQ(wolf.dir, "none");
  a.mobs().mob_stand(wolf, false);
  EXPECT_EQ(wolf.animation, "sit");

  Mob& zombie = a.spawn("zombie", 11, 9);  // has no run animation
  a.mobs().mob_run(zombie, false);
  EXPECT_EQ(zombie.animation, "");
}

TEST(MobMotion, AMobEatsTheGrassAheadAndBelowIt) {
  Floor a;
  a.set(2, 6, 10, "grass_side");
  Mob& cow = a.spawn("cow", 5, 9);
  a.land(cow);
  cow.sp->skeleton.flipX = false;  // facing right
  a.mobs().mob_eat(cow);
  EXPECT_EQ(cow.animation, "eat");
  EXPECT_EQ(a.at(2, 6, 10), a.id("dirt"));
  // Without grass there it does not eat.
  Mob& other = a.spawn("cow", 12, 9);
  a.land(other);
  other.sp->skeleton.flipX = false;
  a.mobs().mob_eat(other);
  EXPECT_NE(other.animation, "eat");
}

TEST(MobMotion, TheHealthBarShowsTheLifeLeftInStepsTowardRed) {
  Floor a;
  Mob& cow = a.spawn("cow", 5, 9);  // full life 10
  ASSERT_TRUE(cow.bar);
  EXPECT_EQ(cow.bar->group->parent(), a.tiles().layer_group(3));  // drawn over the mobs' layer
  EXPECT_FALSE(cow.bar->fill->removed());
  a.mobs().hit_mob(cow.id, "zombie");  // 3
  EXPECT_FLOAT_EQ(cow.bar->fill->xScale, 0.7f);
  EXPECT_NEAR(cow.bar->colour.r, 0.6, 1e-5);  // three steps toward yellow
  EXPECT_FLOAT_EQ(cow.bar->colour.g, 1);
  a.mobs().hit_mob(cow.id, "zombie");  // 6 lost: past the half, toward red
  EXPECT_FLOAT_EQ(cow.bar->fill->xScale, 0.4f);
  EXPECT_NEAR(cow.bar->colour.g, 0.6, 1e-5);
  a.w.frames(10);
  // Off and on again, the bar comes back as short as the life left.
  a.mobs().update_healthBars(false);
  EXPECT_FALSE(cow.bar);
  a.mobs().update_healthBars(true);
  ASSERT_TRUE(cow.bar);
  EXPECT_FLOAT_EQ(cow.bar->fill->xScale, 0.4f);
  // The bar rides 5 px over the mob.
  a.step();
  EXPECT_NEAR(cow.bar->group->y, cow.top() - 5, 0.01);
  EXPECT_NEAR(cow.bar->group->x, cow.x, 0.01);
}
