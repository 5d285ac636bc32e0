/*
 * Keeps the ore counters of the bound player record in step with a list of cells still to count.
 * Records must be bound first, since counting does nothing without a player record. A new world
 * fills totals and list together; each mined block then uses up one listed cell.
 */
#include "game/ore_stats.h"

#include <array>
#include <map>

#include "save/tile_key.h"

namespace zandri {

namespace {
constexpr std::array<std::string_view, 5> kOres = {"diamond_ore", "emerald_ore", "gold_ore", "iron_ore",
                                                   "coal_ore"};
}

bool OreStats::counted_ore(std::string_view name) {
  for (auto o : kOres)
    if (o == name) return true;
  return false;
}

void OreStats::init_stats(PlayerRecord* stats, WorldRecord* world, std::function<void()> write_stats,
                          std::function<void()> save_world) {
  stats_ = stats;
  world_ = world;
  write_stats_ = std::move(write_stats);
  save_world_ = std::move(save_world);
}

// Cells are gathered by key before counting, so a repeated cell counts once and its last entry
// wins. An ore logged in layer 2 fills that cell and the layer 1 cell, adding 2 to its total.
void OreStats::count_initial(const std::vector<OreRow>& log) {
  if (!stats_) return;
  std::map<std::string, int, std::less<>> list;
  std::map<int, std::string> ore_of_id;
  for (const auto& e : log) {
    list[tile_key(e.col, e.row, e.layer)] = e.tile;
    list[tile_key(e.col, e.row, 1)] = e.tile;
    ore_of_id[e.tile] = e.name;
  }
  std::map<std::string, int, std::less<>> totals;
  for (const auto& [key, id] : list) {
    auto it = ore_of_id.find(id);
    if (it != ore_of_id.end() && counted_ore(it->second)) ++totals[it->second];
  }
  for (auto o : kOres) {
    auto it = totals.find(o);
    *stats_->ore(o) = OreCounter{0, it == totals.end() ? 0 : it->second};
  }
  stats_->check_list = std::move(list);
  if (write_stats_) write_stats_();
}

void OreStats::log_count(std::string_view name, int col, int row, int layer, int id) {
  if (!stats_) return;
  auto* counter = stats_->ore(name);
  if (!counter || !*counter) return;
  // A full counter stops here, so only the call that counts the last diamond can win the
  // challenge, and a total of 0 cannot.
  if ((*counter)->mined >= (*counter)->total) return;
  if (stats_->check_list) {
    auto it = stats_->check_list->find(tile_key(col, row, layer));
    if (it != stats_->check_list->end() && it->second == id) {
      // Erasing the cell keeps a block placed and mined there again from counting twice.
      stats_->check_list->erase(it);
      ++(*counter)->mined;
    }
  }
  if (world_ && world_->challangeMode.value_or(false) && name == "diamond_ore" &&
      (*counter)->mined >= (*counter)->total && !world_->challangeCompleted.value_or(false)) {
    world_->challangeCompleted = true;
    if (save_world_) save_world_();
    console_.print("diamonds collected!!!");
  }
}

}  // namespace zandri
