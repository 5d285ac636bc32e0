// The statistics screen: for five ores, how many of the world's ore blocks have been mined out of
// how many there were, read once from the player's record when the screen opens.
#pragma once

#include <string>

#include "menus/game/pause_screen.h"

namespace zandri {

struct PlayerRecord;

class StatsMenu : public PauseScreen {
 public:
  static constexpr const char* kOres[5] = {"diamond_ore", "emerald_ore", "gold_ore", "iron_ore", "coal_ore"};
  StatsMenu(GameKit& kit, PauseMenu& menu) : PauseScreen(kit, menu, "stats_menu") {}
  void open() override { init_statsMenu(); }
  void init_statsMenu();
  // The value of an ore's row: mined " / " total, or "No Data".
  static std::string ore_value(PlayerRecord* record, const std::string& ore);
  // The value texts shown, in row order.
  const std::vector<eng::TextRef>& values() const { return values_; }

 private:
  std::vector<eng::TextRef> values_;
};

}  // namespace zandri
