// Headless runs of the game binary in a sandbox world: the new-world form creates "Flat" of the type
// Flatlands; the stick pans the view and the zoom slider scales it; loaded again with a filled hot
// bar, its slots are selected and the world is tapped with a block and with a pickaxe. The shots
// (kept in the build tree under e2e_shots/interface/) show the overlay.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/e2e_harness.h"
#include "engine/files.h"

namespace interface_sandbox_test {

namespace fs = std::filesystem;

// Once the world "Flat" of the type Flatlands is created: the stick held right and down, a key (it
// steers a player; a sandbox has none), and the zoom slider's knob dragged left.
constexpr const char* kPanAndZoom = R"(shot SHOTS/01_created.png
touch began 72 248
touch moved 100 268
wait 20
shot SHOTS/02_panning.png
touch ended 100 268
wait 20
key down d
wait 5
key up d
shot SHOTS/03_panned.png
tap 240 304
wait 20
touch began 250 304
touch moved 230 304
wait 1
touch moved 200 304
wait 1
touch moved 170 304
wait 1
touch ended 170 304
wait 5
shot SHOTS/04_zoomed.png
)";

// Once the world is loaded: slot 1 (dirt) and a tap on the sky places it, slot 2 (pickaxe)
// and a tap on the ground breaks it.
constexpr const char* kSelectAndTap = R"(shot SHOTS/05_loaded.png
tap 80 28
wait 5
shot SHOTS/06_slot1.png
tap 240 150
wait 10
tap 120 28
wait 5
tap 224 296
wait 10
shot SHOTS/07_slot2.png
)";

bool light(e2e::Shot::Pixel p) {
  return p.r > 200 && p.g > 200 && p.b > 200;
}

int brightness(e2e::Shot::Pixel p) {
  return p.r + p.g + p.b;
}

// The brown of dirt: the sky, the clouds, the hills and the backdrop's trees are all bluer or greener.
bool dirt(e2e::Shot::Pixel p) {
  return p.r > p.b + 25 && p.r >= p.g;
}

// The view's points of dirt ground.
int ground_points(const e2e::Shot& px) {
  int n = 0;
  for (int x = 130; x < 350; x += 4)
    for (int y = 80; y < 280; y += 4) n += dirt(px.at(x, y)) ? 1 : 0;
  return n;
}

TEST(InterfaceSandboxE2E, PanZoomSelectAndTapInASandboxWorld) {
  e2e::Session session("interface");

  ASSERT_TRUE(session.run(e2e::create_script("Flat") + kPanAndZoom, "create"));
  const fs::path world = session.world("Flat");
  EXPECT_EQ(eng::Files::read(world / "player_data/player_actionBar.json"), "[]");
  EXPECT_EQ(eng::Files::read(world / "player_data/player_inventory.json"), "[]");

  e2e::ShotViewer s(session);
  {
    auto px = s.open(session.shot("01_created.png"));
    // The selection frame on hot-bar slot 9 and the dark cells of the others.
    EXPECT_TRUE(light(px.at(400, 7)));
    EXPECT_FALSE(light(px.at(80, 7)));
  }
  const int before = ground_points(s.open(session.shot("01_created.png")));
  const int panned = ground_points(s.open(session.shot("03_panned.png")));
  EXPECT_GT(panned, before + 100) << "the stick pans the view down onto the ground";
  const int zoomed = ground_points(s.open(session.shot("04_zoomed.png")));
  EXPECT_NE(zoomed, panned) << "the zoom changes what the view shows";

  // The hot bar and backpack of the world's files, as a save would have left them.
  eng::Files::write(world / "player_data/player_actionBar.json",
                    R"([["dirt",1,20,0],["wood_pickaxe",2,1,10],["cobblestone",3,64,0],)"
                    R"(["wool_colored_white",4,5,0,[1,0.2,0.2]]])");
  eng::Files::write(world / "player_data/player_inventory.json", R"([["stone",1,32,0]])");
  ASSERT_TRUE(session.run(e2e::kLoadWorld + std::string(kSelectAndTap), "load"));
  {
    auto px = s.open(session.shot("05_loaded.png"));
    // Slot 4 holds the tinted wool: its picture is red.
    auto wool = px.at(200, 28);
    EXPECT_GT(wool.r, 150);
    EXPECT_LT(wool.g, 100);
  }
  {
    auto px = s.open(session.shot("06_slot1.png"));
    EXPECT_TRUE(light(px.at(80, 7))) << "the frame moved to slot 1";
    EXPECT_FALSE(light(px.at(400, 7)));
  }
  int hole_before = 0;
  {
    auto px = s.open(session.shot("06_slot1.png"));
    EXPECT_FALSE(dirt(px.at(230, 140))) << "sky where the dirt goes";
    hole_before = brightness(px.at(222, 300));
  }
  {
    auto px = s.open(session.shot("07_slot2.png"));
    EXPECT_TRUE(light(px.at(120, 7))) << "the frame moved to slot 2";
    EXPECT_TRUE(dirt(px.at(230, 140))) << "the dirt placed in the sky";
    EXPECT_LT(brightness(px.at(222, 300)), hole_before / 2) << "the ground broken by the pickaxe";
  }
}

}  // namespace interface_sandbox_test
