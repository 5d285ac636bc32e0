/*
 * Runs the crafting panel: category tabs above a scrolling grid of recipe tiles, green when the
 * supplies suffice and red when they do not. init_smpcraft() builds it and hooks frame() into the
 * engine. A tab press or a finished craft clears the tiles, and create_craftList() rebuilds them
 * from the grids' totals, with craft_availability() giving each its maximum. Tapping an available
 * tile opens the craft dialog, which reports back through after_craft. current_tab_ marks the
 * panel as open, and the scroll position is the tile group's y, shared by touches, frame() and tab
 * presses.
 */
#include "game/interface/screens/craft_panel.h"

#include <algorithm>
#include <climits>
#include <tuple>

#include "engine/engine.h"
#include "game/game_content.h"
#include "game/game_core.h"
#include "game/interface/grids/core_grid.h"
#include "game/interface/screens/craft_confirm.h"
#include "game/interface/screens/screen_kit.h"
#include "game/world.h"
#include "libs/sound_lib.h"

namespace zandri {

namespace {

// One picture for each tab, indexed by i - 1 just as kCategories is in press_tab(), so the two
// orders must agree.
constexpr const char* kTabPictures[] = {"brick", "stick",         "crafting_table_front",
                                        "apple", "stone_pickaxe", "stone_sword"};
// kShift is the list's resting y and also the upper limit in frame(): the first tile sits at panel
// top, so y + top - 20 > top + 30 holds exactly when y is above 50.
constexpr float kTileW = 70, kTileH = 40, kShift = 50;

}  // namespace

// Returns whether one batch can be made and the most items the supplies allow. With one ingredient
// needing 2, a total of 7 and a recipe quantity of 4, that is 7 / 2 = 3 batches, or 12 items.
std::pair<bool, int> craft_availability(const std::string& result, const Recipe& recipe,
                                        const std::vector<std::pair<std::string, int>>& totals,
                                        const std::vector<std::pair<std::string, int>>& by_id) {
  int batches = INT_MAX;
  // A recipe without ingredients counts as unavailable, which also keeps the INT_MAX start value
  // out of the multiplication at the end.
  bool available = !recipe.ingredients.empty();
  for (const auto& [id, need] : recipe.ingredients) {
    const int n = std::max(1, need);
    int own = 0;  // of the result itself, which never stands in for its own ingredient
    if (stands_for_own(result, id))
      for (const auto& [key, count] : by_id)
        if (key == result) own += count;
    bool found = false;
    for (const auto& [key, total] : totals) {
      // Copies of the result are taken off a total they are part of: with a total of 5 that
      // includes 2 of the result, only 3 count as supplies.
      const int count = stands_for(key, result) ? total - own : total;
      if (!stands_for(key, id) || count < n) continue;
      found = true;
      batches = std::min(batches, count / n);
    }
    if (!found) available = false;
  }
  if (!available) return {false, 0};
  // A quantity below 1 is treated as 1, the same rule create_craftList() uses for the tile, so the
  // maximum is a whole number of the tile's batches.
  return {true, batches * std::max(1, recipe.qty)};
}

simple_crafting::simple_crafting(ScreenKit& kit, craft_confirm& dialog) : kit_(kit), dialog_(dialog) {
  // The callback holds this object, so the destructor must clear it, and the dialog has to outlive
  // the panel.
  dialog_.after_craft = [this] { remote_update(current_tab_); };
}

simple_crafting::~simple_crafting() {
  dialog_.after_craft = nullptr;
  clean_crafting();
}

void simple_crafting::init_smpcraft(const Edges& panel, const std::string& kind) {
  // Already open: building again would add a second group and a second frame hook.
  if (current_tab_) return;
  panel_ = panel;
  kind_ = kind.empty() ? "simple" : kind;
  current_tab_ = "blocks";
  auto& g = kit_.gfx();
  group_ = g.newGroup(kit_.stage());
  group_->name = "simple_crafting";
  const auto mid_y = static_cast<float>(kit_.ui.scrn.mid_y);

  auto area = g.newRect(*group_, static_cast<float>(panel_.right - 125), mid_y - 5, 240, 190);
  // Unseen but still hit-testable, so drags over the list reach scroll_touch().
  area->alpha = 0;
  area->isHitTestable = true;
  area->addEventListener("touch", [this](eng::Event& e) { return scroll_touch(e); });
  scroll_area_ = area;

  tabs_.clear();
  for (int i = 1; i <= 6; ++i) {
    Tab t;
    t.light = kit_.image(*group_, "textures/global_gui/buttons/tab_button.png", 0.1f, 0, 0);
    t.dark = kit_.image(*group_, "textures/global_gui/buttons/tab_buttonDark.png", 0.1f, 0, 0);
    // The width is scaled by hand to match the 0.1 scale the picture is drawn at; 20 stands in
    // when the picture is missing.
    const float w = t.light ? t.light->width() * 0.1f : 20;
    float x = static_cast<float>(i * (w + 1) + panel_.left + 120);
    if (kind_ == "complex") x -= 26;
    const float y = static_cast<float>(panel_.top - 9);
    for (auto* o : {t.light.get(), t.dark.get()}) {
      if (!o) continue;
      o->x = x;
      o->y = y;
      o->addEventListener("touch", [this, i](eng::Event& e) { return tab_touch(i, e); });
    }
    t.icon = kit_.item(*group_, kTabPictures[i - 1], 0.5f, x, y, std::nullopt);
    tabs_.push_back(t);
  }
  select_look(1);

  tiles_group_ = g.newGroup(*group_);
  tiles_group_->name = "craft_tiles";
  create_craftList("blocks");
  tiles_group_->y = kShift;
  if (auto mask = g.newMask("textures/masks/level_mask.png")) {
    tiles_group_->setMask(mask);
    tiles_group_->maskScaleX = 0.85f;
    tiles_group_->maskScaleY = 0.66f;
    tiles_group_->maskX = static_cast<float>(kit_.ui.scrn.mid_x + 100);
    // The mask moves with the group it is set on, so the group's y is subtracted to hold the
    // window still: at y = 50 it is 105, and 155 on the whole. frame() repeats this after each
    // move.
    tiles_group_->maskY = 155 - tiles_group_->y;
  }
  tiles_group_->toFront();
  speed_ = 0;
  frame_hook_ = kit_.world.engine.addFrameHook([this](double) { frame(); });
}

void simple_crafting::select_look(int chosen) {
  for (int i = 1; i <= static_cast<int>(tabs_.size()); ++i) {
    Tab& t = tabs_[static_cast<size_t>(i - 1)];
    const bool on = i == chosen;
    // The dark picture is drawn over the light one, so hiding it is what makes the chosen tab look
    // lit.
    if (t.dark) t.dark->isVisible = !on;
    if (t.icon) t.icon->setFillColor(on ? 1.f : 0.5f, on ? 1.f : 0.5f, on ? 1.f : 0.5f);
  }
  // The inventory's small crafting has no weapons.
  if (kind_ == "simple" && tabs_.size() == 6) {
    Tab& t = tabs_[5];
    for (auto* o : {static_cast<eng::DisplayObject*>(t.light.get()),
                    static_cast<eng::DisplayObject*>(t.dark.get()), t.icon.get()})
      if (o) o->isVisible = false;
  }
}

bool simple_crafting::tab_shown(int i) const {
  if (i < 1 || i > static_cast<int>(tabs_.size())) return false;
  return !(kind_ == "simple" && i == 6);
}

eng::Bounds simple_crafting::tab_bounds(int i) const {
  if (i < 1 || i > static_cast<int>(tabs_.size()) || !tabs_[static_cast<size_t>(i - 1)].light) return {};
  return tabs_[static_cast<size_t>(i - 1)].light->contentBounds();
}

bool simple_crafting::tab_touch(int i, const eng::Event& e) {
  if (!tab_shown(i) || dialog_.open()) return true;
  if (e.phase == "began") {
    pressed_tab_ = i;
    if (auto& t = tabs_[static_cast<size_t>(i - 1)].light) kit_.stage().setFocus(t, e.id);
  } else if (e.phase == "moved") {
    // Sliding off the tab drops the press for good; coming back before lifting does not restore
    // it.
    if (pressed_tab_ == i && !tab_bounds(i).contains(e.x, e.y)) {
      pressed_tab_ = 0;
      kit_.stage().releaseFocus(e.id);
    }
  } else if (e.phase == "ended" || e.phase == "cancelled") {
    kit_.stage().releaseFocus(e.id);
    // A cancelled touch clears the press without switching tabs.
    const bool lasted = pressed_tab_ == i && e.phase == "ended";
    pressed_tab_ = 0;
    if (lasted) press_tab(i);
  }
  return true;
}

void simple_crafting::press_tab(int i) {
  if (!current_tab_ || !tab_shown(i)) return;
  kit_.world.sound.play("buttonSound");
  // A new category starts at the top of its list, without the speed left from the last drag.
  if (tiles_group_) tiles_group_->y = kShift;
  speed_ = 0;
  // The old tiles must go first, because create_craftList() numbers and places new ones from the
  // current size of tiles_.
  kill_craft();
  current_tab_ = kCategories[i - 1];
  create_craftList(*current_tab_);
  select_look(i);
}

void simple_crafting::create_craftList(const std::string& category) {
  if (!tiles_group_) return;
  World& w = kit_.world;
  const auto& recipes = w.content.recipes;
  const auto totals = w.grids ? w.grids->compile_inv() : std::vector<std::pair<std::string, int>>{};
  const auto by_id = w.grids ? w.grids->compile_inv(true) : std::vector<std::pair<std::string, int>>{};
  auto list = recipes.simple_recs.find(kind_);
  if (list == recipes.simple_recs.end()) return;
  auto& g = kit_.gfx();
  eng::Group& parent = *tiles_group_;
  for (const std::string& result : list->second) {
    const Recipe* r = recipes.recipe(result);
    if (!r || r->cat != category) continue;
    // The tile's index, kept by its tap listener. It stays right because tiles are only appended
    // or all cleared together with their pictures.
    const size_t k = tiles_.size();
    CraftTile t;
    t.result = result;
    t.qty = std::max(1, r->qty);
    std::tie(t.available, t.max) = craft_availability(result, *r, totals, by_id);
    // Three tiles to a row: k = 4 gives column 2, row 1, so x = left - 26.6 + 150 and y = top +
    // 45.
    const int c = static_cast<int>(k % 3) + 1, row = static_cast<int>(k / 3);
    t.x = static_cast<float>(panel_.left - 26.6 + 75 * c);
    t.y = static_cast<float>(panel_.top + 45 * row);
    t.bg = g.newImageRect(parent, "textures/global_gui/menus/old_fabric.png", kTileW, kTileH);
    if (t.bg) {
      t.bg->x = t.x;
      t.bg->y = t.y;
      t.bg->alpha = 0.2f;
      if (t.available)
        t.bg->setFillColor(0, 1, 0);
      else
        t.bg->setFillColor(1, 0, 0);
      t.bg->isHitTestable = true;
      t.bg->addEventListener("tap", [this, k](eng::Event&) {
        tap_tile(k);
        return true;
      });
    }
    const float rx = t.x + 18, ry = t.y - 5;
    kit_.item(parent, result, 0.6f, rx, ry);
    kit_.label(parent, "=", 20, 0.4f, t.x, ry);
    static constexpr float kOffsets[4][2] = {{-22, -10}, {-12, -10}, {-22, 3}, {-12, 3}};
    size_t n = 0;
    for (const auto& [id, need] : r->ingredients) {
      // The tile has room for four ingredients; craft_availability() still checks the whole list.
      if (n >= 4) break;
      const float ix = t.x + kOffsets[n][0], iy = t.y + kOffsets[n][1];
      const ItemRecord* rec = w.content.dt.data.find(id);
      kit_.item(parent, id, 0.3f, ix, iy,
                rec && rec->color ? rec->color : std::optional<Rgb3>{Rgb3{1, 1, 1}});
      kit_.label(parent, std::to_string(need) + "x", 14, 0.4f, ix + 3, iy + 3);
      ++n;
    }
    kit_.label(parent, "x" + std::to_string(t.qty), 16, 0.55f, rx + 8, ry + 8);
    kit_.label(parent, kit_.text(result), 16, 0.35f, t.x, t.y + 14);
    tiles_.push_back(std::move(t));
  }
}

void simple_crafting::kill_craft() {
  tiles_.clear();
  if (tiles_group_) tiles_group_->clear();
}

// Rebuilds the tiles but leaves the group's y alone, so the player keeps the scroll position after
// a craft. Does nothing without a category or while the panel is closed.
void simple_crafting::remote_update(const std::optional<std::string>& category) {
  if (!category || !current_tab_) return;
  kill_craft();
  create_craftList(*category);
}

void simple_crafting::tap_tile(size_t k) {
  if (k >= tiles_.size()) return;
  const CraftTile& t = tiles_[k];
  if (!t.available) {
    kit_.world.core.show_msg("Not enough supplies.");
    return;
  }
  if (dialog_.open()) return;
  kit_.world.sound.play("buttonSound");
  // The tile's maximum and batch size become the dialog's m and q.
  dialog_.init_confirm(t.result, t.max, t.qty);
}

float simple_crafting::list_y() const {
  return tiles_group_ ? tiles_group_->y : 0;
}

float simple_crafting::tile_group_height() const {
  if (tiles_.empty()) return 0;
  float lo = tiles_.front().y, hi = tiles_.front().y;
  for (const auto& t : tiles_) {
    lo = std::min(lo, t.y);
    hi = std::max(hi, t.y);
  }
  // Tile positions are centres, so one tile height is added for the two outer halves: three rows
  // give 90 + 40 = 130.
  return hi - lo + kTileH;
}

bool simple_crafting::scroll_touch(const eng::Event& e) {
  // A list that fits the panel does not scroll, and the touch is passed on as unhandled.
  if (!tiles_group_ || tile_group_height() < panel_.bottom - panel_.top - 50) return false;
  if (e.phase == "began") {
    // Keeps the distance from the finger to the group's origin, so the list follows the finger
    // without jumping to it.
    grab_ = e.y - tiles_group_->y;
    began_ = e.time;
    began_y_ = tiles_group_->y;
    speed_ = 0;
    scroll_touch_id_ = e.id;
    if (scroll_area_) kit_.stage().setFocus(scroll_area_, e.id);
  } else if (e.phase == "moved") {
    tiles_group_->y = static_cast<float>(e.y - grab_);
  } else if (e.phase == "ended" || e.phase == "cancelled") {
    // The fling speed comes from the whole drag, not its last part: 30 points in 150 ms gives 30 /
    // 150 * 200 = 40. frame() takes off 1 and moves a tenth of the rest, so the first step is 3.9
    // points.
    const double ms = e.time - began_;
    // A touch that ends in the millisecond it began has no speed.
    speed_ = ms > 0 ? (tiles_group_->y - began_y_) / ms * 200 : 0;
    kit_.stage().releaseFocus(e.id);
  }
  return true;
}

void simple_crafting::frame() {
  if (!tiles_group_) return;
  // The speed shrinks by 1 a frame and is clamped at 0, so it cannot flip sign and send the list
  // back.
  if (speed_ > 0)
    speed_ = std::max(0.0, speed_ - 1);
  else if (speed_ < 0)
    speed_ = std::min(0.0, speed_ + 1);
  tiles_group_->y += static_cast<float>(speed_ * 0.1);
  if (!tiles_.empty()) {
    const CraftTile& first = tiles_.front();
    const CraftTile& last = tiles_.back();
    // The loop only sets how many one-point corrections a frame may make: with 12 tiles, a list
    // dragged 30 points too far comes back over three frames. Either correction also stops the
    // fling.
    for (size_t i = 0; i < tiles_.size(); ++i) {
      if (tiles_group_->y + first.y - kTileH / 2 > panel_.top + 30) {
        speed_ = 0;
        tiles_group_->y -= 1;
      }
      // Keeps the lower edge of the last tile from rising more than 30 points above the panel's
      // bottom.
      if (tiles_group_->y + last.y + kTileH / 2 < panel_.bottom - 30) {
        speed_ = 0;
        tiles_group_->y += 1;
      }
    }
  }
  tiles_group_->maskY = 155 - tiles_group_->y;
}

void simple_crafting::clean_crafting() {
  // The hook calls frame() on this object, so it must be gone before the object is; the destructor
  // relies on this too.
  if (frame_hook_) kit_.world.engine.removeFrameHook(*frame_hook_);
  frame_hook_.reset();
  tiles_.clear();
  tabs_.clear();
  if (group_) group_->removeSelf();
  group_.reset();
  tiles_group_.reset();
  scroll_area_.reset();
  // Lets init_smpcraft() build the panel again.
  current_tab_.reset();
  pressed_tab_ = 0;
}

}  // namespace zandri
