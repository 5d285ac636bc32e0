/*
 * Draws player skins and worn armour as groups of sprites cut from one image each. A skin name is
 * first located, the image's pixel size then gives the format, and the format gives the frame
 * table and the layout of the figure. Figures are remembered in one list and armour sprites in
 * another, beside a single armour group that is reused between calls. Those lists are how earlier
 * objects are found again for removal, so new figures and pieces must be entered in them.
 */
#include "data/skin_data.h"
#include "data/sheet_options.h"
#include "libs/utilities.h"

namespace zandri {

namespace {

// One sequence covers all the format's frames from 1, so a frame number from the table can be
// passed to setFrame unchanged.
std::vector<eng::SequenceData> sequences_of(const std::string& format) {
  eng::SequenceData s;
  s.name = format;
  s.start = 1;
  s.count = skin_format(format) ? skin_format(format)->numFrames() : 1;
  return {s};
}

}  // namespace

std::optional<SkinLocation> SkinData::locate(std::string_view name) const {
  if (name.empty()) return std::nullopt;
  // Built-in names are tested first, so an imported file of the same name is not reached.
  if (defaultSkins().count(name))
    return SkinLocation{eng::Dir::Resources, "textures/player_skins/" + std::string(name)};
  // The name becomes part of a path below, so separators and the dot names are refused to keep it
  // inside the imported folder.
  if (name == "." || name == ".." || name.find_first_of("/\\") != std::string_view::npos) return std::nullopt;
  // An entry that holds the name, a "." of the name standing for any character, finds the skin;
  // the file read is the one of the name itself.
  for (const auto& e : eng::Files::list(files_.doc(kImportedSkinsDir)))
    if (Utils::contains_pattern(e, name))
      return SkinLocation{eng::Dir::Documents, std::string(kImportedSkinsDir) + "/" + std::string(name)};
  return std::nullopt;
}

std::optional<std::string> SkinData::format_of(const SkinLocation& where) const {
  auto size = gfx_.imageSize(where.path, where.dir);
  if (!size) return std::nullopt;
  return skin_format_key(size->first, size->second);
}

eng::SheetRef SkinData::sheet_of(const SkinLocation& where, const std::string& format) {
  const auto* table = skin_format(format);
  if (!table) return nullptr;
  return gfx_.newImageSheet(where.path, sheet_options(*table), where.dir);
}

// A missing or empty name means the default skin. When no format is found the result is returned
// with a null sheet and no frame, so callers must test it before use.
SkinFrame SkinData::get_frame(std::optional<std::string_view> skin, std::string_view part) {
  SkinFrame out;
  std::string name = skin && !skin->empty() ? std::string(*skin) : std::string(kDefaultSkin);
  const SkinLocation fallback{eng::Dir::Resources, "textures/player_skins/" + std::string(kDefaultSkin)};
  auto where = locate(name);
  // Not found, or found by a longer entry while the file of the name itself is gone: the default.
  if (!where || !gfx_.imageSize(where->path, where->dir)) where = fallback;
  auto format = format_of(*where);
  if (!format) return out;  // not one of the four sizes: no format
  out.sheet = sheet_of(*where, *format);
  out.seq = sequences_of(*format);
  out.frame = skin_format(*format)->getFrameIndex(part);
  out.sequence = *format;
  return out;
}

// Names that cannot be located or have no known format are dropped, so the result may be shorter
// than the input; match records by name, not by position.
std::vector<SkinRecord> SkinData::get_types(const std::vector<std::string>& names) const {
  std::vector<SkinRecord> out;
  for (const auto& n : names) {
    auto where = locate(n);
    if (!where) continue;
    auto format = format_of(*where);
    if (!format) continue;
    out.push_back({n, *format, *where});
  }
  return out;
}

eng::GroupRef SkinData::build_figure(eng::Group& parent, const eng::SheetRef& sheet,
                                     const std::string& format) {
  auto g = gfx_.newGroup(parent);
  // The group is remembered before the sheet is tested, so even an empty figure is removed later.
  previews_.push_back(g);
  if (!sheet) return g;
  const auto layout = skin_preview_layout(format);
  const auto* table = skin_format(format);
  std::vector<eng::SpriteRef> sprites;
  for (const auto& s : layout.sprites) {
    auto sp = gfx_.newSprite(*g, sheet, sequences_of(format));
    if (!sp) continue;
    sp->setSequence(format);
    if (auto n = table->getFrameIndex(s.frame)) sp->setFrame(*n);
    sp->xScale = s.xScale;
    sp->yScale = s.yScale;
    sp->x = s.x;
    sp->y = s.y;
    sp->name = s.frame;
    sprites.push_back(sp);
  }
  // Positions count from 1 over the sprites made above. Each call raises one above all the others,
  // so the last in the list ends on top.
  for (int k : layout.to_front)
    if (k >= 1 && k <= static_cast<int>(sprites.size())) sprites[static_cast<size_t>(k - 1)]->toFront();
  return g;
}

std::vector<eng::GroupRef> SkinData::search_skins(eng::Group& parent, std::string_view draw_mode) {
  // The filter is set before any sheet is made and put to the caller's draw_mode after the last
  // one.
  gfx_.setMagFilter(eng::Filter::Nearest);
  const auto dir = files_.doc(kImportedSkinsDir);
  if (!eng::Files::is_dir(dir)) eng::Files::make_dirs(dir);
  std::vector<std::string> names;
  for (const auto& e : eng::Files::list(dir))
    if (e.size() > 3 && e.find("png", 1) != std::string::npos) names.push_back(e);
  for (const auto& s : defaultSkins()) names.push_back(s);
  previews_.clear();  // earlier figures are forgotten here, not removed
  std::vector<eng::GroupRef> out;
  for (const auto& rec : get_types(names)) {
    auto fig = build_figure(parent, sheet_of(rec.where, rec.format), rec.format);
    fig->name = rec.name;
    out.push_back(fig);
  }
  gfx_.setMagFilter(std::string(draw_mode));
  return out;
}

eng::GroupRef SkinData::create_player(eng::Group& parent, eng::Group& stage, std::string_view skin, float x,
                                      float y, const std::vector<WornArmor>& worn) {
  // The old figures must go before the list is cleared, since it is what leads to them here.
  for (auto& f : previews_)
    if (f) f->removeSelf();
  previews_.clear();
  auto where = locate(skin);
  if (!where) where = SkinLocation{eng::Dir::Resources, "textures/player_skins/" + std::string(kDefaultSkin)};
  // An unknown size gives an empty format, and with it a null sheet and a figure without sprites.
  const auto format = format_of(*where).value_or("");
  auto fig = build_figure(parent, format.empty() ? nullptr : sheet_of(*where, format), format);
  fig->name = std::string(skin);
  for (const auto& w : worn) {
    // Each call returns the same group, so all pieces share one position; with nothing worn, no
    // position is set.
    auto g = load_armorSkin(stage, w.slot, w.item, w.colour);
    if (g) {
      g->x = x;
      g->y = y;
    }
  }
  return fig;
}

// Replaces what one slot shows and restacks all worn pieces. The slot's old sprites go even when
// the item has no material, so such an item leaves the slot bare. An unknown slot name changes no
// pieces.
eng::GroupRef SkinData::load_armorSkin(eng::Group& stage, std::string_view slot_name, std::string_view item,
                                       std::optional<eng::Color> colour) {
  if (!armor_group_ || armor_group_->removed()) armor_group_ = gfx_.newGroup(stage);
  const auto* slot = armor_slot(slot_name);
  const auto material = kind_of_ ? kind_of_(item) : std::nullopt;
  if (slot) {
    // Runs backwards because erase shifts the later elements down; the test before the decrement
    // keeps the unsigned index from wrapping below 0.
    for (size_t i = pieces_.size(); i-- > 0;)
      if (pieces_[i].indx == slot->index) {
        if (pieces_[i].sprite) pieces_[i].sprite->removeSelf();
        pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(i));
      }
    if (material)
      for (const auto& p : slot->pieces) {
        auto piece = armor_.get_armorFrame(*armor_group_, *material, p.frame);
        if (!piece) continue;
        piece.sprite->xScale = p.xScale;
        piece.sprite->yScale = 1;
        piece.sprite->x = p.x;
        piece.sprite->y = p.y;
        piece.sprite->isVisible = true;
        if (colour) piece.sprite->setFillColor(*colour);
        pieces_.push_back({piece.sprite, slot->index, slot->name});
      }
  }
  // Every piece is restacked, not just the new ones, so boots and chestplate end above helmet and
  // leggings whatever order the slots were filled in.
  for (const auto& p : pieces_) {
    if (!p.sprite) continue;
    if (p.name == "boots" || p.name == "chestplate")
      p.sprite->toFront();
    else
      p.sprite->toBack();
  }
  armor_group_->toFront();
  armor_group_->xScale = armor_group_->yScale = 2;
  return armor_group_;
}

// Hides the pieces without removing them: they stay in the list until the slot is loaded again or
// all armour is killed.
void SkinData::clear_armr(int slot_index) {
  for (auto& p : pieces_)
    if (p.indx == slot_index && p.sprite) p.sprite->alpha = 0;
}

void SkinData::color_armor(int slot_index, eng::Color colour) {
  for (auto& p : pieces_)
    if (p.indx == slot_index && p.sprite) p.sprite->setFillColor(colour);
}

void SkinData::kill_armor() {
  for (size_t i = pieces_.size(); i-- > 0;)
    if (pieces_[i].sprite) pieces_[i].sprite->removeSelf();
  pieces_.clear();
  if (armor_group_) armor_group_->removeSelf();
  // Dropping the reference makes the next load_armorSkin create a new group.
  armor_group_.reset();
}

// Clears the figures and the armour together, leaving both lists empty for the next create_player.
void SkinData::kill_players() {
  for (size_t i = previews_.size(); i-- > 0;)
    if (previews_[i]) previews_[i]->removeSelf();
  previews_.clear();
  kill_armor();
}

}  // namespace zandri
