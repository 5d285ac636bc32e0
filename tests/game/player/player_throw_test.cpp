// The player's projectiles on the real world: where a shot or throw starts and how it falls, what a
// survival shot takes from the inventory, and how a flight ends at blocks, doors, mobs and the map's
// edge. The world is paused, so only the frames a test drives move the projectiles.
#include <cmath>
#include <numbers>

#include "game/mobs/mob_world.h"

using namespace mobtest;

namespace {

struct Range : mobtest::MobArea {
  Range() : mobtest::MobArea() {
    fill_row(2, 10, "stone");
    resume();
    spawn_at(6, 9);
    pause();
    hub().grids.bar().clear_bar();
    hub().grids.backpack().clear_player();
  }
  worldtest::World& world() { return w; }
  zandri::interface_modules& hub() { return w.hub(); }
  PlayerProj& proj() { return core().projectiles(); }
  MapPoint me() { return *player().player_position(); }
  void throw_at(const std::string& item, double tx, double ty) {
    proj().create_proj(tx, ty, item, me().x, me().y);
  }
  // Frames of the projectiles until none flies (or the limit).
  int fly(int limit = 240) {
    int n = 0;
    while (!proj().list().empty() && n < limit) {
      proj().move_projectiles(1.0 / 60);
      ++n;
    }
    return n;
  }
  int bow_wear() {
    for (const SlotRow& s : w.core().grid_core()->get_barPlayer())
      if (s.item == "bow_standby") return s.wear;
    return -1;
  }
  int chickens() {
    int n = 0;
    for (const auto& m : mobs().mobs()) n += m->name == "chicken" && m->age == "baby";
    return n;
  }
  // The info line shows its messages one after another: true once it shows the text.
  bool shows(const std::string& text) {
    for (int i = 0; i < 600; ++i, frames(1))
      if (hub().gui.info_text() == text) return true;
    return false;
  }
  void quiet() {
    for (int i = 0; i < 600 && hub().gui.message_pending(); ++i) frames(1);
  }
};

}  // namespace

TEST(PlayerThrow, AThrowStarts35pxAlongTheAimAnd30pxUpAndFallsBy008AFrame) {
  Range a;
  a.w.core().world_d().mode = "creative";  // nothing is taken
  struct Case {
    std::string item;
    double dx, dy;  // target from the player
    double angle;
    double scale;
  };
  for (const Case& c : {Case{"snowball", 200, 0, 0, 0.4}, Case{"egg", 100, -100, 315, 0.4},
                        Case{"emerald", -100, 0, 180, 0.4}, Case{"arrow", 0, -100, 270, 0.7}}) {
    SCOPED_TRACE(c.item);
    a.proj().clean_proj();
    const MapPoint o = a.me();
    a.throw_at(c.item, o.x + c.dx, o.y + c.dy);
    ASSERT_EQ(a.proj().list().size(), 1u);
    const PlayerProjectile& p = a.proj().list()[0];
    const double rad = c.angle * std::numbers::pi / 180;
    EXPECT_NEAR(p.image->x, o.x + 35 * std::cos(rad), 1e-3);
    EXPECT_NEAR(p.image->y, o.y + 35 * std::sin(rad) - 30, 1e-3);
    EXPECT_NEAR(p.image->rotation, c.angle - 225, 1e-3);
    EXPECT_FLOAT_EQ(p.image->xScale, static_cast<float>(c.scale));
    EXPECT_DOUBLE_EQ(p.ttlVel, a.w.core().dt()->data.find(c.item)->vel.value());
    // Aimed at the target from where it starts, at the item's speed.
    EXPECT_NEAR(std::hypot(p.vx, p.vy), p.ttlVel, 1e-4);
    const double x0 = p.image->x, y0 = p.image->y, vx0 = p.vx, vy0 = p.vy;
    a.proj().move_projectiles(1.0 / 60);
    ASSERT_EQ(a.proj().list().size(), 1u);
    EXPECT_NEAR(p.vy, vy0 + 0.08, 1e-9);
    EXPECT_NEAR(p.image->x, x0 + vx0, 1e-3);
    EXPECT_NEAR(p.image->y, y0 + vy0 + 0.08, 1e-3);
    a.proj().move_projectiles(1.0 / 60);
    EXPECT_NEAR(p.vy, vy0 + 0.16, 1e-9);  // no cap, no frame time
  }
}

TEST(PlayerThrow, ASurvivalShotTakesAnArrowAndWearsTheBowOrTakesNothingAtAll) {
  Range a;
  ASSERT_EQ(a.w.core().mode(), "survival");
  worldtest::hold(a.world(), "bow_standby");
  const MapPoint o = a.me();

  a.throw_at("arrow", o.x + 200, o.y);
  EXPECT_TRUE(a.proj().list().empty());
  EXPECT_EQ(a.bow_wear(), 0);
  EXPECT_EQ(worldtest::in_bar(a.world(), "bow_standby"), 1);
  EXPECT_TRUE(a.shows("No arrows in inventory."));
  a.quiet();

  // One arrow in the backpack only: taken from there, and the bow wears once.
  a.hub().grids.backpack().add_itemsP("arrow", 1, std::nullopt, 0, std::nullopt);
  ASSERT_EQ(a.w.core().grid_core()->get_arrow(), 1);
  a.throw_at("arrow", o.x + 200, o.y);
  EXPECT_EQ(a.proj().list().size(), 1u);
  EXPECT_EQ(a.w.core().grid_core()->get_arrow(), 0);
  EXPECT_EQ(a.bow_wear(), 1);
  a.throw_at("arrow", o.x + 200, o.y);
  EXPECT_EQ(a.proj().list().size(), 1u);
  EXPECT_EQ(a.bow_wear(), 1);
  EXPECT_TRUE(a.shows("No arrows in inventory."));

  // A throw uses one of the held item; in creative neither throws nor shots take anything.
  worldtest::hold(a.world(), "snowball", 3);
  a.throw_at("snowball", o.x + 200, o.y);
  EXPECT_EQ(worldtest::in_bar(a.world(), "snowball"), 2);
  a.w.core().world_d().mode = "creative";
  a.throw_at("snowball", o.x + 200, o.y);
  EXPECT_EQ(worldtest::in_bar(a.world(), "snowball"), 2);
  worldtest::hold(a.world(), "bow_standby");
  a.throw_at("arrow", o.x + 200, o.y);
  EXPECT_EQ(a.proj().list().size(), 4u);
  EXPECT_EQ(a.bow_wear(), 1);
}

TEST(PlayerThrow, ThrowingLeaves150msAfterThePoseOrTheBowSound) {
  Range a;
  a.w.core().world_d().mode = "creative";
  const MapPoint o = a.me();
  const int bows = a.w.plays_of("bow");
  a.core().project_projectile(o.x + 200, o.y - 40, "snowball");
  EXPECT_EQ(a.p().animation, "throw");
  a.core().project_projectile(o.x + 200, o.y - 40, "arrow");
  EXPECT_EQ(a.w.plays_of("bow"), bows + 1);
  a.frames(8);
  EXPECT_TRUE(a.proj().list().empty());
  a.frames(2);
  ASSERT_EQ(a.proj().list().size(), 2u);
  EXPECT_EQ(a.proj().list()[0].name, "snowball");
  EXPECT_EQ(a.proj().list()[1].name, "arrow");
  a.proj().clean_proj();
  a.core().project_projectile(o.x + 200, o.y, "egg");
  a.core().remove_player();
  a.frames(12);
  EXPECT_TRUE(a.proj().list().empty());  // nothing leaves a removed player
}

TEST(PlayerThrow, AProjectileHurtsTheMobItMeetsAndAnEggThereNeverHatches) {
  Range a;
  a.w.core().world_d().mode = "creative";
  Mob& cow = a.spawn("cow", 14, 9);
  a.land(cow);
  for (const std::string item : {"arrow", "snowball", "egg", "emerald"}) {
    SCOPED_TRACE(item);
    const double life = cow.life;
    const MapPoint o = a.me();
    a.throw_at(item, cow.x, o.y - 40);
    a.fly();
    EXPECT_LT(cow.life, life);
    EXPECT_EQ(a.chickens(), 0);
    EXPECT_FALSE(a.p().teleport.has_value());  // an emerald that meets a mob takes nobody anywhere
    a.w.frames(20);                            // the hit's recovery
    cow.life = cow.full_life;
  }
}

TEST(PlayerThrow, AnEggOnABlockHatchesAChickAboutOneThrowInSeven) {
  Range a;
  a.w.core().world_d().mode = "creative";
  int hatched = 0;
  for (int i = 0; i < 70; ++i) {
    const MapPoint o = a.me();
    a.throw_at("egg", o.x + 96, o.y + 40);  // onto the floor a few cells ahead
    a.fly();
    if (a.chickens() == 1) ++hatched;
    for (const auto& m : a.mobs().mobs())
      if (m->name == "chicken") {
        EXPECT_EQ(m->age, "baby");
      }
    a.mobs().clean_mobs();
  }
  EXPECT_GT(hatched, 2);
  EXPECT_LT(hatched, 25);
}

TEST(PlayerThrow, AClosedDoorStopsAnArrowAndAnOpenOneLetsItThrough) {
  Range a;
  a.w.core().world_d().mode = "creative";
  Mob& cow = a.spawn("cow", 13, 9);
  a.land(cow);
  a.set(2, 10, 9, "door_wood_lower");
  a.set(2, 10, 8, "door_wood_upper");
  for (bool closed : {true, false}) {
    SCOPED_TRACE(closed);
    for (int row : {8, 9}) {
      ASSERT_NE(a.object(2, 10, row), nullptr);
      a.object(2, 10, row)->isMask = closed;
    }
    cow.life = cow.full_life;
    const MapPoint o = a.me();
    a.throw_at("arrow", cow.x, o.y - 40);
    const int frames = a.fly();
    EXPECT_LT(frames, 240);
    EXPECT_EQ(cow.life < cow.full_life, !closed);
    a.w.frames(20);
  }
}

TEST(PlayerThrow, TwoProjectilesThatHitInOneFrameEndInConsecutiveFrames) {
  Range a;
  a.w.core().world_d().mode = "creative";
  a.set(2, 9, 8, "stone");
  a.set(2, 9, 7, "stone");
  const MapPoint o = a.me();
  a.throw_at("snowball", o.x + 200, o.y - 30);
  a.throw_at("snowball", o.x + 200, o.y - 30);
  int frame = 0;
  while (a.proj().list().size() == 2 && frame < 100) {
    a.proj().move_projectiles(1.0 / 60);
    ++frame;
  }
  ASSERT_EQ(a.proj().list().size(), 1u);
  a.proj().move_projectiles(1.0 / 60);
  EXPECT_TRUE(a.proj().list().empty());
}

TEST(PlayerThrow, PastTheEdgeOfAMapAProjectileFliesOnAndOnAnEndlessOneItsChunkComesIn) {
  Range a;
  a.w.core().world_d().mode = "creative";
  TileEngine& t = a.tiles();
  const int width = t.map_width();
  const eng::Point start = a.player().cell_centre(width - 1, 3);
  for (bool endless : {false, true}) {
    SCOPED_TRACE(endless);
    t.set_endless(endless);
    a.proj().clean_proj();
    a.proj().create_proj(start.x + 400, start.y - 200, "arrow", start.x, start.y);
    for (int i = 0; i < 30; ++i) a.proj().move_projectiles(1.0 / 60);
    // Past the last column of the map by now.
    ASSERT_FALSE(a.proj().list().empty());
    EXPECT_GT(a.proj().list()[0].image->x, a.player().cell_centre(width + 2, 3).x);
    EXPECT_EQ(t.map->world_with(1, width + 3) != nullptr, endless);
    EXPECT_EQ(t.map->world_with(2, width + 3) != nullptr, endless);
  }
  t.set_endless(false);
}
