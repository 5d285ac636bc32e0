// The skins screen: every player skin as a small figure in a scrolling grid, four to a row; the
// player selects one for the running game, imports one from the photo library, deletes an imported
// one or opens the community skins page. The one-second waits of "select" and "delete_skin" touch
// the grid only while the screen is still open.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/timers.h"
#include "menus/game/on_device_skins.h"
#include "menus/game/pause_screen.h"

namespace zandri {

class SkinMenu : public PauseScreen {
 public:
  static constexpr const char* kSkinsPage = "https://www.zandri.org/skins";
  static constexpr float kFrameY = 155;
  SkinMenu(GameKit& kit, PauseMenu& menu) : PauseScreen(kit, menu, "skin_menu"), import_(kit) {}
  ~SkinMenu() override { clean(); }
  void open() override { init_skinSelect(); }
  void init_skinSelect();
  void load_skins();
  void reset_skins();
  void kill_group() override;
  void clean() override;

  // Scrolling by touches on the frame, and the per-frame step.
  bool on_frame_touch(eng::Event& e);
  void step();

  const std::optional<std::string>& selection() const { return selection_; }
  void select(const std::string& name);
  const std::vector<eng::GroupRef>& figures() const { return figures_; }
  const eng::GroupRef& grid() const { return grid_; }
  double speed() const { return speed_; }
  OnDeviceSkins& import() { return import_; }

 private:
  void on_press(const std::string& name);
  void place_highlight();

  OnDeviceSkins import_;
  eng::GroupRef grid_;
  eng::RectRef frame_, highlight_;
  eng::ImageRef track_, thumb_;
  std::vector<eng::GroupRef> figures_;
  std::optional<std::string> selection_;
  int frame_hook_ = 0;
  double speed_ = 0;
  float touch_offset_ = 0, touch_start_y_ = 0;
  double touch_time_ = 0;
  std::vector<eng::Timer> timers_;
};

}  // namespace zandri
