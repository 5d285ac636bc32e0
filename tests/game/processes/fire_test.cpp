// Fires lit with flint and steel and fires that spread onto flammable blocks, in a real world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "game/routines/block_rules.h"
#include "processes_world.h"
#include "save/tile_key.h"

using namespace processtest;

namespace {

// A spreading fire on the block at the area cell, as the spread step lights it.
void catch_fire(Land& l, int c, int r, int layer = 2) {
  const eng::Point p = l.centre(c, r);
  l.pm().fire.create_fire(p.x, p.y, l.col(c), l.row(r), l.tile(layer, c, r), true, layer);
}

size_t drops(Land& l) {
  return l.w.core().rules()->drop_list().drps().size();
}

}  // namespace

TEST(Fire, FlintAndSteelFireBurnsFiveStepsAndIsNotFoundByTheCell) {
  Land l;
  const eng::Point p = l.centre(6, 6);
  l.w.core().spawn_fire(p.x + 5, p.y - 3);  // the tapped point
  ASSERT_EQ(l.pm().fire.fires().size(), 1u);
  EXPECT_FALSE(l.pm().fire.get_fire(l.col(6), l.row(6)));
  EXPECT_TRUE(l.pm().fire.get_fireArea(l.col(6), l.row(6)));
  l.seconds(4);
  EXPECT_EQ(l.pm().fire.fires().size(), 1u);
  l.seconds(1);
  EXPECT_TRUE(l.pm().fire.fires().empty());
}

TEST(Fire, ASpreadingFireBurnsItsBlockAwayAtItsSixteenthStepWithoutADrop) {
  Land l;
  l.set(2, 6, 6, "planks_oak");
  catch_fire(l, 6, 6);
  const size_t before = drops(l);
  l.seconds(15);
  EXPECT_EQ(l.name(2, 6, 6), "planks_oak");
  EXPECT_TRUE(l.pm().fire.get_fire(l.col(6), l.row(6)));
  l.seconds(1);
  EXPECT_EQ(l.tile(2, 6, 6), 0);
  EXPECT_TRUE(l.pm().fire.fires().empty());
  EXPECT_EQ(drops(l), before);
}

TEST(Fire, TheBurnClearsOnlyTheBlockThatCaughtAndItsMarks) {
  Land l;
  l.set(2, 6, 6, "planks_oak");
  l.w.core().bg_data().add_value(tile_key(l.col(6), l.row(6), 2), l.id("planks_oak"));
  catch_fire(l, 6, 6);
  l.set(2, 8, 6, "wool_colored_red");
  catch_fire(l, 8, 6);
  // A chest now stands where the second block burned.
  l.set(2, 8, 6, "wood_chest");
  l.seconds(16);
  EXPECT_EQ(l.tile(2, 6, 6), 0);
  EXPECT_FALSE(l.w.core().bg_data().check_bg(tile_key(l.col(6), l.row(6), 2)));
  EXPECT_EQ(l.name(2, 8, 6), "wood_chest");
  EXPECT_TRUE(l.pm().fire.fires().empty());
}

TEST(Fire, RainOrAStormPutsEveryFireOutAtTheNextStep) {
  for (const std::string weather : {"rain", "storm"}) {
    SCOPED_TRACE(weather);
    Land l;
    l.set(2, 6, 6, "planks_oak");
    catch_fire(l, 6, 6);
    l.w.core().spawn_fire(l.centre(10, 6).x, l.centre(10, 6).y);
    l.seconds(1, weather);
    EXPECT_TRUE(l.pm().fire.fires().empty());
    EXPECT_EQ(l.name(2, 6, 6), "planks_oak");
  }
}

TEST(Fire, FireSpreadsToFlammableNeighboursAndNeverTwiceOntoACell) {
  Land l;
  for (int c = 5; c <= 7; ++c) l.set(2, c, 6, "planks_oak");
  l.set(2, 6, 7, "stone");
  catch_fire(l, 6, 6);
  l.seconds(12);
  // The neighbours caught (a one-in-four chance each second); no cell has two fires; stone never.
  EXPECT_TRUE(l.pm().fire.get_fire(l.col(5), l.row(6)));
  EXPECT_TRUE(l.pm().fire.get_fire(l.col(7), l.row(6)));
  EXPECT_FALSE(l.pm().fire.get_fire(l.col(6), l.row(7)));
  EXPECT_EQ(l.pm().fire.fires().size(), 3u);
  // A bare-hand tap at a burning cell puts its fire out.
  l.pm().fire.destroy_fire(l.col(5), l.row(6));
  EXPECT_FALSE(l.pm().fire.get_fire(l.col(5), l.row(6)));
}

TEST(Fire, TheFireLoopPlaysOnAFireChannelAndStopsWithTheLastFire) {
  Land l;
  auto& audio = l.w.engine().audio;
  l.w.core().spawn_fire(l.centre(6, 6).x, l.centre(6, 6).y);
  ASSERT_EQ(l.w.plays_of("fire"), 1);
  int channel = 0;
  for (const auto& p : audio.null_backend()->plays())
    if (p.file.find("fire") != std::string::npos) channel = p.channel;
  EXPECT_GE(channel, 8);
  EXPECT_LE(channel, 10);
  EXPECT_TRUE(audio.is_channel_active(channel));
  l.seconds(4);
  EXPECT_TRUE(audio.is_channel_active(channel));
  l.seconds(1);
  EXPECT_FALSE(audio.is_channel_active(channel));
}

namespace {

// The emitter groups of the sprite layer whose particles carry one of the burning presets' names.
std::vector<eng::Group*> flames(Land& l) {
  std::vector<eng::Group*> out;
  auto& tiles = l.tiles();
  eng::Group* layer = tiles.layer_group(tiles.get_layers() <= 5 ? 3 : 5);
  if (!layer) return out;
  for (const auto& c : layer->children()) {
    auto g = std::dynamic_pointer_cast<eng::Group>(c);
    if (!g || g->numChildren() == 0) continue;
    const std::string& n = g->children().front()->name;
    if (n == "smoke" || n == "fire" || n == "fire2") out.push_back(g.get());
  }
  return out;
}

}  // namespace

TEST(Fire, APlayerInLavaIsShownBurningAndLightsNothing) {
  Land l;
  l.fill_row(2, 10, "stone");
  l.spawn_at(8, 9);
  l.frames(60);
  ASSERT_TRUE(flames(l).empty());
  ASSERT_TRUE(l.pm().fluids.spawn_fmeta("bucket_lava", l.col(8), l.row(9), true, zandri::FlowGroup{3LL}));
  // The burst of each emitter, seen in the frame it comes: the particles where they start.
  std::set<eng::Group*> seen;
  double widest = 0, tallest = 0;
  for (int i = 0; i < 120; ++i) {
    l.frame();
    const eng::Bounds view = l.p().right->contentBounds();
    const double half_w = 0.3 * view.width() / l.w.core().scale(),
                 half_h = 0.3 * view.height() / l.w.core().scale();
    for (eng::Group* g : flames(l)) {
      if (g->numChildren() != 2 || !seen.insert(g).second) continue;
      // At the body, 24 px higher.
      EXPECT_NEAR(g->x, l.p().body.x, 2);
      EXPECT_NEAR(g->y, l.p().body.y - 24, 2);
      for (const auto& part : g->children()) {
        EXPECT_LE(std::abs(part->x), half_w + 1);
        EXPECT_LE(std::abs(part->y), half_h + 1);
        widest = std::max(widest, std::abs(part->x) / half_w);
        tallest = std::max(tallest, std::abs(part->y) / half_h);
      }
    }
  }
  EXPECT_EQ(l.p().inFluid, "lava_still");
  // One frame in ten starts the smoke and both flames, spread over the player's shown size.
  EXPECT_GE(seen.size(), 3u * 4);
  EXPECT_LE(seen.size(), 3u * 24);
  EXPECT_GT(widest, 0.5);
  EXPECT_GT(tallest, 0.5);
  // Nothing is lit.
  EXPECT_TRUE(l.pm().fire.fires().empty());
  EXPECT_EQ(l.name(2, 8, 8), "none");
}
