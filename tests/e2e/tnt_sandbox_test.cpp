// A headless run of the game binary in a sandbox world (the play script tests/e2e/scripts/
// tnt_sandbox.play): a new Flatlands world is loaded again with TNT, torches, flint and steel and
// stone in the hot bar; a row of five TNT is laid on the ground under a row of stone, a torch placed in
// the sky falls to the ground, and flint and steel lights the first TNT, which blinks, explodes after
// four seconds and sets off the others one by one. The shots stay in the build tree under
// e2e_shots/tnt/.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "e2e/run_game.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "test_util.h"

namespace tnt_sandbox_test {

namespace fs = std::filesystem;

constexpr const char* kCreate = R"(wait-ms 4300
tap 240 205
wait-ms 1600
tap 240 205
wait-ms 1200
text Boom
wait 2
tap 147 128
wait 2
tap 314 260
wait-ms 6000
)";

struct Shots {
  eng::Engine engine;
  explicit Shots(const fs::path& docs)
      : engine(eng::EngineOptions{.headless = true, .documents = docs, .resources = testutil::resources()}) {
    engine.console.set_echo(false);
  }
  using Px = std::function<int(int, int)>;  // the brightness (r + g + b) of a point
  Px open(const fs::path& png) {
    engine.stage().clear();
    auto img = engine.graphics.newImage(engine.stage(), png.string(), eng::Dir::Documents);
    EXPECT_TRUE(img) << png;
    if (img) img->x = 240, img->y = 160;
    engine.renderer.draw(engine.stage(), {1, 0, 1, 1});
    std::vector<int> px(480 * 320);
    for (int y = 0; y < 320; ++y)
      for (int x = 0; x < 480; ++x) {
        auto p = engine.renderer.pixel(x, y);
        px[static_cast<size_t>(y * 480 + x)] = p.r + p.g + p.b;
      }
    return [px](int x, int y) { return px[static_cast<size_t>(y * 480 + x)]; };
  }
};

// Points of a box whose brightness differs by more than 60 between two shots.
int changed(const Shots::Px& a, const Shots::Px& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += std::abs(a(x, y) - b(x, y)) > 60;
  return n;
}

TEST(TntSandboxE2E, ARowOfTntLitByFlintAndSteelBlinksAndBlowsUpOneByOne) {
  testutil::TempDir dir;
  const fs::path docs = dir.path / "docs";
  const fs::path shots = fs::path(ZANDRI_BINARY).parent_path() / "e2e_shots" / "tnt";
  fs::remove_all(shots);
  fs::create_directories(shots);
  ASSERT_EQ(testutil::run_game(dir.path, docs, shots, kCreate, "create"), 0)
      << eng::Files::read(dir.path / "create.err").value_or("");
  const fs::path world = docs / "worlds" / "Boom";
  ASSERT_TRUE(fs::exists(world / "player_data"));
  eng::Files::write(
      world / "player_data/player_actionBar.json",
      R"([["tnt_side",1,64,0],["torch_on",2,64,0],["flint_and_steel",3,1,0],["stone",4,64,0]])");
  const auto play = eng::Files::read(fs::path(ZANDRI_SOURCE_DIR) / "tests/e2e/scripts/tnt_sandbox.play");
  ASSERT_TRUE(play);
  ASSERT_EQ(testutil::run_game(dir.path, docs, shots, *play, "play"), 0)
      << eng::Files::read(dir.path / "play.err").value_or("");

  Shots s(docs);
  const auto loaded = s.open(shots / "01_loaded.png");
  const auto built = s.open(shots / "02_built.png");
  const auto falling = s.open(shots / "03_torch_falling.png");
  const auto landed = s.open(shots / "04_torch_landed.png");
  const auto lit = s.open(shots / "05_lit.png");
  const auto blink = s.open(shots / "06_blink.png");
  const auto first = s.open(shots / "07_first_blast.png");
  const auto done = s.open(shots / "08_chain_done.png");

  // The row of TNT on the ground (view rows 256..282) and the stone over it.
  EXPECT_GT(changed(loaded, built, 170, 258, 290, 280), 1500) << "the TNT laid";
  EXPECT_GT(changed(loaded, built, 170, 232, 290, 254), 1500) << "the stone laid";
  // The torch placed in the sky has left its point, and lies on the ground below it.
  EXPECT_GT(changed(built, falling, 320, 100, 360, 256), 20) << "the torch falling";
  EXPECT_GT(changed(built, landed, 328, 256, 352, 282), 20) << "the torch on the ground";
  // The lit TNT shows half its alpha, then all of it again.
  EXPECT_GT(changed(built, lit, 168, 258, 190, 280), 100) << "the TNT lit";
  EXPECT_GT(changed(lit, blink, 168, 258, 190, 280), 100) << "the TNT blinks";
  EXPECT_LT(changed(built, lit, 196, 258, 290, 280), 20) << "only the lit TNT blinks";
  // The first blast took the first TNT and the stone around it; the far end still stands.
  EXPECT_GT(changed(built, first, 168, 232, 190, 254), 200) << "the stone over the first TNT blown away";
  EXPECT_LT(changed(built, first, 270, 232, 294, 280), 40) << "the far end untouched yet";
  // The chain has gone down the row.
  EXPECT_GT(changed(built, done, 270, 232, 294, 280), 200) << "the far end blown away";
}

}  // namespace tnt_sandbox_test
