// The inventory screen: the backpack, the hot bar and the worn armour with a preview of the player's
// figure, and the crafting panel behind its craft tab. Kind "simple" opens on the backpack (the
// overlay's inventory button); "complex" opens straight on the crafting table's recipes (a tap on a
// crafting table). The world is paused while it is open.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/objects.h"
#include "game/interface/screens/inv_board.h"
#include "libs/widget_generator.h"

namespace zandri {

class ScreenKit;
class simple_crafting;
class craft_confirm;

class player_inv {
 public:
  static constexpr double kBoardScale = 0.4;

  player_inv(ScreenKit& kit, inventory_board& board, simple_crafting& craft);
  ~player_inv();

  void init_inv(const std::string& kind = "simple");
  void kill_group();
  bool open() const { return group_ != nullptr; }
  const std::string& kind() const { return kind_; }
  // The end of a touch on a tab: "inventory" or "craft".
  void press_tab(const std::string& tab);
  // The edges of the right-hand panel.
  const Edges& panel() const { return panel_; }
  // The centres of the backpack backgrounds, the emblems and the hot-bar backgrounds.
  const std::vector<std::pair<double, double>>& points() const { return points_; }
  // The close button's centre.
  std::pair<double, double> close_at() const { return close_at_; }
  eng::Bounds tab_bounds(const std::string& tab) const;

 private:
  struct Tab {
    eng::ImageRef light, dark;
    eng::ObjectRef icon;
  };
  void select(const std::string& tab);
  void backpack_backgrounds(float alpha);

  ScreenKit& kit_;
  inventory_board& board_;
  simple_crafting& craft_;
  std::string kind_ = "simple";
  Edges panel_;
  eng::GroupRef group_, blocker_;
  Tab inv_tab_, craft_tab_;
  std::vector<eng::ImageRef> pack_bgs_;
  std::vector<std::pair<double, double>> points_;
  std::pair<double, double> close_at_{0, 0};
  WidgetRef close_;
};

}  // namespace zandri
