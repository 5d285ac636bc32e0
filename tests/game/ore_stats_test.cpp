// Ore statistics and the diamond challenge.
#include <gtest/gtest.h>

#include "console_log.h"
#include "engine/console.h"
#include "game/ore_stats.h"
#include "save/save_stats.h"

using namespace zandri;

namespace {
// The record pointers and both callbacks handed to init_stats point into this object, so it must
// stay where it was built and not be copied or moved. The console is declared ahead of stats
// because stats is constructed from it.
struct Stats {
  testutil::RecordingConsole console;
  OreStats stats{console};
  PlayerRecord player = SaveStats::new_record();
  WorldRecord world;
  int writes = 0, saves = 0;
  explicit Stats(bool challenge = false) {
    console.set_echo(false);
    world.challangeMode = challenge;
    stats.init_stats(
        &player, &world, [this] { ++writes; }, [this] { ++saves; });
  }
};
// The last value is the tile id of the row; log_count has to be given the same id at that cell, as
// the call with 17 further down shows.
OreRow diamond(int c, int r, int l) {
  return {"diamond_ore", c, r, l, 29};
}
}  // namespace

// A row on layer 2 stands for two keys, its own and one on layer 1 of the same cell, so three such
// rows give 6. Rows for layers 1 and 2 of one cell give 2 and not 3, because the added key equals
// the listed one.
TEST(OreStats, TotalsAreTheCellsThatCanBeCounted) {
  struct Case {
    const char* what;
    std::vector<OreRow> log;
    int total;
    size_t keys;
  };
  const std::vector<Case> cases = {
      {"three cells on layer 2: the block and its back-wall copy each",
       {diamond(3, 4, 2), diamond(5, 4, 2), diamond(7, 9, 2)},
       6,
       6},
      {"a cell on layer 1 gives one key", {diamond(3, 4, 1)}, 1, 1},
      {"an ore on layers 1 and 2 of one cell", {diamond(3, 4, 1), diamond(3, 4, 2)}, 2, 2},
      {"a redstone cell is listed but counts for no ore", {{"redstone_ore", 2, 2, 2, 174}}, 0, 2},
      {"no ores", {}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Stats s;
    s.stats.count_initial(c.log);
    EXPECT_EQ(s.player.diamond_ore, (OreCounter{0, c.total}));
    EXPECT_EQ(s.player.coal_ore, (OreCounter{0, 0}));
    ASSERT_TRUE(s.player.check_list);
    // The key list and the totals are separate results: the redstone row leaves two keys in the
    // list though no ore total rises.
    EXPECT_EQ(s.player.check_list->size(), c.keys);
    // One write is due for each count, even when the log is empty.
    EXPECT_EQ(s.writes, 1);
  }
}

TEST(OreStats, EveryTotalCanBeMinedAndTheChallengeCompletesOnce) {
  Stats s(true);
  s.stats.count_initial({diamond(3, 4, 1), diamond(3, 4, 2), diamond(8, 8, 2)});
  // Three rows make four keys: the two at (3, 4) are both listed, and (8, 8, 2) brings (8, 8, 1)
  // with it.
  ASSERT_EQ(s.player.diamond_ore->total, 4);
  // A placed diamond ore elsewhere counts nothing; a wrong id at a listed cell neither.
  s.stats.log_count("diamond_ore", 20, 20, 2, 29);
  // The wrong id must also leave the key in place, or the correct call that follows could not
  // count.
  s.stats.log_count("diamond_ore", 3, 4, 2, 17);
  EXPECT_EQ(s.player.diamond_ore->mined, 0);
  s.stats.log_count("diamond_ore", 3, 4, 2, 29);
  s.stats.log_count("diamond_ore", 3, 4, 2, 29);  // the key is gone
  s.stats.log_count("diamond_ore", 3, 4, 1, 29);
  EXPECT_EQ(s.player.diamond_ore->mined, 2);
  EXPECT_EQ(s.saves, 0);
  s.stats.log_count("diamond_ore", 8, 8, 2, 29);
  EXPECT_EQ(s.player.diamond_ore->mined, 3);
  EXPECT_FALSE(s.world.challangeCompleted.value_or(false));
  // This cell was never in the log; it is the key that the layer 2 row added, and the challenge
  // needs it to get from 3 to 4.
  s.stats.log_count("diamond_ore", 8, 8, 1, 29);
  EXPECT_EQ(s.player.diamond_ore->mined, 4);
  EXPECT_EQ(s.world.challangeCompleted, true);
  EXPECT_EQ(s.saves, 1);
  EXPECT_TRUE(s.console.contains("diamonds collected!!!"));
  s.stats.log_count("diamond_ore", 8, 8, 1, 29);
  EXPECT_EQ(s.player.diamond_ore->mined, 4);
  EXPECT_EQ(s.saves, 1);
}

TEST(OreStats, NoChallengeOrNoDiamondsNeverCompletes) {
  Stats plain(false);
  plain.stats.count_initial({diamond(1, 1, 2)});
  plain.stats.log_count("diamond_ore", 1, 1, 2, 29);
  plain.stats.log_count("diamond_ore", 1, 1, 1, 29);
  EXPECT_EQ(plain.player.diamond_ore->mined, 2);
  EXPECT_FALSE(plain.world.challangeCompleted.value_or(false));

  // With no diamonds, mined and total are both 0. Equal counters alone must therefore not complete
  // the challenge.
  Stats none(true);
  none.stats.count_initial({});
  none.stats.log_count("diamond_ore", 1, 1, 2, 29);
  EXPECT_FALSE(none.world.challangeCompleted.value_or(false));
  EXPECT_EQ(none.saves, 0);

  // A record from before the statistics has no counters and counts nothing.
  Stats old;
  old.player.diamond_ore.reset();
  old.stats.log_count("diamond_ore", 1, 1, 2, 29);
  EXPECT_FALSE(old.player.diamond_ore);
}
