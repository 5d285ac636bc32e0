// A survival player in a real world: what it suffers, eats and wears reaches the overlay, the hot
// bar and the stores the same way; every module here is the one the game runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/processes/world_processes.h"
#include "game/routines/block_rules.h"
#include "game/world_fixture.h"
#include "save/save_inv.h"

namespace {

using worldtest::hold;
using worldtest::in_bar;
using worldtest::World;

TEST(WorldPlay, FallDamageShowsOnTheDisplayAndStaysAfterTheNextChange) {
  World w;
  w.start();
  ASSERT_EQ(w.core().mode(), "survival");
  ASSERT_EQ(w.record().player_health, 18);
  w.drop_player(10);
  EXPECT_EQ(w.record().player_health, 14);
  EXPECT_EQ(w.shown_health(), 14);
  // The display's own next change starts from what the player suffered.
  w.hub().gui.health().use_health();
  EXPECT_EQ(w.record().player_health, 13);
  EXPECT_EQ(w.shown_health(), 13);
}

}  // namespace

namespace {

// Empty cells a tap may aim at: the column right of the player, above its head.
zandri::Cell air_beside(World& w) {
  const auto at = *w.player().player_position();
  const zandri::Cell me = w.player().cell_of(at.x, at.y);
  return {me.col + 1, me.row - 3};
}

void tap(World& w, zandri::Cell c) {
  const auto centre = w.player().cell_centre(c.col, c.row);
  w.core().spawn_destroy(c.col, c.row, centre.x, centre.y);
}

TEST(WorldPlay, OneMealUsesOneFoodAndThrowsNothing) {
  World w;
  w.start();
  for (int i = 0; i < 8; ++i) w.hub().gui.health().digest_food();
  ASSERT_EQ(w.record().player_hunger, 10);
  hold(w, "bread", 3);
  const zandri::Cell c = air_beside(w);
  ASSERT_EQ(w.core().tile_e().getTileAt(c.col, c.row, 2)->tile, 0);
  w.engine().audio.null_backend()->clear_plays();
  tap(w, c);
  w.frames(90);  // five food points, one each 200 ms
  EXPECT_EQ(in_bar(w, "bread"), 2);
  EXPECT_EQ(w.record().player_hunger, 15);
  EXPECT_EQ(w.shown_hunger(), 15);
  EXPECT_EQ(w.core().tile_e().getTileAt(c.col, c.row, 2)->tile, 0);
  EXPECT_EQ(w.plays_of("player/eating", zandri::sound_channels::eating), 1);
}

// Worn armour softens a hit by one point a piece and takes 10 wear; a piece at its limit breaks.
TEST(WorldPlay, AHitWearsTheArmourAndPlaysTheHitSound) {
  World w;
  w.start();
  zandri::SaveInv inv(w.engine().files, w.engine().console);
  inv.save_armor(w.core().world_name(), {{"leather_helmet", 1, 50, std::nullopt},
                                         {"iron_chestplate", 2, 0, std::nullopt},
                                         {"none", 3, 0, std::nullopt},
                                         {"none", 4, 0, std::nullopt}});
  w.hub().grids.load_armorGrid();
  w.engine().audio.null_backend()->clear_plays();
  w.player().core.hit_player(nullptr, 5, "zombie");
  EXPECT_EQ(w.plays_of("player/hit1"), 1);
  EXPECT_EQ(w.record().player_health, 15);
  EXPECT_EQ(w.shown_health(), 15);
  const auto worn = w.core().grid_core()->get_armorPlayer();
  ASSERT_EQ(worn.size(), 1u);  // the helmet (56 uses) broke at 60
  EXPECT_EQ(worn[0].item, "iron_chestplate");
  EXPECT_EQ(worn[0].wear, 10);
}

}  // namespace

namespace {

struct HandCase {
  const char* item;
  double right_rotation, right_scale_y, left_rotation, left_scale_y;
};
void PrintTo(const HandCase& c, std::ostream* os) {
  *os << c.item;
}

class HeldInHand : public ::testing::TestWithParam<HandCase> {};

// The held item sits in the hand as the tool table places its class, in both side views.
TEST_P(HeldInHand, PlacedByItsClass) {
  const HandCase& c = GetParam();
  World w;
  w.start();
  hold(w, c.item);
  auto right = worldtest::held_in(w, "right");
  ASSERT_NE(right.attachment, nullptr);
  EXPECT_DOUBLE_EQ(right.attachment->rotation, c.right_rotation);
  EXPECT_NEAR(right.attachment->scaleY, c.right_scale_y, 1e-6);
  w.player().flip_player("left");
  w.frames(2);
  auto left = worldtest::held_in(w, "left");
  ASSERT_NE(left.attachment, nullptr);
  EXPECT_DOUBLE_EQ(left.attachment->rotation, c.left_rotation);
  EXPECT_NEAR(left.attachment->scaleY, c.left_scale_y, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, HeldInHand,
    ::testing::Values(HandCase{"dirt", 273, 0.2, 273, 0.2}, HandCase{"bow_standby", 140, 0.3, 220, -0.3},
                      HandCase{"shears", 273, 0.3, 330, 0.3}, HandCase{"flint_and_steel", 290, 0.3, 70, -0.3},
                      HandCase{"wood_axe", 35, -0.3, 327, 0.3}, HandCase{"wood_hoe", 35, -0.3, 327, 0.3},
                      HandCase{"wood_sword", 307, 0.3, 325, 0.3},
                      HandCase{"wood_pickaxe", 307, 0.3, 325, 0.3},
                      HandCase{"wood_shovel", 307, 0.3, 325, 0.3}),
    [](const auto& c) { return std::string(c.param.item); });

TEST(WorldPlay, TheHeldItemKeepsItsTintInBothViews) {
  World w;
  w.start();
  const zandri::Rgb3 tint{0.2, 0.4, 0.6};
  hold(w, "leather_helmet", 1, tint);  // a dyed piece
  auto tint_of = [](const worldtest::Held& h) {
    auto* img = dynamic_cast<eng::Image*>(h.image.get());
    return img ? std::optional<eng::Color>(img->tint) : std::nullopt;
  };
  auto right = tint_of(worldtest::held_in(w, "right"));
  ASSERT_TRUE(right);
  EXPECT_NEAR(right->b, 0.6, 1e-6);
  w.player().flip_player("left");
  w.frames(2);
  auto left = tint_of(worldtest::held_in(w, "left"));
  ASSERT_TRUE(left);
  EXPECT_NEAR(left->r, 0.2, 1e-6);
  EXPECT_NEAR(left->b, 0.6, 1e-6);
}

}  // namespace

namespace {

// The settings a player chose hold inside the world: the draw mode for every picture made after the
// world started, the auto-jump for the walk.
TEST(WorldSettings, TheDrawModeHoldsAfterTheWorldStarts) {
  World w;
  w.start("Small", "Grasmere", [](zandri::App& app) {
    app.settings.save_params("draw_mode", "linear");
    app.engine.graphics.setMagFilter("linear");
  });
  EXPECT_EQ(w.engine().graphics.magFilter(), eng::Filter::Linear);
}

class AutoJump : public ::testing::TestWithParam<const char*> {};

TEST_P(AutoJump, WalkingIntoAStepClimbsItOnlyWhenSwitchedOn) {
  const std::string setting = GetParam();
  World w;
  w.start("Small", "Grasmere", [&](zandri::App& app) { app.settings.save_params("auto_jump", setting); });
  auto& p = w.player();
  ASSERT_TRUE(p.on_ground());
  const auto at = *p.player_position();
  const zandri::Cell feet = p.cell_of(at.x, at.y - 4);
  ASSERT_EQ(p.tile(2, feet.col, feet.row), 0);
  const int dirt = *w.core().dt()->data.id("dirt");
  // A flat floor with open air above it, and a step of one block two columns ahead.
  for (int c = feet.col + 1; c <= feet.col + 4; ++c) {
    for (int r = feet.row - 3; r <= feet.row; ++r)
      w.core().update_tile({.layer = 2, .tile = 0, .locX = c, .locY = r});
    w.core().update_tile({.layer = 2, .tile = dirt, .locX = c, .locY = feet.row + 1});
  }
  w.core().update_tile({.layer = 2, .tile = dirt, .locX = feet.col + 2, .locY = feet.row});
  p.set_dir("right");
  double highest = at.y;
  for (int i = 0; i < 90; ++i) {
    w.frames(1);
    highest = std::min(highest, p.player_position()->y);
  }
  p.set_dir("none");
  if (setting == "on")
    EXPECT_LT(highest, at.y - 24) << "climbed onto the step";
  else
    EXPECT_GT(highest, at.y - 4) << "stayed below the step";
}

INSTANTIATE_TEST_SUITE_P(Settings, AutoJump, ::testing::Values("on", "off"),
                         [](const auto& c) { return std::string(c.param); });

}  // namespace

namespace {

TEST(WorldOverlay, TheCatalogueButtonIsHiddenInSurvivalFromTheStart) {
  World w;
  w.start();
  auto* b = w.hub().gui.overlay_buttons().button("chest_button");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->alpha, 0);
}

// An error while a world runs is reported with the block last dug and placed and the held item.
TEST(WorldErrors, TheReportNamesWhatTheWorldLastDugPlacedAndHeld) {
  World w;
  w.platform = "Android";
  w.options.is_free = true;
  w.options.ids.analytics_key_android = "ANDROIDKEY0000000000";
  w.start();
  ASSERT_TRUE(w.app->analytics.active());
  const zandri::Cell c = air_beside(w);
  hold(w, "dirt", 2);
  tap(w, c);  // placed
  ASSERT_EQ(w.core().tile_e().getTileAt(c.col, c.row, 2)->tile, *w.core().dt()->data.id("dirt"));
  hold(w, "wood_pickaxe");
  tap(w, c);  // the dig starts
  w.app->errors.handle_error("boom", "trace");
  const auto events = w.game.analytics.named("error");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].params["lastDug"], "dirt");
  EXPECT_EQ(events[0].params["lastSpawn"], "dirt");
  EXPECT_EQ(events[0].params["inHand"], "wood_pickaxe");
}

}  // namespace

namespace {

// A torch placed where no back wall stands leaves the hot bar, falls and stands again on the ground
// further down its column.
TEST(FallingTorch, PlacedWithoutABackWallItFallsAndStandsBelow) {
  World w;
  w.start();
  const zandri::Cell c = air_beside(w);
  w.core().update_tile({.layer = 1, .tile = 0, .locX = c.col, .locY = c.row});  // no back wall
  hold(w, "torch_on");
  tap(w, c);
  EXPECT_EQ(in_bar(w, "torch_on"), 0);
  EXPECT_EQ(w.core().tile_e().getTileAt(c.col, c.row, 2)->tile, 0);
  w.frames(240);
  EXPECT_TRUE(w.core().rules()->torches().falling().empty());
  int found = 0;
  for (int r = c.row; r < c.row + 40; ++r)
    if (auto t = w.core().tile_e().getTileAt(c.col, r, 2); t && t->tile == zandri::torch_block::kLit)
      found = r;
  EXPECT_GE(found, c.row) << "no torch stood below the cell";
}

// Sand placed in the air leaves the hot bar, falls and settles as a block further down its column.
TEST(FallingSand, PlacedInTheAirItFallsAndSettles) {
  World w;
  w.start();
  const zandri::Cell c = air_beside(w);
  hold(w, "sand");
  tap(w, c);
  EXPECT_EQ(in_bar(w, "sand"), 0);
  EXPECT_EQ(w.core().tile_e().getTileAt(c.col, c.row, 2)->tile, 0);
  w.frames(240);
  EXPECT_TRUE(w.core().rules()->falling().blocks().empty());
  const int sand = *w.core().dt()->data.id("sand");
  int found = 0;
  for (int r = c.row; r < c.row + 40; ++r)
    if (auto t = w.core().tile_e().getTileAt(c.col, r, 2); t && static_cast<int>(t->tile) == sand) found = r;
  EXPECT_GT(found, c.row) << "no sand settled below the cell";
}

// A thrown sapling is never lost: it lies where it fell, is picked up again (the player stands
// beside it), or takes root where it landed and grows there as a sapling of its own.
TEST(WorldPlay, AThrownSaplingIsNeverLost) {
  World w;
  w.start();
  hold(w, "sapling_oak");
  tap(w, air_beside(w));
  EXPECT_EQ(in_bar(w, "sapling_oak"), 0);  // thrown
  w.frames(120);
  auto& rules = *w.core().rules();
  const auto& drops = rules.drop_list().drps();
  const auto lying =
      std::count_if(drops.begin(), drops.end(), [](const auto& d) { return d->name == "sapling_oak"; });
  const auto& growing = w.core().processes()->trees.saplings();
  const auto rooted = std::count_if(growing.begin(), growing.end(),
                                    [](const auto& s) { return s.name == "sapling_oak" && s.obj; });
  EXPECT_EQ(lying + in_bar(w, "sapling_oak") + rooted, 1);
}

}  // namespace

namespace {

// The action key digs what lies ahead with the dig pose; a release mid-dig keeps digging, and with
// nothing ahead the key only takes the place pose.
TEST(WorldPlay, TheActionKeyDigsAheadInTheDigPose) {
  World w;
  w.start();
  auto& p = w.player();
  hold(w, "wood_pickaxe");
  p.flip_player("right");
  w.frames(2);
  const auto at = *p.player_position();
  const zandri::Cell me = p.cell_of(at.x, at.y);
  for (int c = me.col + 1; c <= me.col + 2; ++c)
    for (int r = me.row - 1; r <= me.row; ++r)
      w.core().update_tile({.layer = 2, .tile = 0, .locX = c, .locY = r});
  auto pose = [&p] { return p.core.get_player()->animation; };

  p.key_action("action");
  w.frames(2);
  EXPECT_EQ(pose(), "place") << "nothing ahead";
  p.action_release();
  w.frames(30);

  const int stone = *w.core().dt()->data.id("stone");
  w.core().update_tile({.layer = 2, .tile = stone, .locX = me.col + 1, .locY = me.row});
  p.key_action("action");
  w.frames(20);
  EXPECT_EQ(pose(), "dig");
  ASSERT_GT(w.core().rules()->dig_stage(), 0);
  p.action_release();  // mid-dig: the dig goes on
  w.frames(2);
  EXPECT_EQ(pose(), "dig");
}

}  // namespace

namespace {

// The catalogues are read once per run: a second world of the run uses the very same ones.
TEST(WorldContent, TheSecondWorldOfARunUsesTheSameCatalogues) {
  World w;
  w.start("One");
  const zandri::entity_data* blocks = w.core().dt();
  const zandri::tool_data* tools = w.core().td();
  w.core().save_world(true);
  w.frames(120);
  ASSERT_FALSE(w.core().started());
  w.app->world().init_build("Two", false, "Grasmere");
  for (int i = 0; i < 60 * 20 && !w.core().started(); ++i) w.frames(1);
  ASSERT_TRUE(w.core().started());
  EXPECT_EQ(w.core().dt(), blocks);
  EXPECT_EQ(w.core().td(), tools);
  EXPECT_TRUE(w.core().dt()->data.find("dirt"));
}

}  // namespace

namespace {

TEST(WorldPlay, TheDeathOverlayClicksWhenItsButtonRespawnsThePlayer) {
  World w;
  w.start();
  w.player().core.hit_player(nullptr, 18, "zombie");
  w.frames(30);
  ASSERT_TRUE(w.player().death_menu_open());
  w.engine().audio.null_backend()->clear_plays();
  w.game.tap(240, 160);
  w.frames(5);
  EXPECT_FALSE(w.player().death_menu_open());
  EXPECT_EQ(w.plays_of("misc/click2"), 1);
  EXPECT_EQ(w.shown_health(), 18);
}

}  // namespace

namespace {

// A sandbox takes the player out of the world; back in survival one stands on the surface of the
// camera's column, and a save writes where it stands into the player record.
TEST(WorldPlay, ThePlayerLeavesInSandboxComesBackOnTheSurfaceAndIsSavedWhereItStands) {
  World w;
  w.start();
  w.core().change_mode("sandbox");
  EXPECT_FALSE(w.player().has_player());
  const zandri::Cell cam = *w.core().tile_e().get_mapLoc();
  const int surface = *w.core().tile_e().searchVert(cam.col, 12);
  w.core().change_mode("survival");
  ASSERT_TRUE(w.player().has_player());
  EXPECT_DOUBLE_EQ(w.player().player_position()->x, cam.col * 32 - 16);
  EXPECT_DOUBLE_EQ(w.player().player_position()->y, surface * 32 - 16);

  w.drop_player(2);
  const zandri::MapPoint at = *w.player().player_position();
  w.core().save_world(false);
  w.frames(60);
  EXPECT_DOUBLE_EQ(w.record().playerX, at.x);
  EXPECT_DOUBLE_EQ(w.record().playerY, at.y);
}

// A full player does not eat: the tap goes on to the cell and the food stays in the hot bar.
TEST(WorldPlay, AFullPlayerDoesNotEat) {
  World w;
  w.start();
  ASSERT_EQ(w.record().player_hunger, 18);
  hold(w, "bread", 2);
  w.engine().audio.null_backend()->clear_plays();
  tap(w, air_beside(w));
  w.frames(90);
  EXPECT_EQ(w.record().player_hunger, 18);
  EXPECT_EQ(w.plays_of("player/eating"), 0);
  EXPECT_EQ(in_bar(w, "bread"), 2);
}

}  // namespace
