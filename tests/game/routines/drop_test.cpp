#include "game/routines/drop.h"

#include <gtest/gtest.h>

#include "rules_fixture.h"

namespace zandri {
namespace {

DropSpec at_point(const std::string& name, float x, float y) {
  DropSpec d;
  d.name = name;
  d.levelPosX = x;
  d.levelPosY = y;
  return d;
}

// A floor of stone on row 8 of the fake map.
void floor(fake::rules_world& w) {
  for (int c = 1; c <= 10; ++c) w.map.set(c, 8, 2, 1);
}

TEST(Drops, FlightLandingBobAndPickUp) {
  fake::rules_world w;
  floor(w);
  w.drops.drop(at_point("dirt", 80, 100));
  ASSERT_EQ(w.drops.drps().size(), 1u);
  auto e = w.drops.drps()[0];
  EXPECT_TRUE(w.gp.contains(e.get()));
  EXPECT_FLOAT_EQ(e->img->xScale, 0.4f);
  w.frames(1);
  EXPECT_FLOAT_EQ(*e->vy, game_physics::kGravity);  // the one shared gravity
  int frames = 1;
  while (!e->onGround && frames < 300) {
    w.frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 45, 1);  // 118 pixels: n (n + 1) / 2 × 0.11575
  EXPECT_TRUE(e->tran);
  EXPECT_FALSE(w.gp.contains(e.get()));
  EXPECT_GT(e->py(), 218);  // landed on the floor, whose top is y 224
  EXPECT_LT(e->py(), 224);
  // It bobs: up by up to 5 pixels and back.
  float rest = e->py();
  w.run_ms(500);
  EXPECT_LT(e->py(), rest);
  EXPECT_GE(e->py(), rest - 5.01f);
  // The player within 48 pixels draws it in, 5 pixels a frame, and takes it.
  const float bx = e->px() + 40, by = e->py();
  w.drops.collect_drops(bx, by);
  EXPECT_EQ(w.drops.drps().size(), 1u);
  for (int i = 0; i < 5 && !w.drops.drps().empty(); ++i) w.drops.collect_drops(bx, by);
  EXPECT_TRUE(w.drops.drps().empty());
  EXPECT_TRUE(w.log.has("playRandomPlace"));
  EXPECT_TRUE(w.log.has("add_toInv dirt 1 0"));
  EXPECT_TRUE(e->img == nullptr);
  w.run_ms(3000);  // nothing of it is touched any more
}

TEST(Drops, FullInventoryLeavesItemsLying) {
  fake::rules_world w;
  w.game.space = 0;
  w.drops.drop(at_point("dirt", 80, 100));
  w.drops.collect_drops(80, 100);
  EXPECT_EQ(w.drops.drps().size(), 1u);
  EXPECT_FLOAT_EQ(w.drops.drps()[0]->px(), 80);
}

TEST(Drops, RowsChancesAndWool) {
  fake::rules_world w;
  w.cat.add("gravel", {.id = 13, .drop = std::vector<DropRow>{{"flint", 0.5, 3}}});
  int none = 0, items = 0;
  for (int i = 0; i < 400; ++i) {
    size_t before = w.drops.drps().size();
    w.drops.drop(at_point("gravel", 50, 50));
    size_t made = w.drops.drps().size() - before;
    EXPECT_LE(made, 3u);
    none += made == 0;
    items += static_cast<int>(made);
  }
  EXPECT_GT(none, 150);
  EXPECT_LT(none, 250);
  // One to three items, about two, each time it drops.
  EXPECT_GT(items, (400 - none) * 3 / 2);
  EXPECT_LT(items, (400 - none) * 5 / 2);
  for (const auto& e : w.drops.drps()) EXPECT_EQ(e->name, "flint");
  w.drops.clean_drops();
  EXPECT_EQ(w.gp.size(), 0u);
  auto wool = at_point("sheep", 50, 50);
  wool.isMob = true;
  wool.clr = "dye_powder_red";
  w.cat.set_mob_drop("sheep", {{"mutton_raw", 1, 2}});
  w.drops.drop(wool);
  ASSERT_EQ(w.drops.drps().size(), 1u);
  EXPECT_EQ(w.drops.drps()[0]->name, "wool_colored_red");
  w.drops.drop(at_point("hand", 50, 50));
  w.drops.drop(at_point("none", 50, 50));
  EXPECT_EQ(w.drops.drps().size(), 1u);
}

TEST(Drops, PopLaunchesAndCountsWearAndTintCarry) {
  fake::rules_world w;
  w.cat.set_tool_color("iron_helmet", {0.5f, 0.5f, 0.5f});
  auto d = at_point("iron_helmet", 50, 50);
  d.pop = true;
  d.uses = 7;
  d.numberOf = 3;
  w.drops.drop(d);
  auto e = w.drops.drps()[0];
  EXPECT_GE(*e->vx, -1);
  EXPECT_LE(*e->vx, 1);
  EXPECT_GE(*e->vy, -2);
  EXPECT_LE(*e->vy, 0);
  EXPECT_EQ(e->numberOf, 3);
  EXPECT_EQ(e->uses, 7);
  EXPECT_EQ(e->color, (Rgb3{0.5f, 0.5f, 0.5f}));
}

TEST(Drops, LavaBurnsFlowCarriesAndLostSupportWakes) {
  fake::rules_world w;
  floor(w);
  w.drops.drop(at_point("dirt", 48, 200));
  w.drops.drop(at_point("stone", 144, 200));
  w.frames(60);
  auto a = w.drops.drps()[0], b = w.drops.drps()[1];
  ASSERT_TRUE(a->onGround && b->onGround);
  // Flowing water to the right carries the resting item one pixel (and the frame time) a frame.
  w.rule.fluids[{5, 7}] = {"water_still", "right"};
  float x = b->px();
  w.frames(10);
  EXPECT_NEAR(b->px(), x + 10 * (1 + 1.0 / 60), 0.01);
  // Lava takes the item away.
  w.rule.fluids[{2, 7}] = {"lava_still", "down"};
  w.frames(1);
  EXPECT_EQ(w.drops.drps().size(), 1u);
  // The floor under the other goes: it falls again.
  w.map.cells.erase({5, 8, 2});
  w.rule.fluids.clear();
  w.frames(1);
  EXPECT_FALSE(b->onGround);
  EXPECT_TRUE(w.gp.contains(b.get()));
}

TEST(Drops, OneItemConsumedPerFrame) {
  fake::rules_world w;
  floor(w);
  w.drops.drop(at_point("dirt", 48, 200));
  w.drops.drop(at_point("dirt", 50, 200));
  w.frames(60);
  w.rule.fluids[{2, 7}] = {"lava_still", "down"};
  w.frames(1);
  EXPECT_EQ(w.drops.drps().size(), 1u);
  w.frames(1);
  EXPECT_EQ(w.drops.drps().size(), 0u);
}

TEST(Drops, AgeingByMode) {
  fake::rules_world w;
  w.game.mode_ = "creative";
  w.drops.drop(at_point("dirt", 48, 200));
  for (int s = 0; s < 59; ++s) w.drops.drop_timer();
  EXPECT_EQ(w.drops.drps().size(), 1u);
  w.drops.drop_timer();
  EXPECT_TRUE(w.drops.drps().empty());
  EXPECT_EQ(w.gp.size(), 0u);
  w.game.mode_ = "survival";
  EXPECT_EQ(w.drops.lifetime(), 3000);
}

TEST(Drops, StairItemsComeBackAsTheSameStair) {
  fake::rules_world w;
  w.cat.add("stair_planks_oak", {.id = 134, .cls = "stair", .mat = "planks_oak"});
  // A stair cell broken: the block drops with the stair look and is picked up as the stair.
  auto d = at_point("planks_oak", 50, 50);
  d.stair_msk = true;
  w.drops.drop(d);
  // A stair item thrown out of the inventory keeps its own name.
  w.drops.drop(at_point("stair_planks_oak", 50, 50));
  ContainerDrop rec{"stair_planks_oak", 2, 0, std::nullopt, true};
  w.drops.drop_container(rec, 2, 2);
  for (const auto& e : w.drops.drps()) {
    EXPECT_TRUE(e->stair_msk);
    EXPECT_EQ(w.game.masks[e->img.get()], "textures/masks/stair_mask.png");
  }
  EXPECT_EQ(w.drops.drps()[2]->img->name, "planks_oak");  // shows its material
  EXPECT_EQ(w.drops.drps()[2]->layer, 4);
  for (int i = 0; i < 12; ++i) w.drops.collect_drops(50, 50);
  EXPECT_TRUE(w.log.has("add_toInv stair_planks_oak 1 0"));
  EXPECT_TRUE(w.log.has("add_toInv stair_planks_oak 2 0"));
  EXPECT_FALSE(w.log.has("add_toInv stair_stair_planks_oak 1 0"));
}

TEST(Drops, ZombiePickUpTakesOneFromTheSameItem) {
  fake::rules_world w;
  floor(w);
  auto stack = at_point("arrow", 48, 200);
  stack.numberOf = 2;
  w.drops.drop(stack);
  w.drops.drop(at_point("dirt", 50, 200));
  w.frames(60);
  auto first = w.drops.get_drop(48, 210);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name, "arrow");
  w.drops.destroy_drop(48, 210);
  EXPECT_EQ(w.drops.drps().size(), 2u);
  EXPECT_EQ(first->numberOf, 1);
  w.drops.destroy_drop(48, 210);
  EXPECT_EQ(w.drops.drps().size(), 1u);
  EXPECT_EQ(w.drops.drps()[0]->name, "dirt");
}

TEST(Drops, ImagesOfMaterialsAndSpawnEggs) {
  fake::rules_world w;
  w.cat.add("stair_stone", {.cls = "stair", .mat = "stone"});
  w.cat.set_mob_food("pig", "carrot");
  w.drops.drop(at_point("pig", 10, 10));
  w.drops.drop(at_point("stair_stone", 10, 10));
  EXPECT_EQ(w.drops.drps()[0]->img->name, "egg_pig");
  EXPECT_EQ(w.drops.drps()[1]->img->name, "stone");
  EXPECT_EQ(w.map.sprites.back().second, 3);
}

TEST(Drops, ExplosionThrowsNearItems) {
  fake::rules_world w;
  w.drops.drop(at_point("dirt", 100, 100));
  w.drops.drop(at_point("dirt", 300, 100));
  w.drops.explode_drops(120, 120);
  EXPECT_FLOAT_EQ(*w.drops.drps()[0]->vy, -5);
  EXPECT_GE(*w.drops.drps()[0]->vx, -5);
  EXPECT_LE(*w.drops.drps()[0]->vx, 5);
  EXPECT_FALSE(w.drops.drps()[1]->vy.has_value());
}

struct landing_world : fake::rules_world {
  landing_world() {
    floor(*this);
    cat.add("sapling_oak", {.cls = "sapling"});
    cat.add("wheat_seeds", {.cls = "seeds"});
    cat.add("farmland", {.id = 56, .cls = "farm"});
    cat.add("glass_white", {.id = 20, .cls = "glass"});
    cat.add("glass_red", {.id = 21, .cls = "glass"});
    cat.add("dye_powder_red", {.cls = "dye_powder"});
    cat.add("dye_powder_white", {.cls = "dye_powder"});
    cat.add("bone", {});
    cat.set_mob_food("wolf", "beef_raw");
    cat.set_mob_food("ocelot", "fish_raw");
    cat.set_mob_food("cow", "wheat");
  }
  // Throws the item above column 3 and lets it land.
  void land(const std::string& name) {
    DropSpec d;
    d.name = name;
    d.levelPosX = 80;
    d.levelPosY = 180;
    d.collide = true;
    drops.drop(d);
    frames(60);
  }
};

TEST(Drops, LandingActionsOfThrownItems) {
  {
    landing_world w;
    w.land("sapling_oak");
    EXPECT_TRUE(w.log.has("plant_sapling sapling_oak 3 8"));
    EXPECT_TRUE(w.drops.drps().empty());
  }
  {
    landing_world w;
    w.rule.tree = true;  // a sapling already grows there: it bobs instead
    w.land("sapling_oak");
    EXPECT_EQ(w.drops.drps().size(), 1u);
    EXPECT_TRUE(w.drops.drps()[0]->tran);
  }
  {
    landing_world w;
    w.map.set(3, 8, 2, 20);
    w.land("dye_powder_red");
    EXPECT_EQ(w.map.at(3, 8, 2), 21);
    EXPECT_EQ(w.log.count_prefix("update_tile"), 2);
  }
  {
    landing_world w;
    w.land("dye_powder_red");  // plain stone, no mob: it bobs
    EXPECT_EQ(w.drops.drps().size(), 1u);
  }
  {
    landing_world w;
    w.cat.set_mob_drop("pig", {});
    w.land("pig");
    EXPECT_TRUE(w.log.has("spawn_mob pig 80 208"));
  }
  {
    landing_world w;
    w.rule.mob = MobInfo{4, "wolf", "wild"};
    w.land("bone");
    EXPECT_TRUE(w.log.has("tame_wolf 4"));
    EXPECT_TRUE(w.log.has("dye_coll 4 dye_powder_red"));
  }
  {
    landing_world w;
    w.rule.mob = MobInfo{5, "ocelot", "wild"};
    w.land("fish_raw");
    EXPECT_TRUE(w.log.has("create_cat 5"));
    w.rule.mob = MobInfo{6, "cow", "wild"};
    w.land("wheat");
    EXPECT_TRUE(w.log.has("set_breed 6"));
    w.rule.mob = MobInfo{7, "sheep", "wild"};
    w.land("dye_powder_white");
    EXPECT_TRUE(w.log.has("dye_sheep 7 dye_powder_white"));
  }
}

TEST(Drops, SeedsPlantOnlyIntoAnEmptyCell) {
  {
    landing_world w;
    w.map.set(3, 8, 2, 56);
    w.land("wheat_seeds");
    EXPECT_TRUE(w.log.has("plant_farm wheat_seeds 3 7"));
    EXPECT_TRUE(w.drops.drps().empty());
  }
  {
    landing_world w;
    w.map.set(3, 8, 2, 56);
    // A torch already stands above the farmland: the seed lands on the farmland beside it.
    w.map.set(3, 7, 2, 211);
    w.land("wheat_seeds");
    EXPECT_FALSE(w.log.has("plant_farm wheat_seeds 3 7"));
    EXPECT_EQ(w.map.at(3, 7, 2), 211);
    EXPECT_EQ(w.drops.drps().size(), 1u);
  }
}

}  // namespace
}  // namespace zandri
