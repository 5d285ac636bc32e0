// A headless run of the game binary in a sandbox world with a door, a bed and fences in the hot bar:
// a door is placed on the ground and opened by a tap of the bare hand, a bed is placed beside it and
// a row of three fences is built. (The view may settle a little between the shots, so the boxes are
// wide.) The shots stay in the build tree under e2e_shots/doors/.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/e2e_harness.h"
#include "engine/files.h"

namespace doors_sandbox_test {

namespace fs = std::filesystem;

// Once the world is loaded: slot 1 (the door) and a tap on the cell above the ground;
// slot 4 (empty: the bare hand) and a tap on the door opens it; slot 2 (the bed) beside it; slot 3
// (fences) on three cells in a row to the left.
constexpr const char* kPlay = R"(shot SHOTS/01_loaded.png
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

TEST(DoorsSandboxE2E, ADoorOpensABedLiesOnTheGroundAndFencesStandInARow) {
  e2e::Session session("doors");

  ASSERT_TRUE(session.run(e2e::create_script("Doors"), "create"));
  const fs::path world = session.world("Doors");
  ASSERT_TRUE(fs::exists(world / "player_data"));
  ASSERT_TRUE(session.give_hot_bar("Doors", R"([["door_wood",1,4,0],["bed",2,1,0],["fence_oak",3,10,0]])"));
  ASSERT_TRUE(session.run(e2e::kLoadWorld + std::string(kPlay), "play"));

  e2e::ShotViewer s(session);
  const auto loaded = s.open(session.shot("01_loaded.png"));
  const auto door = s.open(session.shot("02_door.png"));
  const auto open = s.open(session.shot("03_door_open.png"));
  const auto bed = s.open(session.shot("04_bed.png"));
  const auto fences = s.open(session.shot("05_fences.png"));

  // The door stands in the tapped cell and the one above it, closed: the narrow edge of a door.
  EXPECT_GT(e2e::changed(loaded, door, 226, 230, 254, 284), 60) << "the closed door in two cells";
  // Opened, it shows its whole face over both cells.
  EXPECT_GT(e2e::changed(door, open, 218, 230, 262, 284), 200) << "the door opened";
  // The bed lies on the ground to the right of the door, the fences stand to the left.
  EXPECT_GT(e2e::changed(open, bed, 270, 230, 350, 290), 200) << "the bed";
  EXPECT_GT(e2e::changed(bed, fences, 90, 230, 170, 300), 40) << "the fences";
}

}  // namespace doors_sandbox_test
