/*
 * Takes one capture from the screen to its removal. init_screenShot() writes the screen to a cache
 * file and loads it twice, as a hidden full-size image and as a smaller preview. save() shows the
 * full image, then copies the file to the photo library from a timer. kill_group() deletes the
 * cache file, so the copy has to be made before it.
 */
#include "menus/game/screen_shot.h"

#include <system_error>

#include "game/world.h"
#include "menus/game/game_menu.h"
#include "menus/game/menu_kit.h"

namespace zandri {

void ScreenShot::init_screenShot() {
  // The capture first: nothing of this screen is drawn yet.
  const auto m = kit_.engine.metrics();
  const eng::Bounds whole{m.screenOriginX, m.screenOriginY, m.screenOriginX + m.actualWidth,
                          m.screenOriginY + m.actualHeight};
  // A fresh name for each capture, so the picture shown is never an earlier one.
  capture_ = kit_.engine.files.doc("photo_cache/screen_shot" + std::to_string(++count_) + ".png");
  std::error_code ec;
  std::filesystem::create_directories(capture_.parent_path(), ec);
  const bool taken = kit_.engine.capture(capture_.string(), whole);
  open_frame(kit_.text(lang_key("screen_shot")), "back");
  if (taken) {
    full_ = kit_.gfx().newImage(*group_, capture_.string());
    if (full_) {
      full_->x = GameKit::kMidX;
      full_->y = GameKit::kMidY;
      // Hidden until save() shows it. save() also copies the capture only when this image could be
      // loaded.
      full_->alpha = 0;
    }
    preview_ = kit_.gfx().newImage(*group_, capture_.string());
  }
  float preview_bot = GameKit::kMidY - 25;
  if (preview_) {
    preview_->xScale = preview_->yScale = 0.4f;
    preview_->x = GameKit::kMidX;
    preview_->y = GameKit::kMidY - 25;
    preview_bot = preview_->contentBounds().yMax;
  }
  WidgetSpec b = bar_button(std::string(lang_key("save_screen")), 11, 0.24f, 0.22f);
  b.presses = 1;
  b.listener = [this](eng::Event&) { save(); };
  add(b, GameKit::kMidX, preview_bot + 40);
}

void ScreenShot::save() {
  if (!is_open()) return;
  kit_.standby("Saving Screen Shot...");
  if (full_) full_->alpha = 1;
  // The copy waits for a timer so that control returns to the engine first, with the standby text
  // and the full image already set.
  save_timer_ = kit_.engine.timers.start(1, [this](const eng::TimerEvent&) {
    // The handle is dropped first, so the kill_group() below does not cancel the timer that is
    // running this code.
    save_timer_.reset();
    if (!is_open()) return;
    if (full_) full_->toFront();
    std::optional<std::string> saved;
    // Kept apart from the result of the copy, so that the alerts can tell a missing folder from a
    // failed save.
    const bool library = kit_.photos.folder().has_value();
    if (library && full_) saved = kit_.photos.save_capture(capture_);
    kill_group();
    menu_.show_buttons();
    if (!library) {
      kit_.alert("No Photo Library", "This device does not have a photo library.", {"OK"});
    } else if (!saved) {
      kit_.alert("Screen Shot", "The screen shot could not be saved.", {"OK"});
    }
  });
}

void ScreenShot::kill_group() {
  if (!is_open()) return;
  // A save still waiting is cancelled here, as its callback would otherwise run after the capture
  // file is gone.
  if (save_timer_) kit_.engine.timers.cancel(*save_timer_);
  save_timer_.reset();
  PauseScreen::kill_group();
  preview_.reset();
  full_.reset();
  std::error_code ec;
  // With an error code, a capture that was never written is no failure here.
  std::filesystem::remove(capture_, ec);
  kit_.world.state.current_screen = "game";
}

}  // namespace zandri
