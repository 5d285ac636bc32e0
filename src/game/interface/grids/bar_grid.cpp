/*
 * Runs the hot bar: loading and saving its slots, choosing the held item, and the item changes
 * that start from the hand, such as tool wear, buckets and crafting. init_bar must run before
 * create_actionGrid, which uses the rows and the y it stores. The selection is kept both as a flag
 * on the slot and as a number, and whatever changes the selected slot must also tell the core what
 * is now held. Items that do not fit go to the backpack, and what crafting or a swap still cannot
 * place drops at the player.
 */
#include "game/interface/grids/bar_grid.h"

#include "game/game_core.h"
#include "game/interface/grids/player_grid.h"
#include "game/interface/grids/world_drop.h"
#include "game/interface/world_access.h"
#include "game/player/player.h"
#include "game/world.h"
#include "libs/sound_lib.h"
#include "libs/utilities.h"

namespace zandri {

namespace {
constexpr double kContentWidth = 480;
constexpr double kPictureScale = 0.6;
}  // namespace

// The backpack is held by reference and must outlive the bar. Rotation and scale have one entry
// per slot, at index slot number - 1.
bar_grid::bar_grid(const InvCatalogue& cat, World& world, SaveInv& store, player_grid& backpack)
    : SlotGrid(cat, "bar", kHotBarSlots),
      world_(world),
      store_(store),
      backpack_(backpack),
      rotation_(kHotBarSlots, 0.0),
      xscale_(kHotBarSlots, kPictureScale) {}

void bar_grid::init_bar(double /*x*/, double y) {
  row_y_ = y;
  const std::string world = world_.core.world_name();
  auto rows = store_.load_actionBar(world);
  if (!rows) {
    store_.save_actionBar(world);
    // Read again after writing, so that loaded_ holds what the store now gives. If that fails too,
    // the bar starts from an empty list.
    rows = store_.load_actionBar(world);
  }
  loaded_ = rows.value_or(std::vector<SlotRow>{});
}

void bar_grid::create_actionGrid() {
  for (auto& s : slots_) {
    s.selected = false;
    s.taken = "none";
    s.numberOf = 0;
    s.uses = 0;
    s.color.reset();
    s.bar.reset();
  }
  if (!loaded_.empty()) load_rows(loaded_, world_.console, "player_actionBar.json");
  move_barUp();
  // Slot 9 is slots_[8]. Selecting comes last because it needs the loaded item for the hand and
  // the laid-out x for the selection frame.
  selected_ = 9;
  slots_[8].selected = true;
  apply_selection(slots_[8]);
}

bool bar_grid::save_bar() {
  return store_.save_actionBar(world_.core.world_name(), all_rows());
}

void bar_grid::move_barUp() {
  for (auto& s : slots_) {
    // Slots stand 40 apart with a margin of (480 - 400) / 2 = 40: slot 1 is at x 80 and slot 9 at
    // x 400, evenly around the middle at 240.
    s.x = static_cast<float>(40.0 * s.indx + (kContentWidth - 400) / 2);
    s.y = static_cast<float>(row_y_);
  }
  in_row_ = true;
  moved();
}

void bar_grid::align_tbl(const std::vector<std::pair<double, double>>& points) {
  for (size_t i = 0; i < points.size() && i < slots_.size(); ++i) {
    slots_[i].x = static_cast<float>(points[i].first);
    slots_[i].y = static_cast<float>(points[i].second);
  }
  in_row_ = false;
  moved();
}

double bar_grid::picture_rotation(int slot_no) const {
  return slot(slot_no) ? rotation_[static_cast<size_t>(slot_no - 1)] : 0;
}

double bar_grid::picture_xscale(int slot_no) const {
  return slot(slot_no) ? xscale_[static_cast<size_t>(slot_no - 1)] : kPictureScale;
}

void bar_grid::select(int slot_no) {
  if (!in_row_ || !slot(slot_no)) return;
  // Turn and mirror go back to their starting values, in the shared state and for each slot's
  // picture, so the newly chosen item does not take over those of the last one.
  world_.state.rotation = 0;
  world_.state.flip = 0.5;
  for (auto& s : slots_) {
    s.selected = false;
    rotation_[static_cast<size_t>(s.indx - 1)] = 0;
    xscale_[static_cast<size_t>(s.indx - 1)] = kPictureScale;
    if (listener_) listener_->picture_transform(s, 0, kPictureScale);
  }
  // The number and the flag must agree: get_selectedBarItem goes by the number, while
  // detect_selected, spawn_item and rm_inv go by the flag.
  selected_ = slot_no;
  slot(slot_no)->selected = true;
  apply_selection(*slot(slot_no));
  world_.sound.play("buttonSound", 15);
}

// Applies the current selection again without the sound or the reset of turn and mirror that
// select brings. The bucket and bowl methods call it after changing the slot's contents.
void bar_grid::detect_selected() {
  for (auto& s : slots_) {
    if (s.selected) {
      apply_selection(s);
      return;
    }
  }
}

void bar_grid::apply_selection(slot_box& s) {
  // An empty slot is held as "hand", whereas rm_inv reports "none" for a selected slot it empties.
  const std::string item = s.empty() ? "hand" : s.taken;
  // The callback may be unset, and calling an empty std::function would throw.
  if (set_selection) set_selection(s.x);
  world_.state.equipped = item;
  world_.core.update_selected(item, s.color);
  world_.core.cancel_digOp();
  if (auto name = cat_.name(item)) world_.core.show_msg(*name);
}

void bar_grid::rotate_b(double angle) {
  auto* s = get_selectedBarItem();
  if (!s || s->empty()) return;
  rotation_[static_cast<size_t>(s->indx - 1)] = angle;
  // The listener gets both values on each call, so the stored scale goes along with the new angle.
  if (listener_) listener_->picture_transform(*s, angle, xscale_[static_cast<size_t>(s->indx - 1)]);
}

void bar_grid::flip_b(double x_scale) {
  auto* s = get_selectedBarItem();
  if (!s || s->empty()) return;
  xscale_[static_cast<size_t>(s->indx - 1)] = x_scale;
  if (listener_) listener_->picture_transform(*s, rotation_[static_cast<size_t>(s->indx - 1)], x_scale);
}

void bar_grid::spawn_item(const std::string& item, int slot_no, int count, int wear,
                          const std::optional<Rgb3>& tint) {
  auto* s = slot(slot_no);
  if (!s || item.empty() || item == "none") return;
  // The hot bar converts an old egg id first and looks the tint up under the kind.
  const std::string id = cat_.convert(item);
  std::optional<Rgb3> t = tint ? tint : cat_.tint(id);
  s->taken = id;
  // A count of zero or less still places one item.
  s->numberOf = count > 0 ? count : 1;
  s->uses = std::max(0, wear);
  s->color = t;
  s->bar.reset();
  // A new item in the selected slot goes straight into the hand, without another tap.
  if (s->selected) {
    world_.state.equipped = id;
    world_.core.update_selected(id, t);
  }
  changed(*s);
  if (s->uses > 0) {
    set_bar(*s);
    changed(*s);
  }
}

void bar_grid::rm_inv(int slot_no) {
  auto* s = slot(slot_no);
  if (!s) return;
  if (s->selected) {
    world_.state.equipped = "none";
    // In sandbox mode the state changes but the core is not called.
    if (world_.core.mode() != "sandbox") world_.core.update_selected("none", std::nullopt);
  }
  SlotGrid::rm_inv(slot_no);
}

void bar_grid::use_items(const std::string& item, int n, std::optional<int> slot_no) {
  const slot_box* s = nullptr;
  if (slot_no) {
    s = slot(*slot_no);
  } else {
    for (const auto& c : slots_) {
      if (c.taken == item) {
        s = &c;
        break;
      }
    }
  }
  if (!s) return;
  // Noted before the items are taken, so the held picture is hidden only when this call empties
  // the selected slot, not when it was empty already.
  const bool was_full = !s->empty();
  SlotGrid::use_items(item, n, s->indx);
  if (Player* p = live_player(world_); p && was_full && s->empty() && s->selected) p->hide_heldItem();
}

int bar_grid::add_items(const std::string& item, std::optional<int> n, std::optional<int> slot_no, int wear,
                        const std::optional<Rgb3>& tint) {
  // The result is the count left over, so a missing or non-positive count gives 0: nothing remains
  // to be placed.
  if (item == "none" || !n || *n <= 0) return 0;
  // An item unknown under both its own id and its converted id comes back whole, and the backpack
  // is not asked.
  if (!cat_.stack_size(item) && !cat_.stack_size(cat_.convert(item))) {
    world_.core.log_evnt("collect error", eng::Json{{"name", item}});
    return *n;
  }
  return add_by_rule(item, *n, slot_no, wear, tint,
                     [&](int rest) { return backpack_.add_itemsP(item, rest, std::nullopt, wear, tint); });
}

void bar_grid::consume(const std::string& item, int amount, std::string_view spare) {
  const int rest = consume_here(item, amount, spare);
  if (rest > 0) backpack_.consume_p(item, rest, spare);
}

void bar_grid::craft_item(const std::string& result, int m) {
  const Recipe* r = cat_.recipe(result);
  if (!r || m <= 0) return;
  // A yield of zero or less counts as 1, which keeps the division below valid.
  const int q = r->qty > 0 ? r->qty : 1;
  // m counts items, not crafting rounds. With a yield of 4 and a need of 2, making 8 items takes 8
  // * 2 / 4 = 4 of that ingredient. The division drops any fraction.
  for (const auto& [id, need] : r->ingredients)
    consume(id, m * need / q, stands_for_own(result, id) ? std::string_view(result) : std::string_view());
  // The ingredients are taken first, so slots they free can receive the result.
  const int lost = add_items(result, m, std::nullopt, 0, std::nullopt);
  if (lost > 0) drop_at_player(world_, result, lost, 0, cat_.tint(result));
}

void bar_grid::damage_tool(const std::string& item) {
  auto* s = get_selectedBarItem();
  if (!s || s->empty() || s->taken != item) return;
  s->uses += 1;
  auto wear = cat_.get_damage(s->taken, s->uses);
  // A tool without durability still counts its uses but gets no bar.
  if (!wear) {
    changed(*s);
    return;
  }
  if (wear->breaks) {
    // Breaking goes through rm_inv, which also clears the held item, since this slot is the
    // selected one.
    rm_inv(s->indx);
    return;
  }
  s->bar = WearBar{wear->color, Utils::rnd_secondDec(wear->fraction).value_or(wear->fraction)};
  changed(*s);
}

void bar_grid::swap_one(const std::string& from, const std::string& to) {
  const int idx = selected_;
  use_items(from, 1, idx);
  // A single item is replaced in its own slot; from a stack the new item goes by the add rule.
  const bool emptied = slot(idx)->empty();
  // From a stack of 3, two remain, so the new item is added without a slot. From a single item the
  // slot is now empty and is named as the target.
  const int lost = add_items(to, 1, emptied ? std::optional<int>(idx) : std::nullopt, 0, std::nullopt);
  if (lost > 0) drop_at_player(world_, to, lost, 0, std::nullopt);
}

void bar_grid::empty_bucket(const std::string& bucket) {
  auto* s = get_selectedBarItem();
  if (!s || s->empty() || s->taken != bucket) return;
  swap_one(bucket, "bucket_empty");
  detect_selected();
}

void bar_grid::refill_bucket(const std::string& fluid) {
  auto* s = get_selectedBarItem();
  if (!s || s->taken != "bucket_empty") return;
  std::string full;
  if (fluid == "water_still") full = "bucket_water";
  if (fluid == "lava_still") full = "bucket_lava";
  // Any other fluid leaves the empty bucket as it is.
  if (full.empty()) return;
  use_items("bucket_empty", 1, selected_);
  // Unlike swap_one, this names no slot, so the full bucket goes by the add rule even when the
  // slot was just emptied.
  const int lost = add_items(full, 1, std::nullopt, 0, std::nullopt);
  if (lost > 0) drop_at_player(world_, full, lost, 0, std::nullopt);
  detect_selected();
}

void bar_grid::fill_bowl(const std::string& bowl) {
  auto* s = get_selectedBarItem();
  if (!s || s->empty() || s->taken != bowl) return;
  swap_one(bowl, "mushroom_stew");
  detect_selected();
}

void bar_grid::use_spef(const std::string& item, int n) {
  if (!use_first(item, n)) backpack_.use_spef(item, n);
}

}  // namespace zandri
