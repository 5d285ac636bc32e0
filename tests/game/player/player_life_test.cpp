// The player's life cycle, damage through armour, TNT, death and respawn, eating and sleeping.
#include "player_fixture.h"

using namespace playertest;

namespace {

struct Flat : PlayerWorld {
  Flat() : PlayerWorld(20, 14) {
    world.fill_row(2, 8, kStone);
    spawn_at(5, 6);
  }
};

std::vector<WornPiece> full_armor() {
  return {
      {1, "helmet_iron", {}}, {2, "chestplate_iron", {}}, {3, "leggings_iron", {}}, {4, "boots_iron", {}}};
}

}  // namespace

TEST(PlayerLife, SpawnShowsTheRightViewAndTakesTheHeldItemLater) {
  PlayerWorld w(10, 10);
  w.world.selected = "pickaxe_iron";
  w.core.spawn_player("player.png", 100, 100);
  PlayerEntry& p = w.p();
  EXPECT_EQ(p.right->alpha, 1);
  EXPECT_EQ(p.left->alpha, 0);
  EXPECT_EQ(p.back->alpha, 0);
  EXPECT_EQ(p.right->xScale, 2);
  EXPECT_EQ(p.animation, "stand");
  EXPECT_EQ(p.lastY, 4);
  EXPECT_EQ(w.world.bodies.count(&p.body), 1u);
  EXPECT_EQ(w.core.get_numPlayer(), 1);
  w.core.spawn_player("player.png", 10, 10);  // ignored while a player exists
  EXPECT_EQ(w.core.get_numPlayer(), 1);
  EXPECT_EQ(w.core.get_player()->body.x, 100);
  w.frames(5);
  EXPECT_EQ(w.world.selects, 0);
  w.frames(3);
  EXPECT_EQ(w.world.selects, 1);
  EXPECT_EQ(w.world.held, "pickaxe_iron");
}

TEST(PlayerLife, AccessorsAndRemoval) {
  Flat w;
  const double x = w.p().body.x, y = w.p().body.y;
  EXPECT_EQ(w.core.get_playerArea(x + 29, y - 29), &w.p());
  EXPECT_EQ(w.core.get_playerArea(x + 30, y), nullptr);
  EXPECT_EQ(w.core.get_playerSide(), "right");
  w.core.update_playerStats();
  EXPECT_EQ(w.world.record.playerX, x);
  EXPECT_EQ(w.world.record.playerY, y);
  eng::GroupRef right = w.p().right;
  w.core.remove_player();
  EXPECT_EQ(w.core.get_player(), nullptr);
  EXPECT_EQ(w.core.get_numPlayer(), 0);
  EXPECT_TRUE(right->removed());
  EXPECT_TRUE(w.world.bodies.empty());
  w.core.remove_player();  // nothing without a player
  w.core.hit_player(nullptr, 5, "zombie");
  EXPECT_TRUE(w.world.sounds.empty());
  w.core.clean_player();
  EXPECT_EQ(w.core.get_player(), nullptr);
  w.core.spawn_player("player.png", 10, 10);  // no list after the clean-up
  EXPECT_EQ(w.core.get_numPlayer(), 0);
}

TEST(PlayerLife, SwitchingTheSkinKeepsThePlaceHeldItemAndArmour) {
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

TEST(PlayerLife, DamageThroughArmour) {
  struct Case {
    double amount;
    size_t pieces;
    double dealt;
  };
  const Case cases[] = {{10, 0, 10}, {10, 4, 6}, {3, 4, 0}, {5, 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount * 10 + static_cast<double>(c.pieces));
    Flat w;
    auto all = full_armor();
    w.world.worn.assign(all.begin(), all.begin() + static_cast<long>(c.pieces));
    w.core.hit_player(nullptr, c.amount, "zombie");
    EXPECT_EQ(w.world.damage, std::vector<double>{c.dealt});
    EXPECT_EQ(w.world.wear_log.size(), c.pieces);
    for (const auto& wear : w.world.wear_log) EXPECT_NE(wear.find(":10"), std::string::npos);
    EXPECT_DOUBLE_EQ(w.p().body.vy, -2);
    EXPECT_FALSE(w.p().body.onGround);
    EXPECT_EQ(w.world.sounds.back(), "hit");
  }
}

TEST(PlayerLife, TenRowFallWithFullArmourDealsNothingButWears) {
  PlayerWorld w(8, 16);
  w.world.worn = full_armor();
  w.world.fill_row(2, 12, kStone);
  w.spawn_at(4, 2, 150);
  EXPECT_EQ(w.world.damage, std::vector<double>{0});
  EXPECT_EQ(w.world.wear_log.size(), 4u);
}

TEST(PlayerLife, CreativeHitsTintAndKnockButLeaveHealth) {
  Flat w;
  w.world.game_mode = "creative";
  w.core.hit_player(nullptr, 50, "zombie");
  EXPECT_TRUE(w.world.damage.empty());
  EXPECT_EQ(w.world.record.player_health, 20);
  EXPECT_TRUE(w.world.deaths.empty());
  EXPECT_DOUBLE_EQ(w.p().body.vy, -2);
}

TEST(PlayerLife, HitTintLastsUntil200msAfterTheLastHitAndKeepsOwnColours) {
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

TEST(PlayerLife, TntPushWeakensWithDistanceOnBothSides) {
  struct Case {
    double dx;  // blast x relative to the player
    double vx;
  };
  // Blast to the left pushes right and the other way round, up to 10 px a frame.
  const Case cases[] = {{-50, 5}, {50, -5}, {-90, 1}, {90, -1}, {-1, 9.9}, {1, -9.9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    Flat w;
    const double x = w.p().body.x, y = w.p().body.y - 14;
    w.core.explode_player(x + c.dx, y);
    EXPECT_NEAR(w.p().body.vx, c.vx, 1e-9);
    EXPECT_DOUBLE_EQ(w.p().body.vy, -2);
    EXPECT_EQ(w.world.damage, std::vector<double>{10});
  }
  Flat w;
  w.core.explode_player(w.p().body.x + 100, w.p().body.y - 14);
  w.core.explode_player(w.p().body.x, w.p().body.y - 14 + 100);
  EXPECT_TRUE(w.world.damage.empty());
}

TEST(PlayerLife, DeathDropsTheInventoryAndRespawnPicksBedSpawnOrSurface) {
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

TEST(PlayerLife, AWorldSavedDeadDiesAgainASecondAfterLoading) {
  PlayerWorld w(10, 10);
  w.world.record.player_health = 0;
  w.core.spawn_player("player.png", 100, 100);
  w.frames(55);
  EXPECT_TRUE(w.world.deaths.empty());
  w.frames(10);
  EXPECT_EQ(w.world.deaths, std::vector<std::string>{"load death"});
  EXPECT_EQ(w.core.get_numPlayer(), 0);
}

TEST(PlayerLife, EatingRestoresOnePointEvery200ms) {
  Flat w;
  w.world.held = "bread";
  EXPECT_EQ(w.core.player_eat(5), std::nullopt);
  EXPECT_EQ(w.world.used, 1);
  EXPECT_EQ(w.world.sounds.back(), "eating");
  w.frames(12);  // 200 ms
  EXPECT_EQ(w.world.record.player_hunger, 11);
  EXPECT_EQ(w.p().animation, "place");
  w.frames(60);
  EXPECT_EQ(w.world.record.player_hunger, 15);
  w.world.record.player_hunger = 18;
  EXPECT_EQ(w.core.player_eat(5), std::optional<bool>(true));
  EXPECT_EQ(w.world.messages.back(), "You are full.");
  EXPECT_EQ(w.world.used, 1);
}

TEST(PlayerLife, SleepingOnlyAtNightSetsTheBedAndWakesAtDay) {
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

TEST(PlayerLife, AnEmptyHandHidesTheHeldPositions) {
  Flat w;
  w.world.update_selected("pickaxe_iron", std::nullopt);
  w.frame();
  DisplaySkeleton& right = *w.p().right_base;
  ASSERT_TRUE(right.imageAt(kHeldRight)->obj);
  EXPECT_EQ(right.imageAt(kHeldRight)->obj->name, "pickaxe_iron");
  EXPECT_TRUE(right.imageAt(kHeldRight)->obj->isVisible);
  // The hand placement of the pickaxe class.
  EXPECT_FLOAT_EQ(right.skeleton.slots[static_cast<size_t>(right.slotAt(kHeldRight))].attachment->rotation,
                  307);
  w.world.held = "hand";
  w.core.update_heldItem("hand", std::nullopt);
  EXPECT_FALSE(right.imageAt(kHeldRight)->obj->isVisible);
  EXPECT_FALSE(right.imageAt(21)->obj->isVisible);
  // Changing to dirt rebuilds the held image in the shown view only.
  w.world.selected = "dirt";
  w.world.update_selected("dirt", std::nullopt);
  w.frame();
  EXPECT_EQ(right.imageAt(kHeldRight)->obj->name, "dirt");
  EXPECT_NE(w.p().left_base->imageAt(kHeldLeft)->obj->name, "dirt");
  w.core.flip_player("left");
  w.frame();
  EXPECT_EQ(w.p().left_base->imageAt(kHeldLeft)->obj->name, "dirt");
  const int selects = w.world.selects;
  w.core.flip_player("left");  // already shown: nothing
  EXPECT_EQ(w.world.selects, selects);
}
