// Fires lit with flint and steel and fires that spread onto flammable blocks, in a real world.
#include <gtest/gtest.h>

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
