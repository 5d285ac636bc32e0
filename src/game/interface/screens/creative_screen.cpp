/*
 * Builds the catalogue on opening, keeps its list scrolling while it is open and takes everything
 * down on closing. All drawing hangs from one screen group, and the edges of the board and the
 * panel, measured first, place the tabs, the slots and the boxes. One number, offset_, holds the
 * scroll: a touch sets it, the frame hook glides and limits it, and place_list copies it to the
 * list group and its mask. Choosing a tab resets the scroll before new boxes are built. Item taps
 * and the hot bar are left to the grids.
 */
#include "game/interface/screens/creative_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "game/core_modules.h"
#include "game/game_content.h"
#include "game/interface/grids/core_grid.h"
#include "game/interface/gui/screens.h"
#include "game/world.h"
#include "libs/sound_lib.h"

namespace zandri {

namespace {
constexpr double kTabW = 34, kTabH = 26;  // the tab pictures at 0.1
constexpr double kLimit = 40;             // the list rests this far inside the panel's top and bottom edges
const char* const kBoxBg = "textures/global_gui/inventory/inv_bg.png";
}  // namespace

creative_menu::creative_menu(InvKit& kit, World& world, core_grid& grids, const InvCatalogue& cat)
    : kit_(kit), world_(world), grids_(grids), cat_(cat), lists_(world.engine.files, world.engine.console) {}

// The frame hook captures `this`, so it has to go even when the world ends with the catalogue
// still open. Nothing carried is put back here; that is done by kill_group.
creative_menu::~creative_menu() {
  if (frame_hook_) world_.engine.removeFrameHook(*frame_hook_);
  if (group_) group_->removeSelf();
}

// Boxes run left to right, eight to a row, counted from 1. Box 8 is row 1, column 8; box 9 starts
// row 2 at column 1, so with no scroll its centre is board left + 54 and board top + 105.
std::pair<double, double> creative_menu::box_centre(int i) const {
  const int row = (i - 1) / 8 + 1, col = (i - 1) % 8 + 1;
  return {board_.left + kBox * col + 14, board_.top + kBox * row + 25 + offset_};
}

void creative_menu::init_creative(const std::optional<std::string>& origin) {
  if (open_) return;
  open_ = true;
  origin_ = origin;
  world_.state.current_screen = kScreen;
  if (world_.services.ads_active()) world_.services.show_ad("banner");

  group_ = kit_.screen_group(kScreen);
  eng::Group* g = group_.get();
  blocker_ = kit_.blocker(g);
  board_ = kit_.board(g, kBoardScale);
  kit_.drop_bounds(board_);
  const auto& s = kit_.ui().scrn;
  eng::ImageRef panel_img;
  panel_ = kit_.scaled_image(g, "textures/global_gui/menus/menu_fg1.png", 0.5, 0.4, s.mid_x - 20,
                             s.mid_y - 16, kPanelW, kPanelH, &panel_img);
  grids_.add_eventsBar();

  tab_ = 1;
  for (int i = 1; i <= 8; ++i) {
    TabView& t = tabs_[static_cast<size_t>(i - 1)];
    // Tabs stand in a column 8 points clear of the panel's right edge, one tab height apart, the
    // first centred 26 points below the panel's top.
    const double x = panel_.right + 8 + kTabW / 2, y = panel_.top + kTabH * i;
    t.at = Edges{x - kTabW / 2, x + kTabW / 2, y - kTabH / 2, y + kTabH / 2};
    t.light = kit_.image(g, "textures/global_gui/buttons/tab_button.png", kTabW, kTabH, x, y);
    // The dark picture lies over the light one at the same place, so draw_tabs only has to hide it
    // to show a tab as chosen.
    t.dark = kit_.image(g, "textures/global_gui/buttons/tab_buttonDark.png", kTabW, kTabH, x, y);
    if (g) {
      t.icon = world_.content.sprites.get_frame(*g, kTabs[static_cast<size_t>(i - 1)].icon).object;
      if (t.icon) {
        t.icon->x = static_cast<float>(x);
        t.icon->y = static_cast<float>(y);
        t.icon->xScale = t.icon->yScale = 0.5f;
      }
    }
    if (t.light) {
      t.light->addEventListener("touch", [this, i](eng::Event& e) {
        TabView& tv = tabs_[static_cast<size_t>(i - 1)];
        const bool inside =
            e.x >= tv.at.left && e.x <= tv.at.right && e.y >= tv.at.top && e.y <= tv.at.bottom;
        if (e.phase == "began") {
          tv.held = true;
          // Focus keeps the finger's later events coming to this tab, which is how a slide off its
          // edges is noticed.
          if (kit_.ui().stage) kit_.ui().stage->setFocus(tv.light, e.id);
        } else if (e.phase == "moved" && tv.held && !inside) {
          // Sliding off gives the press up for good: coming back inside does not set held again,
          // so lifting there chooses nothing.
          tv.held = false;
          if (kit_.ui().stage) kit_.ui().stage->releaseFocus(e.id);
        } else if ((e.phase == "ended" || e.phase == "cancelled") && tv.held) {
          tv.held = false;
          if (kit_.ui().stage) kit_.ui().stage->releaseFocus(e.id);
          if (e.phase == "ended" && inside) choose_tab(i);
        }
        return true;
      });
    }
  }
  draw_tabs();

  std::vector<std::pair<double, double>> bar;
  const double bw = 100 * 0.35;
  for (int i = 1; i <= 9; ++i) {
    const double x = panel_.left - 16 + i * (bw + 6), y = board_.bottom - 35;
    kit_.scaled_image(g, "textures/global_gui/inventory/icon_bg.png", 0.35, 0.35, x, y, 100, 100);
    bar.emplace_back(x, y);
  }
  // The grids take the nine slot centres in order from the left, so the stacks land on the frames
  // just drawn.
  grids_.move_action(bar);
  close_ = kit_.close_button(g, board_, false, [this] { press_close(); });

  if (g) {
    list_ = kit_.gfx()->newGroup(*g);
    list_->name = "creative_list";
    if (auto mask = kit_.gfx()->newMask("textures/masks/level_mask.png")) {
      list_->setMask(mask);
      list_->maskScaleX = 1.85f;
      list_->maskScaleY = 0.8f;
    }
  }
  offset_ = velocity_ = 0;
  // Needs list_ from just above, since the boxes are put into that group, and an offset of 0, so
  // the list opens at its top. A missing list shows as an empty one.
  create_list(lists_.inv.count("blocks") ? lists_.inv.at("blocks") : std::vector<std::string>{});
  if (panel_img) {
    panel_img->addEventListener("touch", [this](eng::Event& e) {
      // A list too short to scroll leaves the touch unhandled, and no focus is taken for it.
      if (!scrolls()) return false;
      if (e.phase == "began" && kit_.ui().stage) kit_.ui().stage->setFocus(e.target, e.id);
      if ((e.phase == "ended" || e.phase == "cancelled") && kit_.ui().stage)
        kit_.ui().stage->releaseFocus(e.id);
      scroll_touch(e.phase, e.y, world_.engine.now());
      return true;
    });
  }
  frame_hook_ = world_.engine.addFrameHook([this](double) { frame(); });
  place_list();
}

void creative_menu::draw_tabs() {
  for (int i = 1; i <= 8; ++i) {
    TabView& t = tabs_[static_cast<size_t>(i - 1)];
    const bool on = i == tab_;
    if (t.dark) t.dark->isVisible = !on;
    if (t.icon) {
      const float c = on ? 1.0f : 0.5f;
      t.icon->setFillColor(c, c, c);
    }
  }
}

void creative_menu::choose_tab(int tab) {
  if (!open_ || tab < 1 || tab > 8) return;
  tab_ = tab;
  offset_ = 0;
  velocity_ = 0;
  // Offset and speed are already cleared here, so a glide from the former tab can't carry over
  // into the new list.
  const char* list = kTabs[static_cast<size_t>(tab - 1)].list;
  create_list(lists_.inv.count(list) ? lists_.inv.at(list) : std::vector<std::string>{});
  draw_tabs();
  place_list();
  world_.sound.play("buttonSound");
}

void creative_menu::clear_boxes() {
  for (auto& b : boxes_) {
    if (b.bg) b.bg->removeSelf();
    if (b.picture) b.picture->removeSelf();
  }
  boxes_.clear();
  items_.clear();
}

// `items` must not be the reference that shown_items() returns: clear_boxes empties that vector
// before it is copied. Without a list group the boxes are still recorded, only without pictures.
void creative_menu::create_list(const std::vector<std::string>& items) {
  clear_boxes();
  items_ = items;
  boxes_.reserve(items.size());
  const double base = offset_;
  // box_centre adds the scroll and the group's own y adds it too, so building at offset -80 would
  // shift every box by 160 instead of 80.
  offset_ = 0;  // boxes are laid in the list group's own coordinates
  for (size_t i = 0; i < items.size(); ++i) {
    Box b;
    b.item = items[i];
    if (list_) {
      const auto [x, y] = box_centre(static_cast<int>(i) + 1);
      b.bg = kit_.image(list_.get(), kBoxBg, 32, 32, x, y, 0.5);
      b.picture = world_.content.sprites.get_frame(*list_, b.item).object;
      if (b.picture) {
        b.picture->x = static_cast<float>(x);
        b.picture->y = static_cast<float>(y);
        b.picture->xScale = b.picture->yScale = 0.8f;
        if (auto t = cat_.tint(b.item))
          b.picture->setFillColor(static_cast<float>((*t)[0]), static_cast<float>((*t)[1]),
                                  static_cast<float>((*t)[2]));
      }
      if (b.bg) {
        b.bg->isHitTestable = true;
        // The listener gets its own copy of the name, because the box is moved into boxes_ below.
        const std::string item = b.item;
        b.bg->addEventListener("tap", [this, item](eng::Event&) {
          grids_.tap_creative(item);
          return true;
        });
      }
    }
    boxes_.push_back(std::move(b));
  }
  offset_ = base;
}

bool creative_menu::scrolls() const {
  // Rounds up to whole rows: 17 items give (17 + 7) / 8 = 3 rows, 120 points to compare with the
  // panel's height.
  const int rows = (static_cast<int>(items_.size()) + 7) / 8;
  return rows * kBox >= panel_.bottom - panel_.top;
}

void creative_menu::scroll_touch(const std::string& phase, double y, double time_ms) {
  if (!open_ || !scrolls()) return;
  if (phase == "began") {
    touching_ = true;
    // Keeps the distance from finger to offset, so the list doesn't jump to the finger when the
    // drag starts: grabbed at y 200 with offset -50 it is 250, and a move to 180 gives -70.
    touch_dist_ = y - offset_;
    touch_time_ = time_ms;
    touch_offset_ = offset_;
    velocity_ = 0;
  } else if (phase == "moved" && touching_) {
    offset_ = y - touch_dist_;
  } else if ((phase == "ended" || phase == "cancelled") && touching_) {
    touching_ = false;
    const double dt = time_ms - touch_time_;
    // Speed is the average over the whole touch. A drag of 60 points in 200 ms gives 60, which the
    // first frame lowers to 59 and turns into 5.9 points of travel. A touch of no duration gives 0
    // instead of a division by zero.
    velocity_ = dt > 0 ? (offset_ - touch_offset_) / dt * 200 : 0;
  }
  place_list();
}

void creative_menu::frame() {
  if (!open_) return;
  // Speed drops by 1 a frame and is clamped at 0, so a fraction such as 0.4 stops the list and
  // doesn't turn it round.
  if (velocity_ > 0) {
    velocity_ = std::max(0.0, velocity_ - 1);
  } else if (velocity_ < 0) {
    velocity_ = std::min(0.0, velocity_ + 1);
  }
  offset_ += velocity_ * 0.1;
  const int n = static_cast<int>(items_.size());
  // Each pass moves the list back by at most 1 point per limit, so a frame corrects up to one
  // point per item and a long overshoot eases back over several frames. When a short list breaks
  // both limits, the two steps cancel out. An empty list skips the loop.
  for (int k = 0; k < n; ++k) {
    if (box_centre(1).second > panel_.top + kLimit) {
      velocity_ = 0;
      offset_ -= 1;
    }
    if (box_centre(n).second < panel_.bottom - kLimit) {
      velocity_ = 0;
      offset_ += 1;
    }
  }
  place_list();
}

void creative_menu::place_list() {
  if (!list_) return;
  list_->y = static_cast<float>(offset_);
  // The window stays put on the screen while the list moves under it.
  const auto& s = kit_.ui().scrn;
  list_->maskX = static_cast<float>(s.mid_x - list_->x);
  // The mask moves with its group, so the scroll is taken off again: at offset -30 maskY is 175,
  // which is still 145 on the screen.
  list_->maskY = static_cast<float>(145 - list_->y);
}

void creative_menu::press_close() {
  if (!open_) return;
  if (origin_) {
    world_.sound.play("chestClose", 12);
    kill_group();
  } else {
    world_.sound.play("buttonSound");
    // Closing comes first, because it sets the current screen to "game" and would overwrite what
    // the inventory sets on opening.
    kill_group();
    open_inventory(world_, std::nullopt);
  }
}

void creative_menu::kill_group() {
  if (!open_) return;
  // Cleared before the rest, so a second call, or a frame or touch arriving during the teardown,
  // does nothing.
  open_ = false;
  if (frame_hook_) world_.engine.removeFrameHook(*frame_hook_);
  frame_hook_.reset();
  // A stack still on the finger goes back while the grids' events and the screen's drawing are in
  // place.
  grids_.put_back_carried();
  grids_.remove_eventsBar();
  clear_boxes();
  kit_.release(close_);
  for (auto& t : tabs_) t = TabView{};
  list_.reset();
  world_.state.game_paused = false;
  world_.state.current_screen = "game";
  grids_.move_barUp();
  grids_.detect_select();
  if (blocker_) blocker_->removeSelf();
  blocker_.reset();
  if (group_) group_->removeSelf();
  group_.reset();
  if (world_.services.ads_active()) world_.services.hide_banner();
}

}  // namespace zandri
