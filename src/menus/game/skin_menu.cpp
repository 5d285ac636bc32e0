/*
 * Shows the skins in a masked grid that scrolls by touch, and runs four buttons on the selected
 * one. init_skinSelect() builds the frame and calls load_skins() for the figures, the highlight
 * and the scroll thumb; reset_skins() clears the grid and calls it again after an import or a
 * deletion. on_frame_touch() drags the grid and sets speed_, and step(), called by the frame hook,
 * carries the fling on and brings the grid back into range. Both teardown paths call SkinData's
 * kill_players() before figures_ is emptied.
 */
#include "menus/game/skin_menu.h"

#include <algorithm>
#include <cmath>

#include "data/skin_data.h"
#include "data/skin_formats.h"
#include "game/game_core.h"
#include "game/player/player.h"
#include "game/world.h"
#include "menus/game/menu_kit.h"
#include "save/save_settings.h"

namespace zandri {

namespace {
constexpr float kFrameW = 274, kFrameH = 168;
}

void SkinMenu::init_skinSelect() {
  open_frame(kit_.text(lang_key("skin_menu")), "back_bttn");
  auto& g = kit_.gfx();
  frame_ = g.newRect(*group_, GameKit::kMidX, kFrameY, kFrameW, kFrameH);
  frame_->setFillColor(0.2f, 0.2f, 0.2f);
  frame_->isHitTestable = true;
  frame_->addEventListener("touch", [this](eng::Event& e) { return on_frame_touch(e); });
  auto inner = g.newRect(*group_, GameKit::kMidX, kFrameY, kFrameW - 4, kFrameH - 4);
  inner->setFillColor(60 / 255.f, 40 / 255.f, 29 / 255.f);
  grid_ = g.newGroup(*group_);
  if (auto mask = g.newMask("textures/masks/level_mask.png")) {
    grid_->setMask(mask);
    grid_->maskScaleX = 0.85f;
    grid_->maskScaleY = 0.66f;
  }
  track_ = g.newImageRect(*group_, "textures/global_gui/scroll/scroll_bg.png", 15, kFrameH - 4 + 12);
  if (track_) {
    track_->x = GameKit::kMidX + kFrameW / 2;
    track_->y = kFrameY;
  }
  // Comes after the grid and the track are made: without a grid it loads nothing, and without a
  // track it makes no thumb.
  load_skins();
  grid_->y = -20;

  const char* names[4] = {"select", "import", "delete_skin", "download"};
  const float xs[4] = {-114, -38, 38, 114};
  for (int i = 0; i < 4; ++i) {
    // Four bars 76 points apart: narrow enough not to overlap.
    WidgetSpec b = bar_button(names[i], 10, 0.125f, 0.11f);
    b.listener = [this](eng::Event& e) {
      if (e.target) on_press(e.target->name);
    };
    auto w = add(b, GameKit::kMidX + xs[i], bot_ - 50);
    const std::string& platform = kit_.engine.platform();
    if (i == 3 && (platform == "iPhone OS" || platform == "Mac OS X")) w->group->alpha = 0;
  }
  // The hook calls into this object, so its number is kept for kill_group() to remove it.
  frame_hook_ = kit_.engine.addFrameHook([this](double) { step(); });
}

void SkinMenu::load_skins() {
  SkinData* skins = kit_.core().skin_data();
  if (!skins || !grid_) return;
  const std::string draw = kit_.world.settings.setting("draw_mode").value_or("nearest");
  figures_ = skins->search_skins(*grid_, draw);
  for (size_t k = 0; k < figures_.size(); ++k) {
    auto& f = figures_[k];
    // Columns and rows count from 1. Figure k = 5 gets column 2 and row 2, so x = 75 * 2 + 52 =
    // 202 and y = 75 * 2 + 75 = 225.
    const int c = static_cast<int>(k % 4) + 1, r = static_cast<int>(k / 4) + 1;
    f->x = 75.0f * static_cast<float>(c) + 52;
    f->y = 75.0f * static_cast<float>(r) + 75;
    f->xScale = f->yScale = 0.7f;
    // The tap listener takes its own copy of the name, since this local is gone when a tap comes.
    const std::string name = f->name;
    f->addEventListener("tap", [this, name](eng::Event&) {
      select(name);
      return true;
    });
  }
  highlight_ = kit_.gfx().newRoundedRect(*grid_, 0, 0, 39, 72, 5);
  highlight_->alpha = 0.5f;
  highlight_->isVisible = false;
  // The selection stays empty when the skin in the settings has no figure; on_press() then falls
  // back to the setting.
  selection_.reset();
  const std::string current = kit_.world.settings.skin();
  for (auto& f : figures_)
    if (f->name == current) selection_ = current;
  place_highlight();
  if (!track_) return;
  const double list_h = std::ceil(static_cast<double>(figures_.size()) / 4.0) * 75;
  // reset_skins() leaves the old thumb in the group, so it is removed here before a new one is
  // made.
  if (thumb_) thumb_->removeSelf();
  // The longer the list, the shorter the thumb. Nine figures make three rows, so list_h is 225,
  // and a track 176 high gives 176 * 256 / 225, about 200, which the 0.25 scale draws at about 50.
  // The lower limit of 1 avoids a division by zero for an empty list.
  const float th = static_cast<float>(track_->height() * 256 / std::max(1.0, list_h));
  thumb_ = kit_.gfx().newImageRect(*group_, "textures/global_gui/scroll/scroll_bar.png", 15 / 0.3f, th);
  if (thumb_) {
    thumb_->xScale = 0.3f;
    thumb_->yScale = 0.25f;
    thumb_->x = track_->x;
  }
}

void SkinMenu::select(const std::string& name) {
  selection_ = name;
  place_highlight();
}

// Hides the highlight first, so that with no selection, or a name without a figure, none is shown.
// It is made after the figures, so it has to be sent to the back to lie behind them.
void SkinMenu::place_highlight() {
  if (!highlight_) return;
  highlight_->isVisible = false;
  if (!selection_) return;
  for (auto& f : figures_)
    if (f->name == *selection_) {
      highlight_->x = f->x;
      highlight_->y = f->y + 4;
      highlight_->isVisible = true;
      highlight_->toBack();
    }
}

// Rebuilds the grid from SkinData. The scroll position is not kept: the grid goes to 0 for the
// rebuild and ends at -50. The first test matters because the delayed deletion and the import
// callback can arrive when the screen has closed.
void SkinMenu::reset_skins() {
  if (!is_open()) return;
  grid_->y = 0;
  if (SkinData* skins = kit_.core().skin_data()) skins->kill_players();
  for (auto& f : figures_) f->removeSelf();
  figures_.clear();
  if (highlight_) highlight_->removeSelf();
  load_skins();
  grid_->y -= 50;
}

void SkinMenu::on_press(const std::string& name) {
  auto later = [this](std::function<void()> fn) {
    // The handles are kept because the callbacks use this object. clean() cancels them;
    // kill_group() does not, so a "select" already pressed still takes effect after the screen
    // closes.
    timers_.push_back(kit_.engine.timers.start(1000, [fn = std::move(fn)](const eng::TimerEvent&) { fn(); }));
  };
  if (name == "select") {
    kit_.standby("Loading Skin...");
    later([this] {
      // The selection is read when the wait ends, so a figure tapped meanwhile is the one used.
      // "delete_skin" fixes its name at the press instead.
      const std::string skin = selection_.value_or(kit_.world.settings.skin());
      kit_.save_param("skin", skin);
      kit_.core().set_icon(skin);
      // In "sandbox" mode the skin is saved and the icon set, but the running player is not
      // switched.
      if (kit_.core().mode() != "sandbox" && kit_.world.player)
        kit_.world.player->core.switch_player(skin, true);
    });
  } else if (name == "delete_skin") {
    const std::string sel = selection_.value_or(kit_.world.settings.skin());
    // Default skins and the skin in use are refused. With nothing selected, the name is that of
    // the skin in use, so that is refused too.
    if (defaultSkins().count(sel) || sel == kit_.world.settings.skin()) {
      kit_.alert(kit_.text(lang_key("oops")), kit_.text(lang_key("notAble")), {"OK"});
      return;
    }
    kit_.standby("deleting");
    later([this, sel] {
      SkinData* skins = kit_.core().skin_data();
      auto done = skins ? skins->delete_imported(sel) : std::nullopt;
      if (done && *done) {
        kit_.alert(kit_.text(lang_key("success")), kit_.text(lang_key("skinDeleted")), {"OK"});
        reset_skins();  // nothing once the screen has closed
      }
    });
  } else if (name == "download") {
    kit_.engine.native.open_url(kSkinsPage);
  } else if (name == "import") {
    import_.loadImages([this] { reset_skins(); });
  }
}

bool SkinMenu::on_frame_touch(eng::Event& e) {
  if (!grid_) return true;
  if (e.phase == "began") {
    // The offset keeps the grid from jumping to the finger. A touch at 150 with the grid at -20
    // gives 170, and moving to 120 then puts the grid at -50.
    touch_offset_ = e.y - grid_->y;
    touch_start_y_ = grid_->y;
    touch_time_ = e.time;
    speed_ = 0;
  } else if (e.phase == "moved") {
    grid_->y = e.y - touch_offset_;
  } else if (e.phase == "ended") {
    const double dur = e.time - touch_time_;
    // A touch that ends in the millisecond it began flings nothing.
    speed_ = dur > 0 ? (grid_->y - touch_start_y_) / dur * 200 : 0;
  }
  return true;
}

void SkinMenu::step() {
  if (!is_open() || !grid_) return;
  // The limits at zero keep a speed smaller than 1 from changing sign.
  if (speed_ > 0) speed_ = std::max(0.0, speed_ - 1);
  if (speed_ < 0) speed_ = std::min(0.0, speed_ + 1);
  grid_->y += static_cast<float>(speed_ / 10);
  const float frame_top = kFrameY - kFrameH / 2;
  if (!figures_.empty()) {
    // Each pass measures again and moves the grid by at most one point, so twelve figures allow up
    // to 12 points of correction per frame. frame_top is 155 - 84 = 71: the grid moves up while
    // the first figure's top is beyond 71, and down while the last one's bottom is less than 41.
    // Either case ends the fling.
    for (size_t i = 0; i < figures_.size(); ++i) {
      const auto first = figures_.front()->contentBounds();
      const auto last = figures_.back()->contentBounds();
      if (first.yMin > frame_top) {
        speed_ = 0;
        grid_->y -= 1;
      } else if (last.yMax < frame_top - 30) {
        speed_ = 0;
        grid_->y += 1;
      }
    }
  }
  // The mask stays where the frame is, whatever the scroll.
  grid_->maskX = GameKit::kMidX - grid_->x;
  grid_->maskY = kFrameY - grid_->y;
  if (thumb_ && track_) {
    const double list_h = std::ceil(static_cast<double>(figures_.size()) / 4.0) * 75;
    const float half = thumb_->height() * thumb_->yScale / 2;
    const float top = track_->y - track_->height() / 2 + 5 + half,
                bot = track_->y + track_->height() / 2 - 5 - half;
    float y = static_cast<float>(list_h / 2) - grid_->y;
    // std::clamp needs its lower limit not above the upper one, which fails when the thumb is
    // longer than the track.
    if (top <= bot) y = std::clamp(y, top, bot);
    thumb_->y = y;
    thumb_->isVisible = half * 2 <= 256;
  }
}

// Also run by the destructor, so no delayed callback can reach a destroyed menu. The order is free
// of trouble on a closed screen, as kill_group() then returns at once.
void SkinMenu::clean() {
  for (auto t : timers_) kit_.engine.timers.cancel(t);
  timers_.clear();
  kill_group();
}

void SkinMenu::kill_group() {
  if (!is_open()) return;
  // The hook goes first, so that no further frame step works on the grid being taken down.
  if (frame_hook_) kit_.engine.removeFrameHook(frame_hook_);
  frame_hook_ = 0;
  import_.close_picker();
  if (SkinData* skins = kit_.core().skin_data()) skins->kill_players();
  PauseScreen::kill_group();
  figures_.clear();
  grid_.reset();
  frame_.reset();
  highlight_.reset();
  track_.reset();
  thumb_.reset();
  kit_.world.state.current_screen = "game";
}

}  // namespace zandri
