// The mob list: making mobs, finding them, damage and death, culling to the view and putting away,
// saving and restoring.
#include "mob_world.h"

using namespace mobtest;

// Both mobs are within reach of the first point, 5 px off in x and in y, so only the order of
// adding decides between them. Each later point leaves one mob or none in reach, which tests the
// distance rule apart from the order rule.
TEST(MobList, GetMobFindsTheLastAddedStrictlyWithin32px) {
  MobArea a;
  Mob& first = a.spawn("cow", 5, 6);
  Mob& second = a.spawn("pig", 6, 6);
  first.x = 100, first.y = 100;
  second.x = 110, second.y = 100;
  ASSERT_TRUE(a.mobs().get_mob(105, 105));
  EXPECT_EQ(a.mobs().get_mob(105, 105)->id, second.id);
  EXPECT_EQ(a.mobs().get_mob(75, 100)->id, first.id);  // 35 px from the second
  EXPECT_FALSE(a.mobs().get_mob(142, 100));            // exactly 32 px from the second
  EXPECT_EQ(a.mobs().get_mob(141, 100)->id, second.id);
  // The bound is just as strict in y: this point is 32 px from both mobs, so neither is found.
  EXPECT_FALSE(a.mobs().get_mob(110, 132));
}

TEST(MobList, DamageIsLookedUpInToolMobItemOrderThenATrifle) {
  MobArea a;
  struct Case {
    std::string weapon;
    double damage;
  };
  const auto& md = a.w.core().world().content;
  const double sword = *md.td.td.find("iron_sword")->damage;
  const double zombie = *md.md.mobs.find("zombie")->attack;
  const double arrow = *md.dt.data.find("arrow")->damage;
  // The first three expected values are read from the content tables, so new game data does not
  // break the test. A name without damage in those tables gets 0.01, whether it is a real block
  // such as dirt or not known at all.
  for (const Case& c : {Case{"iron_sword", sword}, Case{"zombie", zombie}, Case{"arrow", arrow},
                        Case{"dirt", 0.01}, Case{"no_such_thing", 0.01}}) {
    SCOPED_TRACE(c.weapon);
    EXPECT_DOUBLE_EQ(a.mobs().damage_of(c.weapon), c.damage);
  }
}

TEST(MobList, AFatalHitKillsAfter150msWithADropAndNoHurtSound) {
  MobArea a;
  a.fill_row(2, 10, "stone");
  Mob& cow = a.spawn("cow", 5, 9);
  a.land(cow);
  // The id is copied because the cow is gone once the kill goes through. After that the test may
  // ask only by id, not through the reference.
  const int id = cow.id;
  // Taken before the first hit, so the equal count at the end covers all three hits and not just
  // the last.
  const int hurts = a.w.plays_of("cow", 13);
  a.mobs().hit_mob(id, "iron_sword");
  EXPECT_EQ(cow.mood, "hostile");
  EXPECT_EQ(cow.speed, 1);
  a.mobs().hit_mob(id, "diamond_sword");
  a.mobs().hit_mob(id, "diamond_sword");  // far beyond its life
  a.w.frames(8);                          // 133 ms after the last hit
  ASSERT_TRUE(a.alive(id));
  // Ten frames in all are 167 ms, past the 150 ms limit that eight frames had not reached.
  a.w.frames(2);
  EXPECT_FALSE(a.alive(id));
  EXPECT_EQ(a.w.plays_of("cow", 13), hurts);  // the fatal hit plays no hurt sound
  EXPECT_GE(a.w.plays_of("cow_death"), 1);
}

TEST(MobList, AHitTurnsTheMobHostileFor1000FramesThenItCalmsAndSlows) {
  MobArea a;
  a.fill_row(2, 10, "stone");
  Mob& cow = a.spawn("cow", 5, 9);
  a.land(cow);
  a.mobs().hit_mob(cow.id, "dirt");
  // These frames let the hit play out without adding to mcounter: the 999 direct calls below bring
  // it to exactly 999.
  a.w.frames(10);
  ASSERT_TRUE(a.alive(cow.id));
  for (int i = 0; i < 999; ++i) a.mobs().run_mobs(1.0 / 60);
  EXPECT_EQ(cow.mood, "hostile");
  EXPECT_EQ(cow.mcounter, 999);
  // The thousandth call calms the cow and puts the counter back to 0, so a later spell of anger is
  // counted from the start.
  a.mobs().run_mobs(1.0 / 60);
  EXPECT_EQ(cow.mood, "nuetral");
  EXPECT_EQ(cow.mcounter, 0);
  EXPECT_EQ(cow.speed, 0.5);
}

TEST(MobList, TheHitFlashGivesEveryImageItsOwnColourBack) {
  MobArea a;
  a.fill_row(2, 10, "stone");
  MobSpec red;
  red.color = "dye_powder_red";
  Mob& sheep = a.spawn("sheep", 5, 9, red);
  a.land(sheep);
  const auto tint = *a.w.core().world().content.md.dye_tint("dye_powder_red");
  // One plain image is given a colour of its own, as a held item carries its catalogue tint.
  eng::Image* plain = nullptr;
  eng::Image* wool = nullptr;
  // Takes the first image whose object name contains "wool" and the first one without it. Display
  // objects that are not images are skipped, as they have no tint to compare.
  for (auto& [slot, img] : sheep.sp->images) {
    auto* i = dynamic_cast<eng::Image*>(img.obj.get());
    if (!i) continue;
    if (img.obj->name.find("wool") != std::string::npos) {
      wool = wool ? wool : i;
    } else if (!plain) {
      plain = i;
    }
  }
  ASSERT_TRUE(plain && wool);
  EXPECT_FLOAT_EQ(wool->tint.r, static_cast<float>(tint[0]));
  plain->setFillColor(0.2f, 0.4f, 0.6f);
  // The colour is entered in own_tint too, since the end of the flash must know what to give back
  // to this image.
  sheep.own_tint[plain] = plain->tint;
  a.mobs().hit_mob(sheep.id, "dirt");
  EXPECT_FLOAT_EQ(plain->tint.r, 0.9f);
  EXPECT_FLOAT_EQ(wool->tint.g, 0);
  // Ten frames outlast the flash. The two images had different colours before it, so resetting
  // both to one shared colour would fail the checks below.
  a.w.frames(10);
  EXPECT_FLOAT_EQ(plain->tint.b, 0.6f);
  EXPECT_FLOAT_EQ(wool->tint.r, static_cast<float>(tint[0]));
  EXPECT_FLOAT_EQ(wool->tint.g, static_cast<float>(tint[1]));
}

TEST(MobList, TntHitsEveryMobInsideTheSquareOf100px) {
  MobArea a;
  Mob& diagonal = a.spawn("cow", 5, 6);
  Mob& edge = a.spawn("cow", 6, 6);
  diagonal.x = 1099, diagonal.y = 1099;  // 140 px away on the diagonal
  edge.x = 1100, edge.y = 1000;          // exactly 100 px in x
  a.mobs().explode_mobs(1000, 1000);
  // This cow is 99 px off in x and in y: inside the square, but outside a circle of 100 px. The
  // other cow, at exactly 100 px, shows that the edge itself is not hit.
  EXPECT_LT(diagonal.life, diagonal.full_life);
  EXPECT_EQ(edge.life, edge.full_life);
}

TEST(MobList, CullingMarksMobsOutsideKeepsThoseOnABoundAndBringsBackOneRowAFrame) {
  MobArea a;
  auto place = [&](Mob& m, int col, int row) {
    const auto c = a.tiles().locToLevelPos(col, row);
    m.x = c->x;
    m.y = c->y;
  };
  Mob& out = a.spawn("cow", 5, 6);
  Mob& on = a.spawn("cow", 5, 6);
  Mob& in = a.spawn("cow", 5, 6);
  place(out, 9, 20);
  place(on, 10, 20);
  place(in, 15, 20);
  // Both start out marked, so the check can tell a mark that was cleared from one that was left
  // alone.
  on.off_screen = true;
  in.off_screen = true;
  a.mobs().cull_mobs(10, 30, 10, 30);
  EXPECT_TRUE(out.off_screen);
  EXPECT_TRUE(on.off_screen);  // a cell on a bound changes nothing
  EXPECT_FALSE(in.off_screen);

  // Two stored rows inside the bounds and one on a bound: one row a frame, the last first.
  a.set_time("night");
  // Night has to be set before this part, because by day the stored zombie would be dropped, as
  // the last part shows.
  auto* rows = a.mobs().put_away();
  const auto at = [&](int col, int row) { return *a.tiles().locToLevelPos(col, row); };
  rows->push_back({.name = "pig", .life = 4, .px = at(12, 20).x, .py = at(12, 20).y});
  rows->push_back({.name = "zombie", .life = 7, .px = at(14, 20).x, .py = at(14, 20).y});
  rows->push_back({.name = "cow", .life = 5, .px = at(30, 20).x, .py = at(30, 20).y});
  const size_t live = a.mobs().mobs().size();
  // The search runs from the end of the store. The cow there sits on bound 30 and is passed over,
  // so the zombie comes back first and the pig waits for the next call.
  a.mobs().cull_mobs(10, 30, 10, 30);
  ASSERT_EQ(a.mobs().mobs().size(), live + 1);
  EXPECT_EQ(a.mobs().mobs().back()->name, "zombie");
  EXPECT_EQ(a.mobs().mobs().back()->life, 7);
  EXPECT_EQ(rows->size(), 2u);
  a.mobs().cull_mobs(10, 30, 10, 30);
  EXPECT_EQ(a.mobs().mobs().back()->name, "pig");
  EXPECT_EQ(a.mobs().mobs().back()->life, 4);
  a.mobs().cull_mobs(10, 30, 10, 30);
  EXPECT_EQ(rows->size(), 1u);  // the row on the bound stays

  // In daytime a stored monster entering the view is dropped from the store, not brought back.
  a.set_time("day");
  rows->push_back({.name = "zombie", .life = 7, .px = at(14, 20).x, .py = at(14, 20).y});
  const size_t before = a.mobs().mobs().size();
  // The store holds the cow on the bound and the new zombie. The zombie's row goes and no mob is
  // added, which leaves one row.
  a.mobs().cull_mobs(10, 30, 10, 30);
  EXPECT_EQ(a.mobs().mobs().size(), before);
  EXPECT_EQ(rows->size(), 1u);
}

TEST(MobList, FarOffScreenMonstersVanishAndAnimalsArePutAwayWithTheirLife) {
  MobArea a;
  Mob& cow = a.spawn("cow", 6, 6);
  Mob& zombie = a.spawn("zombie", 5, 6);
  for (Mob* m : {&zombie, &cow}) {
    m->x += 12000;
    m->off_screen = true;
  }
  cow.life = 3;
  // Ids are copied while both mobs exist, since the culling destroys them and leaves the
  // references dangling.
  const int zombie_id = zombie.id, cow_id = cow.id;
  a.mobs().cull_final();  // the monster, last in the list, first: it goes for good and ends the culling
  EXPECT_FALSE(a.alive(zombie_id));
  ASSERT_TRUE(a.alive(cow_id));
  a.mobs().cull_final();
  EXPECT_TRUE(a.mobs().mobs().empty());
  ASSERT_EQ(a.mobs().put_away()->size(), 1u);
  EXPECT_EQ(a.mobs().put_away()->front().name, "cow");
  EXPECT_EQ(a.mobs().put_away()->front().life, 3);
}

TEST(MobList, SavingAndLoadingBringsTheSameMobsBackInPlaceWithTheirLife) {
  MobArea a;
  a.fill_row(2, 10, "stone");
  MobSpec baby;
  baby.baby = "baby";
  baby.gcnt = 12;
  Mob& calf = a.spawn("cow", 4, 9, baby);
  Mob& zombie = a.spawn("zombie", 8, 9);
  MobSpec skinless;
  Mob& villager = a.spawn("villager", 12, 9, skinless);
  for (Mob* m : {&calf, &zombie, &villager}) a.land(*m);
  zombie.life = 6;
  // Values are copied out because clean_mobs destroys the mobs they are compared with.
  struct Seen {
    std::string name, age;
    double x, y, life;
    std::optional<std::string> skin;
  };
  std::vector<Seen> before;
  for (const auto& m : a.mobs().mobs()) before.push_back({m->name, m->age, m->x, m->y, m->life, m->skin});
  const std::string world = a.w.core().world_name();
  a.mobs().save_mobs(world);
  // The list must be empty before loading, otherwise the old mobs would still be there and the
  // count would not match.
  a.mobs().clean_mobs();
  a.mobs().load_onMobs(world);
  ASSERT_EQ(a.mobs().mobs().size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    const Mob& m = *a.mobs().mobs()[i];
    SCOPED_TRACE(m.name);
    // The loaded mob is landed like the saved one, so that both heights are taken on the ground.
    // The wider tolerance in y allows about one pixel of difference in where it settles.
    a.land(*a.mobs().mobs()[i]);
    EXPECT_EQ(m.name, before[i].name);
    EXPECT_EQ(m.age, before[i].age);
    EXPECT_EQ(m.life, before[i].life);  // a reload never heals
    EXPECT_EQ(m.skin, before[i].skin);
    EXPECT_NEAR(m.x, before[i].x, 0.01);
    EXPECT_NEAR(m.y, before[i].y, 1.01);
  }
  // The order of the list survives the reload, so the calf is still first, and it keeps its growth
  // count instead of starting again.
  EXPECT_EQ(a.mobs().mobs()[0]->gcnt, 12);
}

TEST(MobList, ADamagedStoredRowIsDroppedWithAConsoleLineAndTheRestLoads) {
  MobArea a;
  const std::string world = a.w.core().world_name();
  const auto path = a.w.engine().files.doc("worlds/" + world + "/block_data/mbo_data.json");
  const auto at = *a.tiles().locToLevelPos(a.c0 + 5, a.r0 + 6);
  // The middle row has a number for a name and text for a position. The pig's row lacks only its
  // life, which is no reason to drop it.
  ASSERT_TRUE(eng::Files::write(
      path, "[{\"name\":\"cow\",\"px\":" + std::to_string(at.x) + ",\"py\":" + std::to_string(at.y) +
                ",\"life\":4},{\"name\":7,\"px\":\"left\"},{\"name\":\"pig\",\"px\":" + std::to_string(at.x) +
                ",\"py\":" + std::to_string(at.y) + "}]"));
  // Cleared so that a line found afterwards can only come from the loading.
  a.w.log->clear();
  a.mobs().load_onMobs(world);
  ASSERT_EQ(a.mobs().mobs().size(), 2u);
  EXPECT_EQ(a.mobs().mobs()[0]->life, 4);
  EXPECT_EQ(a.mobs().mobs()[1]->name, "pig");
  EXPECT_FALSE(a.w.log->lines().empty());
}
