// Saving, leaving and loading again.
#include <gtest/gtest.h>

#include <algorithm>

#include "core_rig.h"
#include "game/player/player.h"
#include "game/routines/block_rules.h"

using namespace coretest;

TEST(CoreSave, TimelineOrderAndFilesOfASaveThatResumes) {
  CoreRig rig;
  rig.services.ads = true;
  rig.start_world("Keep");
  rig.core->add_toInv("dirt", 3, 0, std::nullopt);
  // A wounded sheep lives on; a pig was put away far out of view.
  const PlayerRecord* ps = rig.core->saved_stats();
  Mob* sheep = rig.spawn("sheep", ps->playerX, ps->playerY, {.life = 3, .color = "dye_powder_red"});
  ASSERT_NE(sheep, nullptr);
  rig.mobs().store().add_mob(StoredMob{.name = "pig", .px = 5000, .py = 900});
  std::filesystem::remove(rig.world("Keep", std::string(SaveMob::kLiveFile)));
  std::filesystem::remove(rig.world("Keep", std::string(SaveMob::kPutAwayFile)));
  rig.standby_texts.clear();
  const auto shot = rig.world("Keep", "map/world_shot.jpg");
  std::filesystem::remove(shot);
  std::filesystem::remove(rig.world("Keep", "world_data/weather_data.json"));
  std::filesystem::remove(rig.map_file("Keep"));
  for (auto f : {"block_data/fr_block.json", "block_data/fm_block.json", "block_data/fl_block.json"})
    std::filesystem::remove(rig.world("Keep", f));
  for (auto f : {"chest_data/chests_found.json", "block_data/obj_data.json", "world_data/weather_data.json"})
    ASSERT_FALSE(std::filesystem::exists(rig.world("Keep", f))) << f;

  rig.core->save_world(false);
  rig.run_ms(20);
  ASSERT_TRUE(std::filesystem::exists(shot));
  EXPECT_FALSE(rig.standby_showed("Saving World..."));
  rig.run_ms(300);
  EXPECT_TRUE(rig.standby_showed("Saving World..."));
  EXPECT_FALSE(std::filesystem::exists(rig.map_file("Keep")));
  rig.run_ms(100);
  ASSERT_TRUE(std::filesystem::exists(rig.map_file("Keep")));

  // Both mob files hold what they held: the live sheep with its wounds and dye, the pig put away.
  SaveMob mob_files(rig.files, rig.console);
  const auto live = mob_files.load_mobsOn("Keep");
  ASSERT_EQ(std::count_if(live.begin(), live.end(), [](const StoredMob& m) { return m.name == "sheep"; }), 1);
  const StoredMob& kept =
      *std::find_if(live.begin(), live.end(), [](const StoredMob& m) { return m.name == "sheep"; });
  EXPECT_EQ(kept.life, 3);
  EXPECT_EQ(kept.color, "dye_powder_red");
  const auto* away = mob_files.load_mobs("Keep");
  ASSERT_NE(away, nullptr);
  EXPECT_TRUE(std::any_of(away->begin(), away->end(), [](const StoredMob& m) { return m.name == "pig"; }));
  // The written map is the running one.
  auto saved = parse_map(*eng::Files::read(rig.map_file("Keep")));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->width, rig.tiles.map_width());
  EXPECT_EQ(saved->num_layers(), rig.tiles.get_layers());
  // The hot bar went into its store with the rest.
  const auto bar = SaveInv(rig.files, rig.console).load_actionBar("Keep");
  ASSERT_TRUE(bar);
  EXPECT_TRUE(std::any_of(bar->begin(), bar->end(), [](const SlotRow& r) { return r.item == "dirt"; }));
  for (auto f : {"chest_data/chests_found.json", "block_data/obj_data.json", "player_data/player_armor.json",
                 "world_data/weather_data.json", "map/world_shot.jpg", "block_data/fr_block.json",
                 "block_data/fm_block.json", "block_data/fl_block.json"})
    EXPECT_TRUE(std::filesystem::exists(rig.world("Keep", f))) << f;

  // The game runs again at once, and the advert loaded at the save step is shown.
  EXPECT_FALSE(rig.core->game_paused);
  ASSERT_EQ(rig.services.calls.size(), 2u);
  EXPECT_EQ(rig.services.calls[0].substr(0, 8), "load_ad:");
  EXPECT_EQ(rig.services.calls[1], "show_ad:" + rig.services.calls[0].substr(8));
  EXPECT_TRUE(rig.core->started());
  EXPECT_EQ(rig.mobs().find(sheep->id), sheep) << "the sheep lives on";
  EXPECT_EQ(rig.standby.open(), 1u);
  rig.run_ms(1200);
  EXPECT_EQ(rig.standby.open(), 0u);
}

TEST(CoreSave, SaveWithExitTearsDownInOrderAndOpensTheMainMenu) {
  CoreRig rig;
  rig.services.ads = true;
  rig.services.analytics = true;
  rig.start_world("Leave");
  std::filesystem::remove(rig.map_file("Leave"));
  rig.services.calls.clear();
  // A cow on the map, and a calf put away whose growth counts the world's seconds.
  const PlayerRecord* ps = rig.core->saved_stats();
  Mob* cow = rig.spawn("cow", ps->playerX, ps->playerY);
  ASSERT_NE(cow, nullptr);
  ASSERT_TRUE(cow->sp);
  const eng::GroupRef cow_drawn = cow->sp->group;
  ASSERT_NE(cow_drawn->parent(), nullptr);
  rig.mobs().store().add_mob(StoredMob{.name = "cow", .px = 5000, .py = 900, .age = "baby", .gcnt = 1});
  // Sounds of the world that still play when it is left.
  rig.sound.load_sounds();
  rig.sound.play("chicken", 3);
  ASSERT_TRUE(rig.engine.audio.is_channel_playing(3));
  // A dig under way and an item lying loose.
  rig.put(10, 20, 2, 203);
  rig.core->equipped = "hand";
  rig.core->rules()->destroy(10, 20, 0, 0, 2);
  rig.core->drop_item(DropSpec{.name = "dirt", .levelPosX = 10 * 32 - 16, .levelPosY = 20 * 32 - 16});
  ASSERT_TRUE(rig.core->rules()->breaking().digging());
  rig.core->save_world(true);
  rig.run_ms(500);

  // The map went to disk with the cow in the live mob file; the dig, the crack, the loose items and
  // the mobs are gone once the world is left.
  ASSERT_TRUE(std::filesystem::exists(rig.map_file("Leave")));
  const auto live = SaveMob(rig.files, rig.console).load_mobsOn("Leave");
  EXPECT_TRUE(std::any_of(live.begin(), live.end(), [](const StoredMob& m) { return m.name == "cow"; }));
  EXPECT_TRUE(rig.mobs().mobs().empty());
  EXPECT_EQ(cow_drawn->parent(), nullptr) << "the cow is no longer drawn";
  EXPECT_FALSE(rig.core->rules()->breaking().digging());
  EXPECT_TRUE(rig.core->rules()->drop_list().drps().empty());
  EXPECT_FALSE(rig.core->rules()->breaking().localGroup());
  EXPECT_FALSE(rig.tiles.map);
  EXPECT_EQ(rig.tiles.main_group, nullptr);
  EXPECT_FALSE(rig.engine.audio.is_channel_playing(3));
  EXPECT_EQ(rig.main_menus, 1);
  EXPECT_FALSE(rig.core->started());
  EXPECT_TRUE(rig.core->world_name().empty());
  EXPECT_FALSE(rig.core->run_active());
  EXPECT_FALSE(rig.core->second_timer_exists());
  ASSERT_FALSE(rig.services.events.empty());
  EXPECT_EQ(rig.services.events.back().first, "Exit Success");
  EXPECT_EQ(rig.services.events.back().second["wrld_name"], "Leave");
  EXPECT_EQ(rig.services.events.back().second["texture"], rig.settings.texture_pack());
  // No advert after leaving; the banner goes.
  EXPECT_EQ(rig.services.calls.back(), "hide_banner");
  EXPECT_EQ(std::count_if(rig.services.calls.begin(), rig.services.calls.end(),
                          [](const std::string& c) { return c.rfind("show_ad", 0) == 0; }),
            0);

  // Nothing of the left world runs on: the calf put away stops growing.
  const auto calf_growth = [&rig] {
    for (const StoredMob& m : *rig.mobs().put_away())
      if (m.name == "cow" && m.age == "baby") return m.gcnt.value_or(0);
    return -1.0;
  };
  const double grown = calf_growth();
  ASSERT_GE(grown, 1);
  rig.run_ms(3000);
  EXPECT_EQ(calf_growth(), grown);
  EXPECT_FALSE(rig.env.loaded());
}

// An endless world writes its loaded chunks before the other stores, and lets them go when it is left.
TEST(CoreSave, AnEndlessWorldWritesItsChunksAndUnloadsThem) {
  CoreRig rig;
  rig.start_world("Wide", false, "Flatlands");
  const size_t loaded = rig.tiles.chunks().registry().size();
  ASSERT_GT(loaded, 0u);
  std::filesystem::remove_all(rig.world("Wide", "chunks"));
  std::filesystem::create_directories(rig.world("Wide", "chunks"));
  rig.core->save_world(true);
  rig.run_ms(500);
  EXPECT_GE(eng::Files::list(rig.world("Wide", "chunks")).size(), loaded);
  EXPECT_FALSE(rig.core->started());
  EXPECT_TRUE(rig.tiles.chunks().registry().empty());
}

TEST(CoreSave, LoadRestoresWhatWasSaved) {
  CoreRig rig;
  rig.start_world("Round");
  auto* ps = rig.core->saved_stats();
  ASSERT_NE(ps, nullptr);
  const double px = ps->playerX, py = ps->playerY;
  rig.core->add_toInv("cobblestone", 12, 0, std::nullopt);
  rig.core->scale_world1(0.6);
  rig.tiles.moveCameraTo(40, 90);  // near the centre: at this zoom the cell under it is (41, 90)
  const auto camera = rig.tiles.get_mapLoc();
  ASSERT_TRUE(camera);
  rig.put(40, 30, 2, 203);
  rig.core->obj_save().add_itemData(41, 30, "apple", 0);
  ps->mobsKilled = 3;
  auto loot = rig.core->check_chestCont(1, 1);  // not a loot chest: nothing, no marker
  EXPECT_TRUE(loot.empty());
  rig.core->save_world(true);
  rig.run_ms(500);

  rig.start_world("Round");
  EXPECT_TRUE(rig.build->existing());
  EXPECT_DOUBLE_EQ(rig.core->scale(), 0.6);
  EXPECT_EQ(rig.core->world_d().cameraLoc, (std::array<int, 2>{camera->col, camera->row}));
  EXPECT_EQ(rig.core->world_d().current_scale, 0.6);
  EXPECT_EQ(rig.core->saved_stats()->mobsKilled, 3);
  EXPECT_DOUBLE_EQ(rig.core->saved_stats()->playerX, px);
  EXPECT_DOUBLE_EQ(rig.core->saved_stats()->playerY, py);
  EXPECT_EQ(rig.tiles.getTileAt(40, 30, 2)->tile, 203);
  EXPECT_EQ(rig.core->obj_save().get_itemData(41, 30), (FrameItem{"apple", 0}));
  auto bar = rig.core->grid_core()->get_barPlayer();
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_EQ(bar[0].item, "cobblestone");
  EXPECT_EQ(bar[0].count, 12);
}

TEST(CoreSave, BuiltInChestLootOnceAndSavedMarkers) {
  CoreRig rig;
  rig.start_world("Loot");
  const auto& cells = rig.core->chest_locations();
  ASSERT_FALSE(cells.empty());
  const auto c = cells.front();
  auto first = rig.core->check_chestCont(c.col, c.row);
  EXPECT_GE(first.size(), 1u);
  EXPECT_LE(first.size(), 7u);
  EXPECT_TRUE(rig.core->check_chestCont(c.col, c.row).empty());
  rig.core->save_world(true);
  rig.run_ms(500);
  rig.start_world("Loot");
  EXPECT_TRUE(rig.core->check_chestCont(c.col, c.row).empty());
}

TEST(CoreSave, ChangeModeKeepsTheLivePlayerRecord) {
  CoreRig rig;
  rig.start_world("Mode");
  auto* ps = rig.core->saved_stats();
  ps->player_health = 7;
  ps->diamond_ore->mined = 1;
  rig.core->change_mode("survival");
  EXPECT_EQ(rig.core->saved_stats(), ps);
  EXPECT_EQ(rig.core->saved_stats()->player_health, 7);
  EXPECT_EQ(rig.core->saved_stats()->diamond_ore->mined, 1);

  // Sandbox fades the fog layer out; survival brings it and the survival interface back (the player
  // leaving and coming back is tested on the real world).
  const auto fog_alpha = [&rig] { return rig.tiles.layer_group(rig.tiles.numLayers)->alpha; };
  rig.core->change_mode("sandbox");
  rig.run_ms(450);
  EXPECT_FLOAT_EQ(fog_alpha(), 0);
  EXPECT_EQ(rig.tiles.game_mode, "sandbox");
  rig.core->change_mode("survival");
  EXPECT_TRUE(rig.core->controls()->group_shown()) << "the d-pad is back";
  EXPECT_TRUE(rig.core->gui_core()->health().shown()) << "the health bars are back";
  rig.run_ms(450);
  EXPECT_FLOAT_EQ(fog_alpha(), 1);
}

TEST(CoreSave, FacadeRotateFlipAndDropBounds) {
  CoreRig rig;
  rig.start_world("Facade");
  rig.core->equipped = "cobblestone";
  for (int i = 0; i < 4; ++i) rig.core->rotate();
  EXPECT_EQ(rig.core->rotation, 0);
  rig.core->rotate();
  EXPECT_EQ(rig.core->rotation, 90);
  rig.core->equipped = "bedrock";  // notRotate
  rig.core->rotate();
  EXPECT_EQ(rig.core->rotation, 90);
  rig.core->equipped = "apple";  // not a block
  rig.core->flip_it();
  EXPECT_DOUBLE_EQ(rig.core->flip, 1);
  rig.core->equipped = "cobblestone";
  rig.core->flip_it();
  EXPECT_DOUBLE_EQ(rig.core->flip, -0.7);
  rig.core->flip_it();
  EXPECT_DOUBLE_EQ(rig.core->flip, 0.7);

  rig.core->left_b = 10, rig.core->right_b = 100, rig.core->top_b = 20, rig.core->bottom_b = 200;
  EXPECT_FALSE(rig.core->check_dropOB(50, 50));
  EXPECT_TRUE(rig.core->check_dropOB(5, 50));
  EXPECT_TRUE(rig.core->check_dropOB(50, 201));

  rig.core->scale_world1(0.1);
  EXPECT_DOUBLE_EQ(rig.core->scale(), 0.1);
  EXPECT_FLOAT_EQ(rig.tiles.m_scale, 0.8f);
}

TEST(CoreSave, CompletingTheDiamondChallengeSavesOnceAndResumes) {
  CoreRig rig;
  rig.start_world("Quest", true, "Grasmere");
  auto* ps = rig.core->saved_stats();
  ASSERT_TRUE(ps->check_list);
  ASSERT_GT(ps->diamond_ore->total, 0);
  std::vector<std::pair<std::string, int>> keys(ps->check_list->begin(), ps->check_list->end());
  std::filesystem::remove(rig.map_file("Quest"));
  for (const auto& [key, id] : keys) {
    if (id != 29) continue;
    int c = 0, r = 0, l = 0;
    ASSERT_EQ(std::sscanf(key.c_str(), "%d_%d_%d", &c, &r, &l), 3);
    rig.core->count_block("diamond_ore", c, r, l, id);
  }
  EXPECT_EQ(ps->diamond_ore->mined, ps->diamond_ore->total);
  EXPECT_EQ(rig.core->world_d().challangeCompleted, true);
  // Saved once: the map is written, and not again once it is taken away.
  for (int i = 0; i < 60 && !std::filesystem::exists(rig.map_file("Quest")); ++i) rig.run_ms(10);
  ASSERT_TRUE(std::filesystem::exists(rig.map_file("Quest")));
  std::filesystem::remove(rig.map_file("Quest"));
  rig.run_ms(1000);
  EXPECT_FALSE(std::filesystem::exists(rig.map_file("Quest")));
  EXPECT_TRUE(rig.core->started());
  EXPECT_FALSE(rig.core->game_paused);
  auto text = eng::Files::read(rig.world("Quest", "world_data/world_data.json"));
  EXPECT_EQ((*eng::parse_json(*text))["challangeCompleted"], true);
}
