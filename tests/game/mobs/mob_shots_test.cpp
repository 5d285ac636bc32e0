// Each kind walking in a real world, drawn as the player sees it: <build>/mob_shots/walk_<kind>.png,
// to look at. A kind that draws nothing over the world's ground fails.
#include <filesystem>

#include "engine/engine.h"
#include "mob_world.h"
#include "test_util.h"

using namespace mobtest;

TEST(MobShots, EachKindWalksAcrossTheGroundOfARealWorld) {
  MobArea a(24, 12);
  a.fill_row(2, 10, "grass_side");
  a.fill_row(2, 11, "dirt");
  a.fill_row(2, 12, "dirt");
  a.tiles().moveCameraTo({.locX = a.c0 + 12, .locY = a.r0 + 7});
  const auto out = testutil::resources().parent_path() / "mob_shots";
  std::filesystem::create_directories(out);
  for (const MobKind& k : mob_kinds()) {
    SCOPED_TRACE(k.name);
    a.mobs().clean_mobs();
    MobSpec s;
    s.walk = true;
    s.sd = "right";
    Mob& m = a.spawn(k.name, 9, 9, s);
    a.land(m);
    a.step(30);
    EXPECT_EQ(m.animation, "walk");
    EXPECT_GT(m.x, a.centre(9, 9).x);  // it has walked to the right
    ASSERT_TRUE(a.w.engine().capture((out / ("walk_" + k.name + ".png")).string()));
  }
}
