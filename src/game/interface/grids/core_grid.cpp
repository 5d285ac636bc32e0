/*
 * Joins the player's grids with the optional chest and furnace grids and moves items between them.
 * A tap moves one item to a grid chosen by the open screen. A drag empties the source slot into
 * the carrier, and drop_stack later settles that stack in a slot, in the world or back at its
 * source. Because the source is already empty by then, each path must account for the whole
 * carried count. The chest and furnace pointers may be null and are tested before use.
 */
#include "game/interface/grids/core_grid.h"

#include "game/game_core.h"
#include "game/interface/grids/grid_view.h"
#include "game/interface/grids/world_drop.h"
#include "game/interface/world_access.h"
#include "game/world.h"
#include "libs/tile_engine/engine.h"

namespace zandri {

core_grid::core_grid(const InvCatalogue& cat, World& world, SaveInv& store, UiContext* ui)
    : cat_(cat),
      world_(world),
      store_(store),
      ui_(ui),
      backpack_(cat, world, store),
      bar_(cat, world, store, backpack_),
      follow_(cat),
      armor_(cat, world, store) {
  // Both callbacks capture this, so the object must stay at the same address for as long as the
  // grids can call them.
  backpack_.move_action = [this](const Points& points) { bar_.align_tbl(points); };
  follow_.drop_stack = [this](std::optional<std::pair<double, double>> at) { drop_stack(at); };
}

core_grid::~core_grid() {
  // The views were built over the grids held here. Resetting them in the body ends them before any
  // member is destroyed.
  carrier_view_.reset();
  armor_view_.reset();
  pack_view_.reset();
  bar_view_.reset();
}

void core_grid::init_core(double x, double y) {
  if (chest_) chest_->init_chest();
  if (furnace_) furnace_->init_furn();
  armor_.init_armor();
  bar_.init_bar(x, y);
  follow_.init_follow();
  // Needs the rows and the y position that init_bar has just stored.
  bar_.create_actionGrid();
  marked_.clear();
}

void core_grid::createInvGrid() {
  backpack_.createInvGrid();
  carrier_view_.reset();
  armor_view_.reset();
  pack_view_.reset();
  bar_view_.reset();
  // Without a UI the grids still hold and move items; they just have no views.
  if (!ui_) return;
  bar_view_ = std::make_unique<grid_view>(*ui_, world_, *this, bar_, bar_look());
  pack_view_ = std::make_unique<grid_view>(*ui_, world_, *this, backpack_, backpack_look());
  armor_view_ = std::make_unique<grid_view>(*ui_, world_, *this, armor_, armor_look());
  carrier_view_ = std::make_unique<follow_view>(*ui_, world_, *this);
}

void core_grid::clean_playerGrid() {
  backpack_.hide_glocs();
  pack_view_.reset();
}

void core_grid::load_armorGrid() {
  armor_.createArmGrid();
}

void core_grid::clean_core() {
  carrier_view_.reset();
  bar_view_.reset();
  bar_.remove_touchEvents();
  follow_.clean_f();
  if (chest_) chest_->clean_chestGrid();
  if (furnace_) furnace_->clean_furnGrid();
  armor_.clean_armor();
  marked_.clear();
}

int core_grid::add_toBar(const std::string& item, std::optional<int> count, int wear,
                         const std::optional<Rgb3>& tint) {
  const int rest = bar_.add_items(item, count, std::nullopt, wear, tint);
  // An item the catalogue cannot stack was refused (and logged); only a full inventory leaves a rest.
  const bool known = cat_.stack_size(item) || cat_.stack_size(cat_.convert(item));
  if (rest > 0 && known) {
    world_.console.print("inventory: " + std::to_string(rest) + " \"" + item +
                         "\" found no slot and fall at the player");
    drop_at_player(world_, item, rest, wear, tint);
  }
  // The count returned includes items that were just dropped at the player; for an unknown item
  // nothing was dropped.
  return rest;
}

void core_grid::use_bar(const std::string& item) {
  auto* s = bar_.get_selectedBarItem();
  if (!s || s->numberOf < 1) return;
  // Naming the slot spends from the selected one, rather than from the first slot that holds the
  // item.
  bar_.use_items(item, 1, s->indx);
}

void core_grid::dmg_tool(const std::string& item) {
  bar_.damage_tool(item);
}

int core_grid::get_emptySpace(const std::string& item) const {
  // Counts grids with room, not free slots: 0 for none, 1 for one of them and 2 for both.
  return (bar_.get_space(item) ? 1 : 0) + (backpack_.get_space(item) ? 1 : 0);
}

void core_grid::clear_inv() {
  armor_.clear_armr();
  bar_.clear_bar();
  backpack_.clear_player();
}

std::vector<std::pair<std::string, int>> core_grid::compile_inv(bool by_id) const {
  std::vector<std::pair<std::string, int>> totals;
  auto count = [&](const std::vector<std::pair<std::string, int>>& list) {
    for (const auto& [id, n] : list) {
      // An item without a group is counted under its own id, so it is not lost from the totals.
      const std::string key = by_id ? id : cat_.group(id).value_or(id);
      bool found = false;
      for (auto& entry : totals) {
        if (entry.first == key) {
          entry.second += n;
          found = true;
          break;
        }
      }
      if (!found) totals.emplace_back(key, n);
    }
  };
  // Entries keep the order in which they are first met, the backpack's before the hot bar's. With
  // 3 of an item in the backpack and 2 in the bar, the total is one entry of 5.
  count(backpack_.get_invl());
  count(bar_.get_list());
  return totals;
}

void core_grid::add_eventsChest() {
  if (!chest_) return;
  chest_->add_touchEvents();
  chest_->show_chestLocs();
}

void core_grid::remove_eventsChest() {
  if (!chest_) return;
  chest_->remove_touchEvents();
  chest_->hide_chestLocs();
}

void core_grid::load_chest(const std::vector<SlotRow>& rows) {
  if (chest_) chest_->load_items(rows, world_.console);
}

std::vector<SlotRow> core_grid::get_chestContents() {
  if (!chest_) return {};
  auto rows = chest_->get_contents();
  // The contents are moved out, not just read: the copy is made first, and the caller then holds
  // what the chest had.
  chest_->clear();
  return rows;
}

void core_grid::open_furn(int col, int row) {
  if (!furnace_) return;
  furnace_->open_furn(col, row);
  furnace_->add_touchEvents();
}

void core_grid::close_furn() {
  if (furnace_) {
    furnace_->close_furn();
    furnace_->remove_touchEvents();
  }
  backpack_.hide_glocs();
}

void core_grid::furnace_timer() {
  // This timer cooks nothing unless the furnace screen is the current one.
  if (furnace_ && world_.state.current_screen == "furnace_gui") furnace_->cook();
}

SlotGrid* core_grid::grid(const std::string& side) {
  if (side == "bar") return &bar_;
  if (side == "player") return &backpack_;
  if (side == "chest") return chest_;
  if (side == "furnace") return furnace_;
  if (side == "armor") return &armor_;
  // An unknown side gives null, as does a chest or furnace that is not there, so callers must test
  // the result.
  return nullptr;
}

bool core_grid::room_in_bar_add(const std::string& item) const {
  // Asks both grids because a hot-bar add passes its overflow to the backpack.
  return bar_.get_space(item) || backpack_.get_space(item);
}

// ---- transfers ----

void core_grid::tap(const std::string& side, int slot_no) {
  // In its row the bar takes taps as selection. Once its touch events are on, a tap moves an item
  // like in the other grids.
  if (side == "bar" && bar_.in_row() && !bar_.events()) {
    bar_.select(slot_no);
    return;
  }
  SlotGrid* g = grid(side);
  if (!g || !g->events() || !g->shown()) return;
  slot_box* s = g->slot(slot_no);
  if (!s || s->empty()) return;
  const std::string screen = world_.state.current_screen;
  // Copied before anything moves, since the add and the removal below may change the slot.
  const std::string item = s->taken;
  const int wear = s->uses;
  const auto tint = s->color;

  SlotGrid* dest = nullptr;  // nothing: the hot-bar add
  if (side == "player") {
    if (screen == "player_inv" || screen == "furnace_gui") {
      dest = &bar_;
    } else if (screen == "chest_gui" && chest_) {
      dest = chest_;
    } else {
      return;
    }
  } else if (side == "bar") {
    if (screen == "creative_menu") {
      // In the creative menu a tap on the bar discards the whole stack, not one item.
      bar_.rm_inv(slot_no);
      return;
    }
    dest = &backpack_;
  } else if (side == "chest" || side == "furnace") {
    dest = nullptr;
  } else {
    return;  // armour: a tap moves nothing
  }

  if (dest) {
    // Room is tested beforehand because the leftover count that add returns is not used here.
    if (!dest->get_space(item)) {
      world_.core.show_msg("InvFull");
      return;
    }
    dest->add(item, 1, std::nullopt, wear, tint);
  } else {
    if (!room_in_bar_add(item)) {
      world_.core.show_msg("InvFull");
      return;
    }
    bar_.add_items(item, 1, std::nullopt, wear, tint);
  }
  // The source pays last, so the returns for a full inventory leave it untouched.
  g->use_items(item, 1, slot_no);
}

void core_grid::tap_creative(const std::string& item) {
  if (!room_in_bar_add(item)) {
    world_.core.show_msg("InvFull");
    return;
  }
  world_.core.show_msg(cat_.name(item).value_or(item));
  bar_.add_items(item, 1, std::nullopt, 0, std::nullopt);
}

void core_grid::drag(const std::string& side, int slot_no, const std::string& phase, double x, double y,
                     int touch_id) {
  SlotGrid* g = grid(side);
  if (!g || !g->events() || !g->shown()) return;
  slot_box* s = g->slot(slot_no);
  if (!s) return;
  if (phase == "began") {
    // The mark ties later moves to the slot where the touch began; a move over a slot without a
    // mark lifts nothing.
    marked_.insert({side, slot_no});
    return;
  }
  if (phase != "moved" || !marked_.count({side, slot_no}) || s->empty()) return;
  // The carrier holds one stack: a second finger's drag is ignored.
  if (follow_.carrying()) return;
  marked_.erase({side, slot_no});
  follow_.touch_id = touch_id;
  // The carrier must take its copy before rm_inv empties the slot. For the selected bar slot or a
  // worn piece, rm_inv also updates the hand or the player.
  follow_.update_frame(s->taken, s->numberOf, side, s->uses, x, y, slot_no, s->color);
  g->rm_inv(slot_no);
}

bool core_grid::carrier_touch(const std::string& phase, double x, double y, int touch_id) {
  // Only the finger that lifted the stack may move it; false tells the caller the touch was not
  // used.
  if (!follow_.carrying() || follow_.touch_id != touch_id) return false;
  follow_.drag(phase, x, y);
  return true;
}

void core_grid::drop_stack(std::optional<std::pair<double, double>> at) {
  // A copy keeps the item's values steady during the adds below. return_to_source reads the
  // carrier itself, so that must still hold the stack.
  const slot_box carried = follow_.follow_grd;
  if (carried.empty() || carried.numberOf <= 0) return;
  const std::string& item = carried.taken;
  int c = carried.numberOf;
  if (!at) {
    return_to_source(c);
    return;
  }
  const double x = at->first, y = at->second;
  const bool dye = cat_.is_dye(item);
  const auto dye_tint = cat_.dye_tint(item);
  const auto stk = cat_.stack_size(item);

  // Backpack, hot bar, chest.
  std::vector<SlotGrid*> grids;
  if (backpack_.shown()) grids.push_back(&backpack_);
  grids.push_back(&bar_);
  if (chest_ && chest_->shown()) grids.push_back(chest_);
  for (SlotGrid* g : grids) {
    auto idx = g->slot_at(x, y);
    if (!idx) continue;
    const slot_box& t = *g->slot(*idx);
    // An empty slot or one with the same item takes the stack, and whatever add could not place
    // goes back to the source.
    if (t.empty() || t.taken == item) {
      if (!t.empty() && stk && t.numberOf >= *stk) {
        return_to_source(c);  // a full stack of the item takes nothing
        return;
      }
      const int rest = g->add(item, c, *idx, carried.uses, carried.color);
      return_to_source(rest);
      return;
    }
    if (dye && dye_tint) {
      g->color_item(*dye_tint, *idx);
      // One dye is spent for the slot and the rest goes on through the tests below. Of 5 dyes, 4
      // remain, and if nothing else takes them and the point is inside the board, the last line
      // returns 4.
      if (--c == 0) return;
    }
  }

  // Furnace: fuel into slot 2, smeltable input into slot 1 while the output allows it.
  if (furnace_ && furnace_->shown()) {
    if (auto idx = furnace_->slot_at(x, y)) {
      bool takes = false;
      if (*idx == 2 && cat_.burn_time(item)) takes = true;
      if (*idx == 1) {
        if (auto result = cat_.smelt_result(item)) {
          const slot_box* out = furnace_->slot(3);
          // Input is refused while the output slot holds something other than what it would smelt
          // into. A drop on slot 3 itself leaves takes false.
          takes = out && (out->empty() || out->taken == *result);
        }
      }
      if (takes) {
        const int rest = furnace_->add(item, c, *idx, 0, std::nullopt);
        return_to_source(rest);
        return;
      }
    }
  }

  // Armour: a piece is worn in its own slot; a dye tints a worn piece.
  if (armor_.shown()) {
    if (auto idx = armor_.slot_at(x, y)) {
      const slot_box& t = *armor_.slot(*idx);
      const auto own = cat_.armor_slot(item);
      if (t.empty()) {
        // The piece goes to its own slot, whichever empty emblem it was dropped on: boots let go
        // over an empty helmet emblem land in slot 4 if that is empty.
        if (cat_.tool_class(item) == "armor" && own && armor_.slot(*own) && armor_.slot(*own)->empty()) {
          armor_.spawn_armor(*own, item, carried.uses, carried.color);
          // One piece is worn and the others go back; a single piece gives 0, which
          // return_to_source ignores.
          return_to_source(c - 1);
          return;
        }
      } else if (!cat_.tool_class(item) && dye && dye_tint) {
        armor_.color_armor(cat_.armor_slot(t.taken).value_or(t.indx), *dye_tint);
        if (--c == 0) return;
      }
    }
  }

  const WorldState& b = world_.state;
  // A point exactly on an edge still counts as inside the board, so the stack is returned and does
  // not fall.
  if (x < b.left_b || x > b.right_b || y < b.top_b || y > b.bottom_b) {
    // It falls where it was let go, on the main layer.
    MapPoint level;
    if (TileEngine* map = drawn_map(world_)) {
      if (auto p = map->screenToPos(static_cast<float>(x), static_cast<float>(y), 2)) level = *p;
    }
    // Drops c and not the original count, since dyes may have been spent on the way here.
    drop_at_level(world_, level, item, c, carried.uses, carried.color);
    return;
  }
  return_to_source(c);
}

void core_grid::put_back_carried() {
  if (!follow_.carrying()) return;
  drop_stack(std::nullopt);
  // The reset must follow the drop, because the return reads item, source and wear from the
  // carrier.
  follow_.reset();
}

void core_grid::return_to_source(int n) {
  if (n <= 0) return;
  const slot_box& carried = follow_.follow_grd;
  const std::string item = carried.taken;
  const std::string side = carried.side;
  const int wear = carried.uses;
  const auto tint = carried.color;
  int rest = n;
  if (side == "armor") {
    const int own = cat_.armor_slot(item).value_or(carried.indx);
    // One piece goes back on if its slot is still free; anything else goes to the hot bar and its
    // overflow.
    if (armor_.slot(own) && armor_.slot(own)->empty()) {
      armor_.spawn_armor(own, item, wear, tint);
      rest -= 1;
    }
    if (rest > 0) rest = bar_.add_items(item, rest, std::nullopt, wear, tint);
  } else if (SlotGrid* g = grid(side)) {
    // The original slot is tried first, so an undone drag leaves the layout as it was.
    rest = g->add(item, rest, carried.indx, wear, tint);
    // The slot was filled meanwhile: the grid's add by the rule.
    if (rest > 0 && side != "furnace") rest = g->add(item, rest, std::nullopt, wear, tint);
  }
  // The last resort for a stack without a place, including a furnace rest, which gets no second
  // try, and a source grid that cannot be found.
  if (rest > 0) {
    world_.console.print("inventory: " + std::to_string(rest) + " \"" + item +
                         "\" found no slot and fall at the player");
    drop_at_player(world_, item, rest, wear, tint);
  }
}

}  // namespace zandri
