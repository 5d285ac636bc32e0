// The furnace grid: the input, fuel and output slots of the one furnace whose screen is open, its
// progress and fuel bars, and the smelting of that furnace while the screen shows. Opening takes the
// furnace's record out of the world's furnaces, so a furnace smelts either here or in the background,
// never in both; closing writes the record back, empty furnaces included.
//
// One item smelts in 25 ticks of 300 ms. A fuel item burns L ticks, L being its burn time over 300
// in whole ticks, at least one: a fuel that burns under a tick is spent one item per burning tick.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/interface/grids/slot_box.h"
#include "save/save_furnace.h"

namespace zandri {

struct World;

class furnace_grid : public SlotGrid {
 public:
  static constexpr int kInput = 1, kFuel = 2, kOutput = 3;
  static constexpr int kTicksPerItem = 25;
  static constexpr double kEmptyBar = 0.01;

  // The ticks of one slot: on the input those done on the current item and the ticks per item, on
  // the fuel those left of the burning item and the ticks per fuel item.
  struct Counters {
    int counter = 0;
    int limit = 0;
  };

  furnace_grid(const InvCatalogue& cat, World& world);

  // Empty and hidden, the bars at their empty look.
  void init_furn();
  // Lays slot i on point i.
  void update_gridLocs(const std::vector<std::pair<double, double>>& points);
  // Takes the record of the furnace at the cell out of the world's furnaces into the slots.
  void open_furn(int col, int row);
  // Writes the slots back as the furnace's record, lights or darkens the block and empties the grid.
  void close_furn();
  // One smelting tick; nothing unless the furnace screen is the current screen.
  void cook();
  void clean_furnGrid();

  // A stack into one slot: the count that did not fit. Wear and tint are not kept here.
  int add(const std::string& item, int n, std::optional<int> slot, int wear,
          const std::optional<Rgb3>& tint) override;
  int add_itemsF(const std::string& item, int n, int slot, std::optional<Counters> counters = std::nullopt);
  void spawn_item(const std::string& item, int slot, int count, int wear,
                  const std::optional<Rgb3>& tint) override;
  void spawn_furn(const std::string& item, int slot, int count, std::optional<Counters> counters);

  // Ticks per fuel item of an item (at least 1); nothing for an item that does not burn.
  std::optional<int> fuel_ticks(const std::string& item) const;

  const Counters& counters(int slot) const { return counters_[index(slot)]; }
  double step(int slot) const { return steps_[index(slot)]; }
  // The bars: the current item's progress and what is left of the burning fuel item.
  double progress() const { return progress_; }
  double fuel_bar() const { return fuel_bar_; }
  bool fire() const { return fire_; }
  bool open() const { return cell_.has_value(); }
  std::optional<std::pair<int, int>> cell() const { return cell_; }

  // The furnace screen hears of the fire and the bars.
  std::function<void(bool)> on_fire;
  std::function<void()> on_bars;

 private:
  static size_t index(int slot) { return static_cast<size_t>(std::clamp(slot, 1, 3) - 1); }
  void set_fire(bool on);
  void set_bars(double progress, double fuel);
  bool output_takes(const std::string& result) const;

  World& world_;
  std::array<Counters, 3> counters_{};
  std::array<double, 3> steps_{};
  double progress_ = kEmptyBar, fuel_bar_ = kEmptyBar;
  bool fire_ = false;
  std::optional<std::pair<int, int>> cell_;
};

}  // namespace zandri
