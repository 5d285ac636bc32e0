// The player's life cycle in a carved area of a real world: spawning, removal, damage through the
// worn armour, creative hits, a fall in full armour, TNT, a world saved dead, and eating.
#include "player_world.h"
#include "save/save_inv.h"

using namespace playertest;

namespace {

struct LifeFlat : Area {
  LifeFlat() : Area(20, 14) {
    fill_row(2, 8, "stone");
    spawn_at(5, 6);
  }
};

// Wears the first `pieces` of a full iron set, as the armour grid loads it.
void wear(Area& a, size_t pieces) {
  const char* names[] = {"iron_helmet", "iron_chestplate", "iron_leggings", "iron_boots"};
  std::vector<ArmorRow> rows;
  for (int s = 1; s <= 4; ++s)
    rows.push_back({static_cast<size_t>(s) <= pieces ? names[s - 1] : "none", s, 0, std::nullopt});
  SaveInv(a.w.engine().files, a.w.engine().console).save_armor(a.w.core().world_name(), rows);
  a.w.hub().grids.load_armorGrid();
}
std::vector<ArmorRow> worn(Area& a) {
  return a.w.core().grid_core()->get_armorPlayer();
}

}  // namespace

TEST(PlayerLife, SpawnShowsTheRightViewAndTakesTheHeldItemLater) {
  Area w(10, 10);
  worldtest::hold(w.w, "wood_pickaxe");
  const eng::Point at = w.centre(4, 4);
  w.player().spawn_player(w.w.core().world().settings.skin(), at.x, at.y);
  PlayerEntry& p = w.p();
  EXPECT_EQ(p.right->alpha, 1);
  EXPECT_EQ(p.left->alpha, 0);
  EXPECT_EQ(p.back->alpha, 0);
  EXPECT_EQ(p.right->xScale, 2);
  EXPECT_EQ(p.animation, "stand");
  EXPECT_EQ(p.lastY, w.r0 + 4);
  EXPECT_EQ(w.core().get_numPlayer(), 1);
  w.player().spawn_player(w.w.core().world().settings.skin(), at.x + 64,
                          at.y);  // ignored while a player exists
  EXPECT_EQ(w.core().get_numPlayer(), 1);
  EXPECT_EQ(w.core().get_player()->body.x, at.x);
  auto shown = [&] {
    const worldtest::Held h = worldtest::held_in(w.w, "right");
    return h.image && h.image->isVisible;
  };
  w.frames(5);
  EXPECT_FALSE(shown());
  w.frames(3);
  EXPECT_TRUE(shown()) << "the held pickaxe is in the hand";
  // The shared gravity moves the new body: with nothing under it, it falls.
  EXPECT_GT(w.p().body.y, at.y);
}

TEST(PlayerLife, AccessorsAndRemoval) {
  LifeFlat w;
  const double x = w.p().body.x, y = w.p().body.y;
  EXPECT_EQ(w.core().get_playerArea(x + 29, y - 29), &w.p());
  EXPECT_EQ(w.core().get_playerArea(x + 30, y), nullptr);
  EXPECT_EQ(w.core().get_playerSide(), "right");
  w.player().update_playerStats();
  EXPECT_EQ(w.record().playerX, x);
  EXPECT_EQ(w.record().playerY, y);
  eng::GroupRef right = w.p().right;
  w.player().remove_player();
  EXPECT_EQ(w.core().get_player(), nullptr);
  EXPECT_EQ(w.core().get_numPlayer(), 0);
  EXPECT_TRUE(right->removed());
  w.player().remove_player();  // nothing without a player
  w.w.engine().audio.null_backend()->clear_plays();
  w.core().hit_player(nullptr, 5, "zombie");
  EXPECT_EQ(w.w.plays_of("player/hit"), 0);
  w.player().clean_player();
  EXPECT_EQ(w.core().get_player(), nullptr);
  w.player().spawn_player(w.w.core().world().settings.skin(), x, y);  // no list after the clean-up
  EXPECT_EQ(w.core().get_numPlayer(), 0);
}

// Each worn piece takes a point off a hit and 10 wear.
TEST(PlayerLife, DamageThroughArmour) {
  struct Case {
    double amount;
    size_t pieces;
    double dealt;
  };
  const Case cases[] = {{10, 0, 10}, {10, 4, 6}, {3, 4, 0}, {5, 2, 3}};
  LifeFlat w;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount * 10 + static_cast<double>(c.pieces));
    w.spawn_at(5, 6);
    w.w.hub().gui.restore_hud();
    wear(w, c.pieces);
    const double before = w.health();
    w.w.engine().audio.null_backend()->clear_plays();
    w.core().hit_player(nullptr, c.amount, "zombie");
    EXPECT_EQ(before - w.health(), c.dealt);
    EXPECT_EQ(w.w.shown_health(), w.health());
    const auto on = worn(w);
    EXPECT_EQ(on.size(), c.pieces);
    for (const ArmorRow& s : on) EXPECT_EQ(s.wear, 10) << s.item;
    EXPECT_DOUBLE_EQ(w.p().body.vy, -2);
    EXPECT_FALSE(w.p().body.onGround);
    EXPECT_EQ(w.w.plays_of("player/hit"), 1);
  }
}

TEST(PlayerLife, CreativeHitsKnockButLeaveHealth) {
  LifeFlat w;
  w.w.core().world_d().mode = "creative";
  const double before = w.health();
  w.core().hit_player(nullptr, 50, "zombie");
  EXPECT_EQ(w.health(), before);
  EXPECT_EQ(w.w.shown_health(), before);
  EXPECT_DOUBLE_EQ(w.p().body.vy, -2);
  w.frames(5);
  EXPECT_FALSE(w.player().death_menu_open());
  EXPECT_TRUE(w.player().has_player());
}

TEST(PlayerLife, TenRowFallWithFullArmourDealsNothingButWears) {
  Area w(8, 16);
  w.fill_row(2, 12, "stone");
  wear(w, 4);
  const double before = w.health();
  w.spawn_at(4, 2, 150);
  EXPECT_EQ(w.health(), before);
  const auto on = worn(w);
  ASSERT_EQ(on.size(), 4u);
  for (const ArmorRow& s : on) EXPECT_EQ(s.wear, 10) << s.item;
}

TEST(PlayerLife, TntPushWeakensWithDistanceOnBothSides) {
  struct Case {
    double dx;  // blast x relative to the player
    double vx;
  };
  // Blast to the left pushes right and the other way round, up to 10 px a frame.
  const Case cases[] = {{-50, 5}, {50, -5}, {-90, 1}, {90, -1}, {-1, 9.9}, {1, -9.9}};
  LifeFlat w;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    w.spawn_at(5, 6);
    w.w.hub().gui.restore_hud();
    const double x = w.p().body.x, y = w.p().body.y - 14, before = w.health();
    w.player().explode_player(x + c.dx, y);
    EXPECT_NEAR(w.p().body.vx, c.vx, 1e-5);
    EXPECT_DOUBLE_EQ(w.p().body.vy, -2);
    EXPECT_EQ(before - w.health(), 10);
  }
  w.spawn_at(5, 6);
  const double before = w.health();
  w.player().explode_player(w.p().body.x + 100, w.p().body.y - 14);
  w.player().explode_player(w.p().body.x, w.p().body.y - 14 + 100);
  EXPECT_EQ(w.health(), before);
}

TEST(PlayerLife, AWorldSavedDeadDiesAgainASecondAfterLoading) {
  LifeFlat w;
  w.player().remove_player();
  w.record().player_health = 0;
  const eng::Point at = w.centre(5, 6);
  w.player().spawn_player(w.w.core().world().settings.skin(), at.x, at.y);
  w.frames(55);
  EXPECT_FALSE(w.player().death_menu_open());
  w.frames(10);
  EXPECT_TRUE(w.player().death_menu_open());
  EXPECT_EQ(w.core().get_numPlayer(), 0);
}

TEST(PlayerLife, EatingRestoresOnePointEvery200ms) {
  LifeFlat w;
  for (int i = 0; i < 8; ++i) w.w.hub().gui.health().digest_food();
  ASSERT_EQ(w.record().player_hunger, 10);
  worldtest::hold(w.w, "bread", 2);
  w.w.engine().audio.null_backend()->clear_plays();
  EXPECT_EQ(w.core().player_eat(5), std::nullopt);
  EXPECT_EQ(worldtest::in_bar(w.w, "bread"), 1);
  EXPECT_EQ(w.w.plays_of("player/eating"), 1);
  w.frames(12);  // 200 ms
  EXPECT_EQ(w.record().player_hunger, 11);
  EXPECT_EQ(w.p().animation, "place");
  w.frames(60);
  EXPECT_EQ(w.record().player_hunger, 15);
  EXPECT_EQ(w.w.shown_hunger(), 15);
  // Full: the tap ends and the bread stays.
  for (int i = 0; i < 3; ++i) w.w.hub().gui.eat_food();
  ASSERT_EQ(w.record().player_hunger, 18);
  EXPECT_EQ(w.core().player_eat(5), std::optional<bool>(true));
  EXPECT_EQ(worldtest::in_bar(w.w, "bread"), 1);
}

// The held item is drawn in the shown side view only, and an empty hand hides it.
TEST(PlayerLife, AnEmptyHandHidesTheHeldPositions) {
  LifeFlat w;
  worldtest::hold(w.w, "wood_pickaxe");
  w.frame();
  DisplaySkeleton& right = *w.p().right_base;
  ASSERT_TRUE(right.imageAt(kHeldRight)->obj);
  EXPECT_TRUE(right.imageAt(kHeldRight)->obj->isVisible);
  EXPECT_TRUE(worldtest::held_in(w.w, "right").image);
  w.w.core().update_selected("hand", std::nullopt);
  EXPECT_FALSE(right.imageAt(kHeldRight)->obj->isVisible);
  EXPECT_FALSE(right.imageAt(21)->obj->isVisible);
  // Changing to dirt rebuilds the held image in the shown view only.
  worldtest::hold(w.w, "dirt");
  EXPECT_TRUE(worldtest::held_in(w.w, "right").image);
  EXPECT_FALSE(worldtest::held_in(w.w, "left").image);
  w.player().flip_player("left");
  w.frame();
  const eng::ObjectRef left = worldtest::held_in(w.w, "left").image;
  EXPECT_TRUE(left);
  w.player().flip_player("left");  // already shown: nothing is rebuilt
  w.frame();
  EXPECT_EQ(worldtest::held_in(w.w, "left").image, left);
}
