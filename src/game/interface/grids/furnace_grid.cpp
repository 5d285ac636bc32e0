/*
 * Moves a furnace's record out of the world into three slots, smelts there tick by tick, and
 * writes the record back on closing. The counters and steps run parallel to the slots, while the
 * two bars are kept as separate fractions that cook also uses for its decisions. The cell marks
 * which furnace is open: open_furn sets it, cook does nothing without it, and close_furn needs it
 * to write the record.
 */
#include "game/interface/grids/furnace_grid.h"

#include <algorithm>
#include <cmath>

#include "game/processes/world_processes.h"
#include "game/world.h"

namespace zandri {

namespace {
// One tick adds 1/25 = 0.04, so a bar starting at 0.01 reads 0.97 after 24 ticks and the 25th
// finishes the item.
constexpr double kProgressStep = 1.0 / furnace_grid::kTicksPerItem;
}

furnace_grid::furnace_grid(const InvCatalogue& cat, World& world)
    : SlotGrid(cat, "furnace", 3), world_(world) {
  shown_ = false;
  // spawn_furn leaves the input counters alone when it is given none, so this limit must already
  // stand here and after every reset. With a limit of 0 the first tick would finish an item.
  counters_[0].limit = kTicksPerItem;
}

void furnace_grid::init_furn() {
  clear();
  counters_ = {};
  counters_[0].limit = kTicksPerItem;
  steps_ = {};
  cell_.reset();
  set_fire(false);
  set_bars(kEmptyBar, kEmptyBar);
  set_shown(false);
}

void furnace_grid::update_gridLocs(const std::vector<std::pair<double, double>>& points) {
  for (size_t i = 0; i < points.size() && i < slots_.size(); ++i) {
    slots_[i].x = static_cast<float>(points[i].first);
    slots_[i].y = static_cast<float>(points[i].second);
  }
  moved();
}

std::optional<int> furnace_grid::fuel_ticks(const std::string& item) const {
  const auto burn = cat_.burn_time(item);
  // A burn time of 1000 gives floor(3.33) = 3 ticks.
  if (!burn) return std::nullopt;
  // A fuel that burns less than one tick still burns for one.
  return std::max(1, static_cast<int>(std::floor(*burn / 300.0)));
}

void furnace_grid::spawn_item(const std::string& item, int slot_no, int count, int,
                              const std::optional<Rgb3>&) {
  spawn_furn(item, slot_no, count, std::nullopt);
}

void furnace_grid::spawn_furn(const std::string& item, int slot_no, int count,
                              std::optional<Counters> given) {
  slot_box* s = slot(slot_no);
  if (!s || item.empty() || item == "none") return;
  s->taken = item;
  s->numberOf = count > 0 ? count : 1;
  s->uses = 0;
  s->color.reset();
  s->bar.reset();
  const size_t i = index(slot_no);
  steps_[i] = kProgressStep;
  if (given) {
    counters_[i] = *given;
    // The limit is a divisor on the next line, so a record that carries none gets a usable one
    // here.
    if (counters_[i].limit < 1) counters_[i].limit = slot_no == kInput ? kTicksPerItem : 1;
    steps_[i] = 1.0 / counters_[i].limit;
  } else if (slot_no == kFuel) {
    const int l = fuel_ticks(item).value_or(1);
    counters_[i] = Counters{l, l};
    steps_[i] = 1.0 / l;
  }
  changed(*s);
}

int furnace_grid::add(const std::string& item, int n, std::optional<int> slot_no, int,
                      const std::optional<Rgb3>&) {
  // There is no search for a free slot: without a slot number the whole count comes back as not
  // placed.
  if (!slot_no) return n;
  return add_itemsF(item, n, *slot_no, std::nullopt);
}

int furnace_grid::add_itemsF(const std::string& item, int n, int slot_no, std::optional<Counters> counters) {
  if (item == "none" || n <= 0) return 0;
  slot_box* s = slot(slot_no);
  const auto stk = cat_.stack_size(item);
  if (!s || !stk || *stk <= 0) return n;
  // Topping up changes only the count, so the ticks of the current item run on. With a stack size
  // of 64, adding 10 to 60 leaves 64 in the slot and returns 6.
  if (s->taken == item && s->numberOf < *stk) {
    const int total = s->numberOf + n;
    update_txt(slot_no, std::min(total, *stk));
    return std::max(0, total - *stk);
  }
  if (s->empty()) {
    const int put = std::min(n, *stk);
    spawn_furn(item, slot_no, put, counters);
    return n - put;
  }
  return n;
}

void furnace_grid::set_fire(bool on) {
  // cook calls this on each tick, so the listener is told only when the state changes.
  if (fire_ == on) return;
  fire_ = on;
  if (on_fire) on_fire(on);
}

void furnace_grid::set_bars(double progress, double fuel) {
  progress_ = progress;
  fuel_bar_ = fuel;
  if (on_bars) on_bars();
}

// cook asks this before moving its counters, so a full output slot, or one holding another item,
// stops smelting without using up input.
bool furnace_grid::output_takes(const std::string& result) const {
  const slot_box& out = slots_[2];
  if (out.empty()) return true;
  const auto stk = cat_.stack_size(result);
  return out.taken == result && stk && out.numberOf < *stk;
}

void furnace_grid::open_furn(int col, int row) {
  set_shown(true);
  moved();
  // The cell is set even when no record is found, so closing can still write one for this furnace.
  cell_ = std::make_pair(col, row);
  WorldProcessesModule* procs = world_.processes;
  auto rec = procs ? procs->furnaces.get_furn(col, row) : std::nullopt;
  if (!rec) return;
  const auto fill = [&](int slot_no, const std::string& item, int count, std::optional<Counters> c) {
    if (item != "none" && count > 0) add_itemsF(item, count, slot_no, c);
  };
  fill(kInput, rec->input, rec->input_count, Counters{rec->input_ticks, rec->ticks_per_item});
  fill(kFuel, rec->fuel, rec->fuel_count, Counters{rec->fuel_ticks_left, rec->ticks_per_fuel});
  fill(kOutput, rec->output, rec->output_count, std::nullopt);
  // A record written without ticks per fuel item shows its bar as one whole item.
  const int fuel_limit = std::max(1, rec->ticks_per_fuel);
  // With 3 ticks left of 12 the bar opens at 0.25; 10 input ticks open the progress bar at 0.4.
  double fuel = static_cast<double>(rec->fuel_ticks_left) / fuel_limit;
  double progress = rec->input_ticks * kProgressStep;
  if (rec->fuel == "none") fuel = progress = kEmptyBar;
  set_bars(std::clamp(progress, kEmptyBar, 1.0), std::clamp(fuel, kEmptyBar, 1.0));
  if (rec->input_count > 0 && rec->fuel_count > 0) set_fire(true);
  // The record leaves the world only after its values have reached the slots; from here until
  // closing, the grid holds the furnace's contents.
  procs->furnaces.remove_tbl(col, row);
  procs->furnaces.remove_overlay(col, row);
}

void furnace_grid::close_furn() {
  set_shown(false);
  // A second close, or one without an open furnace, ends here and writes no record.
  if (!cell_) return;
  const auto [col, row] = *cell_;
  // These are references into the slots, so the record has to be filled in before clear() empties
  // them.
  const slot_box &in = slots_[0], &fuel = slots_[1], &out = slots_[2];
  FurnaceRecord r;
  r.column = col;
  r.row = row;
  r.input = in.empty() ? "none" : in.taken;
  r.input_count = in.empty() ? 0 : in.numberOf;
  r.input_ticks = counters_[0].counter;
  r.ticks_per_item = counters_[0].limit;
  r.fuel = fuel.empty() ? "none" : fuel.taken;
  r.fuel_count = fuel.empty() ? 0 : fuel.numberOf;
  r.fuel_ticks_left = counters_[1].counter;
  r.ticks_per_fuel = counters_[1].limit;
  r.output = out.empty() ? "none" : out.taken;
  r.output_count = out.empty() ? 0 : out.numberOf;
  if (WorldProcessesModule* procs = world_.processes) {
    procs->furnaces.add_data(r);
    if (r.input_count > 0 && r.fuel_count > 0) {
      procs->furnaces.get_furnace(col, row);
    } else {
      procs->furnaces.remove_overlay(col, row);
    }
  }
  clear();
  counters_ = {};
  counters_[0].limit = kTicksPerItem;
  cell_.reset();
  set_fire(false);
  set_bars(kEmptyBar, kEmptyBar);
}

void furnace_grid::cook() {
  if (world_.state.current_screen != "furnace_gui" || !cell_) return;
  slot_box &in = slots_[0], &fuel = slots_[1];
  const auto result = in.empty() ? std::nullopt : cat_.smelt_result(in.taken);
  const bool burns = !in.empty() && !fuel.empty() && fuel_bar_ > 0.0001 && result && output_takes(*result);
  if (!burns) {
    // While nothing burns, the progress bar drops to its empty look, but the fuel bar keeps what
    // was left.
    set_bars(std::min(progress_, kEmptyBar), std::max(fuel_bar_, kEmptyBar));
    set_fire(false);
    return;
  }
  set_fire(true);
  Counters &ci = counters_[0], &cf = counters_[1];
  if (cf.limit < 1) cf.limit = fuel_ticks(fuel.taken).value_or(1);
  double progress = progress_ + kProgressStep;
  double fuel_left = fuel_bar_ - 1.0 / cf.limit;
  ++ci.counter;
  --cf.counter;
  if (ci.counter >= ci.limit) {
    ci.counter = 0;
    progress = kEmptyBar;
    add_itemsF(*result, 1, kOutput);
    use_items(in.taken, 1, kInput);
  }
  if (cf.counter <= 0) cf.counter = cf.limit;
  // The bar, not the counter, decides when fuel is spent. Fresh fuel starts at 0.01, so its first
  // tick falls below that, takes one item and fills the bar to 1. With a limit of 4 it then reads
  // 0.75, 0.5 and 0.25, and the next tick takes another item.
  if (fuel_left < kEmptyBar) {
    fuel_left = 1;
    use_items(fuel.taken, 1, kFuel);
  }
  set_bars(progress, fuel_left);
}

void furnace_grid::clean_furnGrid() {
  init_furn();
}

}  // namespace zandri
