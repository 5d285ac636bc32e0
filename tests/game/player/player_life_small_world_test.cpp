// The player's skin switch, hit tint, death and respawn places and sleeping, on the running world's
// own player in a carved area: real skins, armour from the armour grid, the bed and spawn points of
// the player's record and the environment's time of day.
#include <fstream>

#include "game/routines/block_rules.h"
#include "player_world.h"

using namespace playertest;

namespace {

struct Flat : Area {
  explicit Flat(const std::function<void(worldtest::World&)>& prepare = {})
      : Area(20, 14, false, false, prepare) {
    fill_row(2, 8, "stone");
    spawn_at(5, 6);
  }
  // The skin layout a side view's part is drawn from ("new_skin", "old_skin", ...).
  std::string layout(const std::string& part) {
    SkelImage* img = p().right_base->imageNamed(part);
    auto* s = img ? dynamic_cast<eng::Sprite*>(img->obj.get()) : nullptr;
    return s ? s->sequence() : "";
  }
  bool armour_shown(const std::string& part) {
    for (const auto& a : core().spine().armor())
      if (a.part == part && a.obj->isVisible) return true;
    return false;
  }
  eng::Color tint(const std::string& part) {
    auto* img = dynamic_cast<eng::Image*>(p().right_base->imageNamed(part)->obj.get());
    EXPECT_NE(img, nullptr) << part;
    return img ? img->tint : eng::Color{};
  }
};

}  // namespace

TEST(PlayerLifeSmallWorld, SwitchingTheSkinKeepsThePlaceHeldItemAndArmour) {
  Flat w;
  worldtest::hold(w.w, "dirt");
  w.wear({{"iron_helmet", std::nullopt}});
  w.frames(20);
  ASSERT_EQ(w.layout("head_right"), "new_skin");
  const double x = w.p().body.x, y = w.p().body.y;
  w.core().switch_player("steve.png");
  EXPECT_EQ(w.p().body.x, x);
  EXPECT_EQ(w.p().body.y, y);
  w.frame();  // the views' images are made as they are first posed
  EXPECT_EQ(w.layout("head_right"), "old_skin");
  EXPECT_FALSE(w.armour_shown("helmet_right"));
  w.frames(9);
  const worldtest::Held held = worldtest::held_in(w.w, "right");
  EXPECT_TRUE(held.image && held.image->isVisible) << "the new views take the held dirt";
  EXPECT_TRUE(w.armour_shown("helmet_right"));
  EXPECT_TRUE(w.armour_shown("helmet_back"));
}

TEST(PlayerLifeSmallWorld, HitTintLastsUntil200msAfterTheLastHitAndKeepsOwnColours) {
  Flat w;
  w.wear({{"leather_helmet", Rgb3{0.2, 0.4, 0.6}}});
  w.core().show_armor();  // armour shown with its dye
  ASSERT_TRUE(w.armour_shown("helmet_right"));
  EXPECT_FLOAT_EQ(w.tint("helmet_right").b, 0.6f);
  w.core().hit_player(nullptr, 1, "zombie");
  EXPECT_FLOAT_EQ(w.tint("body_right").r, 0.9f);
  EXPECT_FLOAT_EQ(w.tint("body_right").g, 0);
  EXPECT_FLOAT_EQ(w.tint("helmet_right").b, 0.6f);  // the dye survives the tint
  w.frames(6);                                      // 100 ms
  w.core().hit_player(nullptr, 1, "zombie");
  w.frames(9);  // 150 ms after the second hit
  EXPECT_FLOAT_EQ(w.tint("body_right").g, 0);
  w.frames(4);
  EXPECT_FLOAT_EQ(w.tint("body_right").g, 1);
  EXPECT_FLOAT_EQ(w.tint("helmet_right").b, 0.6f);
  // An iron helmet put on afterwards shows untinted.
  w.core().update_armr("helmet", "iron_helmet", std::nullopt);
  EXPECT_FLOAT_EQ(w.tint("helmet_right").b, 1);
  EXPECT_FLOAT_EQ(w.tint("helmet_right").r, 1);
}

TEST(PlayerLifeSmallWorld, DeathDropsTheInventoryAndRespawnPicksBedSpawnOrSurface) {
  enum Where { Bed, SpawnPoint, Surface };
  for (Where where : {Bed, SpawnPoint, Surface}) {
    SCOPED_TRACE(where);
    Flat w([](worldtest::World& g) {  // an edition that sends analytics
      g.platform = "Android";
      g.options.is_free = true;
      g.options.ids.analytics_key_android = "ANDROIDKEY0000000000";
    });
    const Cell bed{w.c0 + 3, w.r0 + 4};
    const eng::Point spawn = w.centre(12, 5);
    w.record().player_bedX = where == Bed ? bed.col : 0;
    w.record().player_bedY = where == Bed ? bed.row : 0;
    w.record().spawn_locs =
        where == Surface ? std::array<double, 2>{0, 0} : std::array<double, 2>{spawn.x, spawn.y};
    worldtest::hold(w.w, "dirt", 3);
    const double x = w.p().body.x, y = w.p().body.y;
    const Cell above = w.player().cell_of(x, y - 32);
    w.core().hit_player(nullptr, 25, "zombie");
    EXPECT_TRUE(w.player().death_menu_open());
    EXPECT_EQ(w.core().get_numPlayer(), 0);
    EXPECT_EQ(w.record().playerX, x);
    EXPECT_EQ(w.record().playerY, y);
    const auto died = w.w.game.analytics.named("died");
    ASSERT_EQ(died.size(), 1u);
    EXPECT_EQ(died[0].params.value("cause", ""), "zombie");
    EXPECT_EQ(w.health(), 0);
    EXPECT_EQ(w.w.shown_health(), 0);
    // The hot bar's dirt lies loose at the cell above the feet.
    EXPECT_EQ(worldtest::in_bar(w.w, "dirt"), 0);
    int lying = 0;
    for (const auto& d : w.w.core().rules()->drop_list().drps())
      if (d->name == "dirt") {
        lying += d->numberOf;
        EXPECT_EQ(w.player().cell_of(d->px(), d->py()), above);
      }
    EXPECT_EQ(lying, 3);
    w.frames(3);  // the world runs on without a player
    w.core().respawn();
    ASSERT_TRUE(w.core().get_player());
    EXPECT_EQ(w.health(), 18);  // a respawn restores 18 health and 18 food
    EXPECT_EQ(w.w.shown_health(), 18);
    EXPECT_EQ(w.w.shown_hunger(), 18);
    const double px = w.p().body.x, py = w.p().body.y;
    if (where == Bed) {
      const eng::Point c = w.player().cell_centre(bed.col, bed.row);
      EXPECT_FLOAT_EQ(static_cast<float>(px), c.x);
      EXPECT_FLOAT_EQ(static_cast<float>(py), c.y);
    } else if (where == SpawnPoint) {
      EXPECT_FLOAT_EQ(static_cast<float>(px), spawn.x);
      EXPECT_FLOAT_EQ(static_cast<float>(py), spawn.y);
    } else {
      // A surface spot: an empty main-layer cell at or below row 12 over a filled one.
      const Cell c = w.player().cell_of(px, py);
      EXPECT_EQ(w.player().cell_centre(c.col, c.row).y, py);
      EXPECT_GE(c.row, 12);
      EXPECT_EQ(w.player().tile(2, c.col, c.row), 0);
      EXPECT_GT(w.player().tile(2, c.col, c.row + 1).value_or(0), 0);
    }
  }
}

TEST(PlayerLifeSmallWorld, SleepingOnlyAtNightSetsTheBedAndWakesAtDay) {
  for (const char* time : {"day", "dawn", "night", "dusk"}) {
    SCOPED_TRACE(time);
    Flat w;
    w.frames(60);  // the held item's name has left the info line
    w.set(2, 7, 7, "bed_feet_side");
    w.set(2, 8, 7, "bed_head_side");  // the spot is one column to the left of the head
    const int col = w.c0 + 8, row = w.r0 + 7;
    w.w.app->world().environment().state().record->time = time;
    ASSERT_EQ(w.w.core().get_time(), time);
    w.core().sleep_bed("bed_head_side", col, row);
    const bool refused = std::string(time) == "day" || std::string(time) == "dawn";
    if (refused) {
      w.frames(4);
      EXPECT_EQ(w.w.hub().gui.info_text(), "You can only sleep at night.");
      EXPECT_FALSE(w.p().isSleeping);
      EXPECT_EQ(w.record().player_bedX, 0);
      continue;
    }
    EXPECT_TRUE(w.p().isSleeping);
    EXPECT_EQ(w.record().player_bedX, col);
    EXPECT_EQ(w.record().player_bedY, row);
    // The bed is written to the player's record file at once.
    std::ifstream in(w.w.game.docs / "worlds" / w.w.core().world_name() / "player_data/player_stats.json");
    const eng::Json saved = eng::Json::parse(in, nullptr, false);
    EXPECT_EQ(saved.value("player_bedX", 0), col);
    EXPECT_EQ(saved.value("player_bedY", 0), row);
    EXPECT_EQ(w.p().left->alpha, 1);
    w.frames(8);
    EXPECT_EQ(w.p().animation, "sleep");
    const eng::Point spot = w.centre(7, 7);
    EXPECT_FLOAT_EQ(static_cast<float>(w.p().body.x), spot.x + 10);
    EXPECT_FLOAT_EQ(static_cast<float>(w.p().body.y), spot.y);
    EXPECT_TRUE(w.p().body.onGround);  // a sleeper does not fall
    EXPECT_EQ(w.w.core().get_time(), "day");
    w.frames(185);
    EXPECT_FALSE(w.p().isSleeping);
    EXPECT_EQ(w.p().animation, "stand");
  }
}
