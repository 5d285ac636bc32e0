/*
 * Lists the saved worlds in a masked, draggable column and loads or deletes the selected one.
 * load_levels() builds the layers on the stage, and init_load() then moves the list and the scroll
 * bar into the screen's group so that they slide with it. Touches only set the list's position and
 * velocity_; step(), run by a frame hook, applies momentum and limits and places the scroll thumb
 * and the mask. Leaving goes through tran_outLM(), which stores where to go in mode_, and finish()
 * acts on it when the slide is over and takes the list down.
 */
#include "menus/main/load_menu.h"

#include <cmath>

#include "game/visit/visit.h"
#include "menus/main/front_end.h"
#include "save/world_paths.h"

namespace zandri {

namespace {
constexpr const char* kBox = "textures/global_gui/inventory/grid_bx.png";
// The touch surface takes this size, the brown column its width, and step() measures its scroll
// limits from the height.
constexpr float kSurfaceW = 256, kSurfaceH = 186;
// The window's mask, and where it is held in the screen group's coordinates.
constexpr const char* kMask = "textures/masks/level_mask.png";
constexpr float kMaskScale = 0.7f, kWindowY = 160;
}  // namespace

// The frame hook holds a pointer to this object, so it must not outlive it.
GetLevels::~GetLevels() {
  if (hook_) front_.engine.removeFrameHook(hook_);
}

// Drops any earlier list first, so a repeated call leaves one frame hook and one set of layers.
// The selection goes back to "none", which stays if there are no worlds.
void GetLevels::load_levels(float base_line) {
  clean_levels();
  auto& gfx = front_.engine.graphics;
  const auto& s = front_.scrn;
  base_ = base_line;
  world_selected = "none";

  // The touch surface stays in place under everything while the screen slides.
  surface_ = gfx.newRect(front_.engine.stage(), s.mid_x, s.mid_y, kSurfaceW, kSurfaceH);
  surface_->isVisible = false;
  // An invisible rectangle still has to receive the drags, hence the explicit hit test.
  surface_->isHitTestable = true;
  front_.engine.stage().insert(0, surface_);
  surface_->addEventListener("touch", [this](eng::Event& e) { return on_touch(e); });

  // The list: a brown column under the rows, seen through the mask's window.
  list_ = gfx.newGroup(front_.engine.stage());
  auto column = gfx.newRect(*list_, s.mid_x, s.mid_y, kSurfaceW, 9999);
  column->setFillColor(60 / 255.f, 40 / 255.f, 29 / 255.f);
  if (auto mask = gfx.newMask(kMask)) {
    list_->setMask(mask);
    list_->maskScaleX = list_->maskScaleY = kMaskScale;
    list_->maskX = s.mid_x;
  }
  scroll_ = gfx.newGroup(front_.engine.stage());
  track_ = gfx.newImage(*scroll_, "textures/global_gui/scroll/scroll_bg.png");
  thumb_ = gfx.newImage(*scroll_, "textures/global_gui/scroll/scroll_bar.png");
  for (auto& o : {track_, thumb_}) {
    if (!o) continue;
    o->xScale = 0.3f;
    o->yScale = 0.28f;
    o->x = s.mid_x + kSurfaceW / 2 - 10;
    o->y = AppSettings::content_height / 2.f;
  }

  const auto names = front_.settings.save_names();
  for (const auto& w : names) {
    Row r;
    r.name = w;
    r.box = gfx.newImage(*list_, kBox);
    if (r.box) {
      r.box->xScale = 9;
      r.box->yScale = 1;
      r.box->alpha = 0.5f;
      r.box->x = s.mid_x;
      r.box->name = w;
      // The listener holds the name and not a row index, because indices shift when remove_level()
      // erases a row.
      r.box->addEventListener("tap", [this, w](eng::Event&) {
        select(w);
        return true;
      });
    }
    // A listed name that cannot be a folder name (a hand-edited list) has no thumbnail to show.
    const bool safe_name = valid_world_name(w);
    const std::string shot = safe_name ? "worlds/" + w + "/map/world_shot.jpg" : std::string();
    const bool has_shot = safe_name && front_.settings.doesFileExist(shot, SaveSettings::Base::Documents);
    r.thumb = has_shot ? gfx.newImage(*list_, shot, eng::Dir::Documents) : nullptr;
    // The box picture stands in both when there is no screenshot and when the screenshot fails to
    // load.
    if (!r.thumb) r.thumb = gfx.newImage(*list_, kBox);
    if (r.thumb) {
      r.thumb->xScale = r.thumb->yScale = 0.04f;
      r.thumb->x = AppSettings::content_width * 0.33f;
    }
    eng::TextOptions o;
    o.text = front_.widgets.text(lang_key("world")) + w;
    o.fontSize = 14;
    o.x = s.mid_x + 25;
    r.text = gfx.newText(*list_, o);
    r.text->xScale = r.text->yScale = 0.8f;
    o.text = (has_shot && r.thumb) ? "" : front_.widgets.text(lang_key("no_image"));
    o.fontSize = 10;
    r.note = gfx.newText(*list_, o);
    r.note->xScale = r.note->yScale = 0.8f;
    r.note->setFillColor(0, 0, 0);
    rows_.push_back(r);
  }
  place_rows();
  if (!rows_.empty()) select(rows_.front().name);
  // With 3 worlds the list starts at -126, so the last row, laid at base_ + 120, appears at base_
  // - 6. If that is beyond the limits, step() brings the list back a little each frame.
  list_->y = -42.f * static_cast<float>(rows_.size());
  hook_ = front_.engine.addFrameHook([this](double) { step(); });
  step();
}

// Positions follow from the index alone: the first row is at base_ + 40, the second at base_ + 80.
// Calling this after an erase therefore closes the gap.
void GetLevels::place_rows() {
  for (size_t i = 0; i < rows_.size(); ++i) {
    const float y = base_ + 40.f * static_cast<float>(i + 1);
    auto& r = rows_[i];
    if (r.box) r.box->y = y;
    if (r.thumb) r.thumb->y = y;
    if (r.text) r.text->y = y;
    if (r.note) r.note->y = y + 10;
  }
}

// Lights the box of the named row and dims the others. The name is stored even if no row has it.
void GetLevels::select(const std::string& name) {
  for (auto& r : rows_) {
    if (!r.box) continue;
    const float v = r.name == name ? 1.f : 0.3f;
    r.box->setFillColor(v, v, v);
  }
  world_selected = name;
}

bool GetLevels::on_touch(eng::Event& e) {
  if (!list_) return false;
  if (e.phase == "began") {
    front_.engine.stage().setFocus(surface_, e.id);
    // The distance from finger to list origin is kept for the whole drag. Grabbing at 200 with the
    // list at -40 stores 240, so moving to 210 puts the list at -30 with no jump.
    touch_dist_ = e.y - list_->y;
    touch_time_ = e.time;
    touch_offset_ = list_->y;
    velocity_ = 0;
  } else if (e.phase == "moved") {
    list_->y = e.y - touch_dist_;
  } else if (e.phase == "ended" || e.phase == "cancelled") {
    front_.engine.stage().releaseFocus(e.id);
    const double dt = e.time - touch_time_;
    // The speed is the average over the whole drag: 50 units in a time of 100 gives 50 / 100 * 200
    // = 100. A touch with no elapsed time gives 0 instead of a division by zero.
    velocity_ = dt > 0 ? static_cast<float>((list_->y - touch_offset_) / dt * 200) : 0.f;
  }
  return true;
}

void GetLevels::step() {
  if (!list_ || list_->removed()) return;
  // Momentum.
  if (velocity_ > 0) velocity_ = std::max(0.f, velocity_ - 1);
  // Both branches step towards zero and clamp there, so the speed cannot change sign. A speed of
  // 100 drops to 99 on the first frame and moves the list by 9.9.
  if (velocity_ < 0) velocity_ = std::min(0.f, velocity_ + 1);
  list_->y += velocity_ / 10;
  // Bounds, once per row.
  const float surface_bot = front_.scrn.mid_y + kSurfaceH / 2,
              surface_top = front_.scrn.mid_y - kSurfaceH / 2;
  // The first row may not sink below mid_y + 63, nor the last rise above mid_y - 63. Each pass
  // moves the list by one unit, so 10 rows return by up to 10 units a frame. Hitting a limit also
  // ends the momentum.
  for (size_t k = 0; k < rows_.size(); ++k) {
    const auto& first = rows_.front().box;
    const auto& last = rows_.back().box;
    if (first && first->localToContent(0, 0).y > surface_bot - 30) {
      velocity_ = 0;
      list_->y -= 1;
    }
    if (last && last->localToContent(0, 0).y < surface_top + 30) {
      velocity_ = 0;
      list_->y += 1;
    }
  }
  // Thumb.
  if (thumb_ && track_) {
    const float track_h = track_->height() * track_->yScale;
    const float n = static_cast<float>(rows_.size());
    // The thumb shrinks as the list grows: 10 rows of 40 units give 256 / 400 = 0.64 of the
    // track's height. An empty list skips this, as it would divide by zero.
    if (n > 0) thumb_->setSize(thumb_->width(), track_h * 256 / (40 * n));
    const float thumb_h = thumb_->height() * thumb_->yScale;
    // The thumb moves against the list, and the lines below keep it 5 units inside both ends of
    // the track.
    thumb_->y = 40 * n - list_->y;
    const float track_top = track_->y - track_h / 2, track_bot = track_->y + track_h / 2;
    if (thumb_->y + thumb_h / 2 >= track_bot - 5) {
      thumb_->y = track_bot - 5 - thumb_h / 2;
    } else if (thumb_->y - thumb_h / 2 <= track_top + 5) {
      thumb_->y = track_top + 5 + thumb_h / 2;
    }
    thumb_->isVisible = n > 0 && thumb_h <= 256;
  }
  // The window stays still in the screen's group while the rows move through it (put back after
  // the bounds too, so that it never lags behind a returning list).
  list_->maskY = kWindowY - list_->y;
}

// The world is deleted from the settings even if it has no row here. The row's objects are removed
// before the erase, while the iterator still points at them.
void GetLevels::remove_level(const std::string& name) {
  auto it = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.name == name; });
  front_.settings.delete_worldS(name);
  if (it == rows_.end()) return;
  for (const auto& o : {eng::ObjectRef(it->box), eng::ObjectRef(it->thumb), eng::ObjectRef(it->text),
                        eng::ObjectRef(it->note)})
    if (o) o->removeSelf();
  rows_.erase(it);
  place_rows();
  if (world_selected == name && !rows_.empty()) select(rows_.front().name);
}

// Removes the hook before the layers it works on. Every reference is reset, so a second call finds
// nothing to do; world_selected keeps its value until the next load_levels().
void GetLevels::clean_levels() {
  if (hook_) front_.engine.removeFrameHook(hook_);
  hook_ = 0;
  for (const auto& o : {eng::ObjectRef(surface_), eng::ObjectRef(list_), eng::ObjectRef(scroll_)})
    if (o) o->removeSelf();
  surface_.reset();
  list_.reset();
  scroll_.reset();
  track_.reset();
  thumb_.reset();
  rows_.clear();
}

void LoadMenu::init_load() {
  // open_ stays true until finish() has run, so a call during the slide out is ignored.
  if (open_) return;
  open_ = true;
  mode_.clear();
  front_.nav.open("load_menu");
  open_frame(0.3f, front_.widgets.text(lang_key("load_world")));
  auto& gfx = front_.engine.graphics;
  const auto& s = front_.scrn;
  auto panel = gfx.newRect(*group_, s.mid_x + 3, s.mid_y, 236, 175);
  panel->setFillColor(0, 0, 0, 0.9f);
  levels_.load_levels(title_y_);
  // Only these two layers join the sliding group; the touch surface stays on the stage.
  group_->insert(levels_.list_layer());
  group_->insert(levels_.scroll_layer());
  // The close button was made with the frame, before the panel and the list, and has to be raised
  // above them.
  close_->group->toFront();

  WidgetSpec load = bordered_button(lang_key("load_world"), 10);
  load.presses = 1;
  load.listener = [this](eng::Event&) { tran_outLM("load"); };
  add(load, s.mid_x - 75, 265);
  WidgetSpec del = bordered_button(lang_key("delete_world"), 10);
  del.listener = [this](eng::Event&) { ask_delete(); };
  add(del, s.mid_x + 75, 265);
  slide_in();
}

void LoadMenu::ask_delete() {
  const std::string name = levels_.world_selected;
  if (name == "none") return;
  auto& tr = front_.widgets;
  front_.alert(tr.text(lang_key("delete_world")), tr.text(lang_key("delete")) + name + "?",
               {tr.text(lang_key("yes")), tr.text(lang_key("no"))}, [this, name](int button) {
                 // The answer may come after the screen has been left, hence the check of open_.
                 // The name is the one the question showed, whatever is selected by now.
                 if (button != 1 || !open_) return;
                 front_.deleter.delete_world(name);
                 levels_.remove_level(name);
                 if (front_.settings.get_numSaves() == 0) {
                   // The empty mode makes finish() only clean up, since the next screen is opened
                   // right here.
                   tran_outLM();
                   front_.new_menu.init_new();
                 }
               });
}

void LoadMenu::tran_outLM(const std::string& mode) {
  if (!open_ || !is_open()) return;
  mode_ = mode;
  // A second leaving (the back key during a load's slide) starts the slide again from here.
  leave(400, [this] { finish(); });
}

// Reads mode_ at the end of the slide, so the latest request decides: "load" followed by "back"
// goes back. For a load, the front end's shell is taken down before the visit starts.
void LoadMenu::finish() {
  const std::string mode = mode_;
  const std::string name = levels_.world_selected;
  if (mode == "load") {
    front_.main_menu.clean_backgroup();
    front_.visit().init_build(name);
  } else if (mode == "back") {
    front_.new_menu.init_new();
  }
  levels_.clean_levels();
  open_ = false;
}

void LoadMenu::on_close() {
  tran_outLM("back");
}

}  // namespace zandri
