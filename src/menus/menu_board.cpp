/*
 * Supplies the framed board and the life cycle that board screens share. A screen calls open_frame
 * first, which sets the edges and the group that add and add_text rely on, then adds its controls
 * and calls slide_in. Its close button runs on_close, from which the screen calls leave, and the
 * end of that slide removes everything through remove_now. The group, the widget list and the
 * current slide are the state these steps share.
 */
#include "menus/menu_board.h"

#include "menus/main/front_end.h"

namespace zandri {

WidgetSpec bordered_button(std::string_view key, float size, float scale, float pressed_scale) {
  WidgetSpec b;
  b.name = b.text = std::string(key);
  b.bttn_img = "textures/global_gui/buttons/button_barBordered.png";
  b.bttn_scale = scale;
  b.bttn_pressedScale = pressed_scale;
  b.size = size;
  b.color = eng::Color{1, 1, 1, 1};
  b.shadow_color = eng::Color{0, 0, 0, 1};
  return b;
}

eng::GroupRef MenuBoard::create_menuBG(std::optional<float> scale) {
  auto g = gfx_.newGroup(stage_);
  auto img = gfx_.newImageRect(*g, "textures/global_gui/menus/ui_board.png", image_w, image_h);
  if (img) {
    img->x = AppSettings::content_width / 2.f;
    img->y = AppSettings::content_height / 2.f;
    if (scale) img->xScale = img->yScale = *scale;
  }
  // Held weakly, so the board does not keep a group alive after its screen has dropped it.
  latest_ = g;
  return g;
}

void MenuBoard::destroy_group() {
  if (auto g = latest_.lock()) g->removeSelf();
}

void BoardScreen::open_frame(float scale, const std::string& title, float title_scale, float title_below) {
  auto& gfx = front_.engine.graphics;
  if (is_open()) remove_now();  // a leaving that has not ended yet
  leaving_ = false;
  widgets_.clear();
  group_ = gfx.newGroup(front_.engine.stage());
  group_->insert(front_.board.create_menuBG(scale));
  const float cx = AppSettings::content_width / 2.f, cy = AppSettings::content_height / 2.f;
  // At scale 0.25 the board is 310 by 243 points, so the edges lie 155 to each side of the centre
  // and 121.5 above and below it.
  left_ = cx - MenuBoard::image_w * scale / 2;
  right_ = cx + MenuBoard::image_w * scale / 2;
  top_ = cy - MenuBoard::image_h * scale / 2;
  bot_ = cy + MenuBoard::image_h * scale / 2;
  title_y_ = top_ + title_below;
  title_black_ = add_text(title, 24, title_scale, cx + 1, title_y_ + 1);
  title_black_->setFillColor(0, 0, 0);
  title_ = add_text(title, 24, title_scale, cx, title_y_);
  // Must be stored before fit_title, which starts from this scale each time; a shorter title set
  // later regains its full size.
  title_scale_ = title_scale;
  fit_title();
  WidgetSpec close;
  close.name = "back";
  close.bttn_img = "textures/global_gui/buttons/close.png";
  close.bttn_scale = 0.25f;
  close.bttn_pressedScale = 0.2f;
  close.presses = 1;
  close.listener = [this](eng::Event&) { on_close(); };
  close_ = add(close, right_ - 15, bot_ - 15);
}

WidgetRef BoardScreen::add(WidgetSpec spec, float x, float y) {
  auto w = front_.widgets.gen_text(spec);
  w->group->x = x;
  w->group->y = y;
  group_->insert(w->group);
  widgets_.push_back(w);
  return w;
}

eng::TextRef BoardScreen::add_text(const std::string& s, float size, float scale, float x, float y,
                                   eng::Group* parent) {
  eng::TextOptions o;
  o.text = s;
  o.font = front_.font_main();
  o.fontSize = size;
  o.x = x;
  o.y = y;
  auto t = front_.engine.graphics.newText(parent ? *parent : *group_, o);
  t->xScale = t->yScale = scale;
  return t;
}

void BoardScreen::set_title(const std::string& s) {
  if (title_) title_->setText(s);
  if (title_black_) title_black_->setText(s);
  fit_title();
}

void BoardScreen::fit_title() {
  if (!title_) return;
  // A title longer than the board's inner panel (inside its wooden rim) is drawn smaller.
  const float room = (right_ - left_) * (1 - 2 * 78.0f / MenuBoard::image_w) - 8;
  const float w = title_->width() * title_scale_;
  // On a board 310 wide the room is 310 - 39 - 8 = 263. A title 800 wide at 0.45 needs 360, so it
  // is drawn at 0.45 * 263 / 360, about 0.33.
  const float scale = w > room && w > 0 ? title_scale_ * room / w : title_scale_;
  for (const auto& t : {title_, title_black_})
    if (t) t->xScale = t->yScale = scale;
}

void BoardScreen::slide_in() {
  group_->y = -600;
  eng::TweenParams p;
  p.props.y = 0;
  p.time = 1000;
  p.easing = eng::Easing::inSine;
  slide_ = front_.transitions.to(group_, p);
}

void BoardScreen::leave(float distance, std::function<void()> done) {
  if (!is_open()) return;
  leaving_ = true;
  for (auto& w : widgets_) w->destroy = true;
  // A slide-in that is still running would otherwise compete with the new tween for the group's y.
  front_.transitions.cancel(slide_);
  eng::TweenParams p;
  p.props.y = -distance;
  p.time = 1000;
  p.easing = eng::Easing::inOutBack;
  eng::GroupRef g = group_;
  p.onComplete = [this, g, done = std::move(done)] {
    // If the screen was opened again meanwhile, group_ is a newer group and must survive the old
    // slide's end.
    if (group_ != g) return;
    // Runs while the group still exists. It must not reopen this same screen, because remove_now
    // acts on whatever group_ holds by then.
    if (done) done();
    remove_now();
  };
  slide_ = front_.transitions.to(group_, p);
}

void BoardScreen::remove_now() {
  front_.transitions.cancel(slide_);
  for (auto& w : widgets_) w->destroy = true;
  front_.widgets.clean_objects();
  widgets_.clear();
  // The reference is kept; is_open turns false through the group's removed state.
  if (group_) group_->removeSelf();
  leaving_ = false;
}

}  // namespace zandri
