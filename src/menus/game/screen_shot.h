// The screenshot screen: captures the screen the moment it opens (the pause menu has hidden its
// board for that moment), shows the capture as a preview on the pause board and, on "save_screen",
// saves it to the photo library. A save that cannot be made says so in an alert.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/timers.h"
#include "menus/game/pause_screen.h"

namespace zandri {

class ScreenShot : public PauseScreen {
 public:
  ScreenShot(GameKit& kit, PauseMenu& menu) : PauseScreen(kit, menu, "screen_shot") {}
  void open() override { init_screenShot(); }
  void init_screenShot();
  void kill_group() override;

  const eng::ImageRef& preview() const { return preview_; }

 private:
  void save();
  std::filesystem::path capture_;
  eng::ImageRef preview_, full_;
  std::optional<eng::Timer> save_timer_;
  int count_ = 0;
};

}  // namespace zandri
