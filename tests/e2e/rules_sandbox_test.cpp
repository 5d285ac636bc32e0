// A headless run of the game binary in a sandbox world: the new-world form creates "Dig" of the type
// Flatlands; loaded again with dirt and a pickaxe in the hot bar, dirt is placed in the sky by a tap,
// broken again with the pickaxe (the crack shows stage by stage), and its drop falls to the ground;
// then the ground itself is broken. The shots stay in the build tree under e2e_shots/rules/.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/e2e_harness.h"
#include "engine/files.h"

namespace rules_sandbox_test {

namespace fs = std::filesystem;

// Once the world is loaded: slot 1 (dirt) and a tap on the sky places it; slot 2 (the
// pickaxe) and a tap on it breaks it; a tap on the ground breaks the ground.
constexpr const char* kPlay = R"(shot SHOTS/01_loaded.png
tap 80 28
wait 5
tap 240 150
wait 10
shot SHOTS/02_placed.png
tap 120 28
wait 5
tap 240 150
wait 1
shot SHOTS/03_crack_1.png
wait 3
shot SHOTS/04_crack_4.png
wait 30
shot SHOTS/05_drop_and_crumbs.png
wait 60
shot SHOTS/06_drop_landed.png
tap 240 296
wait 60
shot SHOTS/07_ground_broken.png
)";

TEST(RulesSandboxE2E, TapsPlaceAndBreakBlocksAndTheDropFallsToTheGround) {
  e2e::Session session("rules");

  ASSERT_TRUE(session.run(e2e::create_script("Dig"), "create"));
  const fs::path world = session.world("Dig");
  ASSERT_TRUE(fs::exists(world / "player_data"));
  ASSERT_TRUE(session.give_hot_bar("Dig", R"([["dirt",1,20,0],["wood_pickaxe",2,1,10]])"));
  ASSERT_TRUE(session.run(e2e::kLoadWorld + std::string(kPlay), "play"));

  e2e::ShotViewer s(session);
  const auto loaded = s.open(session.shot("01_loaded.png"));
  // Taps reach the world through the in-game interface, whose hot bar (with its light selection
  // frame) is drawn along the top of the view.
  bool hot_bar = false;
  for (int x = 60; x < 420 && !hot_bar; ++x) hot_bar = loaded(x, 7) > 640;
  ASSERT_TRUE(hot_bar) << "the hot bar along the top of the view";
  const auto placed = s.open(session.shot("02_placed.png"));
  const auto crack1 = s.open(session.shot("03_crack_1.png"));
  const auto crack4 = s.open(session.shot("04_crack_4.png"));
  const auto falling = s.open(session.shot("05_drop_and_crumbs.png"));
  const auto landed = s.open(session.shot("06_drop_landed.png"));
  const auto ground = s.open(session.shot("07_ground_broken.png"));

  // The tapped cell of the sky (columns 218..242, rows 128..152 of the view) holds the dirt.
  EXPECT_GT(e2e::changed(loaded, placed, 220, 130, 240, 150), 300) << "the dirt placed in the sky";
  // The crack lies over it, and grows from stage 1 to stage 4.
  const int c1 = e2e::changed(placed, crack1, 220, 130, 240, 150);
  const int c4 = e2e::changed(placed, crack4, 220, 130, 240, 150);
  EXPECT_GT(c1, 0) << "the crack of stage 1";
  EXPECT_GT(c4, c1) << "the crack grows";
  // Half a second later the drop has popped out of the cell among the block's crumbs.
  EXPECT_GT(e2e::changed(loaded, falling, 170, 100, 290, 170), 40) << "the drop and the crumbs in the air";
  // Its drop lies on the ground below the cell or a little to one side, as it was thrown (the
  // ground's top is near row 282).
  EXPECT_GT(e2e::changed(loaded, landed, 194, 262, 266, 282), 40) << "the drop on the ground";
  // (From row 136 down: above it the sun crosses the top of the sky between the shots.)
  EXPECT_LT(e2e::changed(loaded, landed, 200, 136, 280, 250), 20)
      << "the block broken, nothing left in the sky";
  // The ground broken under it: its cell shows the back wall, darker than the grass it was.
  EXPECT_GT(e2e::changed(landed, ground, 220, 284, 240, 304), 200) << "the ground broken";
}

}  // namespace rules_sandbox_test
