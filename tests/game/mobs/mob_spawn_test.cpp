// Spawning at night and by the tile drawing, breeding and the snow golem.
#include "mob_world.h"

using namespace mobtest;

namespace {

// Where a monster coming in from the left edge would stand: found by letting one spawn there.
struct NightEdge : MobArea {
  MapPoint ground;
  Cell cell;
  // Lets one zombie spawn, notes where it stood and its cell, then clears the list. The tests
  // start with no mobs and can place torches and crowds relative to that spot.
  NightEdge() {
    set_time("night");
    EXPECT_TRUE(mobs().spawn_hostile("zombie", "left"));
    ground = {mobs().mobs().back()->x, mobs().mobs().back()->y};
    cell = *tiles().levelToLoc(ground.x, ground.y);
    mobs().clean_mobs();
  }
  void torch(int dc, int dr) { put(cell.col + dc, cell.row + dr, 2, MobCore::kTorch); }
};

}  // namespace

TEST(MobSpawn, AMonsterComesInFromTheEdgeWalkingIntoTheView) {
  NightEdge a;
  ASSERT_TRUE(a.mobs().spawn_hostile("skeleton", "left"));
  const Mob& m = *a.mobs().mobs().back();
  EXPECT_EQ(m.dir, "right");
  EXPECT_EQ(m.animation, "walk");
  // The skeleton has not moved from the spawn point, so it blocks the same edge for the next
  // monster.
  EXPECT_FALSE(a.mobs().spawn_hostile("zombie", "left"));  // a live mob within 50 px
}

TEST(MobSpawn, ATorchWithinSevenCellsKeepsMonstersAway) {
  struct Case {
    int dc, dr;
    bool spawns;
  };
  NightEdge a;
  // The reach is a square, not a circle: a torch at -7, 7 is almost ten cells away on the diagonal
  // and still blocks, while one eight cells off along a single axis does not.
  for (const Case& c : {Case{7, 0, false}, Case{-7, 7, false}, Case{8, 0, true}, Case{0, -8, true}}) {
    SCOPED_TRACE(std::to_string(c.dc) + "," + std::to_string(c.dr));
    // The zombie of an earlier case would block the spawn point itself, and a refusal would then
    // say nothing about the torch.
    a.mobs().clean_mobs();
    a.torch(c.dc, c.dr);
    ASSERT_EQ(a.tiles().getTileAt(a.cell.col + c.dc, a.cell.row + c.dr, 2)->tile, MobCore::kTorch);
    EXPECT_EQ(a.mobs().spawn_hostile("zombie", "left"), c.spawns);
    // The torch is taken away again, so each case is decided by its own torch alone.
    a.put(a.cell.col + c.dc, a.cell.row + c.dr, 2, 0);
  }
}

TEST(MobSpawn, MonstersKeepToTheirCaps) {
  NightEdge a;
  // Puts a mob at least 3000 px from the spawn point and 100 px from the one before. It counts
  // toward the caps without standing in the way of a new monster.
  auto far_mob = [&](const std::string& kind) {
    MobSpec s;
    s.name = kind;
    s.px = a.ground.x + 3000 + 100.0 * static_cast<double>(a.mobs().mobs().size());
    s.py = a.ground.y;
    a.mobs().spawn_mob(s, true);
  };
  // Three zombies stop a fourth; a skeleton still comes.
  for (int i = 0; i < 3; ++i) far_mob("zombie");
  EXPECT_FALSE(a.mobs().spawn_hostile("zombie", "left"));
  EXPECT_TRUE(a.mobs().spawn_hostile("skeleton", "left"));
  a.mobs().clean_mobs();
  // Seventeen monsters let one more come, eighteen none.
  const char* kinds[] = {"skeleton", "spider", "creeper"};
  for (int i = 0; i < 17; ++i) {
    MobSpec s;
    s.name = kinds[i % 3];
    s.px = a.ground.x + 3000 + 100.0 * i;
    s.py = a.ground.y;
    a.mobs().spawn_mob(s, true);
  }
  EXPECT_TRUE(a.mobs().spawn_hostile("zombie", "left"));
  // Left where it is, this zombie would block the next one by nearness, and the refusal would not
  // prove the cap of eighteen.
  a.mobs().mobs().back()->x += 5000;  // out of the spawn point's way
  EXPECT_FALSE(a.mobs().spawn_hostile("zombie", "left"));
}

TEST(MobSpawn, NightSpawningRollsOneInThirtyAndNeverByDay) {
  NightEdge a;
  int spawned = 0;
  // At one in thirty, 3000 rolls give about 100 spawns. The limits of 50 and 160 lie about five
  // standard deviations or more away, so chance alone hardly ever fails the test.
  for (int i = 0; i < 3000; ++i) {
    a.mobs().night_spawn("night");
    if (!a.mobs().mobs().empty()) {
      ++spawned;
      // Cleared after each spawn so that neither the caps nor a mob at the spawn point holds back
      // later rolls.
      a.mobs().clean_mobs();
    }
  }
  EXPECT_GT(spawned, 50);
  EXPECT_LT(spawned, 160);
  // With the night odds, 600 calls would bring about 20 monsters, so an empty list is no accident.
  for (int i = 0; i < 600; ++i) a.mobs().night_spawn("day");
  EXPECT_TRUE(a.mobs().mobs().empty());
}

TEST(MobSpawn, AnimalsComeOnGrassOrOpenDirtOnlyAndTheCapCountsEveryMobThatIsNoMonster) {
  MobArea a;
  // The cell where the search from the right edge starts becomes the ground under test.
  const auto start = *a.tiles().screenToPos(480 + 64, 1000, 2);
  const Cell c = *a.tiles().levelToLoc(start.x, start.y);
  // Sets the ground block in layer 2, clears the cell above it, and puts a back wall behind that
  // cell in layer 1 or removes it. Mobs of the last case go first, so they cannot block the spawn.
  auto ground = [&](const std::string& block, bool back_wall) {
    a.mobs().clean_mobs();
    a.put(c.col, c.row, 2, a.id(block));
    a.put(c.col, c.row - 1, 2, 0);
    a.put(c.col, c.row - 1, 1, back_wall ? a.id("stone") : 0);
  };
  struct Case {
    std::string block;
    bool back_wall, spawns;
  };
  for (const Case& k :
       {Case{"grass_side", false, true}, Case{"grass_side_snowed", true, true}, Case{"dirt", false, true},
        Case{"dirt", true, false}, Case{"stone", false, false}, Case{"sand", false, false}}) {
    SCOPED_TRACE(k.block + (k.back_wall ? " under a back wall" : ""));
    ground(k.block, k.back_wall);
    EXPECT_EQ(a.mobs().spawn_calm("cow", "right"), k.spawns);
    // A failed EXPECT does not end the test, so the list is checked before back() is used on it.
    if (k.spawns && !a.mobs().mobs().empty()) {
      EXPECT_EQ(a.mobs().mobs().back()->dir, "left");
    }
  }
  // Twelve mobs that are no monsters let one more come, thirteen none; monsters do not count.
  ground("grass_side", false);
  // Six sheep and six wolves, then three zombies. Fifteen mobs are alive, yet the cow may still
  // come, as only twelve of them count; it becomes the thirteenth.
  for (int i = 0; i < 15; ++i) {
    MobSpec s;
    s.name = i < 12 ? (i % 2 ? "wolf" : "sheep") : "zombie";
    s.px = start.x - 3000 - 100.0 * i;
    s.py = start.y;
    a.mobs().spawn_mob(s, true);
  }
  EXPECT_TRUE(a.mobs().spawn_calm("cow", "right"));
  // Moved off so that the pig is refused by the cap and not by a mob standing close.
  a.mobs().mobs().back()->x -= 5000;
  EXPECT_FALSE(a.mobs().spawn_calm("pig", "right"));
}

TEST(MobSpawn, TheGroundSearchFallsToTheFirstBlockAndGivesUpAfterNineteenCells) {
  MobArea a(10, 30);
  a.fill_row(2, 25, "stone");
  const int col = a.c0 + 4;
  // From row 10 the search falls to row 24, the empty cell resting on the stone of row 25. The
  // position it returns is where a mob can stand, not the block itself.
  auto found = a.mobs().find_groundM(col, a.r0 + 10);
  ASSERT_TRUE(found);
  EXPECT_EQ(a.tiles().levelToLoc(found->x, found->y)->row, a.r0 + 24);
  EXPECT_FALSE(a.mobs().find_groundM(col, a.r0 + 1));  // 24 empty cells down
  EXPECT_FALSE(a.mobs().find_groundM(0, 5));
}

TEST(MobBreed, TwoFedSheepWithin64pxHaveABabyOfOneParentsColour) {
  struct Case {
    double dx;
    bool baby;
  };
  for (const Case& c : {Case{60, true}, Case{64, false}, Case{70, false}}) {
    SCOPED_TRACE(c.dx);
    MobArea a;
    MobSpec white, red;
    white.color = "dye_powder_white";
    red.color = "dye_powder_red";
    Mob& s1 = a.spawn("sheep", 5, 9, white);
    Mob& s2 = a.spawn("sheep", 8, 9, red);
    // The sheep differ by 10 px in y in every case, so only the distance in x changes. 60 px is
    // near enough and 64 px is already too far.
    s1.x = 1000, s2.x = 1000 + c.dx;
    s1.y = 1000, s2.y = 1010;
    a.mobs().set_breed(s1.id);
    a.mobs().set_breed(s2.id);
    // Sheep of different colours must share one key that is not 0, or they would not find each
    // other as partners.
    ASSERT_TRUE(s1.indx && *s1.indx != 0);
    EXPECT_EQ(s1.indx, s2.indx);
    a.mobs().make_babies();
    ASSERT_EQ(a.mobs().mobs().size(), c.baby ? 3u : 2u);
    if (c.baby) {
      const Mob& lamb = *a.mobs().mobs().back();
      EXPECT_EQ(lamb.age, "baby");
      EXPECT_TRUE(lamb.color == "dye_powder_white" || lamb.color == "dye_powder_red");
      EXPECT_EQ(s1.mood, "nuetral");
      // The birth ends the pairing: the key goes back to 0 and the mood is calm, so the same
      // parents do not breed again at once.
      EXPECT_EQ(s2.indx, 0);
    } else {
      EXPECT_EQ(s1.dir, "right");  // they walk toward each other
      EXPECT_EQ(s2.dir, "left");
    }
  }
}

TEST(MobBreed, KeylessKindsPairAcrossKindsAndTheBabyTakesTheLaterOnesKind) {
  MobArea a;
  Mob& cow = a.spawn("cow", 5, 9);
  Mob& pig = a.spawn("pig", 6, 9);
  EXPECT_FALSE(cow.indx);
  cow.x = 1000, pig.x = 1030;
  cow.y = pig.y = 1000;
  a.mobs().set_breed(cow.id);
  a.mobs().set_breed(pig.id);
  // Neither animal has a key, and that counts as a match. The pig was added and fed after the cow,
  // so the baby is a pig.
  a.mobs().make_babies();
  ASSERT_EQ(a.mobs().mobs().size(), 3u);
  EXPECT_EQ(a.mobs().mobs().back()->name, "pig");
  EXPECT_EQ(a.mobs().mobs().back()->color, std::nullopt);
  EXPECT_EQ(cow.indx, 0);  // keyed from their first birth on
}

TEST(MobBreed, ALoneBreederGivesUpAfterSixtySeconds) {
  MobArea a;
  Mob& sheep = a.spawn("sheep", 5, 9);
  a.mobs().set_breed(sheep.id);
  // Each grow_step stands for one second: after 59 the sheep still waits, and the sixtieth ends it
  // and clears the counter.
  for (int s = 0; s < 59; ++s) a.mobs().grow_step();
  EXPECT_EQ(sheep.mood, "breed");
  a.mobs().grow_step();
  EXPECT_EQ(sheep.mood, "nuetral");
  EXPECT_EQ(sheep.breed_counter, 0);
}

TEST(MobGolem, APumpkinOverTwoSnowBlocksBecomesASnowGolem) {
  struct Case {
    int placed;  // the area row the check starts from
    bool golem;
  };
  // The check may start from the pumpkin or from either snow block, so the order in which a player
  // places them does not matter.
  for (const Case& c : {Case{6, true}, Case{7, true}, Case{8, true}}) {
    SCOPED_TRACE(c.placed);
    MobArea a;
    a.fill_row(2, 10, "stone");
    a.set(2, 5, 6, MobCore::kPumpkin);
    a.set(2, 5, 7, MobCore::kSnow);
    a.set(2, 5, 8, MobCore::kSnow);
    a.mobs().check_golem(a.c0 + 5, a.r0 + c.placed);
    ASSERT_EQ(a.mobs().mobs().size(), 1u);
    EXPECT_EQ(a.mobs().mobs()[0]->name, "snow_golem");
    for (int r : {6, 7, 8}) EXPECT_EQ(a.at(2, 5, r), 0);
  }
  // One snow block is not enough: no golem appears and the pumpkin is not used up.
  MobArea a;
  a.set(2, 5, 7, MobCore::kPumpkin);
  a.set(2, 5, 8, MobCore::kSnow);
  a.mobs().check_golem(a.c0 + 5, a.r0 + 7);
  EXPECT_TRUE(a.mobs().mobs().empty());
  EXPECT_EQ(a.at(2, 5, 7), MobCore::kPumpkin);
}

TEST(MobGrowth, ABabyGrowsUpAtThirtyAndShornWoolGrowsBack) {
  MobArea a;
  MobSpec baby;
  baby.baby = "baby";
  baby.gcnt = 28;
  a.spawn("cow", 5, 9, baby);
  MobSpec shorn;
  shorn.sheared = "sheared";
  Mob& sheep = a.spawn("sheep", 8, 9, shorn);
  a.mobs().grow_step();
  EXPECT_EQ(a.mobs().mobs()[0]->age, "baby");
  // The calf's count goes from 28 to 29 and then to 30. The grown cow is added at the end of the
  // list, so the sheep moves to index 0 and the cow is at index 1.
  a.mobs().grow_step();  // the calf is replaced by a cow, and the rest wait a second
  ASSERT_EQ(a.mobs().mobs().size(), 2u);
  EXPECT_EQ(a.mobs().mobs()[1]->name, "cow");
  EXPECT_EQ(a.mobs().mobs()[1]->age, "adult");
  EXPECT_EQ(sheep.fur_counter, 1);
  // The sheep missed the second step, so its counter is at 1, and 29 more steps bring it to the 30
  // that wool needs.
  for (int s = 0; s < 29; ++s) a.mobs().grow_step();
  EXPECT_EQ(sheep.fur, "full");
}
