// The real block rules inside a running world on a headless engine: a tap breaks a block with its
// animation and its sounds, the drop falls, lands and is picked up, and a held block is placed back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "game/player/player.h"
#include "game/routines/block_rules.h"
#include "game/visit/visit.h"
#include "libs/sound_lib.h"
#include "save/tile_key.h"
#include "test_util.h"

using namespace zandri;

namespace {

struct RulesWorld {
  testutil::TempDir dir;
  eng::Engine engine{eng::EngineOptions{
      .headless = true, .documents = dir.path, .resources = testutil::resources(), .seed = 7}};
  eng::Json sound_settings = eng::Json::object();
  SoundLib sound{engine.audio, engine.files, engine.random, sound_settings, ".ogg"};
  std::unique_ptr<Visit> world;

  RulesWorld() {
    engine.console.set_echo(false);
    world = std::make_unique<Visit>(engine, ModuleMakers{}, WorldDeps{.sound = &sound});
    world->menus().main_menu = [] {};
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step();
  }
  GameCore& core() { return world->core(); }
  BlockRules& rules() { return *core().rules(); }
  int tile(int col, int row, int layer) { return world->tiles().getTileAt(col, row, layer)->tile; }
  std::vector<eng::NullAudio::Play> plays_on(int channel) {
    std::vector<eng::NullAudio::Play> out;
    for (const auto& p : engine.audio.null_backend()->plays())
      if (p.channel == channel) out.push_back(p);
    return out;
  }
};

}  // namespace

TEST(WorldRules, SurvivalTapBreaksTheBlockAndItsDropIsPickedUpThenPlacedBack) {
  RulesWorld h;
  h.world->init_build("Dig", false, "Grasmere");
  h.frames(60 * 6);
  ASSERT_TRUE(h.core().started());
  ASSERT_EQ(h.core().mode(), "survival");
  auto& core = h.core();

  const auto at = core.player()->player_position();
  ASSERT_TRUE(at);
  // A column near the player whose ground is grass or dirt (not a tree).
  int col = 0, row = 0;
  for (int c = static_cast<int>(std::ceil(at->x / 32)) + 1; c < at->x / 32 + 40 && col == 0; ++c) {
    const auto above = h.world->tiles().searchVert(c, 12);
    if (!above) continue;
    const auto n = core.dt()->data.name(h.tile(c, *above + 1, 2));
    if (n == "grass_side" || n == "dirt") col = c, row = *above + 1;
  }
  ASSERT_NE(col, 0);
  const int last = core.num_layers();
  core.update_tile({.layer = last, .tile = 0, .locX = col, .locY = row});  // no fog over it
  const int block = h.tile(col, row, 2);
  ASSERT_NE(block, 0);
  const std::string name = core.dt()->data.name(block).value_or("none");
  const std::string group = core.dt()->data.find(name)->snd.value_or("");
  ASSERT_FALSE(group.empty()) << name;

  h.engine.audio.null_backend()->clear_plays();
  core.equipped = "hand";
  const double x = col * 32 - 16, y = row * 32 - 16;
  core.spawn_destroy(col, row, x, y);
  ASSERT_TRUE(h.rules().breaking().digging()) << name;
  // The crack shows over the cell while the dig runs.
  h.frames(30);
  EXPECT_GT(h.rules().breaking().cnt(), 0);
  EXPECT_EQ(h.rules().breaking().localGroup()->alpha, 1);
  EXPECT_EQ(h.rules().breaking().localGroup()->x, x);

  int waited = 0;
  while (h.tile(col, row, 2) != 0 && waited < 60 * 20) {
    h.engine.step();
    ++waited;
  }
  ASSERT_EQ(h.tile(col, row, 2), 0) << name << " did not break";
  EXPECT_FALSE(h.rules().breaking().digging());

  // Dig sounds every 140 ms and the break sound, all on the material channel.
  const auto material = h.plays_on(sound_channels::material);
  EXPECT_GE(material.size(), 3u);
  for (const auto& p : material) EXPECT_NE(p.file.find("blocks/"), std::string::npos) << p.file;
  // A natural block leaves its back-wall copy over the world's own back wall; only its drop pops
  // out of the cell.
  EXPECT_NE(h.tile(col, row, 1), 0);
  const auto drops = h.rules().drop_list().drps();
  ASSERT_EQ(drops.size(), 1u);
  const std::string dropped = drops.back()->name;
  EXPECT_EQ(dropped,
            core.dt()->data.find(name)->drop ? core.dt()->data.find(name)->drop->front().item : name);
  for (const auto& d : drops) EXPECT_TRUE(h.rules().physics().contains(d.get()));

  h.frames(120);  // they fall into the hole and land
  for (const auto& d : drops) {
    EXPECT_TRUE(d->onGround);
    EXPECT_GT(d->py(), y - 32);
    EXPECT_LT(d->py(), y + 16);
  }

  // The player walks over them: they go into the hot bar, each with a collect sound.
  h.engine.audio.null_backend()->clear_plays();
  for (const auto& d : drops) core.check_drops(d->px(), d->py());
  EXPECT_TRUE(h.rules().drop_list().drps().empty());
  for (const auto& d : drops) EXPECT_FALSE(h.rules().physics().contains(d.get()));
  EXPECT_EQ(h.plays_on(sound_channels::pickup).size(), drops.size());
  auto held_count = [&core, &dropped] {
    int n = 0;
    for (const SlotRow& s : core.grid_core()->get_barPlayer())
      if (s.item == dropped) n += s.count;
    return n;
  };
  const int count = held_count();
  ASSERT_GE(count, 1) << dropped;
  core_grid& grids = *core.grid_core();
  for (const SlotRow& s : core.grid_core()->get_barPlayer())
    if (s.item == dropped) grids.bar().select(s.slot);

  // Held, the item is placed back into the hole with its material sound, and leaves the hot bar.
  const auto placed_id = core.dt()->data.id(dropped);
  ASSERT_TRUE(placed_id);
  h.engine.audio.null_backend()->clear_plays();
  core.equipped = dropped;
  core.spawn_destroy(col, row, x, y);
  EXPECT_EQ(h.tile(col, row, 2), *placed_id);
  EXPECT_EQ(h.plays_on(sound_channels::material).size(), 1u);
  EXPECT_TRUE(core.bg_data().check_bg(tile_key(col, row, 2)));
  EXPECT_EQ(held_count(), count - 1);

  // A stair placed turned and mirrored: the crack over it is masked the same way.
  const int up = row - 1;
  core.update_tile({.layer = last, .tile = 0, .locX = col, .locY = up});
  core.rotation = 90;
  core.flip = -0.7;
  core.equipped = "stair_planks_oak";
  core.spawn_destroy(col, up, x, y - 32);
  ASSERT_EQ(h.tile(col, up, 2), core.dt()->data.id("stair_planks_oak"));  // the block, drawn as a stair
  const TileObj* stair = h.world->tiles().getTileObj(col, up, 2);
  ASSERT_TRUE(stair && stair->obj);
  EXPECT_TRUE(stair->stair_msk);
  EXPECT_EQ(stair->obj->rotation, 90);
  EXPECT_EQ(stair->obj->xScale, -1);
  core.equipped = "hand";
  core.spawn_destroy(col, up, x, y - 32);
  ASSERT_TRUE(h.rules().breaking().digging());
  for (const auto& crack : h.rules().breaking().break_tbl()) {
    ASSERT_TRUE(crack);
    EXPECT_TRUE(crack->mask());
    EXPECT_EQ(crack->maskRotation, 90);
    EXPECT_EQ(crack->maskScaleX, -1);
  }
}

TEST(WorldRules, SandboxBreaksAtOnceWithADropAndTheWorldLeavesCleanly) {
  RulesWorld h;
  h.world->init_build("Flat", false, "Flatlands");
  h.frames(60 * 6);
  ASSERT_TRUE(h.core().started());
  ASSERT_EQ(h.core().mode(), "sandbox");
  auto& core = h.core();
  const auto cam = h.world->tiles().get_mapLoc();
  ASSERT_TRUE(cam);
  const auto above = h.world->tiles().searchVert(cam->col, 12);
  ASSERT_TRUE(above);
  const int row = *above + 1;
  core.equipped = "none";
  core.spawn_destroy(cam->col, row, cam->col * 32 - 16, row * 32 - 16);
  h.frames(30);
  EXPECT_EQ(h.tile(cam->col, row, 2), 0);
  EXPECT_EQ(h.rules().drop_list().drps().size(), 1u);
  EXPECT_GT(h.rules().particle_lib().live_particles(), 0u);  // the crumbs of the broken block

  core.save_world(true);
  h.frames(120);
  EXPECT_FALSE(core.started());
}
