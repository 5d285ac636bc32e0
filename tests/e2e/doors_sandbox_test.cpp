// A headless run of the game binary in a sandbox world with a door, a bed and fences in the hot bar:
// a door is placed on the ground and opened by a tap of the bare hand, a bed is placed beside it and
// a row of three fences is built. (The view may settle a little between the shots, so the boxes are
// wide.) The shots stay in the build tree under e2e_shots/doors/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "e2e/run_game.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "test_util.h"

namespace doors_sandbox_test {

namespace fs = std::filesystem;

constexpr const char* kCreate = R"(wait-ms 4300
tap 240 205
wait-ms 1600
tap 240 205
wait-ms 1200
text Doors
wait 2
tap 147 128
wait 2
tap 314 260
wait-ms 6000
)";

// Play, load, the world, "Load World". Slot 1 (the door) and a tap on the cell above the ground;
// slot 4 (empty: the bare hand) and a tap on the door opens it; slot 2 (the bed) beside it; slot 3
// (fences) on three cells in a row to the left.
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
tap 240 270
wait 10
shot SHOTS/02_door.png
tap 200 28
wait 5
tap 240 270
wait 10
shot SHOTS/03_door_open.png
tap 120 28
wait 5
tap 330 270
wait 10
shot SHOTS/04_bed.png
tap 160 28
wait 5
tap 100 270
wait 5
tap 124 270
wait 5
tap 148 270
wait 10
shot SHOTS/05_fences.png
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

TEST(DoorsSandboxE2E, ADoorOpensABedLiesOnTheGroundAndFencesStandInARow) {
  testutil::TempDir dir;
  const fs::path docs = dir.path / "docs";
  const fs::path shots = fs::path(ZANDRI_BINARY).parent_path() / "e2e_shots" / "doors";
  fs::remove_all(shots);
  fs::create_directories(shots);

  ASSERT_EQ(testutil::run_game(dir.path, docs, shots, kCreate, "create"), 0)
      << eng::Files::read(dir.path / "create.err").value_or("");
  const fs::path world = docs / "worlds" / "Doors";
  ASSERT_TRUE(fs::exists(world / "player_data"));
  eng::Files::write(world / "player_data/player_actionBar.json",
                    R"([["door_wood",1,4,0],["bed",2,1,0],["fence_oak",3,10,0]])");
  ASSERT_EQ(testutil::run_game(dir.path, docs, shots, kPlay, "play"), 0)
      << eng::Files::read(dir.path / "play.err").value_or("");

  Shots s(docs);
  const auto loaded = s.open(shots / "01_loaded.png");
  const auto door = s.open(shots / "02_door.png");
  const auto open = s.open(shots / "03_door_open.png");
  const auto bed = s.open(shots / "04_bed.png");
  const auto fences = s.open(shots / "05_fences.png");

  // The door stands in the tapped cell and the one above it, closed: the narrow edge of a door.
  EXPECT_GT(changed(loaded, door, 226, 230, 254, 284), 60) << "the closed door in two cells";
  // Opened, it shows its whole face over both cells.
  EXPECT_GT(changed(door, open, 218, 230, 262, 284), 200) << "the door opened";
  // The bed lies on the ground to the right of the door, the fences stand to the left.
  EXPECT_GT(changed(open, bed, 270, 230, 350, 290), 200) << "the bed";
  EXPECT_GT(changed(bed, fences, 90, 230, 170, 300), 40) << "the fences";
}

}  // namespace doors_sandbox_test
