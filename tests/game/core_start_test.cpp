// The start of a world behind the loading screen, tick by tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core_rig.h"
#include "game/player/player.h"
#include "save/world_paths.h"

using namespace coretest;

namespace {
// True for a folder as well as a file, so the tests can also ask it about the world's subfolders.
bool has_file(const std::filesystem::path& p) {
  return std::filesystem::exists(p);
}
// Every file and folder below a folder.
std::set<std::filesystem::path> files_under(const std::filesystem::path& dir) {
  // The directory iterator promises no order, so the paths go into a sorted set; two listings can
  // then be compared with ==.
  std::set<std::filesystem::path> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) out.insert(e.path());
  return out;
}
}  // namespace

// The steps build on one rig: each until_step carries the same start further, so the checks have
// to stay in step order. Moving one past a later until_step would test a different state.
TEST(CoreStart, TickSequenceOfANewWorld) {
  CoreRig rig;
  // Set before init_build, because the "Create Game" event is expected as soon as that call
  // returns, before the test runs a tick.
  rig.services.analytics = true;
  rig.build->init_build("Tarn", true, "Grasmere");
  EXPECT_EQ(rig.loading_title(), "Creating: Tarn");
  EXPECT_TRUE(
      rig.settings_store.save_names().empty());  // listed once its folder holds the record and the map
  ASSERT_EQ(rig.services.events.size(), 1u);
  EXPECT_EQ(rig.services.events[0].first, "Create Game");
  EXPECT_EQ(rig.services.events[0].second["wrld_type"], "Grasmere");

  // The tile engine starts afresh at tick 8, with its debug overlay off.
  rig.tiles.m_scale = 3;
  rig.tiles.debug = true;
  // The values planted above, 3 and true, differ from the 1 and false expected after the reset.
  // Stopping at 7 first shows that the reset does not come early.
  rig.until_step(7);
  EXPECT_FLOAT_EQ(rig.tiles.m_scale, 3);
  EXPECT_FALSE(rig.sound.sounds_loaded());
  rig.until_step(8);
  EXPECT_FLOAT_EQ(rig.tiles.m_scale, 1);
  EXPECT_FALSE(rig.tiles.debug);
  EXPECT_TRUE(rig.sound.sounds_loaded());
  EXPECT_FALSE(rig.loading_line().empty());
  EXPECT_FALSE(rig.core->started());
  EXPECT_FALSE(has_file(rig.world("Tarn", "map")));

  rig.until_step(9);
  EXPECT_TRUE(rig.core->started());
  EXPECT_TRUE(rig.env.loaded());
  for (auto sub : zandri::kWorldFolders) EXPECT_TRUE(has_file(rig.world("Tarn", std::string(sub)))) << sub;
  // At step 9 the core counts as started but has no world name yet; the name is there by step 10.
  // Code that runs in between cannot build a path from world_name().
  EXPECT_TRUE(rig.core->world_name().empty());

  // The folders alone do not make a world listed. The name shows up at step 10, together with the
  // map and world data files.
  EXPECT_TRUE(rig.settings_store.save_names().empty());

  rig.until_step(10);
  EXPECT_EQ(rig.settings_store.save_names(), std::vector<std::string>{"Tarn"});
  EXPECT_EQ(rig.core->world_name(), "Tarn");
  EXPECT_EQ(rig.core->world_type(), "Grasmere");
  EXPECT_TRUE(has_file(rig.world("Tarn", "map/Tarn.json")));
  EXPECT_TRUE(has_file(rig.world("Tarn", "player_data/player_stats.json")));
  EXPECT_TRUE(has_file(rig.world("Tarn", "world_data/world_data.json")));
  EXPECT_FALSE(has_file(rig.world("Tarn", "chest_data/chests_found.json")));  // first written by a save
  EXPECT_EQ(rig.core->world_d().mode, "survival");
  EXPECT_EQ(rig.core->world_d().challangeMode, true);
  EXPECT_DOUBLE_EQ(rig.core->scale(), 0.8);
  EXPECT_EQ(rig.core->num_layers(), 6);
  // The controls are still null here although the world's record is loaded; they exist from step
  // 11.
  EXPECT_EQ(rig.core->controls(), nullptr);

  rig.until_step(11);
  ASSERT_NE(rig.core->controls(), nullptr);
  for (const char* f : {"block_data/rt_block.json", "block_data/bg_block.json", "chest_data/data_chests.json",
                        "player_data/player_actionBar.json", "player_data/player_inventory.json",
                        "block_data/fr_block.json", "block_data/fm_block.json", "block_data/fl_block.json",
                        "block_data/mb_data.json", "world_data/weather_data.json"}) {
    EXPECT_TRUE(has_file(rig.world("Tarn", f))) << f;
  }
  EXPECT_FALSE(has_file(rig.world("Tarn", "block_data/obj_data.json")));  // item frames: first save
  // The hot bar sits on the row the overlay gave it.
  EXPECT_DOUBLE_EQ(rig.core->grid_core()->bar().slot(1)->y, rig.core->gui_core()->origin()[1]);
  EXPECT_EQ(rig.tiles.game_mode, "survival");
  ASSERT_NE(rig.tiles.layer_group(6), nullptr);
  EXPECT_FLOAT_EQ(rig.tiles.layer_group(6)->alpha, 1) << "the fog shows";
  EXPECT_FALSE(rig.tiles.debug_shown());
  EXPECT_FALSE(rig.core->run_active());

  rig.until_step(15);
  EXPECT_TRUE(rig.core->run_active());
  // The pointer is kept across the later steps, so the checks after step 20 read the spawn point
  // through it. This relies on the core updating that record in place.
  const auto* ps = rig.core->saved_stats();
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->playerX, 0);  // the spawn point is chosen at the game's start

  rig.until_step(20);
  EXPECT_NE(ps->playerX, 0);
  ASSERT_TRUE(ps->spawn_locs);
  EXPECT_EQ((*ps->spawn_locs)[0], ps->playerX);
  // The armour rows and the mobs live at the last save are taken up a moment after the player
  // spawns; a mob keeps its wounds.
  SaveInv(rig.files, rig.console).save_armor("Tarn", {{"leather_helmet", 1, 5, std::nullopt}});
  SaveMob(rig.files, rig.console)
      .save_mobsOn("Tarn", {StoredMob{.name = "cow", .life = 4, .px = ps->playerX, .py = ps->playerY}});
  // Counts afresh at each call and matches life as well as kind, so a cow spawned with any other
  // life does not count. The result goes from 0 to 1 when the stored cow is taken up.
  const auto wounded_cows = [&rig] {
    return std::count_if(rig.mobs().mobs().begin(), rig.mobs().mobs().end(),
                         [](const auto& m) { return m->name == "cow" && m->life == 4; });
  };
  // The save files above were written behind the core's back, so nothing of them may show until
  // the 120 ms below have run.
  EXPECT_TRUE(rig.core->grid_core()->get_armorPlayer().empty());
  EXPECT_EQ(wounded_cows(), 0);
  rig.run_ms(120);
  EXPECT_EQ(rig.core->grid_core()->get_armorPlayer().size(), 1u);
  EXPECT_EQ(wounded_cows(), 1);

  rig.until_step(35);
  ASSERT_EQ(rig.services.events.size(), 2u);
  EXPECT_EQ(rig.services.events[1].first, "Create Game Complete");

  rig.until_step(99);
  EXPECT_TRUE(rig.view.group());
  const auto shot = rig.world("Tarn", "map/world_shot.jpg");
  EXPECT_FALSE(has_file(shot));
  // Runs frames just until the build ends. The limit of 10 makes a start that hangs fail at the
  // next check instead of looping forever.
  for (int i = 0; i < 10 && rig.build->running(); ++i) rig.frame();
  EXPECT_FALSE(rig.build->running());
  EXPECT_FALSE(rig.view.group());
  rig.run_ms(20);
  ASSERT_TRUE(has_file(shot));
  // A JPEG of the thumbnail's size.
  auto bytes = eng::Files::read(shot);
  ASSERT_TRUE(bytes && bytes->size() > 4);
  // Plain char may be signed, in which case the byte 0xFF reads as -1 and would not equal 255;
  // hence the cast. FF D8 is the marker that opens a JPEG.
  EXPECT_EQ(static_cast<unsigned char>((*bytes)[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>((*bytes)[1]), 0xD8);
}

// The world's particle library (block particles, torches, stars, weather) starts with the first
// start step and stops when the world is left.
TEST(CoreStart, TheParticleEngineRunsFromTheFirstStartStepUntilTheWorldIsLeft) {
  // This rig calls the start step directly, without a build; the second rig goes through a whole
  // start so that there is a world to leave.
  CoreRig rig;
  ASSERT_FALSE(rig.env_particles.running());
  rig.core->init_gameClass();
  EXPECT_TRUE(rig.env_particles.running());

  CoreRig world;
  world.start_world("Sparks");
  ASSERT_TRUE(world.env_particles.running());
  world.core->save_world(true);
  // Leaving is not checked right after save_world(true): it gets 500 ms to finish before the core
  // and the particles must have stopped.
  world.run_ms(500);
  EXPECT_FALSE(world.core->started());
  EXPECT_FALSE(world.env_particles.running());
}

TEST(CoreStart, NewFlatlandsIsASandboxCameraWorld) {
  CoreRig rig;
  rig.start_world("Plain", false, "Flatlands");
  auto& rec = rig.core->world_d();
  EXPECT_EQ(rec.mode, "sandbox");
  EXPECT_EQ(rec.infinite, true);
  auto text = eng::Files::read(rig.world("Plain", "world_data/world_data.json"));
  ASSERT_TRUE(text);
  // The file holds 5 while the core runs at 0.8, so the stored scale is not the one in use. The
  // last test shows the same limit on a loaded 1.5.
  EXPECT_EQ((*eng::parse_json(*text))["current_scale"], 5);
  EXPECT_DOUBLE_EQ(rig.core->scale(), 0.8);
  ASSERT_NE(rig.tiles.layer_group(rig.tiles.numLayers), nullptr);
  EXPECT_FLOAT_EQ(rig.tiles.layer_group(rig.tiles.numLayers)->alpha, 0) << "the fog is faded out";
  ASSERT_TRUE(rig.tiles.map);
  EXPECT_TRUE(rig.tiles.map->inf);
  EXPECT_EQ(rig.tiles.get_mapLoc(), (Cell{0, 114}));
  EXPECT_EQ(rig.core->saved_stats()->playerX, 0);  // no spawn point in a sandbox
  // Either form of "no player" passes: no player object at all, or one that has no player in it.
  EXPECT_TRUE(!rig.core->player() || !rig.core->player()->has_player());
  EXPECT_FALSE(rig.core->controls()->group_shown()) << "no d-pad in a sandbox";
  EXPECT_FALSE(rig.core->gui_core()->health().shown()) << "no health bars in a sandbox";
  // A template that is not converted logs no ores.
  EXPECT_EQ(rig.core->saved_stats()->diamond_ore, (OreCounter{0, 0}));
}

TEST(CoreStart, TypeKeysAndOldNamesAreNormalised) {
  for (auto [given, runs] : std::vector<std::pair<std::string, std::string>>{{"grasmere", "Grasmere"},
                                                                             {"brairs_glen", "Brairs Glen"},
                                                                             {"hills", "Flatlands"},
                                                                             {"flatville", "Flatlands"}}) {
    // A fresh rig for each pair lets every start use the name "W" as a new world.
    CoreRig rig;
    rig.start_world("W", false, given);
    EXPECT_EQ(rig.core->world_type(), runs) << given;
  }
  CoreRig rig;
  rig.start_world("NoType", false, std::nullopt);
  // With no type given, the build keeps the key while the core holds the display name, the same
  // mapping as the second pair of the table.
  EXPECT_EQ(rig.build->world_type(), "brairs_glen");
  EXPECT_EQ(rig.core->world_type(), "Brairs Glen");
}

TEST(CoreStart, SavedWorldWithoutMapFileShowsTheAlertWithoutAThumbnail) {
  CoreRig rig;
  rig.start_world("Lost");
  rig.core->save_world(true);
  rig.run_ms(500);
  ASSERT_FALSE(rig.core->started());
  // Counted after the world is left, so the checks below measure just what the alert does: no
  // change while it is open, one more once its button is pressed.
  const int menus = rig.main_menus;
  std::filesystem::remove(rig.world("Lost", "map/Lost.json"));
  // The old thumbnail has to go too, or the later check could not tell a new one from the one
  // saved earlier.
  std::filesystem::remove(rig.world("Lost", "map/world_shot.jpg"));

  // With the name alone, init_build takes the world as an existing one, since its folder still
  // holds the other files.
  rig.build->init_build("Lost");
  EXPECT_TRUE(rig.build->existing());
  EXPECT_EQ(rig.loading_title(), "Loading: Lost");
  rig.run_ms(1000);
  EXPECT_FALSE(rig.build->running());
  EXPECT_FALSE(rig.view.group());
  ASSERT_NE(rig.alert(), nullptr);
  EXPECT_EQ(rig.alert_texts(), (std::vector<std::string>{"Error", *rig.settings.text("worldCorrupt"), "Ok"}));
  EXPECT_EQ(rig.alert()->numButtons(), 1);
  EXPECT_FALSE(rig.core->started());
  rig.run_ms(50);
  EXPECT_FALSE(has_file(rig.world("Lost", "map/world_shot.jpg")));
  EXPECT_EQ(rig.main_menus, menus);
  ASSERT_TRUE(rig.alert()->pressButton(1));
  EXPECT_EQ(rig.main_menus, menus + 1);
}

TEST(CoreStart, SecondWorldOfARunLoadsNoSoundsAndShowsNoLine) {
  CoreRig rig;
  rig.start_world("One");
  rig.core->save_world(true);
  rig.run_ms(500);
  // Held for comparison by identity: a reload would give a different object under the same name,
  // and the last check would fail.
  const auto chicken = rig.sound.sound("chicken");
  ASSERT_NE(chicken, nullptr);
  rig.build->init_build("Two", false, "Wandermere");
  // Step 9 lies past step 8, where the first world of a run has its sounds loaded and a loading
  // line showing. Here the line object exists but its text is empty.
  rig.until_step(9);
  ASSERT_TRUE(rig.view.line());
  EXPECT_TRUE(rig.loading_line().empty());
  // The sounds of the first world are the ones the second plays.
  EXPECT_EQ(rig.sound.sound("chicken"), chicken);
}

TEST(CoreStart, UnsafeWorldNamesNeverReachAPath) {
  // The names cover the two relative folder names, both kinds of path separator and a control
  // character.
  for (std::string name : std::vector<std::string>{"..", ".", "a/b", "a\\b", "x\ny"}) {
    CoreRig rig;
    // Taken once the rig exists, so its own files are in the listing. Any file or folder that
    // init_build adds below the rig's folder makes the two sets differ.
    const auto before = files_under(rig.dir.path);
    rig.build->init_build(name, false, "Grasmere");
    EXPECT_FALSE(rig.build->running()) << name;
    ASSERT_NE(rig.alert(), nullptr) << name;
    ASSERT_FALSE(rig.alert_texts().empty());
    EXPECT_EQ(rig.alert_texts()[0], "Error");
    EXPECT_TRUE(rig.settings_store.save_names().empty());
    EXPECT_EQ(files_under(rig.dir.path), before) << name;
  }
}

TEST(CoreStart, SavedRecordScaleIsUsedAndCappedAtLoad) {
  CoreRig rig;
  rig.start_world("Zoom");
  // 0.6 is below the limit of 0.8 and comes back unchanged; the 1.5 set further down is above it
  // and comes back as 0.8.
  rig.core->scale_world1(0.6);
  rig.core->save_world(true);
  rig.run_ms(500);
  rig.start_world("Zoom");
  EXPECT_DOUBLE_EQ(rig.core->scale(), 0.6);
  EXPECT_FLOAT_EQ(rig.tiles.m_scale, 0.6f);

  rig.core->scale_world1(1.5);
  rig.core->save_world(true);
  rig.run_ms(500);
  rig.start_world("Zoom");
  EXPECT_DOUBLE_EQ(rig.core->scale(), 0.8);
  // The limit reaches the loaded record as well as the running scale, so the record reads 0.8 and
  // no longer 1.5.
  EXPECT_EQ(rig.core->world_d().current_scale, 0.8);
}
