// Ore statistics: for five ores, how many of the ore blocks the world's template held have been
// mined, and the diamond challenge, won when every diamond ore block has been mined. The counters and
// the list of ore cells still to count live in the player's record and are saved with it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/console.h"
#include "game/core_modules.h"
#include "libs/tile_engine/tile_map.h"
#include "save/save_stats.h"
#include "save/world_data.h"

namespace zandri {

class OreStats {
 public:
  explicit OreStats(eng::Console& console) : console_(console) {}

  // Binds the live player record and world record. `write_stats` writes the player record;
  // `save_world` saves the world as the pause menu's save button does.
  void init_stats(PlayerRecord* stats, WorldRecord* world, std::function<void()> write_stats,
                  std::function<void()> save_world);

  // The totals of a new world from the ores logged while its template was converted. Each total is
  // the number of cells of the check list that hold that ore, so every total can be reached.
  void count_initial(const std::vector<OreRow>& log);

  // Counts a mined block at a cell of the check list.
  void log_count(std::string_view name, int col, int row, int layer, int id);

  static bool counted_ore(std::string_view name);

 private:
  eng::Console& console_;
  PlayerRecord* stats_ = nullptr;
  WorldRecord* world_ = nullptr;
  std::function<void()> write_stats_;
  std::function<void()> save_world_;
};

}  // namespace zandri
