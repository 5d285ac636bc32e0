/*
 * Holds the item rules shared by the inventory grids and the lookups they rest on. InvCatalogue
 * answers from the entity, tool and mob tables, with an empty result when a table has no value.
 * SlotGrid changes its slots mainly through spawn_item, update_txt and rm_inv, which report each
 * change to the listener; the adding, taking and loading methods build on these three, so a
 * drawing stays in step with the slots. Slots store converted ids, so an id from outside has to go
 * through convert before it is compared with them.
 */
#include "game/interface/grids/slot_box.h"

#include <algorithm>
#include <cmath>

#include "libs/utilities.h"

namespace zandri {

namespace {
// The wear bar's length, to two decimals.
double two_decimals(double v) {
  return Utils::rnd_secondDec(v).value_or(v);
}
}  // namespace

// ---- catalogue ----

std::optional<int> InvCatalogue::stack_size(std::string_view item) const {
  // The entity data wins; an entry there without a stack size does not end the search but falls
  // through to the tool table.
  if (const auto* r = dt_.data.find(item); r && r->stk) return r->stk;
  if (const auto* t = td_.td.find(item); t && t->stack) return t->stack;
  return std::nullopt;
}

std::optional<Rgb3> InvCatalogue::tint(std::string_view item) const {
  if (const auto* r = dt_.data.find(item); r && r->color) return *r->color;
  if (const auto* t = td_.td.find(item); t && t->color) return *t->color;
  return std::nullopt;
}

namespace {
constexpr std::string_view kFamilies[] = {"wool_colored", "planks"};
bool one_family(std::string_view a, std::string_view b) {
  // Both ids must contain the same family word: two ids with "planks" match, one with "planks" and
  // one with "wool_colored" do not.
  for (std::string_view f : kFamilies)
    if (a.find(f) != std::string_view::npos && b.find(f) != std::string_view::npos) return true;
  return false;
}
}  // namespace

bool stands_for(std::string_view key, std::string_view ingredient) {
  return key == ingredient || one_family(key, ingredient);
}

bool stands_for_own(std::string_view result, std::string_view ingredient) {
  // Equal ids are excluded, so only a different member of the same family counts, unlike in
  // stands_for.
  return result != ingredient && one_family(result, ingredient);
}

std::optional<std::string> InvCatalogue::group(std::string_view item) const {
  if (const auto* r = dt_.data.find(item); r && r->group) return r->group;
  return std::nullopt;
}

std::optional<std::string> InvCatalogue::name(std::string_view item) const {
  if (const auto* r = dt_.data.find(item); r && r->name) return r->name;
  if (const auto* t = td_.td.find(item); t && t->name) return t->name;
  if (const auto* m = md_.mobs.find(item); m && m->name) return m->name;
  return std::nullopt;
}

std::optional<Rgb3> InvCatalogue::dye_tint(std::string_view item) const {
  auto it = dt_.color_to.find(item);
  if (it == dt_.color_to.end()) return std::nullopt;
  return it->second;
}

std::optional<double> InvCatalogue::burn_time(std::string_view item) const {
  if (const auto* r = dt_.data.find(item); r && r->burnTime) return r->burnTime;
  return std::nullopt;
}

std::optional<std::string> InvCatalogue::smelt_result(std::string_view item) const {
  if (const auto* r = dt_.data.find(item); r && r->Result) return r->Result;
  return std::nullopt;
}

std::optional<std::string> InvCatalogue::tool_class(std::string_view item) const {
  if (const auto* t = td_.td.find(item); t && t->cls) return t->cls;
  return std::nullopt;
}

std::optional<int> InvCatalogue::armor_slot(std::string_view item) const {
  if (const auto* t = td_.td.find(item); t && t->indx) return t->indx;
  return std::nullopt;
}

std::optional<int> InvCatalogue::max_uses(std::string_view item) const {
  if (const auto* t = td_.td.find(item); t && t->uses) return t->uses;
  return std::nullopt;
}

// ---- grid ----

SlotGrid::SlotGrid(const InvCatalogue& cat, std::string side, int size) : cat_(cat), side_(std::move(side)) {
  slots_.resize(static_cast<size_t>(size));
  for (int i = 0; i < size; ++i) {
    // Numbers start at 1 while the vector starts at 0; slot() does the same shift, and an indx out
    // of step would send updates to the wrong slot.
    slots_[static_cast<size_t>(i)].indx = i + 1;
    slots_[static_cast<size_t>(i)].side = side_;
  }
}

slot_box* SlotGrid::slot(int i) {
  if (i < 1 || i > size()) return nullptr;
  return &slots_[static_cast<size_t>(i - 1)];
}

const slot_box* SlotGrid::slot(int i) const {
  if (i < 1 || i > size()) return nullptr;
  return &slots_[static_cast<size_t>(i - 1)];
}

void SlotGrid::set_shown(bool shown) {
  // Repeated calls with the same state do not reach the listener.
  if (shown_ == shown) return;
  shown_ = shown;
  if (listener_) listener_->shown_changed(shown);
}

void SlotGrid::set_bar(slot_box& s) {
  s.bar.reset();
  if (s.uses <= 0) return;
  auto wear = cat_.get_damage(s.taken, s.uses);
  if (!wear) return;
  if (wear->breaks) {
    // rm_inv has already emptied and reported the slot when this returns, so a caller has to
    // expect s to hold "none" after set_bar.
    rm_inv(s.indx);
    return;
  }
  s.bar = WearBar{wear->color, two_decimals(wear->fraction)};
}

void SlotGrid::spawn_item(const std::string& item, int slot_no, int count, int wear,
                          const std::optional<Rgb3>& tint) {
  auto* s = slot(slot_no);
  if (!s || item.empty() || item == "none") return;
  // The tint is looked up under the id as given, before an old egg id is converted.
  std::optional<Rgb3> t = tint ? tint : cat_.tint(item);
  // The converted id is stored because add_by_rule and get_space look for stacks under it.
  s->taken = cat_.convert(item);
  // A count of 0 or less becomes 1, so an occupied slot never starts out with nothing in it.
  s->numberOf = count > 0 ? count : 1;
  s->uses = std::max(0, wear);
  s->color = t;
  s->bar.reset();
  changed(*s);
  // A worn item is reported twice, first without a bar and then with the result of set_bar. If the
  // wear breaks the item, that second report shows an empty slot.
  if (s->uses > 0) {
    set_bar(*s);
    changed(*s);
  }
}

void SlotGrid::rm_inv(int slot_no) {
  auto* s = slot(slot_no);
  if (!s) return;
  s->taken = "none";
  s->numberOf = 0;
  s->uses = 0;
  s->color.reset();
  s->bar.reset();
  changed(*s);
}

void SlotGrid::update_txt(int slot_no, int count) {
  auto* s = slot(slot_no);
  if (!s) return;
  if (count <= 0) {
    rm_inv(slot_no);
    return;
  }
  // Only the count changes; wear, tint and bar stay as they are.
  s->numberOf = count;
  changed(*s);
}

void SlotGrid::use_items(const std::string& item, int n, std::optional<int> slot_no) {
  slot_box* s = nullptr;
  if (slot_no) {
    s = slot(*slot_no);
  } else {
    for (auto& c : slots_) {
      if (c.taken == item) {
        s = &c;
        break;
      }
    }
  }
  // All or nothing: asking for 3 from a stack of 2 leaves it alone, while asking for 2 empties the
  // slot. When a slot number is given, the item id is not compared.
  if (!s || s->empty() || n > s->numberOf) return;
  update_txt(s->indx, s->numberOf - n);
}

void SlotGrid::color_item(const Rgb3& tint, int slot_no) {
  auto* s = slot(slot_no);
  if (!s || s->empty()) return;
  s->color = tint;
  changed(*s);
}

bool SlotGrid::get_space(const std::string& item) const {
  const std::string id = cat_.convert(item);
  // Same lookup order as in add_by_rule and load_rows: the converted id first, then the id as
  // given.
  auto stk = cat_.stack_size(id);
  if (!stk) stk = cat_.stack_size(item);
  for (const auto& s : slots_) {
    if (s.empty()) return true;
    if (stk && s.taken == id && s.numberOf < *stk) return true;
  }
  return false;
}

int SlotGrid::get_arrows() const {
  int n = 0;
  for (const auto& s : slots_) {
    if (s.taken == "arrow") n += s.numberOf;
  }
  return n;
}

std::vector<std::pair<std::string, int>> SlotGrid::get_list() const {
  std::vector<std::pair<std::string, int>> out;
  for (const auto& s : slots_) {
    if (!s.empty()) out.emplace_back(s.taken, s.numberOf);
  }
  return out;
}

std::vector<SlotRow> SlotGrid::get_contents() const {
  std::vector<SlotRow> out;
  for (const auto& s : slots_) {
    if (!s.empty()) out.push_back(SlotRow{s.taken, s.indx, s.numberOf, s.uses, s.color});
  }
  return out;
}

std::vector<SlotRow> SlotGrid::all_rows() const {
  std::vector<SlotRow> out;
  for (const auto& s : slots_) {
    if (s.empty()) {
      out.push_back(SlotRow{"none", s.indx, 0, 0, std::nullopt});
    } else {
      out.push_back(SlotRow{s.taken, s.indx, s.numberOf, s.uses, s.color});
    }
  }
  return out;
}

void SlotGrid::clear() {
  // Goes through the virtual rm_inv, so an override in a derived grid runs and the listener hears
  // of each slot.
  for (int i = 1; i <= size(); ++i) rm_inv(i);
}

int SlotGrid::consume_here(const std::string& item, int amount, std::string_view spare) {
  const auto group = cat_.group(item);
  auto matches = [&](const slot_box& s) {
    // The spare id is passed over even when it is the item asked for.
    if (s.empty() || (!spare.empty() && s.taken == spare)) return false;
    if (s.taken == item) return true;
    // An item without a group is matched by its own id alone.
    if (!group) return false;
    auto g = cat_.group(s.taken);
    return g && *g == *group;
  };
  // Taking 5 from stacks of 3 and 4: the first is emptied and 2 are still due, the second drops to
  // 2, and 0 is returned. An emptied slot no longer matches, so each pass finishes the amount or
  // removes one candidate, and the loop ends.
  while (amount > 0) {
    slot_box* hit = nullptr;
    for (auto& s : slots_) {
      if (matches(s)) {
        hit = &s;
        break;
      }
    }
    if (!hit) break;
    if (amount <= hit->numberOf) {
      update_txt(hit->indx, hit->numberOf - amount);
      amount = 0;
    } else {
      amount -= hit->numberOf;
      rm_inv(hit->indx);
    }
  }
  return amount;
}

bool SlotGrid::use_first(const std::string& item, int n) {
  for (auto& s : slots_) {
    if (s.taken == item) {
      // Unlike use_items, this does not compare n with the count: 3 from a stack of 2 gives -1,
      // which update_txt treats as empty.
      update_txt(s.indx, s.numberOf - n);
      return true;
    }
  }
  return false;
}

std::optional<int> SlotGrid::slot_at(double x, double y) const {
  for (const auto& s : slots_) {
    // A point 15.9 away on both axes hits and one 16 away misses, so boxes spaced 32 apart do not
    // share a point. If slots overlap, the lowest number wins.
    if (std::abs(x - s.x) < 16 && std::abs(y - s.y) < 16) return s.indx;
  }
  return std::nullopt;
}

void SlotGrid::load_rows(const std::vector<SlotRow>& rows, eng::Console& console, std::string_view where) {
  for (const auto& row : rows) {
    if (row.item == "none") continue;
    if (!slot(row.slot)) {
      console.print(std::string(where) + ": a row for slot " + std::to_string(row.slot) + " is left out");
      continue;
    }
    auto stk = cat_.stack_size(cat_.convert(row.item));
    if (!stk) stk = cat_.stack_size(row.item);
    if (!stk) {
      console.print(std::string(where) + ": \"" + row.item + "\" cannot be held and is left out");
      continue;
    }
    // The inner max keeps the upper bound from falling below 1, which std::clamp requires. With a
    // stack size of 64, a stored 80 becomes 64 and a stored 0 becomes 1.
    int count = std::clamp(row.count, 1, std::max(1, *stk));
    if (count != row.count) {
      console.print(std::string(where) + ": the count " + std::to_string(row.count) + " of slot " +
                    std::to_string(row.slot) + " is held to " + std::to_string(count));
    }
    int wear = row.wear;
    if (wear < 0) {
      console.print(std::string(where) + ": the wear of slot " + std::to_string(row.slot) + " is held to 0");
      wear = 0;
    }
    // The id goes in as stored, since spawn_item looks up a missing tint before converting. Of two
    // rows for one slot, the later one stays.
    spawn_item(row.item, row.slot, count, wear, row.tint);
  }
}

int SlotGrid::add_by_rule(const std::string& item, int n, std::optional<int> slot_no, int wear,
                          const std::optional<Rgb3>& tint, const std::function<int(int)>& overflow) {
  const std::string id = cat_.convert(item);
  auto stk_opt = cat_.stack_size(id);
  if (!stk_opt) stk_opt = cat_.stack_size(item);
  // An item without a usable stack size is returned whole, and overflow is not called.
  if (!stk_opt || *stk_opt <= 0) return n;
  const int S = *stk_opt;
  int unplaced = 0;
  bool first = true;
  // A given slot is tried on the first pass only; later passes prefer a partial stack, then the
  // first empty slot. With a stack size of 64, adding 100 to a slot holding 40 fills it and leaves
  // 76; an empty slot takes 64, and the last 12 go to overflow if nothing else has room.
  while (n > 0) {
    slot_box* target = nullptr;
    if (first && slot_no) {
      target = slot(*slot_no);
    } else {
      for (auto& s : slots_) {
        if (s.taken == id && s.numberOf < S) {
          target = &s;
          break;
        }
      }
      if (!target) {
        for (auto& s : slots_) {
          if (s.empty()) {
            target = &s;
            break;
          }
        }
      }
    }
    if (target && target->taken == id && target->numberOf < S) {
      const int c = target->numberOf;
      if (n + c > S) {
        update_txt(target->indx, S);
        n = n + c - S;
      } else {
        // Topping up keeps the wear and tint of the stack already there; the arguments apply only
        // to newly filled slots.
        update_txt(target->indx, n + c);
        n = 0;
      }
    } else if (target && target->empty()) {
      const int put = std::min(n, S);
      // Passes the id as given, not the converted one, so that the tint lookup in spawn_item can
      // still find it.
      spawn_item(item, target->indx, put, wear, tint);
      n -= put;
    } else {
      // No target, or the given slot holds another item or a full stack.
      unplaced += overflow(n);
      // Ends the loop, so overflow runs at most once per call. A given slot that cannot take the
      // item on the first pass sends the whole count there, without trying the other slots of this
      // grid.
      n = 0;
    }
    first = false;
  }
  return unplaced;
}

}  // namespace zandri
