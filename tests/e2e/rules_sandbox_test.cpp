// A headless run of the game binary in a sandbox world: the new-world form creates "Dig" of the type
// Flatlands; loaded again with dirt and a pickaxe in the hot bar, dirt is placed in the sky by a tap,
// broken again with the pickaxe (the crack shows stage by stage), and its drop falls to the ground;
// then the ground itself is broken. The shots stay in the build tree under e2e_shots/rules/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "e2e/run_game.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "test_util.h"

namespace rules_sandbox_test {

namespace fs = std::filesystem;

constexpr const char* kCreate = R"(wait-ms 4300
tap 240 205
wait-ms 1600
tap 240 205
wait-ms 1200
text Dig
wait 2
tap 147 128
wait 2
tap 314 260
wait-ms 6000
)";

// Play, load, the world, "Load World"; slot 1 (dirt) and a tap on the sky places it; slot 2 (the
// pickaxe) and a tap on it breaks it; a tap on the ground breaks the ground.
constexpr const char* kPlay = R"(wait-ms 4300
tap 240 205
wait-ms 1600
tap 240 245
wait-ms 3000
tap 240 97
wait 2
tap 165 265
wait-ms 6000
shot SHOTS/01_loaded.png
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

int run(const fs::path& dir, const fs::path& docs, const fs::path& shots, const std::string& script,
        const std::string& name) {
  return testutil::run_game(dir, docs, shots, script, name);
}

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

TEST(RulesSandboxE2E, TapsPlaceAndBreakBlocksAndTheDropFallsToTheGround) {
  testutil::TempDir dir;
  const fs::path docs = dir.path / "docs";
  const fs::path shots = fs::path(ZANDRI_BINARY).parent_path() / "e2e_shots" / "rules";
  fs::remove_all(shots);
  fs::create_directories(shots);

  ASSERT_EQ(run(dir.path, docs, shots, kCreate, "create"), 0)
      << eng::Files::read(dir.path / "create.err").value_or("");
  const fs::path world = docs / "worlds" / "Dig";
  ASSERT_TRUE(fs::exists(world / "player_data"));
  eng::Files::write(world / "player_data/player_actionBar.json",
                    R"([["dirt",1,20,0],["wood_pickaxe",2,1,10]])");
  ASSERT_EQ(run(dir.path, docs, shots, kPlay, "play"), 0)
      << eng::Files::read(dir.path / "play.err").value_or("");

  Shots s(docs);
  const auto loaded = s.open(shots / "01_loaded.png");
  // Taps reach the world through the in-game interface, whose hot bar (with its light selection
  // frame) is drawn along the top of the view.
  bool hot_bar = false;
  for (int x = 60; x < 420 && !hot_bar; ++x) hot_bar = loaded(x, 7) > 640;
  ASSERT_TRUE(hot_bar) << "the hot bar along the top of the view";
  const auto placed = s.open(shots / "02_placed.png");
  const auto crack1 = s.open(shots / "03_crack_1.png");
  const auto crack4 = s.open(shots / "04_crack_4.png");
  const auto falling = s.open(shots / "05_drop_and_crumbs.png");
  const auto landed = s.open(shots / "06_drop_landed.png");
  const auto ground = s.open(shots / "07_ground_broken.png");

  // The tapped cell of the sky (columns 218..242, rows 128..152 of the view) holds the dirt.
  EXPECT_GT(changed(loaded, placed, 220, 130, 240, 150), 300) << "the dirt placed in the sky";
  // The crack lies over it, and grows from stage 1 to stage 4.
  const int c1 = changed(placed, crack1, 220, 130, 240, 150);
  const int c4 = changed(placed, crack4, 220, 130, 240, 150);
  EXPECT_GT(c1, 0) << "the crack of stage 1";
  EXPECT_GT(c4, c1) << "the crack grows";
  // Half a second later the drop has popped out of the cell among the block's crumbs.
  EXPECT_GT(changed(loaded, falling, 170, 100, 290, 170), 40) << "the drop and the crumbs in the air";
  // Its drop lies on the ground below the cell (the ground's top is near row 282).
  EXPECT_GT(changed(loaded, landed, 218, 262, 242, 282), 40) << "the drop on the ground";
  // (From row 136 down: above it the sun crosses the top of the sky between the shots.)
  EXPECT_LT(changed(loaded, landed, 200, 136, 280, 250), 20) << "the block broken, nothing left in the sky";
  // The ground broken under it: its cell shows the back wall, darker than the grass it was.
  EXPECT_GT(changed(landed, ground, 220, 284, 240, 304), 200) << "the ground broken";
}

}  // namespace rules_sandbox_test
