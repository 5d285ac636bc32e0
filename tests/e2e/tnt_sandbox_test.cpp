// A headless run of the game binary in a sandbox world (the play script tests/e2e/scripts/
// tnt_sandbox.play): a new Flatlands world is loaded again with TNT, torches, flint and steel and
// stone in the hot bar; a row of five TNT is laid on the ground under a row of stone, a torch placed in
// the sky falls to the ground, and flint and steel lights the first TNT, which blinks, explodes after
// four seconds and sets off the others one by one. The shots stay in the build tree under
// e2e_shots/tnt/.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/e2e_harness.h"
#include "engine/files.h"

namespace tnt_sandbox_test {

namespace fs = std::filesystem;

TEST(TntSandboxE2E, ARowOfTntLitByFlintAndSteelBlinksAndBlowsUpOneByOne) {
  e2e::Session session("tnt");
  ASSERT_TRUE(session.run(e2e::create_script("Boom"), "create"));
  const fs::path world = session.world("Boom");
  ASSERT_TRUE(fs::exists(world / "player_data"));
  ASSERT_TRUE(session.give_hot_bar(
      "Boom", R"([["tnt_side",1,64,0],["torch_on",2,64,0],["flint_and_steel",3,1,0],["stone",4,64,0]])"));
  const auto play = eng::Files::read(fs::path(ZANDRI_SOURCE_DIR) / "tests/e2e/scripts/tnt_sandbox.play");
  ASSERT_TRUE(play);
  ASSERT_TRUE(session.run(*play, "play"));

  e2e::ShotViewer s(session);
  const auto loaded = s.open(session.shot("01_loaded.png"));
  const auto built = s.open(session.shot("02_built.png"));
  const auto falling = s.open(session.shot("03_torch_falling.png"));
  const auto landed = s.open(session.shot("04_torch_landed.png"));
  const auto lit = s.open(session.shot("05_lit.png"));
  const auto blink = s.open(session.shot("06_blink.png"));
  const auto first = s.open(session.shot("07_first_blast.png"));
  const auto done = s.open(session.shot("08_chain_done.png"));

  // The row of TNT on the ground (view rows 256..282) and the stone over it.
  EXPECT_GT(e2e::changed(loaded, built, 170, 258, 290, 280), 1500) << "the TNT laid";
  EXPECT_GT(e2e::changed(loaded, built, 170, 232, 290, 254), 1500) << "the stone laid";
  // The torch placed in the sky has left its point, and lies on the ground below it.
  EXPECT_GT(e2e::changed(built, falling, 320, 100, 360, 256), 20) << "the torch falling";
  EXPECT_GT(e2e::changed(built, landed, 328, 256, 352, 282), 20) << "the torch on the ground";
  // The lit TNT shows half its alpha, then all of it again.
  EXPECT_GT(e2e::changed(built, lit, 168, 258, 190, 280), 100) << "the TNT lit";
  EXPECT_GT(e2e::changed(lit, blink, 168, 258, 190, 280), 100) << "the TNT blinks";
  EXPECT_LT(e2e::changed(built, lit, 196, 258, 290, 280), 20) << "only the lit TNT blinks";
  // The first blast took the first TNT and the stone around it; the far end still stands.
  EXPECT_GT(e2e::changed(built, first, 168, 232, 190, 254), 200) << "the stone over the first TNT blown away";
  EXPECT_LT(e2e::changed(built, first, 270, 232, 294, 280), 40) << "the far end untouched yet";
  // The chain has gone down the row.
  EXPECT_GT(e2e::changed(built, done, 270, 232, 294, 280), 200) << "the far end blown away";
}

}  // namespace tnt_sandbox_test
