// A headless session in a survival world: the player shoots arrows at a cow, rides a wild horse
// until it is tame, saddles it, rides it and gets off, then throws an emerald and lands where it fell.
// The world is made by a first run and given its bow, arrows, emeralds, saddle, horse and cow in its
// files, as a save would have left them; the second run plays. The shots stay in the build tree
// under e2e_shots/ride/.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "e2e/run_game.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/json.h"
#include "save/save_inv.h"
#include "save/save_mob.h"
#include "test_util.h"

namespace {

namespace fs = std::filesystem;
using namespace zandri;

constexpr const char* kMake = R"(wait-ms 4300
tap 240 205
wait-ms 1600
tap 240 205
wait-ms 1200
text Ride
wait 2
tap 314 260
wait-ms 6000
wait 120
quit
)";

// The hot bar: 1 bow, 2 arrows, 3 emeralds, 4 saddle, 5 empty (the bare hand; the cow's beef and
// leather land in 5 and 6, and a tap on a horse with either mounts). The player stands at the
// view's point (240, 235); the cow is 130 px to the right, the wild horse 40 px to the left. Each
// taming try is followed by a saddling tap, which saddles the horse once it is tame. Taps keep clear
// of the jump button at the right.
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
tap 370 180
wait 11
shot SHOTS/02_arrow_flying.png
wait 25
tap 370 175
wait 36
tap 370 185
wait 36
shot SHOTS/03_arrows_shot.png
tap 240 28
wait 5
tap 200 228
wait 20
shot SHOTS/04_taming_ride.png
wait-ms 1500
tap 200 28
wait 5
tap 240 228
wait 10
tap 240 28
wait 5
tap 240 228
wait-ms 1500
tap 200 28
wait 5
tap 240 228
wait 10
tap 240 28
wait 5
tap 240 228
wait-ms 1500
tap 200 28
wait 5
tap 240 228
wait 10
tap 240 28
wait 5
tap 240 228
wait-ms 1500
tap 200 28
wait 5
tap 240 228
wait 10
tap 240 28
wait 5
tap 240 228
wait-ms 1500
tap 200 28
wait 5
tap 240 228
wait 10
tap 240 28
wait 5
tap 240 228
wait-ms 1500
tap 200 28
wait 5
tap 240 228
wait 10
tap 240 28
wait 5
tap 240 228
wait-ms 1500
tap 200 28
wait 5
tap 240 228
wait 10
tap 240 28
wait 5
shot SHOTS/05_tamed_saddled.png
key down s
wait 3
key up s
wait 30
shot SHOTS/06_off.png
key down w
wait 3
key up w
wait 20
shot SHOTS/07_mounted.png
key down d
wait 50
shot SHOTS/08_riding.png
key up d
wait 40
key down s
wait 3
key up s
wait 30
shot SHOTS/09_dismounted.png
tap 160 28
wait 5
tap 340 170
wait 40
shot SHOTS/10_emerald_landed.png
wait-ms 1200
shot SHOTS/11_teleport_fading.png
wait-ms 2500
shot SHOTS/12_teleported.png
quit
)";

const StoredMob* find(const std::vector<StoredMob>& rows, const std::string& kind) {
  for (const StoredMob& r : rows)
    if (r.name == kind) return &r;
  return nullptr;
}

}  // namespace

// Off until its taps are laid out again for the mob kinds' own placement (a cow stands 16 px higher,
// a saddled horse walks off): the arrows miss the cow and the taming ride misses the horse.
TEST(RideScriptE2E, DISABLED_ShootArrowsTameSaddleAndRideAHorseAndTeleportWithAnEmerald) {
  testutil::TempDir dir;
  const fs::path docs = dir.path / "docs";
  const fs::path shots = fs::path(ZANDRI_BINARY).parent_path() / "e2e_shots" / "ride";
  fs::remove_all(shots);
  fs::create_directories(shots);
  ASSERT_EQ(testutil::run_game(dir.path, docs, shots, kMake, "make"), 0)
      << eng::Files::read(dir.path / "make.err").value_or("");

  eng::Engine engine(
      eng::EngineOptions{.headless = true, .documents = docs, .resources = testutil::resources()});
  engine.console.set_echo(false);
  const fs::path world = docs / "worlds" / "Ride";
  const auto stats =
      eng::Json::parse(eng::Files::read(world / "player_data/player_stats.json").value_or("{}"));
  ASSERT_TRUE(stats.contains("playerX"));
  const double px = stats["playerX"].get<double>(), py = stats["playerY"].get<double>();

  SaveInv inv(engine.files, engine.console);
  ASSERT_TRUE(inv.save_actionBar(
      "Ride", {{"bow_standby", 1, 1, 0}, {"arrow", 2, 16, 0}, {"emerald", 3, 4, 0}, {"saddle", 4, 1, 0}}));
  SaveMob mobs(engine.files, engine.console);
  StoredMob horse{.name = "horse", .px = px - 40, .py = py, .age = "adult", .tame = false};
  StoredMob cow{.name = "cow", .px = px + 130, .py = py, .age = "adult"};
  ASSERT_TRUE(mobs.add_mobOn({horse, cow}, "Ride"));

  ASSERT_EQ(testutil::run_game(dir.path, docs, shots, kPlay, "play"), 0)
      << eng::Files::read(dir.path / "play.err").value_or("");
  for (const char* s : {"01_loaded", "02_arrow_flying", "03_arrows_shot", "04_taming_ride",
                        "05_tamed_saddled", "06_off", "07_mounted", "08_riding", "09_dismounted",
                        "10_emerald_landed", "11_teleport_fading", "12_teleported"})
    EXPECT_TRUE(fs::exists(shots / (std::string(s) + ".png"))) << s;

  // What the closing save kept: arrows used and the bow worn, the horse tame and saddled, the cow
  // shot dead, and the player where the emerald fell.
  const auto bar = inv.load_actionBar("Ride");
  ASSERT_TRUE(bar);
  int arrows = 0, bow_wear = -1, emeralds = 0, saddles = 0;
  for (const SlotRow& r : *bar) {
    if (r.item == "arrow") arrows += r.count;
    if (r.item == "bow_standby") bow_wear = r.wear;
    if (r.item == "emerald") emeralds += r.count;
    if (r.item == "saddle") saddles += r.count;
  }
  EXPECT_EQ(saddles, 0);  // it went onto the horse
  EXPECT_EQ(arrows, 13);
  EXPECT_EQ(bow_wear, 3);
  EXPECT_EQ(emeralds, 3);
  const auto live = mobs.load_mobsOn("Ride");
  const StoredMob* h = find(live, "horse");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->tame, true);
  EXPECT_EQ(h->saddle, true);
  EXPECT_EQ(find(live, "cow"), nullptr);  // three arrows of 4 killed it (10)
  const auto after =
      eng::Json::parse(eng::Files::read(world / "player_data/player_stats.json").value_or("{}"));
  EXPECT_GT(after["playerX"].get<double>(), px + 40);
}
