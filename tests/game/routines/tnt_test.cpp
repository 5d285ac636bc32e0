// TNT in a running world: the fuse and its flashing, the blast and what it spares, the chain, the
// cell a fuse belongs to, what a torch beside TNT does, the player and the drops near a blast, and a
// blast at the map's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/mobs/mob_world.h"
#include "rules_area.h"

namespace {

using rulestest::Area;
using namespace zandri;

// Lets `ms` milliseconds pass, in whole frames of the headless clock.
void run_ms(Area& a, double ms) {
  a.frames(static_cast<int>(std::lround(ms * 60 / 1000)));
}
float alpha(Area& a, int c, int r) {
  TileObj* t = a.object(2, c, r);
  return t && t->obj ? t->obj->alpha : -1;
}
int explosions(Area& a) {
  return a.plays_on(sound_channels::material, "explode");
}

TEST(Tnt, ALitTntFlashesThroughItsFuseAndExplodesAfterFourSeconds) {
  Area a;
  a.set(2, 3, 4, "tnt_side");
  a.set(2, 9, 4, "tnt_side");
  a.rules().light_fuse(a.col(3), a.row(4));
  EXPECT_EQ(a.plays_on(sound_channels::fuse, "fuse"), 1);
  EXPECT_FLOAT_EQ(alpha(a, 3, 4), 0.5f);
  run_ms(a, 750);
  a.rules().light_fuse(a.col(9), a.row(4));  // a second one, lit 750 ms later
  // Each flashes on its own: 1 from 500 ms after its lighting, 0.5 from 1000 ms, and so on.
  struct Step {
    double until;  // ms after the first lighting
    float first, second;
  };
  const Step steps[] = {{800, 1, 0.5f}, {1100, 0.5f, 0.5f}, {1400, 0.5f, 1}, {1600, 1, 1}, {3900, 1, 0.5f}};
  double now = 750;
  for (const Step& s : steps) {
    run_ms(a, s.until - now);
    now = s.until;
    EXPECT_FLOAT_EQ(alpha(a, 3, 4), s.first) << s.until;
    EXPECT_FLOAT_EQ(alpha(a, 9, 4), s.second) << s.until;
  }
  EXPECT_EQ(a.name_at(2, 3, 4), "tnt_side");
  EXPECT_EQ(explosions(a), 0);
  run_ms(a, 200);  // 4100 ms
  EXPECT_EQ(a.at(2, 3, 4), 0);
  EXPECT_EQ(explosions(a), 1);
  EXPECT_TRUE(a.drops().empty());
  // The first explosion leaves the second one flashing.
  EXPECT_FLOAT_EQ(alpha(a, 9, 4), 0.5f);
  run_ms(a, 200);
  EXPECT_FLOAT_EQ(alpha(a, 9, 4), 1);
  run_ms(a, 600);  // 4900 ms
  EXPECT_EQ(explosions(a), 2);
  run_ms(a, 300);
  EXPECT_EQ(a.rules().tnt().pending(), 0u);
}

TEST(Tnt, TheBlastEmptiesItsNineCellsButBedrockAndTnt) {
  Area a;
  // A five by five block of natural stone around the centre (6, 4).
  for (int c = 4; c <= 8; ++c)
    for (int r = 2; r <= 6; ++r) a.set(2, c, r, "stone");
  a.set(2, 5, 3, "bedrock");
  a.set(2, 7, 5, "tnt_side");
  a.set(1, 6, 3, "dirt");  // a back wall behind stone
  a.set(2, 5, 5, 0);
  a.set(1, 5, 5, "stone");  // a back wall alone
  a.set(2, 5, 4, "planks_oak");
  a.mark(2, 5, 4, a.id("planks_oak"));  // placed by the player
  a.set(2, 7, 3, "wood_chest");
  a.core().chst_save().add_value(tile_key(a.col(7), a.row(3), 2),
                                 std::vector<SlotRow>{SlotRow{.item = "apple", .slot = 1, .count = 3}});
  a.set(4, 6, 5, "fence_oak");
  a.set(2, 6, 4, "tnt_side");

  a.rules().explode_tnt(a.col(6), a.row(4));
  for (int c = 5; c <= 7; ++c)
    for (int r = 3; r <= 5; ++r)
      for (int layer = 3; layer <= a.layers(); ++layer) EXPECT_EQ(a.at(layer, c, r), 0) << c << r << layer;
  struct Cellwise {
    int c, r;
    std::string layer2, layer1;
  };
  const Cellwise cells[] = {
      {6, 4, "", ""},          // the TNT's own cell leaves nothing
      {5, 3, "bedrock", ""},   // bedrock stays
      {7, 5, "tnt_side", ""},  // TNT waits for the chain
      {6, 3, "", ""},          // the stone's copy replaced the dirt, and both layers were listed
      {5, 5, "", ""},          // a back wall alone goes
      {5, 4, "", ""},          // a placed block leaves no copy
      {7, 3, "", ""},          // the chest
      {6, 5, "", "stone"},     // natural stone leaves its back-wall copy
      {7, 4, "", "stone"},
  };
  for (const Cellwise& x : cells) {
    EXPECT_EQ(a.name_at(2, x.c, x.r), x.layer2) << x.c << "," << x.r;
    EXPECT_EQ(a.name_at(1, x.c, x.r), x.layer1) << x.c << "," << x.r;
  }
  // Nothing of the area drops but the chest's contents; the ring around it stands.
  EXPECT_EQ(a.drop_names(), (std::vector<std::string>{"apple"}));
  for (int c = 4; c <= 8; ++c) {
    EXPECT_EQ(a.name_at(2, c, 2), "stone");
    EXPECT_EQ(a.name_at(2, c, 6), "stone");
  }
  EXPECT_EQ(a.name_at(2, 4, 4), "stone");
  EXPECT_EQ(a.name_at(2, 8, 4), "stone");
  EXPECT_EQ(a.plays_on(sound_channels::material), 1);  // the blast is silent but for its explosion

  // A quarter of a second later the TNT in the area goes off in turn.
  run_ms(a, 200);
  EXPECT_EQ(a.name_at(2, 7, 5), "tnt_side");
  run_ms(a, 100);
  EXPECT_EQ(a.at(2, 7, 5), 0);
  EXPECT_EQ(a.at(2, 8, 6), 0);
  EXPECT_EQ(a.name_at(2, 4, 2), "stone");
}

TEST(Tnt, AChainGoesOffOneRingEveryQuarterSecondAndEnds) {
  Area a("Grasmere", 14, 8);
  // A row of five, set off at its left end: one more explosion every 250 ms.
  for (int c = 2; c <= 6; ++c) a.set(2, c, 2, "tnt_side");
  a.rules().explode_tnt(a.col(2), a.row(2));
  for (int k = 3; k <= 6; ++k) {
    run_ms(a, 125);
    EXPECT_EQ(a.name_at(2, k, 2), "tnt_side") << k;
    run_ms(a, 125);
    EXPECT_EQ(a.at(2, k, 2), 0) << k;
    EXPECT_EQ(explosions(a), k - 1);
  }
  run_ms(a, 300);
  // Fifty in a block: the chain walks through all of them and nothing is left pending.
  for (int c = 2; c <= 11; ++c)
    for (int r = 3; r <= 7; ++r) a.set(2, c, r, "tnt_side");
  const int before = explosions(a);
  a.rules().explode_tnt(a.col(2), a.row(3));
  for (int i = 0; i < 60 * 10 && a.rules().tnt().pending() > 0; ++i) a.frames(1);
  EXPECT_EQ(a.rules().tnt().pending(), 0u);
  EXPECT_EQ(explosions(a) - before, 50);
  for (int c = 2; c <= 11; ++c)
    for (int r = 3; r <= 7; ++r) EXPECT_EQ(a.at(2, c, r), 0);
}

TEST(Tnt, AFuseBelongsToItsCell) {
  Area a;
  // Dug out while lit: it drops as usual, and its cell still explodes when the fuse ends.
  a.set(2, 3, 4, "tnt_side");
  a.rules().light_fuse(a.col(3), a.row(4));
  a.remove(2, 3, 4, "tnt_side");
  EXPECT_EQ(a.drop_names(), (std::vector<std::string>{"tnt_side"}));
  a.set(2, 3, 4, "stone");
  // Reached by a neighbour's explosion while lit: it goes off 250 ms later and again at its fuse's end.
  a.set(2, 8, 4, "tnt_side");
  a.set(2, 9, 4, "tnt_side");
  a.rules().light_fuse(a.col(9), a.row(4));
  a.rules().explode_tnt(a.col(8), a.row(4));
  run_ms(a, 300);
  EXPECT_EQ(a.at(2, 9, 4), 0);
  EXPECT_EQ(explosions(a), 2);
  run_ms(a, 3800);
  EXPECT_EQ(explosions(a), 4);
  EXPECT_EQ(a.at(2, 3, 4), 0);
  EXPECT_EQ(a.drop_names(), (std::vector<std::string>{"tnt_side"}));  // the stone dropped nothing
}

TEST(Tnt, ATorchLightsTheFirstTntLeftRightBelowOrAbove) {
  struct Case {
    std::vector<Cell> tnt;  // offsets from the torch's cell
    std::optional<Cell> lit;
  };
  const Case cases[] = {
      {{{1, 0}, {-1, 0}}, Cell{-1, 0}},
      {{{0, -1}, {0, 1}}, Cell{0, 1}},
      {{{0, -1}}, Cell{0, -1}},
      {{{1, 1}, {-1, -1}}, std::nullopt},
  };
  for (const Case& k : cases) {
    Area a;
    for (Cell d : k.tnt) a.set(2, 6 + d.col, 4 + d.row, "tnt_side");
    EXPECT_EQ(a.rules().check_tnt(a.col(6), a.row(4)), k.lit.has_value());
    for (Cell d : k.tnt) {
      const bool lit = k.lit && *k.lit == d;
      EXPECT_FLOAT_EQ(alpha(a, 6 + d.col, 4 + d.row), lit ? 0.5f : 1.0f) << d.col << "," << d.row;
    }
    EXPECT_EQ(a.plays_on(sound_channels::fuse), k.lit ? 1 : 0);
  }
}

TEST(Tnt, FlintAndSteelStruckOnTntLightsIt) {
  Area a;
  a.set(2, 6, 4, "tnt_side");
  a.hold("flint_and_steel");
  const MapPoint p = a.centre(6, 4);
  a.core().spawn_destroy(a.col(6), a.row(4), p.x, p.y);
  EXPECT_FLOAT_EQ(alpha(a, 6, 4), 0.5f);
  EXPECT_EQ(a.plays_on(sound_channels::fuse, "fuse"), 1);
  // The fuse runs on while the game is paused.
  a.core().game_paused = true;
  run_ms(a, 4100);
  EXPECT_EQ(a.at(2, 6, 4), 0);
}

TEST(Tnt, ABlastHurtsThePlayerAndThrowsTheDropsNearIt) {
  Area a;
  a.player_back();
  Player& pl = *a.core().player();
  ASSERT_TRUE(pl.has_player());
  auto player_cell = [&pl] {
    const auto at = pl.player_position();
    return at ? cell_at(at->x, at->y) : Cell{};
  };
  const Cell stand = player_cell();
  PlayerRecord& rec = *a.core().saved_stats();
  const double before = rec.player_health.value_or(0);
  ASSERT_GT(before, 10);
  // A loose item on the far side of the blast, out of the player's reach, lies still until thrown.
  DropSpec d;
  d.name = "apple";
  d.locX = stand.col - 3;
  d.locY = stand.row;
  a.core().drop_item(d);
  a.frames(120);
  ASSERT_EQ(a.drops().size(), 1u);
  const float x0 = a.drops()[0]->px();
  a.rules().explode_tnt(stand.col - 2, stand.row);
  EXPECT_EQ(before - rec.player_health.value_or(0), 10);
  a.frames(20);
  ASSERT_EQ(a.drops().size(), 1u);
  EXPECT_NE(a.drops()[0]->px(), x0);
  // A blast that kills names the TNT as the cause.
  a.frames(60);
  const Cell now = player_cell();
  for (int i = 0; i < 3 && !pl.death_menu_open(); ++i) {
    a.rules().explode_tnt(now.col, now.row);
    a.frames(2);
  }
  EXPECT_TRUE(std::any_of(a.services.events.begin(), a.services.events.end(),
                          [](const std::string& e) { return e.rfind("died cause=tnt_explosion", 0) == 0; }));
}

TEST(Tnt, ABlastHitsTheMobsNearIt) {
  mobtest::MobArea a;
  Mob& near = a.spawn("cow", 6, 10);
  Mob& far = a.spawn("cow", 12, 10);
  a.w.core().rules()->explode_tnt(a.c0 + 7, a.r0 + 10);
  EXPECT_LT(near.life, near.full_life);
  EXPECT_EQ(far.life, far.full_life);
}

TEST(Tnt, ABlastAtTheMapsEdgeWritesNothingOutsideIt) {
  Area a;
  TileMap& map = *a.tiles().map;
  const int w = map.width, h = map.height;
  auto column_size = [&](int layer, int col) -> std::optional<size_t> {
    const ColumnGrid* g = map.world_with(layer, col);
    const ColumnGrid::Column* c = g ? g->find(col) : nullptr;
    return c ? std::optional<size_t>(c->size()) : std::nullopt;
  };
  std::vector<std::optional<size_t>> sizes;
  for (int layer = 1; layer <= a.layers(); ++layer)
    for (int col : {0, 1, 2, w - 1, w, w + 1}) sizes.push_back(column_size(layer, col));
  for (Cell e : {Cell{1, 1}, Cell{1, h}, Cell{w, h}, Cell{w, 1}, Cell{0, h}, Cell{w + 1, h + 1}})
    a.rules().explode_tnt(e.col, e.row);
  run_ms(a, 300);
  std::vector<std::optional<size_t>> after;
  for (int layer = 1; layer <= a.layers(); ++layer)
    for (int col : {0, 1, 2, w - 1, w, w + 1}) after.push_back(column_size(layer, col));
  EXPECT_EQ(after, sizes);
  // The map's frame of bedrock stands.
  for (Cell b : {Cell{1, h}, Cell{2, h - 1}, Cell{1, 1}, Cell{w, h}}) {
    auto t = a.tiles().getTileAt(b.col, b.row, 2);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->tile, tnt_block::kBedrock) << b.col << "," << b.row;
  }
}

TEST(Tnt, LeavingTheWorldCancelsEveryFuseFlashingAndChain) {
  Area a;
  a.set(2, 3, 4, "tnt_side");
  a.set(2, 4, 4, "tnt_side");
  a.set(2, 8, 4, "tnt_side");
  a.rules().light_fuse(a.col(8), a.row(4));
  a.rules().explode_tnt(a.col(3), a.row(4));
  EXPECT_GT(a.rules().tnt().pending(), 0u);
  a.rules().clean_tnt();
  EXPECT_EQ(a.rules().tnt().pending(), 0u);
  run_ms(a, 5000);
  EXPECT_EQ(a.name_at(2, 4, 4), "tnt_side");
  EXPECT_EQ(a.name_at(2, 8, 4), "tnt_side");
  EXPECT_EQ(explosions(a), 1);
}

}  // namespace
