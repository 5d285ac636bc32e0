// The thirteen kinds: where each stands and how large it is drawn, and the kinds with state of their
// own: the sheep's wool, the wolf's taming and collar, the horse's coat and saddle, the zombie's
// hand, the chicken's eggs, the creeper's fuse and the snow golem's snowballs.
#include <algorithm>

#include "engine/engine.h"
#include "game/routines/block_rules.h"
#include "mob_world.h"

using namespace mobtest;

namespace {

// A floor, and the player standing on it when asked; the world paused again.
struct Yard : MobArea {
  explicit Yard(bool with_player = false) : MobArea() {
    fill_row(2, 10, "stone");
    if (!with_player) return;
    resume();
    spawn_at(12, 9);
    pause();
  }
  MapPoint me() { return *player().player_position(); }
  // The mobs saved with the world, cleared and loaded again from its files.
  const std::vector<std::unique_ptr<Mob>>& reload() {
    const std::string world = w.core().world_name();
    mobs().save_mobs(world);
    mobs().clean_mobs();
    mobs().load_onMobs(world);
    return mobs().mobs();
  }
  // A creeper 25 px to the right of the player, with its fuse lit.
  Mob& lit_creeper() {
    Mob& c = spawn("creeper", 5, 9);
    c.x = me().x + 25;
    c.y = me().y;
    step();
    EXPECT_TRUE(mobs().hunt_player(c));
    EXPECT_EQ(c.explode, "fuse");
    return c;
  }
  BlockRules& rules() { return *w.core().world().rules; }
  // The items lying loose of that name, counted with their stacks.
  int lying(const std::string& name) {
    int n = 0;
    for (const auto& d : rules().drop_list().drps())
      if (d->name == name) n += std::max(1, d->numberOf);
    return n;
  }
  std::vector<eng::DisplayObject*> images(Mob& m) {
    std::vector<eng::DisplayObject*> out;
    for (auto& [slot, img] : m.sp->images)
      if (img.obj) out.push_back(img.obj.get());
    return out;
  }
  eng::Color tint(const eng::ObjectRef& o) { return dynamic_cast<eng::Image&>(*o).tint; }
  eng::Color dye(const std::string& name) {
    const auto t = *w.core().world().content.md.dye_tint(name);
    return {static_cast<float>(t[0]), static_cast<float>(t[1]), static_cast<float>(t[2]), 1};
  }
};

void expect_colour(eng::Color got, eng::Color want) {
  EXPECT_NEAR(got.r, want.r, 1e-4);
  EXPECT_NEAR(got.g, want.g, 1e-4);
  EXPECT_NEAR(got.b, want.b, 1e-4);
}

}  // namespace

TEST(MobKinds, EachKindStandsAtItsLiftAndIsDrawnAtItsScale) {
  Yard a;
  struct Case {
    std::string kind;
    bool baby, silent;
    double lift;
    float scale;
  };
  const Case cases[] = {
      {"cow", true, true, 0, 0.6f},      {"cow", false, true, 16, 0.9f},
      {"cow", true, false, 16, 0.6f},    {"skeleton", false, true, 32, 1},
      {"sheep", true, true, 16, 0.516f}, {"pig", false, true, 16, 1},
      {"wolf", true, true, 16, 0.66f},   {"villager", false, true, 32, 0.9f},
      {"creeper", false, true, 0, 1},    {"creeper", false, false, 32, 1},
      {"snow_golem", false, true, 0, 2}, {"snow_golem", false, false, 48, 2},
      {"horse", true, true, 0, 1.2f},    {"horse", false, true, 32, 2},
      {"zombie", true, false, 24, 1},    {"spider", false, false, 0, 1},
      {"ocelot", true, true, 0, 0.8f},   {"chicken", true, false, 0, 0.6f},
  };
  const eng::Point c = a.centre(6, 9);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind + (k.baby ? " baby" : " adult") + (k.silent ? " silent" : " with sound"));
    a.mobs().clean_mobs();
    MobSpec s{.name = k.kind, .px = c.x, .py = c.y + 16};
    if (k.baby) s.baby = "baby";
    Mob* m = a.mobs().spawn_mob(s, k.silent);
    ASSERT_NE(m, nullptr);
    EXPECT_DOUBLE_EQ(m->y, s.py - k.lift);
    EXPECT_NEAR(m->sp->group->xScale, k.scale, 1e-5);
    EXPECT_NEAR(m->sp->group->yScale, k.scale, 1e-5);
    // A kind that never grows up is an adult; the zombie keeps its asked age at the adult size.
    const bool ages =
        k.kind != "skeleton" && k.kind != "creeper" && k.kind != "snow_golem" && k.kind != "spider";
    EXPECT_EQ(m->age, k.baby && ages ? "baby" : "adult");
  }
}

TEST(MobKinds, EveryKindIsDrawnWholeFromItsImages) {
  Yard a;
  for (const MobKind& k : mob_kinds()) {
    SCOPED_TRACE(k.name);
    a.w.log->clear();
    Mob& m = a.spawn(k.name, 6, 9);
    a.step();
    ASSERT_TRUE(m.sp);
    // Every slot drawn; nothing failed to make an image.
    EXPECT_EQ(a.images(m).size(), m.sp->skeleton.slots.size());
    EXPECT_FALSE(a.w.log->contains("Error creating image"));
    a.mobs().clean_mobs();
  }
  // With a texture pack that has no mob images the default pack's are drawn.
  a.w.core().world().settings.store().save_params("texture", "no_such_pack");
  a.mobs().init_mobCore(a.w.core().world_name());
  Mob& cow = a.spawn("cow", 6, 9);
  a.step();
  EXPECT_EQ(a.images(cow).size(), cow.sp->skeleton.slots.size());
}

TEST(MobKinds, OnlyTheThirteenKindsLiveAndAStoredRowOfAnotherIsDroppedWithALine) {
  Yard a;
  EXPECT_EQ(mob_kinds().size(), 13u);
  const eng::Point c = a.centre(6, 9);
  EXPECT_EQ(a.mobs().spawn_mob(MobSpec{.name = "mooshroom", .px = c.x, .py = c.y}, true), nullptr);

  const std::string world = a.w.core().world_name();
  const auto at = *a.tiles().locToLevelPos(a.c0 + 5, a.r0 + 6);
  const std::string xy = ",\"px\":" + std::to_string(at.x) + ",\"py\":" + std::to_string(at.y) + "}";
  for (const char* file : {"mbo_data.json", "mb_data.json"})
    ASSERT_TRUE(eng::Files::write(a.w.engine().files.doc("worlds/" + world + "/block_data/" + file),
                                  "[{\"name\":\"iron_golem\"" + xy + ",{\"name\":\"cow\"" + xy + "]"));
  a.w.log->clear();
  a.mobs().init_mobCore(world);  // the put-away rows
  ASSERT_TRUE(a.mobs().put_away());
  ASSERT_EQ(a.mobs().put_away()->size(), 1u);
  EXPECT_EQ(a.mobs().put_away()->front().name, "cow");
  EXPECT_TRUE(a.w.log->contains("iron_golem"));
  a.w.log->clear();
  a.mobs().load_onMobs(world);  // the live rows
  ASSERT_EQ(a.mobs().mobs().size(), 1u);
  EXPECT_EQ(a.mobs().mobs()[0]->name, "cow");
  EXPECT_TRUE(a.w.log->contains("iron_golem"));
}

// ---------------------------------------------------------------------------------------------
// Sheep

TEST(MobSheep, DyedWoolShowsItsColourAndShearingAnAdultGivesThreeWoolOnce) {
  Yard a;
  Mob& sheep = a.spawn("sheep", 6, 9);
  a.land(sheep);
  ASSERT_EQ(sheep.wool.size(), 6u);  // the fleece and the wool over head and legs
  a.mobs().dye_sheep(sheep.id, "dye_powder_red");
  EXPECT_EQ(sheep.color, "dye_powder_red");
  for (const auto& w : sheep.wool) expect_colour(a.tint(w), a.dye("dye_powder_red"));

  // A hit's flash passes, the dye stays.
  a.mobs().hit_mob(sheep.id, "stick");
  a.w.frames(12);
  for (const auto& w : sheep.wool) expect_colour(a.tint(w), a.dye("dye_powder_red"));

  EXPECT_TRUE(a.mobs().shear_sheep(sheep.x, sheep.y));
  EXPECT_EQ(sheep.fur, "sheared");
  EXPECT_EQ(sheep.state, "none");
  for (const auto& w : sheep.wool) EXPECT_EQ(w->alpha, 0);
  EXPECT_EQ(a.lying("wool_colored_red"), 3);
  // Shorn already: the tap still ends on the sheep, nothing more drops.
  EXPECT_TRUE(a.mobs().shear_sheep(sheep.x, sheep.y));
  EXPECT_EQ(a.lying("wool_colored_red"), 3);

  // A lamb keeps its wool.
  MobSpec lamb_spec;
  lamb_spec.baby = "baby";
  Mob& lamb = a.spawn("sheep", 14, 9, lamb_spec);
  a.land(lamb);
  EXPECT_TRUE(a.mobs().shear_sheep(lamb.x, lamb.y));
  EXPECT_EQ(lamb.fur, "full");
  for (const auto& w : lamb.wool) EXPECT_EQ(w->alpha, 1);
  EXPECT_EQ(a.lying("wool_colored_white"), 0);

  // The wool grows back at the thirtieth second.
  for (int s = 1; s < 30; ++s) a.mobs().grow_step();
  EXPECT_EQ(sheep.fur, "sheared");
  a.mobs().grow_step();
  EXPECT_EQ(sheep.fur, "full");
  EXPECT_EQ(sheep.fur_counter, 0);
  for (const auto& w : sheep.wool) EXPECT_EQ(w->alpha, 1);
}

TEST(MobSheep, ARedShornSheepComesBackRedAndShornWithItsCounter) {
  Yard a;
  Mob& sheep = a.spawn("sheep", 6, 9);
  a.land(sheep);
  a.mobs().dye_sheep(sheep.id, "dye_powder_red");
  a.mobs().shear_sheep(sheep.x, sheep.y);
  for (int s = 0; s < 7; ++s) a.mobs().grow_step();
  ASSERT_EQ(a.reload().size(), 1u);
  Mob& back = *a.mobs().mobs()[0];
  a.land(back);
  EXPECT_EQ(back.color, "dye_powder_red");
  EXPECT_EQ(back.fur, "sheared");
  EXPECT_EQ(back.fur_counter, 7);
  for (const auto& w : back.wool) {
    EXPECT_EQ(w->alpha, 0);
    expect_colour(a.tint(w), a.dye("dye_powder_red"));
  }
}

// ---------------------------------------------------------------------------------------------
// Wolf and horse

TEST(MobWolf, ABoneTamesAWolfWhoseCollarShowsItsDyeAndThatFollowsMeatUnlessItSits) {
  Yard a(true);
  Mob& wolf = a.spawn("wolf", 6, 9);
  a.land(wolf);
  ASSERT_TRUE(wolf.collar);
  expect_colour(a.tint(wolf.collar), {1, 1, 1, 1});
  // A bone lands on a wild wolf: tame, with a red collar.
  a.mobs().tame_wolf(wolf.id);
  a.mobs().dye_coll(wolf.id, "dye_powder_red");
  EXPECT_EQ(wolf.tame, "tame");
  EXPECT_EQ(wolf.food, "beef_raw");
  expect_colour(a.tint(wolf.collar), a.dye("dye_powder_red"));
  a.mobs().dye_coll(wolf.id, "dye_powder_blue");
  EXPECT_EQ(wolf.color, "dye_powder_blue");
  expect_colour(a.tint(wolf.collar), a.dye("dye_powder_blue"));

  // Holding meat the wolf walks to the player; told to sit it stays.
  a.w.core().world().state.equipped = "beef_raw";
  a.mobs().listen_player(true);
  EXPECT_EQ(wolf.animation, "walk");
  EXPECT_EQ(wolf.dir, wolf.x > a.me().x ? "left" : "right");
  a.mobs().wolf_sit(wolf.id);
  EXPECT_EQ(wolf.animation, "sit");
  EXPECT_EQ(wolf.dir, "none");
  a.mobs().listen_player(true);
  EXPECT_EQ(wolf.animation, "sit");

  // Saved and reloaded: still tame, still following meat, the collar still blue.
  ASSERT_EQ(a.reload().size(), 1u);
  Mob& back = *a.mobs().mobs()[0];
  a.step(2);
  EXPECT_EQ(back.tame, "tame");
  EXPECT_EQ(back.food, "beef_raw");
  ASSERT_TRUE(back.collar);
  expect_colour(a.tint(back.collar), a.dye("dye_powder_blue"));
}

TEST(MobHorse, AHorseKeepsItsCoatAndMarkingsAndShowsItsNineSaddlePartsOnlyWhenSaddled) {
  Yard a;
  MobSpec stored;
  stored.color = "horse_white";
  stored.sheared = "horse_markings_whitefield";
  stored.saddle = true;
  stored.tame = "tame";
  Mob& saddled = a.spawn("horse", 5, 9, stored);
  Mob& plain = a.spawn("horse", 12, 9);
  a.step(2);
  EXPECT_EQ(saddled.color, "horse_white");
  EXPECT_EQ(saddled.fur, "horse_markings_whitefield");
  ASSERT_EQ(saddled.att.size(), 9u);
  for (const auto& p : saddled.att) EXPECT_EQ(p->alpha, 1);
  ASSERT_EQ(plain.att.size(), 9u);
  for (const auto& p : plain.att) EXPECT_EQ(p->alpha, 0);
  // A horse without a stored coat gets one of the three, and markings, and keeps them.
  const std::vector<std::string> coats = {"horse_black", "horse_white", "horse_brown"};
  ASSERT_TRUE(plain.color && plain.fur);
  EXPECT_NE(std::find(coats.begin(), coats.end(), *plain.color), coats.end());
  EXPECT_EQ(plain.tame, "wild");
  const std::string coat = *plain.color, marks = *plain.fur;
  a.mobs().hide_saddle(saddled);
  for (const auto& p : saddled.att) EXPECT_EQ(p->alpha, 0);
  a.mobs().show_saddle(plain);
  for (const auto& p : plain.att) EXPECT_EQ(p->alpha, 1);

  ASSERT_EQ(a.reload().size(), 2u);
  Mob& again = *a.mobs().mobs()[1];
  a.step(2);
  EXPECT_EQ(again.color, coat);
  EXPECT_EQ(again.fur, marks);
  EXPECT_EQ(*a.mobs().mobs()[0]->tame, "tame");
}

// ---------------------------------------------------------------------------------------------
// Zombie and chicken

TEST(MobZombie, AZombieTakesOneItemOfAStackIntoItsHandKeepsItAndDropsItWhenItDies) {
  Yard a(true);
  Mob& z = a.spawn("zombie", 6, 9);
  a.land(z);
  // Two swords lying under the zombie's back foot (the lower corner of its drawing that faces left).
  DropSpec d;
  d.name = "iron_sword";
  d.levelPosX = z.left() + 2;
  d.levelPosY = z.bottom() - 6;
  d.numberOf = 2;
  a.rules().drop(d);
  for (const auto& e : a.rules().drop_list().drps()) e->onGround = true;  // lying there
  ASSERT_EQ(a.lying("iron_sword"), 2);
  a.mobs().listen_player(true);
  EXPECT_EQ(z.held, "iron_sword");
  EXPECT_EQ(a.lying("iron_sword"), 1);  // one taken, one left
  a.step();
  SkelImage* hand = z.sp->imageAt(6);
  ASSERT_TRUE(hand && hand->obj);
  EXPECT_EQ(hand->obj->name, "iron_sword");
  EXPECT_EQ(hand->obj->alpha, 1);
  EXPECT_FLOAT_EQ(hand->attachment->scaleX, 0.5f);
  // A zombie with an item takes no other.
  a.mobs().listen_player(true);
  EXPECT_EQ(a.lying("iron_sword"), 1);

  // Through saving it keeps the sword in its hand.
  ASSERT_EQ(a.reload().size(), 1u);
  Mob& back = *a.mobs().mobs()[0];
  a.step(3);
  EXPECT_EQ(back.held, "iron_sword");
  hand = back.sp->imageAt(6);
  ASSERT_TRUE(hand && hand->obj);
  EXPECT_EQ(hand->obj->name, "iron_sword");
  EXPECT_EQ(hand->obj->alpha, 1);

  a.land(back);
  const int id = back.id;
  for (int i = 0; i < 4; ++i) a.mobs().hit_mob(id, "diamond_sword");
  a.w.frames(12);
  EXPECT_FALSE(a.alive(id));
  EXPECT_EQ(a.lying("iron_sword"), 2);
}

TEST(MobChicken, OnlyAnAdultChickenLaysAboutOneEggInTwentySeconds) {
  Yard a;
  MobSpec chick;
  chick.baby = "baby";
  a.spawn("chicken", 6, 9, chick);
  for (int s = 0; s < 400; ++s) a.mobs().lay_egg();
  EXPECT_EQ(a.lying("egg"), 0);
  a.mobs().clean_mobs();
  a.spawn("chicken", 6, 9);
  for (int s = 0; s < 400; ++s) a.mobs().lay_egg();
  EXPECT_GT(a.lying("egg"), 8);
  EXPECT_LT(a.lying("egg"), 40);
}

// ---------------------------------------------------------------------------------------------
// Creeper and snow golem

TEST(MobCreeper, AFuseLitAt25pxBurstsAfter2000msKillingTheNearPlayerAndHittingMobsAround) {
  Yard a(true);
  Mob& cow = a.spawn("cow", 8, 9);
  cow.x = a.me().x + 80;
  cow.y = a.me().y;
  Mob& c = a.lit_creeper();
  const int id = c.id;
  EXPECT_EQ(c.dir, "none");
  // It flashes every 500 ms while it swells.
  const auto blend = [&] { return c.sp->images.begin()->second.obj->blendMode; };
  EXPECT_EQ(blend(), eng::BlendMode::Add);
  a.w.frames(31);
  EXPECT_EQ(blend(), eng::BlendMode::Normal);
  a.w.frames(30);
  EXPECT_EQ(blend(), eng::BlendMode::Add);
  // A second look at the player while it burns lights nothing new.
  a.mobs().hunt_player(c);
  a.w.frames(55);  // 1933 ms
  ASSERT_TRUE(a.alive(id));
  EXPECT_GT(c.sp->group->xScale, 1.15f);
  EXPECT_LT(c.sp->group->xScale, 1.2f);
  EXPECT_GT(a.health(), 0);
  a.w.frames(6);
  EXPECT_FALSE(a.alive(id));
  EXPECT_FALSE(a.player().has_player());  // 75 and the blast's 10 are more than a whole life
  EXPECT_LT(cow.life, cow.full_life);     // the blast reaches 100 px
}

TEST(MobCreeper, ACancelledFuseShrinksBackOver500msAndAKilledCreeperNeverBursts) {
  Yard a(true);
  const double health = a.health();
  ASSERT_GT(health, 10);
  Mob& c = a.lit_creeper();
  a.w.frames(90);  // 1500 ms
  const float swollen = c.sp->group->xScale;
  EXPECT_GT(swollen, 1.1f);
  c.x = a.me().x + 45;  // the player got away
  EXPECT_TRUE(a.mobs().hunt_player(c));
  EXPECT_FALSE(c.explode);
  EXPECT_EQ(c.animation, "run");
  a.w.frames(15);
  EXPECT_LT(c.sp->group->xScale, swollen);
  EXPECT_GT(c.sp->group->xScale, 1);
  a.w.frames(20);
  EXPECT_FLOAT_EQ(c.sp->group->xScale, 1);
  for (auto* o : a.images(c)) EXPECT_EQ(o->blendMode, eng::BlendMode::Normal);
  a.w.frames(60);  // long past the first fuse's end
  EXPECT_TRUE(a.alive(c.id));
  EXPECT_TRUE(a.player().has_player());
  EXPECT_EQ(a.health(), health);

  // Lit again and killed while it burns: no blast.
  c.x = a.me().x + 25;
  a.mobs().hunt_player(c);
  ASSERT_EQ(c.explode, "fuse");
  const int id = c.id;
  for (int i = 0; i < 4; ++i) a.mobs().hit_mob(id, "diamond_sword");
  a.w.frames(130);
  EXPECT_FALSE(a.alive(id));
  EXPECT_TRUE(a.player().has_player());
  EXPECT_EQ(a.health(), health);
}

TEST(MobGolem, ASnowGolemThrowsASnowballAtAMonsterEveryFifthSecond) {
  Yard a;
  Mob& g = a.spawn("snow_golem", 4, 9);
  Mob& z = a.spawn("zombie", 9, 9);
  for (Mob* m : {&g, &z}) a.land(*m);
  for (int s = 1; s <= 4; ++s) a.mobs().defend_self(g);
  EXPECT_TRUE(a.mobs().projectiles().empty());
  EXPECT_FALSE(g.flipped());  // it faces the zombie on its right
  a.mobs().defend_self(g);
  ASSERT_EQ(a.mobs().projectiles().size(), 1u);
  EXPECT_EQ(a.mobs().projectiles()[0].name, "snowball");
  EXPECT_GT(a.mobs().projectiles()[0].vx, 0);
}
