/*
 * Holds the worn armour pieces in their slots and passes each change on to the figures that show
 * it. createArmGrid empties the slots and feeds the stored rows through spawn_armor, and
 * save_armor writes the slots back. Putting on, dyeing and removing a piece change the slot first,
 * then the core or the player, and touch the preview figure only while a preview position is set.
 * The grid is hidden until align_armor gives it points.
 */
#include "game/interface/grids/armor_grid.h"

#include "engine/engine.h"
#include "game/game_content.h"
#include "game/game_core.h"
#include "game/player/player.h"
#include "game/world.h"

namespace zandri {

namespace {
eng::Color colour_of(const Rgb3& c) {
  return eng::Color{static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), 1};
}
std::optional<eng::Color> colour_of(const std::optional<Rgb3>& c) {
  return c ? std::optional<eng::Color>(colour_of(*c)) : std::nullopt;
}
}  // namespace

armor_grid::armor_grid(const InvCatalogue& cat, World& world, SaveInv& store)
    : SlotGrid(cat, "armor", kArmorSlots), world_(world), store_(store) {
  shown_ = false;
}

void armor_grid::init_armor() {
  const std::string world = world_.core.world_name();
  // The load serves as an existence test here: a world that already has rows keeps them untouched.
  if (!store_.load_armor(world)) store_.save_armor(world);
}

void armor_grid::createArmGrid() {
  // Slots are emptied before the rows are read, so a slot without a stored piece does not keep one
  // from the world before.
  for (auto& s : slots_) {
    s.taken = "none";
    s.numberOf = 0;
    s.uses = 0;
    s.color.reset();
    s.bar.reset();
    changed(s);
  }
  // The file is written only by the game's save, so what it holds now is what the world was left
  // with.
  if (auto rows = store_.load_armor(world_.core.world_name())) {
    for (const ArmorRow& r : *rows) {
      if (r.item == "none" || r.item.empty()) continue;
      // Slot numbers start at 1. A row for slot 0 gets a console line and the loop goes on with
      // the next row.
      if (r.slot < 1 || r.slot > kArmorSlots) {
        world_.console.print("player_armor.json: a row for slot " + std::to_string(r.slot) + " is left out");
        continue;
      }
      spawn_armor(r.slot, r.item, r.wear, r.tint, true);
    }
  }
  hide_armrlocs();
}

void armor_grid::spawn_armor(int slot_no, const std::string& item, int wear, const std::optional<Rgb3>& tint,
                             bool loading) {
  slot_box* s = slot(slot_no);
  // The slot must be known to exist before kKinds is indexed with slot_no - 1 further down; slot 2
  // gives "chestplate".
  if (!s || item.empty() || item == "none") return;
  s->taken = item;
  s->numberOf = 1;
  s->uses = std::max(0, wear);
  // A tint that comes with the piece wins over the catalogue's own tint for the item.
  s->color = tint ? tint : cat_.tint(item);
  s->bar.reset();
  changed(*s);
  if (!loading) show_on_preview(slot_no);
  world_.core.update_armor(kKinds[slot_no - 1], item, s->color);
  // The bar was reset above, so an unworn piece shows none. The second changed call reports the
  // bar, which is set after the first.
  if (s->uses > 0) {
    set_bar(*s);
    changed(*s);
  }
}

void armor_grid::show_on_preview(int slot_no) {
  const slot_box* s = slot(slot_no);
  if (!preview_ || !s || s->empty()) return;
  SkinData& skins = world_.content.skins;
  if (auto g =
          skins.load_armorSkin(world_.engine.stage(), kKinds[slot_no - 1], s->taken, colour_of(s->color))) {
    // The figure stands 10 units above the preview point: a preview at (100, 80) puts it at (100,
    // 70).
    g->x = static_cast<float>(preview_->first);
    g->y = static_cast<float>(preview_->second - 10);
  }
}

void armor_grid::rm_inv(int slot_no) {
  if (!slot(slot_no)) return;
  SlotGrid::rm_inv(slot_no);
  if (preview_) world_.content.skins.clear_armr(slot_no);
  if (world_.player) world_.player->core.remove_armor(slot_no);
}

void armor_grid::clear_armr() {
  // Going through rm_inv takes each piece off the player and the preview too, not just out of its
  // slot.
  for (int i = 1; i <= kArmorSlots; ++i) rm_inv(i);
}

void armor_grid::damage_armor(const std::string& item, int amount) {
  // The first match takes the whole amount and ends the search, so a second slot with the same
  // item is not worn by this call.
  for (int i = kArmorSlots; i >= 1; --i) {
    slot_box& s = *slot(i);
    if (s.taken != item) continue;
    s.uses += amount;
    // A piece without durability wears unseen and never breaks.
    if (cat_.get_damage(s.taken, s.uses)) set_bar(s);
    changed(s);
    return;
  }
}

void armor_grid::color_armor(int slot_no, const Rgb3& tint) {
  slot_box* s = slot(slot_no);
  if (!s || s->empty()) return;
  s->color = tint;
  changed(*s);
  world_.core.update_armor(kKinds[slot_no - 1], s->taken, tint);
  if (preview_) world_.content.skins.color_armor(slot_no, colour_of(tint));
}

std::vector<worn_armor> armor_grid::get_equippedArmor() const {
  std::vector<worn_armor> out;
  for (const auto& s : slots_)
    if (!s.empty()) out.push_back(worn_armor{kKinds[s.indx - 1], s.taken, s.uses, s.color});
  return out;
}

std::vector<ArmorRow> armor_grid::get_armorContents() const {
  std::vector<ArmorRow> out;
  for (const auto& s : slots_)
    if (!s.empty()) out.push_back(ArmorRow{s.taken, s.indx, s.uses, s.color});
  return out;
}

bool armor_grid::save_armor(const std::string& world) {
  std::vector<ArmorRow> rows;
  // Empty slots get a row as well; createArmGrid skips these "none" rows when it reads them back.
  for (const auto& s : slots_)
    rows.push_back(s.empty() ? ArmorRow{"none", s.indx, 0, std::nullopt}
                             : ArmorRow{s.taken, s.indx, s.uses, s.color});
  return store_.save_armor(world, rows);
}

void armor_grid::align_armor(const Points& points) {
  // With fewer points than slots, the remaining slots keep their old positions.
  for (size_t i = 0; i < points.size() && i < slots_.size(); ++i) {
    slots_[i].x = static_cast<float>(points[i].first);
    slots_[i].y = static_cast<float>(points[i].second);
  }
  moved();
  set_shown(true);
  add_touchEvents();
}

void armor_grid::hide_armrlocs() {
  set_shown(false);
  remove_touchEvents();
}

void armor_grid::clean_armor() {
  hide_armrlocs();
  preview_.reset();
  // The slots are reset directly and not through rm_inv, so closing the grid sends no removal to
  // the player or the skins.
  for (auto& s : slots_) {
    s.taken = "none";
    s.numberOf = 0;
    s.uses = 0;
    s.color.reset();
    s.bar.reset();
  }
}

}  // namespace zandri
