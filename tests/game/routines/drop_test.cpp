// Dropped items in a running world: requests become items by the catalogue's drop rows; they fall
// under the shared gravity, land, bob, are picked up, age, burn in lava, drift in flowing fluid and
// act on what they land on.
#include <gtest/gtest.h>

#include "rules_area.h"

namespace drop_test {

using rulestest::Area;
using rulestest::n;
using namespace zandri;

DropSpec at_point(const std::string& name, double x, double y) {
  DropSpec d;
  d.name = name;
  d.levelPosX = x;
  d.levelPosY = y;
  return d;
}

// A stone floor on the area's bottom row; the level y of its top.
double floor(Area& a) {
  for (int c = 1; c <= a.cols; ++c) a.set(2, c, a.rows, "stone");
  return a.centre(1, a.rows).y - 16;
}

TEST(Drops, FlightLandingBobAndPickUp) {
  Area a;
  const double top = floor(a);
  drop_routine& drops = a.rules().drop_list();
  drops.drop(at_point("dirt", a.centre(3, 1).x, top - 124));
  ASSERT_EQ(a.drops().size(), 1u);
  auto e = a.drops()[0];
  EXPECT_TRUE(a.rules().physics().contains(e.get()));
  EXPECT_FLOAT_EQ(e->img->xScale, 0.4f);
  a.frames(1);
  EXPECT_FLOAT_EQ(*e->vy, game_physics::kGravity);  // the one shared gravity
  int frames = 1;
  while (!e->onGround && frames < 300) {
    a.frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 45, 2);  // 118 pixels: n (n + 1) / 2 × 0.11575
  EXPECT_TRUE(e->tran);
  EXPECT_FALSE(a.rules().physics().contains(e.get()));
  EXPECT_GT(e->py(), top - 6);  // landed on the floor
  EXPECT_LT(e->py(), top);
  // It bobs: up by up to 5 pixels and back.
  const float rest = e->py();
  a.frames(30);
  EXPECT_LT(e->py(), rest);
  EXPECT_GE(e->py(), rest - 5.01f);
  // The player within 48 pixels draws it in, 5 pixels a frame, and takes it with a collect sound.
  const float bx = e->px() + 40, by = e->py();
  drops.collect_drops(bx, by);
  EXPECT_EQ(a.drops().size(), 1u);
  for (int i = 0; i < 5 && !a.drops().empty(); ++i) drops.collect_drops(bx, by);
  EXPECT_TRUE(a.drops().empty());
  EXPECT_EQ(a.plays_on(sound_channels::pickup, "collect"), 1);
  EXPECT_EQ(a.in_bar("dirt"), 1);
  EXPECT_TRUE(e->img == nullptr);
  a.frames(180);  // nothing of it is touched any more
}

TEST(Drops, FullInventoryLeavesItemsLying) {
  Area a;
  for (int slot = 0; slot < 60 && a.core().get_inventorySpace("stone") > 0; ++slot)
    a.core().add_toInv("stone", 64, 0, {});
  ASSERT_EQ(a.core().get_inventorySpace("dirt"), 0);
  const MapPoint p = a.centre(3, 3);
  a.rules().drop(at_point("dirt", p.x, p.y));
  a.rules().drop_list().collect_drops(static_cast<float>(p.x), static_cast<float>(p.y));
  ASSERT_EQ(a.drops().size(), 1u);
  EXPECT_FLOAT_EQ(a.drops()[0]->px(), static_cast<float>(p.x));
  EXPECT_EQ(a.in_bar("dirt"), 0);
}

TEST(Drops, RowsChancesAndWool) {
  Area a;
  const MapPoint p = a.centre(3, 3);
  // Gravel drops itself nine times in ten and flint one time in ten, one of each at most.
  int gravel = 0, flint = 0;
  for (int i = 0; i < 400; ++i) {
    const std::size_t before = a.drops().size();
    a.rules().drop(at_point("gravel", p.x, p.y));
    EXPECT_LE(a.drops().size() - before, 2u);
    for (std::size_t k = before; k < a.drops().size(); ++k)
      (a.drops()[k]->name == "flint" ? flint : gravel)++;
  }
  EXPECT_GT(gravel, 330);
  EXPECT_LT(gravel, 390);
  EXPECT_GT(flint, 15);
  EXPECT_LT(flint, 70);
  a.rules().clean_drops();
  EXPECT_EQ(a.rules().physics().size(), 0u);
  // A melon drops one to seven slices, about four.
  int slices = 0;
  for (int i = 0; i < 100; ++i) {
    const std::size_t before = a.drops().size();
    a.rules().drop(at_point("melon_side", p.x, p.y));
    const std::size_t made = a.drops().size() - before;
    EXPECT_GE(made, 1u);
    EXPECT_LE(made, 7u);
    slices += static_cast<int>(made);
  }
  EXPECT_GT(slices, 300);
  EXPECT_LT(slices, 500);
  a.rules().clean_drops();
  // A dyed sheep drops wool of its colour instead of its own rows.
  auto wool = at_point("sheep", p.x, p.y);
  wool.isMob = true;
  wool.clr = "dye_powder_red";
  a.rules().drop(wool);
  EXPECT_EQ(a.drop_names(), (std::vector<std::string>{"wool_colored_red"}));
  a.rules().drop(at_point("hand", p.x, p.y));
  a.rules().drop(at_point("none", p.x, p.y));
  EXPECT_EQ(a.drops().size(), 1u);
}

TEST(Drops, PopLaunchesAndCountsWearAndTintCarry) {
  Area a;
  const MapPoint p = a.centre(3, 3);
  auto d = at_point("wool_colored_white", p.x, p.y);
  d.pop = true;
  d.uses = 7;
  d.numberOf = 3;
  d.color = Rgb3{0.5, 0.25, 0.5};
  a.rules().drop(d);
  ASSERT_EQ(a.drops().size(), 1u);
  auto e = a.drops()[0];
  EXPECT_GE(*e->vx, -1);
  EXPECT_LE(*e->vx, 1);
  EXPECT_GE(*e->vy, -2);
  EXPECT_LE(*e->vy, 0);
  EXPECT_EQ(e->numberOf, 3);
  EXPECT_EQ(e->uses, 7);
  EXPECT_EQ(e->color, (Rgb3{0.5, 0.25, 0.5}));
  auto* img = dynamic_cast<eng::Image*>(e->img.get());
  ASSERT_TRUE(img);
  EXPECT_FLOAT_EQ(img->tint.g, 0.25f);  // shown tinted
}

TEST(Drops, LavaBurnsFlowCarriesAndLostSupportWakes) {
  Area a;
  const double top = floor(a);
  a.rules().drop(at_point("dirt", a.centre(2, 1).x, top - 40));
  a.rules().drop(at_point("stone", a.centre(5, 1).x, top - 40));
  a.frames(60);
  ASSERT_EQ(a.drops().size(), 2u);
  auto first = a.drops()[0], second = a.drops()[1];
  ASSERT_TRUE(first->onGround && second->onGround);
  const int above = a.row(a.rows - 1);
  // Flowing water to the right carries the resting item one pixel (and the frame time) a frame.
  ASSERT_TRUE(a.procs().fluids.spawn_fmeta("water_still", a.col(5), above, true, FlowGroup{1LL}, 0, "right"));
  const float x = second->px();
  a.frames(10);
  EXPECT_NEAR(second->px(), x + 10 * (1 + 1.0 / 60), 0.05);
  // Lava takes the item away.
  ASSERT_TRUE(a.procs().fluids.spawn_fmeta("lava_still", a.col(2), above, true, FlowGroup{2LL}, 0, "down"));
  a.frames(1);
  ASSERT_EQ(a.drops().size(), 1u);
  EXPECT_EQ(a.drops()[0], second);
  // The floor under the other goes: it falls again.
  a.procs().fluids.remove_liquid(a.col(5), above, true);
  a.procs().fluids.remove_liquid(a.col(2), above, true);
  const Cell under = cell_at(second->px(), second->py() + 15);
  a.tiles().update_t({.layer = 2, .tile = 0, .locX = under.col, .locY = under.row});
  a.frames(1);
  EXPECT_FALSE(second->onGround);
  EXPECT_TRUE(a.rules().physics().contains(second.get()));
}

TEST(Drops, OneItemBurnsPerFrame) {
  Area a;
  const double top = floor(a);
  a.rules().drop(at_point("dirt", a.centre(2, 1).x, top - 40));
  a.rules().drop(at_point("dirt", a.centre(2, 1).x + 2, top - 40));
  a.frames(60);
  ASSERT_TRUE(a.procs().fluids.spawn_fmeta("lava_still", a.col(2), a.row(a.rows - 1), true, FlowGroup{2LL}, 0,
                                           "down"));
  a.frames(1);
  EXPECT_EQ(a.drops().size(), 1u);
  a.frames(1);
  EXPECT_EQ(a.drops().size(), 0u);
}

TEST(Drops, AgeingByMode) {
  Area a;
  a.set_mode("creative");
  const MapPoint p = a.centre(3, 3);
  a.rules().drop(at_point("dirt", p.x, p.y));
  drop_routine& drops = a.rules().drop_list();
  for (int s = 0; s < 59; ++s) drops.drop_timer();
  EXPECT_EQ(a.drops().size(), 1u);
  drops.drop_timer();
  EXPECT_TRUE(a.drops().empty());
  EXPECT_EQ(a.rules().physics().size(), 0u);
  a.set_mode("survival");
  EXPECT_EQ(drops.lifetime(), 3000);
}

TEST(Drops, StairItemsComeBackAsTheSameStair) {
  Area a;
  const MapPoint p = a.centre(3, 3);
  // A stair cell broken: the block drops with the stair look and is picked up as the stair.
  auto d = at_point("planks_oak", p.x, p.y);
  d.stair_msk = true;
  a.rules().drop(d);
  // A stair item thrown out of the inventory keeps its own name.
  a.rules().drop(at_point("stair_cobblestone", p.x, p.y));
  a.rules().drop_container(a.col(3), a.row(3), ContainerDrop{"stair_cobblestone", 2, 0, std::nullopt, true});
  ASSERT_EQ(a.drops().size(), 3u);
  for (const auto& e : a.drops()) {
    EXPECT_TRUE(e->stair_msk);
    ASSERT_TRUE(e->img);
    EXPECT_TRUE(e->img->mask());
  }
  EXPECT_EQ(a.drops()[2]->layer, 4);
  for (int i = 0; i < 12; ++i)
    a.rules().drop_list().collect_drops(static_cast<float>(p.x), static_cast<float>(p.y));
  EXPECT_TRUE(a.drops().empty());
  EXPECT_EQ(a.in_bar("stair_planks_oak"), 1);
  EXPECT_EQ(a.in_bar("stair_cobblestone"), 3);
  EXPECT_EQ(a.in_bar("stair_stair_cobblestone"), 0);
}

TEST(Drops, ZombiePickUpTakesOneFromTheSameItem) {
  Area a;
  const double top = floor(a);
  const double x = a.centre(2, 1).x;
  auto stack = at_point("arrow", x, top - 20);
  stack.numberOf = 2;
  a.rules().drop(stack);
  a.rules().drop(at_point("dirt", x + 2, top - 20));
  a.frames(60);
  drop_routine& drops = a.rules().drop_list();
  auto first = drops.get_drop(static_cast<float>(x), static_cast<float>(top - 6));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name, "arrow");
  drops.destroy_drop(static_cast<float>(x), static_cast<float>(top - 6));
  EXPECT_EQ(a.drops().size(), 2u);
  EXPECT_EQ(first->numberOf, 1);
  drops.destroy_drop(static_cast<float>(x), static_cast<float>(top - 6));
  EXPECT_EQ(a.drop_names(), (std::vector<std::string>{"dirt"}));
}

TEST(Drops, ImagesOfMaterialsAndSpawnEggsLieOnTheItemLayer) {
  Area a;
  const MapPoint p = a.centre(3, 3);
  a.rules().drop(at_point("pig", p.x, p.y));
  a.rules().drop(at_point("stair_cobblestone", p.x, p.y));
  ASSERT_EQ(a.drops().size(), 2u);
  for (const auto& e : a.drops()) {
    ASSERT_TRUE(e->img) << e->name;  // a spawn egg and the stair's material have images
    EXPECT_EQ(e->layer, 3);
    EXPECT_NE(e->img->parent(), nullptr);
  }
  // The stair shows its material's image: the same file as a cobblestone drop.
  a.rules().drop(at_point("cobblestone", p.x, p.y));
  EXPECT_EQ(a.drops()[1]->img->name, a.drops()[2]->img->name);
}

TEST(Drops, ExplosionThrowsNearItems) {
  Area a;
  const MapPoint p = a.centre(3, 3);
  a.rules().drop(at_point("dirt", p.x, p.y));
  a.rules().drop(at_point("dirt", p.x + 200, p.y));
  a.rules().explode_drops(p.x + 20, p.y + 20);
  EXPECT_FLOAT_EQ(*a.drops()[0]->vy, -5);
  EXPECT_GE(*a.drops()[0]->vx, -5);
  EXPECT_LE(*a.drops()[0]->vx, 5);
  EXPECT_FALSE(a.drops()[1]->vy.has_value());
}

// Throws the item above area column 3 onto the floor and lets it land.
void land(Area& a, const std::string& name) {
  a.rules().clean_drops();
  DropSpec d = at_point(name, a.centre(3, 1).x, a.centre(3, a.rows).y - 60);
  d.collide = true;
  a.rules().drop(d);
  a.frames(60);
}

TEST(Drops, LandingActionsOfThrownItems) {
  Area a;
  floor(a);
  // A sapling takes root where it lands; one landing on a growing sapling bobs instead.
  land(a, "sapling_oak");
  EXPECT_TRUE(a.drops().empty());
  EXPECT_TRUE(a.procs().trees.get_tree(a.col(3), a.row(a.rows - 1)));
  land(a, "sapling_oak");
  ASSERT_EQ(a.drops().size(), 1u);
  EXPECT_TRUE(a.drops()[0]->tran);
  EXPECT_EQ(a.procs().trees.saplings().size(), 1u);
  a.procs().trees.kill_tree(a.col(3), a.row(a.rows - 1));

  // Dye colours the glass it lands on.
  a.set(2, 3, a.rows, "glass_white");
  land(a, "dye_powder_red");
  EXPECT_EQ(a.name_at(2, 3, a.rows), "glass_red");
  EXPECT_TRUE(a.drops().empty());
  a.set(2, 3, a.rows, "stone");
  land(a, "dye_powder_red");  // plain stone, no mob: it bobs
  EXPECT_EQ(a.drops().size(), 1u);

  // The live mobs of a kind (a drawn tile may also bring a neutral mob in at the view's edge).
  const auto live_of = [&a](const std::string& kind) {
    std::vector<const Mob*> out;
    for (const auto& m : a.mobs().mobs())
      if (m->name == kind) out.push_back(m.get());
    return out;
  };
  land(a, "pig");  // a spawn egg
  EXPECT_TRUE(a.drops().empty());
  const auto pigs = live_of("pig");
  ASSERT_EQ(pigs.size(), 1u);
  EXPECT_NEAR(pigs[0]->x, a.centre(3, 1).x, 32) << "where the egg landed";

  // What lands on a mob standing at column 3 acts on it and is used up.
  const auto on_mob = [&a](const std::string& kind, MobSpec spec, const std::string& item) {
    a.mobs().clean_mobs();
    const Mob* m = a.still_mob(kind, 3, a.rows - 1, std::move(spec));
    EXPECT_NE(m, nullptr) << kind;
    const int id = m ? m->id : 0;
    land(a, item);
    EXPECT_TRUE(a.drops().empty()) << item << " on a " << kind;
    return id;
  };
  const Mob* wolf = a.mobs().find(on_mob("wolf", {}, "bone"));
  ASSERT_NE(wolf, nullptr);
  EXPECT_EQ(wolf->tame, "tame");
  EXPECT_EQ(wolf->color, "dye_powder_red") << "a red collar";
  on_mob("ocelot", {.tame = "wild"}, "fish_raw");
  const auto cats = live_of("ocelot");
  ASSERT_EQ(cats.size(), 1u);
  EXPECT_EQ(cats[0]->tame, "tame") << "a cat now";
  const Mob* cow = a.mobs().find(on_mob("cow", {}, "wheat"));
  ASSERT_NE(cow, nullptr);
  EXPECT_EQ(cow->mood, "breed");
  const Mob* sheep = a.mobs().find(on_mob("sheep", {.color = "dye_powder_red"}, "dye_powder_white"));
  ASSERT_NE(sheep, nullptr);
  EXPECT_EQ(sheep->color, "dye_powder_white");
  const Mob* tame_wolf = a.mobs().find(on_mob("wolf", {.tame = "tame"}, "dye_powder_blue"));
  ASSERT_NE(tame_wolf, nullptr);
  EXPECT_EQ(tame_wolf->color, "dye_powder_blue");
}

TEST(Drops, SeedsPlantOnlyIntoAnEmptyCell) {
  Area a;
  floor(a);
  a.set(2, 3, a.rows, "farmland");
  land(a, "seeds_wheat");
  EXPECT_EQ(a.name_at(2, 3, a.rows - 1), *a.core().dt()->data.find("seeds_wheat")->grows);
  EXPECT_TRUE(a.drops().empty());
  // A torch already stands above the farmland: the seed lies beside it.
  a.set(2, 3, a.rows - 1, "torch_on");
  land(a, "seeds_wheat");
  EXPECT_EQ(a.name_at(2, 3, a.rows - 1), "torch_on");
  EXPECT_EQ(a.drops().size(), 1u);
}

}  // namespace drop_test
