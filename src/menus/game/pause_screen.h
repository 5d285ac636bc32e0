// The frame every pause sub-screen shares: it draws on the pause board (whose edges it lays itself
// out by), pauses the game and names itself the current screen when it opens, has a title and a
// close button at the board's lower right corner, and retires its controls when it closes. Only
// the pause menu's own final close ends the pause.
#pragma once

#include <string>
#include <vector>

#include "engine/display.h"
#include "libs/widget_generator.h"

namespace zandri {

class GameKit;
class PauseMenu;

class PauseScreen {
 public:
  virtual ~PauseScreen() = default;
  PauseScreen(const PauseScreen&) = delete;
  PauseScreen& operator=(const PauseScreen&) = delete;

  // Opens the screen on the pause board.
  virtual void open() = 0;
  const std::string& name() const { return name_; }
  bool is_open() const { return group_ && !group_->removed(); }
  // Removes the screen; nothing when it is not open.
  virtual void kill_group();
  // The world is left: the screen goes at once and nothing of it runs later.
  virtual void clean() { kill_group(); }
  const eng::GroupRef& group() const { return group_; }

 protected:
  PauseScreen(GameKit& kit, PauseMenu& menu, std::string name)
      : kit_(kit), menu_(menu), name_(std::move(name)) {}

  // Pauses the game, sets the current screen, builds the group in front of everything with the title
  // and the close button named `close`.
  void open_frame(const std::string& title, const std::string& close);
  WidgetRef add(WidgetSpec spec, float x, float y, eng::Group* parent = nullptr);
  // A caption box of 250 by 75 points centred at y, with the caption `dy` points from its centre.
  void caption_box(float y, const std::string& caption, float size, float scale, float dy,
                   eng::Group* parent = nullptr);
  // A box of the caption boxes' look.
  eng::RectRef box(float cx, float cy, float w, float h, eng::Group* parent = nullptr);
  void retire_widgets();
  // The close button's and the back key's way out: the screen goes and the pause menu's buttons come back.
  void close_to_menu();

  GameKit& kit_;
  PauseMenu& menu_;
  std::string name_;
  eng::GroupRef group_;
  std::vector<WidgetRef> widgets_;
  float top_ = 0, bot_ = 0, left_ = 0, right_ = 0;
};

// The bordered bar button with a white label over a black shadow.
WidgetSpec bar_button(const std::string& key, float size, float scale, float pressed_scale);

}  // namespace zandri
