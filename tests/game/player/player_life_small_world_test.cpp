// The player's skin switch, hit tint, death and respawn places and sleeping, in the small hand-made
// world.
#include "player_fixture.h"

using namespace playertest;

namespace {

struct Flat : PlayerWorld {
  Flat() : PlayerWorld(20, 14) {
    world.fill_row(2, 8, kStone);
    spawn_at(5, 6);
  }
};

}  // namespace

TEST(PlayerLifeSmallWorld, SwitchingTheSkinKeepsThePlaceHeldItemAndArmour) {
  Flat w;
  w.world.selected = "dirt";
  w.world.worn = {{1, "helmet_iron", {}}};
  w.frames(20);
  const double x = w.p().body.x, y = w.p().body.y;
  const int selects = w.world.selects;
  w.world.armor_sets.clear();
  w.core.switch_player("steve.png");
  EXPECT_EQ(w.p().body.x, x);
  EXPECT_EQ(w.p().body.y, y);
  w.frames(10);
  EXPECT_EQ(w.world.selects, selects + 1);
  EXPECT_FALSE(w.world.armor_sets.empty());
  EXPECT_EQ(w.world.armor_sets.front().substr(0, 6), "helmet");
}

TEST(PlayerLifeSmallWorld, HitTintLastsUntil200msAfterTheLastHitAndKeepsOwnColours) {
  Flat w;
  w.world.worn = {{1, "helmet_leather", eng::Color{0.2f, 0.4f, 0.6f, 1}}};
  w.core.show_armor();  // armour shown with its dye
  auto* body = dynamic_cast<eng::Rect*>(w.p().right_base->imageNamed("body_right")->obj.get());
  auto* helmet = dynamic_cast<eng::Rect*>(w.p().right_base->imageNamed("helmet_right")->obj.get());
  ASSERT_TRUE(body && helmet);
  w.core.hit_player(nullptr, 1, "zombie");
  EXPECT_FLOAT_EQ(body->fill.r, 0.9f);
  EXPECT_FLOAT_EQ(body->fill.g, 0);
  EXPECT_FLOAT_EQ(helmet->fill.b, 0.6f);  // the dye survives the tint
  w.frames(6);                            // 100 ms
  w.core.hit_player(nullptr, 1, "zombie");
  w.frames(9);  // 150 ms after the second hit
  EXPECT_FLOAT_EQ(body->fill.g, 0);
  w.frames(4);
  EXPECT_FLOAT_EQ(body->fill.g, 1);
  EXPECT_FLOAT_EQ(helmet->fill.b, 0.6f);
  // An iron helmet put on afterwards shows untinted.
  w.core.update_armr("helmet", "helmet_iron", std::nullopt);
  EXPECT_FLOAT_EQ(helmet->fill.b, 1);
  EXPECT_FLOAT_EQ(helmet->fill.r, 1);
}

TEST(PlayerLifeSmallWorld, DeathDropsTheInventoryAndRespawnPicksBedSpawnOrSurface) {
  struct Case {
    int bedX, bedY;
    std::array<double, 2> spawn;
    eng::Point expected;
  };
  const Case cases[] = {
      {3, 4, {300, 100}, {2 * 32 + 16, 3 * 32 + 16}},  // the bed wins
      {0, 0, {300, 100}, {300, 100}},                  // then the spawn point
      {0, 0, {0, 0}, {6 * 32 + 16, 6 * 32 + 16}},      // then a surface spot
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bedX);
    Flat w;
    w.world.record.player_bedX = c.bedX;
    w.world.record.player_bedY = c.bedY;
    w.world.record.spawn_locs = c.spawn;
    w.world.random_loc = {7, 7};
    w.world.record.player_health = 5;
    const double x = w.p().body.x, y = w.p().body.y;
    w.core.hit_player(nullptr, 10, "zombie");
    EXPECT_EQ(w.world.deaths, std::vector<std::string>{"zombie"});
    ASSERT_EQ(w.world.drops.size(), 1u);
    EXPECT_EQ(w.world.drops[0], w.world.cell_of(x, y - 32));
    EXPECT_EQ(w.world.record.playerX, x);
    EXPECT_EQ(w.world.record.playerY, y);
    EXPECT_EQ(w.world.events, std::vector<std::string>{"died:zombie"});
    EXPECT_EQ(w.core.get_numPlayer(), 0);
    w.frames(3);  // the world runs on without a player
    w.core.respawn();
    EXPECT_EQ(w.world.restores, 1);
    ASSERT_TRUE(w.core.get_player());
    EXPECT_FLOAT_EQ(static_cast<float>(w.p().body.x), c.expected.x);
    EXPECT_FLOAT_EQ(static_cast<float>(w.p().body.y), c.expected.y);
  }
}

TEST(PlayerLifeSmallWorld, SleepingOnlyAtNightSetsTheBedAndWakesAtDay) {
  for (const char* time : {"day", "dawn", "night", "dusk"}) {
    SCOPED_TRACE(time);
    Flat w;
    w.world.time_of_day = time;
    w.world.set(2, 8, 7, 3);  // a bed head: the spot is one column to the left
    w.core.sleep_bed("bed_head_side", 8, 7);
    const bool refused = std::string(time) == "day" || std::string(time) == "dawn";
    if (refused) {
      EXPECT_EQ(w.world.messages.back(), "You can only sleep at night.");
      EXPECT_FALSE(w.p().isSleeping);
      EXPECT_EQ(w.world.record.player_bedX, 0);
      continue;
    }
    EXPECT_TRUE(w.p().isSleeping);
    EXPECT_EQ(w.world.record.player_bedX, 8);
    EXPECT_EQ(w.world.record.player_bedY, 7);
    EXPECT_EQ(w.world.saves, 1);
    EXPECT_EQ(w.p().left->alpha, 1);
    w.frames(8);
    EXPECT_EQ(w.p().animation, "sleep");
    EXPECT_FLOAT_EQ(static_cast<float>(w.p().body.x), 6 * 32 + 16 + 10);
    EXPECT_FLOAT_EQ(static_cast<float>(w.p().body.y), 6 * 32 + 16);
    EXPECT_TRUE(w.p().body.onGround);  // a sleeper does not fall
    EXPECT_EQ(w.world.days, 1);
    w.frames(185);
    EXPECT_FALSE(w.p().isSleeping);
    EXPECT_EQ(w.p().animation, "stand");
  }
}
