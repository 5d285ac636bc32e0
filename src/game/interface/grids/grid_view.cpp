/*
 * Draws the inventory grids and the dragged stack, and turns taps and touches on slots into calls
 * on core_grid. A grid_view registers as its SlotGrid's listener, draws the current slots once,
 * then redraws a slot on slot_changed and repositions them on slots_moved; entry i - 1 belongs to
 * slot i throughout. When the UI is not drawn, both views still register but create no objects, so
 * their callbacks check the group or the entry range first. The grids must outlive the views,
 * whose destructors write to them to unregister.
 */
#include "game/interface/grids/grid_view.h"

#include "game/game_content.h"
#include "game/world.h"

namespace zandri {

// The wear frame is centred in the box, (40 - 25) / 2 = 7.5, and lies 6 + 5 = 11 points below the
// slot's centre.
grid_view::Look bar_look() {
  return {40, 0.6f, 20, 6, 25, 24, 7.5f, 5};
}
grid_view::Look backpack_look() {
  return {32, 0.7f, 24, 8, 28, 27, 2.5f, 4};
}
grid_view::Look armor_look() {
  // No count shows; the wear bar's frame lies 13 points below the slot's centre.
  return {32, 0.7f, 24, 9, 28, 27, 2.5f, 4};
}

grid_view::grid_view(UiContext& ui, World& world, core_grid& grids, SlotGrid& grid, Look look)
    : ui_(ui), world_(world), grids_(grids), grid_(grid), look_(look) {
  grid_.set_listener(this);
  if (!ui_.drawn()) return;
  auto& g = *ui_.gfx;
  group_ = g.newGroup(*ui_.stage);
  group_->name = grid_.side();
  entries_.resize(static_cast<size_t>(grid_.size()));
  for (int i = 1; i <= grid_.size(); ++i) {
    auto& e = entries_[static_cast<size_t>(i - 1)];
    e.grid_b = hit_box(g, *group_, "textures/global_gui/inventory/grid_bx.png", look_.box, look_.box);
    {
      const std::string side = grid_.side();
      e.grid_b->addEventListener("tap", [this, side, i](eng::Event&) {
        if (!grid_.shown()) return false;
        grids_.tap(side, i);
        return true;
      });
      e.grid_b->addEventListener("touch", [this, side, i](eng::Event& ev) {
        // Unlike a tap, a drag also needs a screen to have attached the transfer handlers; a shown
        // grid without them answers taps only.
        if (!grid_.events() || !grid_.shown()) return false;
        grids_.drag(side, i, ev.phase, ev.x, ev.y, ev.id);
        return true;
      });
    }
    eng::TextOptions o;
    o.fontSize = look_.font;
    e.number_text = g.newText(*group_, o);
    e.number_text->xScale = e.number_text->yScale = 0.4f;
    e.dmg_barBG = g.newRect(*group_, 0, 0, look_.frame_w, 3);
    e.dmg_barBG->setFillColor(0, 0, 0);
    e.dmg_barBG->anchorX = 0;
    e.dmg_barBG->isVisible = false;
    e.dmg_bar = g.newRect(*group_, 0, 0, look_.bar_w, 2);
    e.dmg_bar->setFillColor(0, 1, 0);
    // Anchored at its left end, so the scaling in slot_changed shortens the bar from the right.
    e.dmg_bar->anchorX = 0;
    e.dmg_bar->isVisible = false;
  }
  group_->alpha = grid_.shown() ? 1.0f : 0.0f;
  // The grid reports only later changes, so what it already holds is drawn here.
  for (const auto& s : grid_.slots()) slot_changed(s);
}

grid_view::~grid_view() {
  grid_.set_listener(nullptr);
  if (group_) group_->removeSelf();
}

void grid_view::place(const slot_box& s, Entry& e) {
  if (e.grid_b) {
    e.grid_b->x = s.x;
    e.grid_b->y = s.y;
  }
  if (e.item) {
    e.item->x = s.x;
    e.item->y = s.y;
  }
  const float tx = s.x + look_.text_off, ty = s.y + look_.text_off;
  if (e.number_text) {
    e.number_text->x = tx;
    e.number_text->y = ty;
    e.number_text->toFront();
  }
  // For the hot bar's 40-point box at x = 100 the frame starts at 100 - 20 + 7.5 = 87.5 and the
  // fill at 88, which leaves half a point of frame at each end of a full bar.
  const float left = s.x - look_.box / 2 + look_.frame_left;
  // The frame is raised before the fill, so the fill ends up on top of it.
  for (auto* r : {e.dmg_barBG.get(), e.dmg_bar.get()}) {
    if (!r) continue;
    r->x = left;
    r->y = ty + look_.below_text;
    r->toFront();
  }
  if (e.dmg_bar) e.dmg_bar->x = left + 0.5f;
}

void grid_view::slot_changed(const slot_box& s) {
  if (!group_ || s.indx < 1 || s.indx > static_cast<int>(entries_.size())) return;
  auto& e = entries_[static_cast<size_t>(s.indx - 1)];
  // The picture is rebuilt only when the id changes; a count or wear change keeps the object,
  // along with a turn set by picture_transform.
  if (e.item_id != s.taken) {
    if (e.item) e.item->removeSelf();
    e.item.reset();
    e.item_id = s.taken;
    if (!s.empty()) {
      e.item = world_.content.sprites.get_frame(*group_, s.taken).object;
      if (e.item) {
        e.item->xScale = e.item->yScale = look_.picture;
        // Behind the count texts and bars.
        e.item->toBack();
      }
    }
  }
  if (e.item) {
    if (s.color) {
      e.item->setFillColor(static_cast<float>((*s.color)[0]), static_cast<float>((*s.color)[1]),
                           static_cast<float>((*s.color)[2]));
    } else {
      // A kept picture may still carry an earlier tint, so a missing tint has to be written as
      // white.
      e.item->setFillColor(1, 1, 1);
    }
  }
  if (e.number_text) e.number_text->setText(s.number_text());
  const bool worn = s.bar.has_value();
  if (e.dmg_barBG) e.dmg_barBG->isVisible = worn;
  if (e.dmg_bar) {
    e.dmg_bar->isVisible = worn;
    if (worn) {
      // Keeps the horizontal scale above zero even for a fraction of 0.
      e.dmg_bar->xScale = static_cast<float>(std::max(0.0001, s.bar->fraction));
      e.dmg_bar->setFillColor(static_cast<float>(s.bar->color[0]), static_cast<float>(s.bar->color[1]),
                              static_cast<float>(s.bar->color[2]));
    }
  }
  place(s, e);
}

void grid_view::slots_moved() {
  for (const auto& s : grid_.slots()) {
    if (s.indx >= 1 && s.indx <= static_cast<int>(entries_.size()))
      place(s, entries_[static_cast<size_t>(s.indx - 1)]);
  }
  if (group_ && grid_.side() != "bar") group_->toFront();
  // The cast is unchecked: a grid whose side is "bar" has to be a bar_grid.
  if (group_ && grid_.side() == "bar" && !static_cast<bar_grid&>(grid_).in_row()) group_->toFront();
}

void grid_view::shown_changed(bool shown) {
  if (group_) group_->alpha = shown ? 1.0f : 0.0f;
}

void grid_view::picture_transform(const slot_box& s, double rotation, double x_scale) {
  if (s.indx < 1 || s.indx > static_cast<int>(entries_.size())) return;
  auto& e = entries_[static_cast<size_t>(s.indx - 1)];
  if (!e.item) return;
  e.item->rotation = static_cast<float>(rotation);
  // Replaces the look's picture scale instead of multiplying it, so a hot-bar picture mirrored at
  // its usual size needs -0.6.
  e.item->xScale = static_cast<float>(x_scale);
}

follow_view::follow_view(UiContext& ui, World& world, core_grid& grids)
    : ui_(ui), world_(world), grids_(grids) {
  grids_.f_grd().on_change = [this](const follow_grid& f) { changed(f); };
  if (!ui_.drawn()) return;
  localGroup = ui_.gfx->newGroup(*ui_.stage);
  localGroup->name = "follow";
  eng::TextOptions o;
  o.fontSize = 30;
  number_text_ = ui_.gfx->newText(*localGroup, o);
  number_text_->xScale = number_text_->yScale = 0.4f;
  number_text_->x = number_text_->y = 11;
  localGroup->addEventListener(
      "touch", [this](eng::Event& e) { return grids_.carrier_touch(e.phase, e.x, e.y, e.id); });
}

follow_view::~follow_view() {
  grids_.f_grd().on_change = nullptr;
  if (localGroup) localGroup->removeSelf();
}

void follow_view::changed(const follow_grid& f) {
  if (!localGroup) return;
  const auto& s = f.follow_grd;
  if (item_id_ != s.taken) {
    if (item_) item_->removeSelf();
    item_.reset();
    item_id_ = s.taken;
    if (!s.empty()) {
      item_ = world_.content.sprites.get_frame(*localGroup, s.taken).object;
      if (item_) item_->toBack();
    }
  }
  if (item_ && s.color) {
    item_->setFillColor(static_cast<float>((*s.color)[0]), static_cast<float>((*s.color)[1]),
                        static_cast<float>((*s.color)[2]));
  }
  if (number_text_) number_text_->setText(s.number_text());
  // The picture gets no scale of its own here; the group's scale sizes it together with the count
  // text.
  localGroup->xScale = localGroup->yScale = static_cast<float>(f.scale);
  localGroup->x = s.x;
  localGroup->y = s.y;
  if (f.carrying()) {
    localGroup->toFront();
    // The carrier takes the touch that lifted the stack.
    if (f.touch_id && focus_ != f.touch_id && ui_.stage) {
      // Focus is set once per touch id: later changes during the same drag find focus_ equal to
      // touch_id and skip this, until the end of carrying releases it.
      ui_.stage->setFocus(localGroup, *f.touch_id);
      focus_ = f.touch_id;
    }
  } else if (focus_) {
    if (ui_.stage) ui_.stage->releaseFocus(*focus_);
    focus_.reset();
  }
}

}  // namespace zandri
