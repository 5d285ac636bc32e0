// Fights and projectiles: melee reach against the player, shooters' every fifth second, arrows
// meeting blocks, mobs and the map's edge.
#include "mob_world.h"

using namespace mobtest;

namespace {

// A floor with the player standing on it, the world paused again.
struct Arena : MobArea {
  explicit Arena(bool at_left_edge = false) : MobArea() {
    fill_row(2, 10, "stone");
    if (at_left_edge) return;
    resume();
    spawn_at(12, 9);
    pause();
  }
  // Needs a spawned player, because the position is dereferenced unchecked.
  MapPoint me() { return *player().player_position(); }
};

}  // namespace

TEST(MobFight, AZombieHitsThePlayerWithin40pxAndOnlyHuntsFromFurther) {
  Arena a;
  ASSERT_EQ(a.w.core().mode(), "survival");
  struct Case {
    double dx;
    bool hits;
    std::string dir;
  };
  // dx is the zombie's offset from the player. At 39 it hits; at exactly 40 it neither hits nor
  // walks; at 41 it walks left and at -120 right, both towards the player. 180 lies beyond the 175
  // px hunting range, so its direction and mood stay idle.
  for (const Case& c : {Case{39, true, "none"}, Case{40, false, "none"}, Case{41, false, "left"},
                        Case{-120, false, "right"}, Case{180, false, "none"}}) {
    SCOPED_TRACE(c.dx);
    a.mobs().clean_mobs();
    Mob& z = a.spawn("zombie", 5, 9);
    z.x = a.me().x + c.dx;
    z.y = a.me().y;
    z.dir = "none";
    // Refilled for each case, so that any value under 20 comes from this case's hit.
    a.record().player_health = 20;
    const bool hunting = a.mobs().hunt_player(z);
    EXPECT_EQ(hunting, c.dx < 175);
    EXPECT_EQ(*a.record().player_health < 20, c.hits);
    EXPECT_EQ(z.dir, c.dir);
    EXPECT_EQ(z.mood, c.dx < 175 ? "hostile" : "nuetral");
    if (c.dx < 175) {
      EXPECT_DOUBLE_EQ(z.speed, 1.2);
    }
    a.w.frames(40);  // past the player's hit recovery
  }
}

TEST(MobFight, ASkeletonInRangeShootsAtEveryFifthSecondAndStopsWalking) {
  Arena a;
  Mob& s = a.spawn("skeleton", 5, 9);
  s.x = a.me().x - 100;
  s.y = a.me().y;
  s.dir = "right";
  // Walking first makes the later direction "none" proof that the shot stopped it.
  a.mobs().mob_walk(s, true);
  // Each hunt_player() call counts as one second: calls 1 to 4 do nothing, the fifth shoots, and
  // the tenth shoots again.
  for (int second = 1; second <= 4; ++second) EXPECT_FALSE(a.mobs().hunt_player(s));
  EXPECT_TRUE(a.mobs().projectiles().empty());
  EXPECT_FALSE(s.flipped());  // faces the player on its right
  a.mobs().hunt_player(s);
  ASSERT_EQ(a.mobs().projectiles().size(), 1u);
  EXPECT_EQ(a.mobs().projectiles()[0].name, "arrow");
  EXPECT_EQ(s.dir, "none");
  EXPECT_EQ(s.animation, "attack");
  for (int second = 1; second <= 4; ++second) a.mobs().hunt_player(s);
  EXPECT_EQ(a.mobs().projectiles().size(), 1u);
  a.mobs().hunt_player(s);
  EXPECT_EQ(a.mobs().projectiles().size(), 2u);
}

TEST(MobFight, AnArrowHurtsAMobOnItsWayAndVanishesAtABlock) {
  Arena a;
  Mob& s = a.spawn("skeleton", 3, 9);
  Mob& cow = a.spawn("cow", 8, 9);
  for (Mob* m : {&s, &cow}) a.land(*m);
  s.sp->skeleton.flipX = false;
  // The target lies 200 px past the cow, so the arrow has to cross the cow on its way.
  a.mobs().spawn_projectile(cow.x + 200, s.y - 10, s, "arrow");
  // The step limit turns an arrow that never vanishes into a failed check instead of an endless
  // loop.
  for (int i = 0; i < 120 && !a.mobs().projectiles().empty(); ++i) a.step();
  EXPECT_TRUE(a.mobs().projectiles().empty());
  EXPECT_LT(cow.life, cow.full_life);

  // Into a wall: gone, nobody hurt.
  a.set(2, 6, 9, "stone");
  a.set(2, 6, 8, "stone");
  // Read again because the first arrow already cost the cow life. The wall in column 6 stands
  // between the skeleton in column 3 and the cow in column 8.
  const double life = cow.life;
  a.mobs().spawn_projectile(cow.x + 200, s.y - 10, s, "arrow");
  for (int i = 0; i < 120 && !a.mobs().projectiles().empty(); ++i) a.step();
  EXPECT_TRUE(a.mobs().projectiles().empty());
  EXPECT_EQ(cow.life, life);
}

TEST(MobFight, AProjectileThatLeavesTheMapIsRemoved) {
  MobArea a(12, 10);
  a.fill_row(2, 10, "stone");
  ASSERT_FALSE(a.tiles().map->endless());
  Mob& s = a.spawn("snow_golem", 5, 9);
  a.land(s);
  s.sp->skeleton.flipX = false;
  // Straight out past the map's last row.
  const double below = (a.tiles().map->height + 40) * 32.0;
  a.mobs().spawn_projectile(s.x + 60, below, s, "snowball");
  // Opens a shaft through the floor and everything under it, from the golem's column to three
  // columns right of it; otherwise a block would end the flight before the edge does.
  for (int r = a.r0 + 10; r <= a.tiles().map->height; ++r)
    for (int c = a.c0 + 5; c <= a.c0 + 8; ++c)
      a.w.core().update_tile({.layer = 2, .tile = 0, .locX = c, .locY = r});
  // Moves only the projectiles, at 60 steps a second, for at most about 33 seconds of flight.
  for (int i = 0; i < 2000 && !a.mobs().projectiles().empty(); ++i) a.mobs().move_projectiles(1.0 / 60);
  EXPECT_TRUE(a.mobs().projectiles().empty());
}

TEST(MobFight, AWolfDefendsItselfAgainstItsFoesWithin50px) {
  MobArea a;
  a.fill_row(2, 10, "stone");
  Mob& wolf = a.spawn("wolf", 5, 9);
  Mob& zombie = a.spawn("zombie", 7, 9);
  // Both share one height, so the distance is purely horizontal: 49 px is within reach, while the
  // 50 px set further down is already outside.
  wolf.x = 1000, zombie.x = 1049;
  wolf.y = zombie.y = 1000;
  a.mobs().defend_self(wolf);
  EXPECT_FALSE(wolf.flipped());  // it turned to the foe, and its bite stops it
  EXPECT_EQ(wolf.mood, "hostile");
  EXPECT_LT(zombie.life, zombie.full_life);
  const double life = zombie.life;
  zombie.x = 1050;
  a.mobs().defend_self(wolf);
  EXPECT_EQ(zombie.life, life);
}
