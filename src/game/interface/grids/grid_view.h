// The drawing of the hot bar, the backpack and the drag carrier: a hit-testable box per slot with
// the item's picture, its count text and its wear bar, and the carried stack under the finger. The
// boxes hand their taps and touches to the inventory facade.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/objects.h"
#include "game/interface/grids/core_grid.h"
#include "game/interface/gui/ui_context.h"

namespace zandri {

class grid_view : public GridListener {
 public:
  // The look of one grid's slots.
  struct Look {
    float box = 32;        // box side
    float picture = 0.7f;  // picture scale
    float font = 24;       // count text size (shown at 0.4)
    float text_off = 8;    // count text offset right and down
    float frame_w = 28, bar_w = 27;
    float frame_left = 2.5f;  // frame's left end from the box's left edge
    float below_text = 4;     // frame's distance below the count text
  };

  grid_view(UiContext& ui, World& world, core_grid& grids, SlotGrid& grid, Look look);
  ~grid_view() override;

  void slot_changed(const slot_box& s) override;
  void slots_moved() override;
  void shown_changed(bool shown) override;
  void picture_transform(const slot_box& s, double rotation, double x_scale) override;

  eng::Group* group() { return group_.get(); }
  void to_front() {
    if (group_) group_->toFront();
  }

 private:
  struct Entry {
    eng::ObjectRef grid_b;
    eng::ObjectRef item;
    std::string item_id;
    eng::TextRef number_text;
    eng::RectRef dmg_barBG, dmg_bar;
  };
  void place(const slot_box& s, Entry& e);

  UiContext& ui_;
  World& world_;
  core_grid& grids_;
  SlotGrid& grid_;
  Look look_;
  eng::GroupRef group_;
  std::vector<Entry> entries_;
};

// The drag carrier's drawing: the carried stack at the finger, over everything.
class follow_view {
 public:
  follow_view(UiContext& ui, World& world, core_grid& grids);
  ~follow_view();
  void changed(const follow_grid& f);
  eng::GroupRef localGroup;

 private:
  UiContext& ui_;
  World& world_;
  core_grid& grids_;
  eng::ObjectRef item_;
  std::string item_id_;
  eng::TextRef number_text_;
  std::optional<int> focus_;
};

// The looks of the hot bar, the backpack and the armour grid.
grid_view::Look bar_look();
grid_view::Look backpack_look();
grid_view::Look armor_look();

}  // namespace zandri
