// A headless session in a survival world: the player tames a wild horse by riding it, saddles it,
// rides it and gets off, shoots arrows at a cow, then throws an emerald and lands where it fell.
// The world is made by a first run and given its bow, arrows, emeralds, saddle, horse and cow in its
// files, as a save would have left them, with the player on a stretch of flat grass; the second run
// plays. The shots stay in the build tree under e2e_shots/ride/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/e2e_harness.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/json.h"
#include "save/save_inv.h"
#include "save/save_mob.h"
#include "test_util.h"

namespace ride_script_test {

namespace fs = std::filesystem;
using zandri::SaveInv;
using zandri::SaveMob;
using zandri::SlotRow;
using zandri::StoredMob;

// Where the player is put: a flat stretch of grass of the world the seed makes, the horse a little to
// the right, the cow further right.
constexpr double kPlayerX = 14704, kPlayerY = 1948.15;

// The hot bar: 1 bow, 2 arrows, 3 emeralds, 4 saddle; the ninth slot, empty, is the selected one (the
// bare hand). The player stands at the view's point (240, 235).
//
// A tap on the wild horse starts a taming ride; the rider is kicked off or sits tame at once (the
// horse is under the player's feet), and the horse counts as ridden for 800 ms after a kick, so the
// taps 300 ms apart keep it from wandering between the rides. This seed's rolls tame it on the
// seventh ride. The saddle goes on, the player mounts, rides a short way right and gets off; the
// cow has wandered left, so the arrows go left at it, and the emerald is thrown to the left, away
// from both mobs.
constexpr const char* kPlay = R"(wait 2
shot SHOTS/01_loaded.png
tap 300 210
wait 6
shot SHOTS/02_taming_ride.png
wait 12
tap 240 205
wait 18
tap 240 205
wait 18
tap 240 205
wait 18
tap 240 205
wait 18
tap 240 205
wait 18
tap 240 205
wait 18
shot SHOTS/03_tamed.png
wait 10
tap 200 28
wait 5
tap 240 205
wait 10
shot SHOTS/04_saddled.png
tap 400 28
wait 5
tap 225 215
wait 10
key down d
wait 30
shot SHOTS/05_riding.png
wait 10
key up d
wait 30
key down s
wait 3
key up s
wait 30
shot SHOTS/06_off.png
tap 80 28
wait 5
tap 195 222
wait 12
shot SHOTS/07_cow_hit.png
wait 28
tap 195 222
wait 40
tap 195 222
wait 40
shot SHOTS/08_arrows_shot.png
tap 160 28
wait 5
tap 130 190
wait 40
shot SHOTS/09_emerald_landed.png
wait-ms 1200
shot SHOTS/10_teleport_fading.png
wait-ms 2500
shot SHOTS/11_teleported.png
quit
)";

const StoredMob* find_kind(const std::vector<StoredMob>& rows, const std::string& kind) {
  for (const StoredMob& r : rows)
    if (r.name == kind) return &r;
  return nullptr;
}

TEST(RideScriptE2E, TameSaddleAndRideAHorseShootArrowsAndTeleportWithAnEmerald) {
  e2e::Session s("ride");
  ASSERT_TRUE(s.run(e2e::create_script("Ride", e2e::WorldType::Grasmere) + "wait 120\nquit\n", "make"));

  eng::Engine engine(
      eng::EngineOptions{.headless = true, .documents = s.docs(), .resources = testutil::resources()});
  engine.console.set_echo(false);
  const fs::path world = s.world("Ride");
  const fs::path stats_file = world / "player_data/player_stats.json";
  auto stats = eng::Json::parse(eng::Files::read(stats_file).value_or("{}"));
  ASSERT_TRUE(stats.contains("playerX"));
  stats["playerX"] = kPlayerX;
  stats["playerY"] = kPlayerY;
  ASSERT_TRUE(eng::Files::write(stats_file, eng::dump_json(stats)));

  SaveInv inv(engine.files, engine.console);
  ASSERT_TRUE(inv.save_actionBar(
      "Ride", {{"bow_standby", 1, 1, 0}, {"arrow", 2, 16, 0}, {"emerald", 3, 4, 0}, {"saddle", 4, 1, 0}}));
  SaveMob mobs(engine.files, engine.console);
  StoredMob horse{.name = "horse", .px = kPlayerX + 10, .py = kPlayerY, .age = "adult", .tame = false};
  StoredMob cow{.name = "cow", .px = kPlayerX + 120, .py = kPlayerY, .age = "adult"};
  ASSERT_TRUE(mobs.add_mobOn({horse, cow}, "Ride"));

  ASSERT_TRUE(s.run(std::string(e2e::kLoadWorld) + kPlay, "play"));
  for (const char* shot :
       {"01_loaded", "02_taming_ride", "03_tamed", "04_saddled", "05_riding", "06_off", "07_cow_hit",
        "08_arrows_shot", "09_emerald_landed", "10_teleport_fading", "11_teleported"})
    EXPECT_TRUE(fs::exists(s.shot(std::string(shot) + ".png"))) << shot;

  // What the closing save kept: the saddle on the horse and out of the hot bar, three arrows used and
  // the bow worn by three, one emerald thrown, the horse tame and saddled and unhurt, the cow hurt,
  // and the player well left of where it got off (about 450 px right of its start), where the
  // emerald fell.
  const auto bar = inv.load_actionBar("Ride");
  ASSERT_TRUE(bar);
  int arrows = 0, bow_wear = -1, emeralds = 0, saddles = 0;
  for (const SlotRow& r : *bar) {
    if (r.item == "arrow") arrows += r.count;
    if (r.item == "bow_standby") bow_wear = r.wear;
    if (r.item == "emerald") emeralds += r.count;
    if (r.item == "saddle") saddles += r.count;
  }
  EXPECT_EQ(saddles, 0);
  EXPECT_EQ(arrows, 13);
  EXPECT_EQ(bow_wear, 3);
  EXPECT_EQ(emeralds, 3);
  const auto live = mobs.load_mobsOn("Ride");
  const StoredMob* h = find_kind(live, "horse");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->tame, true);
  EXPECT_EQ(h->saddle, true);
  EXPECT_EQ(h->life.value_or(0), 15);
  const StoredMob* c = find_kind(live, "cow");
  ASSERT_NE(c, nullptr);
  EXPECT_LT(c->life.value_or(10), 10);
  const auto after = eng::Json::parse(eng::Files::read(stats_file).value_or("{}"));
  EXPECT_LT(after["playerX"].get<double>(), kPlayerX + 300);
}

}  // namespace ride_script_test
