/*
 * Sets up and tears down what the pause sub-screens have in common. A screen calls open_frame
 * first, which creates the group and copies the board's edges, and then fills it through add, box
 * and caption_box. Controls made by add are remembered in widgets_, so that kill_group can retire
 * them before it removes the group. The close button goes through close_to_menu, which adds the
 * return to the pause menu's buttons.
 */
#include "menus/game/pause_screen.h"

#include "game/world.h"
#include "menus/game/game_menu.h"
#include "menus/game/menu_kit.h"

namespace zandri {

// The key serves as both the button's name and its label text.
WidgetSpec bar_button(const std::string& key, float size, float scale, float pressed_scale) {
  WidgetSpec b;
  b.name = b.text = key;
  b.bttn_img = "textures/global_gui/buttons/button_barBordered.png";
  b.bttn_scale = scale;
  b.bttn_pressedScale = pressed_scale;
  b.size = size;
  b.color = eng::Color{1, 1, 1, 1};
  b.shadow_color = eng::Color{0, 0, 0, 1};
  return b;
}

void PauseScreen::open_frame(const std::string& title, const std::string& close) {
  // Reopening closes the old screen through the virtual kill_group, so a subclass's own cleanup
  // runs too. That may set the current screen to "game", so the state is written after it.
  if (is_open()) kill_group();
  auto& state = kit_.world.state;
  state.game_paused = true;
  state.current_screen = name_;
  const PauseMenu::Edges e = menu_.edges();
  top_ = e.top, bot_ = e.bot, left_ = e.left, right_ = e.right;
  group_ = kit_.gfx().newGroup(kit_.engine.stage());
  kit_.add_title(*group_, title, 24, 0.6f, GameKit::kMidX, top_ + 20, 2);
  WidgetSpec c;
  c.name = close;
  c.bttn_img = "textures/global_gui/buttons/close.png";
  c.bttn_scale = 0.25f;
  c.bttn_pressedScale = 0.2f;
  c.presses = 1;
  c.listener = [this](eng::Event&) { close_to_menu(); };
  add(c, right_ - 15, bot_ - 15);
}

// Without a parent the control goes into group_, so open_frame must have run. A control in another
// group is still recorded here and retired with the screen.
WidgetRef PauseScreen::add(WidgetSpec spec, float x, float y, eng::Group* parent) {
  auto w = kit_.widgets.gen_text(spec);
  w->group->x = x;
  w->group->y = y;
  (parent ? *parent : *group_).insert(w->group);
  widgets_.push_back(w);
  return w;
}

eng::RectRef PauseScreen::box(float cx, float cy, float w, float h, eng::Group* parent) {
  auto r = kit_.gfx().newRoundedRect(parent ? *parent : *group_, cx, cy, w, h, 5);
  r->setFillColor(0.15f, 0.14f, 0.15f, 0.5f);
  return r;
}

void PauseScreen::caption_box(float y, const std::string& caption, float size, float scale, float dy,
                              eng::Group* parent) {
  box(GameKit::kMidX, y, 250, 75, parent);
  kit_.add_text(parent ? *parent : *group_, caption, size, scale, GameKit::kMidX, y + dy);
}

void PauseScreen::retire_widgets() {
  // The flags are set first because clean_objects is called on the generator that all screens of
  // this kit share; the marks tell it which controls are finished.
  for (auto& w : widgets_) w->destroy = true;
  kit_.widgets.clean_objects();
  widgets_.clear();
}

void PauseScreen::kill_group() {
  if (!is_open()) return;
  retire_widgets();
  group_->removeSelf();
  group_.reset();
}

// The guard keeps a second call from bringing the menu's buttons back again. The game stays
// paused.
void PauseScreen::close_to_menu() {
  if (!is_open()) return;
  kill_group();
  menu_.show_buttons();
}

}  // namespace zandri
