// The slots every inventory grid is made of, the catalogue values the grids read, and the rules that
// hold in every grid: emptying, counts, taking, room, listing, tinting and the wear bar.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/entity_data.h"
#include "data/mob_data.h"
#include "data/recipie_data.h"
#include "data/tool_data.h"
#include "save/slot_row.h"

namespace zandri {

// The wear bar of a slot: its colour and its length as a fraction to two decimals.
struct WearBar {
  Rgb3 color{};
  double fraction = 1;
};

// One inventory slot.
struct slot_box {
  std::string taken = "none";  // item id
  int numberOf = 0;            // count
  int uses = 0;                // wear
  std::optional<Rgb3> color;   // tint
  int indx = 0;                // number within the grid, from 1
  std::string side;            // "bar", "player", "chest", "furnace", "armor", "creative", "follow"
  bool selected = false;       // hot bar only
  std::optional<WearBar> bar;  // shown while the item is worn
  float x = 0, y = 0;          // centre in content points
  // The count text: the count above 1, empty otherwise.
  std::string number_text() const { return numberOf > 1 ? std::to_string(numberOf) : std::string(); }
  bool empty() const { return taken == "none"; }
};

// The catalogue as the grids read it.
// Any kind of planks stands in for another in a recipe, and any wool colour for another.
bool stands_for(std::string_view key, std::string_view ingredient);
// Whether the result itself would stand in for one of its own ingredients (red wool for the white
// wool that red wool is dyed from): it never does, or a craft would give back what it took and eat
// the dye.
bool stands_for_own(std::string_view result, std::string_view ingredient);

class InvCatalogue {
 public:
  InvCatalogue(const entity_data& dt, const tool_data& td, const mob_data& md,
               const recipie_data* rd = nullptr)
      : dt_(dt), td_(td), md_(md), rd_(rd) {}

  // `<id>_stk`, else the tool table's `<id>_stack`.
  std::optional<int> stack_size(std::string_view item) const;
  // `<id>_color` of the entity data, else of the tool table.
  std::optional<Rgb3> tint(std::string_view item) const;
  // An old spawn-egg id becomes the mob kind it stands for.
  std::string convert(std::string_view item) const { return md_.convert(item); }
  std::optional<std::string> group(std::string_view item) const;
  // The display name (a language key): entity data, tool table, mob catalogue.
  std::optional<std::string> name(std::string_view item) const;
  bool is_dye(std::string_view item) const { return dt_.color_clay.count(item) != 0; }
  std::optional<Rgb3> dye_tint(std::string_view item) const;
  std::optional<double> burn_time(std::string_view item) const;
  std::optional<std::string> smelt_result(std::string_view item) const;
  std::optional<std::string> tool_class(std::string_view item) const;
  std::optional<int> armor_slot(std::string_view item) const;  // the tool table's `<id>_indx`
  std::optional<int> max_uses(std::string_view item) const;
  std::optional<Wear> get_damage(std::string_view item, int uses) const { return td_.get_damage(item, uses); }
  const Recipe* recipe(std::string_view result) const { return rd_ ? rd_->recipe(result) : nullptr; }

 private:
  const entity_data& dt_;
  const tool_data& td_;
  const mob_data& md_;
  const recipie_data* rd_;
};

// Whoever draws a grid hears of every change to its slots.
class GridListener {
 public:
  virtual ~GridListener() = default;
  virtual void slot_changed(const slot_box&) {}
  virtual void slots_moved() {}
  virtual void shown_changed(bool) {}
  // The selected hot-bar slot's picture is turned or mirrored.
  virtual void picture_transform(const slot_box&, double /*rotation*/, double /*x_scale*/) {}
};

// A grid of slots with the rules shared by every grid. The hot bar, the backpack and the chest,
// furnace and armour grids derive from it.
class SlotGrid {
 public:
  SlotGrid(const InvCatalogue& cat, std::string side, int size);
  virtual ~SlotGrid() = default;

  const std::string& side() const { return side_; }
  int size() const { return static_cast<int>(slots_.size()); }
  // Slot i, counted from 1; nothing outside the grid.
  slot_box* slot(int i);
  const slot_box* slot(int i) const;
  const std::vector<slot_box>& slots() const { return slots_; }

  // Whether the grid is shown and so takes part in taps, drags and drops.
  virtual bool shown() const { return shown_; }
  void set_shown(bool shown);
  // Whether a screen has attached the transfer handlers.
  bool events() const { return events_; }
  void add_touchEvents() { events_ = true; }
  void remove_touchEvents() { events_ = false; }

  // The grid's add: n items into the slot, or by the add rule without one; the count that found no
  // place.
  virtual int add(const std::string& item, int n, std::optional<int> slot, int wear,
                  const std::optional<Rgb3>& tint) = 0;
  // Puts an item into a slot (the given count, wear and tint).
  virtual void spawn_item(const std::string& item, int slot, int count, int wear,
                          const std::optional<Rgb3>& tint);
  // Empties a slot.
  virtual void rm_inv(int slot);
  // Takes n from the slot, or from the first slot holding the item; nothing when it holds fewer.
  virtual void use_items(const std::string& item, int n, std::optional<int> slot);
  void color_item(const Rgb3& tint, int slot);
  // Shows a count; 0 empties the slot.
  void update_txt(int slot, int count);

  // Room for the item: an empty slot, or a stack of it below its stack size.
  bool get_space(const std::string& item) const;
  int get_arrows() const;
  // [item, count] of the occupied slots.
  std::vector<std::pair<std::string, int>> get_list() const;
  // The rows of the occupied slots.
  std::vector<SlotRow> get_contents() const;
  // One row per slot, empty ones as "none".
  std::vector<SlotRow> all_rows() const;
  void clear();
  // Takes ingredients: slots of the item or of its group, but none holding `spare`, from slot 1 again
  // after each emptied slot; the amount still missing.
  int consume_here(const std::string& item, int amount, std::string_view spare = {});
  // Takes n from the first slot holding the item; false when none holds it.
  bool use_first(const std::string& item, int n);
  // The slot whose centre lies strictly within 16 points of a content point.
  std::optional<int> slot_at(double x, double y) const;
  // Loads stored rows into their slots: counts are held to 1 up to the stack size and wear to 0 or
  // more, rows of items that cannot enter a slot are left out (each with a console line).
  void load_rows(const std::vector<SlotRow>& rows, eng::Console& console, std::string_view where);

  void set_listener(GridListener* l) { listener_ = l; }
  const InvCatalogue& catalogue() const { return cat_; }

 protected:
  // The add rule shared by the hot bar and the backpack: the count that found no place in this grid.
  // `overflow` takes what no slot of this grid could take on the first try.
  int add_by_rule(const std::string& item, int n, std::optional<int> slot, int wear,
                  const std::optional<Rgb3>& tint, const std::function<int(int)>& overflow);
  void set_bar(slot_box& s);  // the wear bar from the slot's wear; breaks the item when worn out
  void changed(const slot_box& s) {
    if (listener_) listener_->slot_changed(s);
  }
  void moved() {
    if (listener_) listener_->slots_moved();
  }

  const InvCatalogue& cat_;
  std::string side_;
  std::vector<slot_box> slots_;
  bool shown_ = true;
  bool events_ = false;
  GridListener* listener_ = nullptr;
};

}  // namespace zandri
