/*
 * Shared helpers with which the inventory screens draw and measure their pieces. Each drawing
 * helper returns null or does nothing when there is no drawing or no parent group, while the
 * measuring ones still return edges, so a screen can lay itself out either way. Widgets come from
 * one generator, made only when the interface is drawn, and are given back through release.
 */
#include "game/interface/screens/inv_kit.h"

#include "engine/engine.h"
#include "game/world.h"
#include "game/world_settings.h"
#include "libs/sound_lib.h"
#include "save/save_settings.h"

namespace zandri {

void ScreenTimers::after(double ms, std::function<void()> fn) {
  // The handle stays in the list after the timer has fired, until cancel empties it.
  list_.push_back(timers_.start(ms, [fn = std::move(fn)](const eng::TimerEvent&) { fn(); }));
}

void ScreenTimers::cancel() {
  for (auto t : list_) timers_.cancel(t);
  list_.clear();
}

InvKit::InvKit(UiContext& ui, World& world)
    : ui_(ui), world_(world), lang_(world.engine.files, world.engine.console) {
  if (!ui_.drawn()) return;
  widgets_ =
      std::make_unique<WidgetGenerator>(*ui_.gfx, *ui_.stage, ui_.timers, lang_, world.settings.store(),
                                        kFont, [this] { world_.sound.play("buttonSound"); });
}

InvKit::~InvKit() = default;

eng::GroupRef InvKit::screen_group(const std::string& name) {
  if (!drawn()) return nullptr;
  auto g = ui_.gfx->newGroup(*ui_.stage);
  g->name = name;
  return g;
}

Edges InvKit::board(eng::Group* parent, double scale) {
  // The board object is temporary and keeps only a weak handle, so its end doesn't remove the
  // group, which belongs to the parent.
  inventory_board board(ui_);
  if (drawn() && parent) board.create_invBG(*parent, scale);
  return board.edges(scale);
}

void InvKit::drop_bounds(const Edges& e) {
  world_.state.left_b = e.left;
  world_.state.right_b = e.right;
  world_.state.top_b = e.top;
  world_.state.bottom_b = e.bottom;
}

eng::ImageRef InvKit::image(eng::Group* parent, const std::string& file, double w, double h, double x,
                            double y, double alpha) {
  if (!drawn() || !parent) return nullptr;
  auto img = ui_.gfx->newImageRect(*parent, file, static_cast<float>(w), static_cast<float>(h));
  if (!img) return nullptr;
  img->x = static_cast<float>(x);
  img->y = static_cast<float>(y);
  img->alpha = static_cast<float>(alpha);
  return img;
}

Edges InvKit::scaled_image(eng::Group* parent, const std::string& file, double sx, double sy, double x,
                           double y, double fallback_w, double fallback_h, eng::ImageRef* out) {
  // The picture's own size wins over the fallback, and the factors apply to either. A 100 by 100
  // picture at 0.35 centred on x 50 has its left edge at 32.5 and its right at 67.5. The edges are
  // returned even if the image could not be made.
  double w = fallback_w, h = fallback_h;
  if (drawn()) {
    if (auto size = ui_.gfx->imageSize(file)) {
      w = size->first;
      h = size->second;
    }
  }
  w *= sx;
  h *= sy;
  auto img = image(parent, file, w, h, x, y);
  if (out) *out = img;
  return Edges{x - w / 2, x + w / 2, y - h / 2, y + h / 2};
}

void InvKit::title(eng::Group* parent, const std::string& key, double size, double scale, double x, double y,
                   double offset) {
  if (!drawn() || !parent) return;
  const std::string s = text(key);
  // Two passes: a black copy moved by `offset` as the shadow, then the text itself at the exact
  // place. The order matters, since the later one lies on top.
  for (int pass = 0; pass < 2; ++pass) {
    eng::TextOptions o;
    o.text = s;
    o.font = kFont;
    o.fontSize = static_cast<float>(size);
    o.x = static_cast<float>(x + (pass == 0 ? offset : 0));
    o.y = static_cast<float>(y + (pass == 0 ? offset : 0));
    auto t = ui_.gfx->newText(*parent, o);
    t->xScale = t->yScale = static_cast<float>(scale);
    if (pass == 0) t->setFillColor(0, 0, 0);
  }
}

eng::GroupRef InvKit::blocker(eng::Group* parent) {
  if (!widgets_ || !parent) return nullptr;
  return widgets_->show_bg(*parent, 1);
}

WidgetRef InvKit::close_button(eng::Group* parent, const Edges& board, bool click,
                               std::function<void()> press) {
  if (!widgets_ || !parent) return nullptr;
  WidgetSpec spec;
  spec.name = "back";
  spec.bttn_img = "textures/global_gui/buttons/close.png";
  spec.bttn_scale = 0.25f;
  spec.bttn_pressedScale = 0.2f;
  spec.presses = 1;
  // With `click` false the widget is silent, which lets the screen play a closing sound of its own
  // in `press`.
  spec.noSound = !click;
  spec.listener = [press = std::move(press)](eng::Event&) {
    if (press) press();
  };
  auto w = widgets_->gen_text(spec);
  if (!w || !w->group) return w;
  parent->insert(w->group);
  w->group->x = static_cast<float>(board.right - 20);
  w->group->y = static_cast<float>(board.bottom - 20);
  return w;
}

void InvKit::release(WidgetRef& w) {
  if (!w) return;
  // clean_objects takes no argument, so the widget has to be marked before the call; the caller's
  // handle is emptied after it.
  w->destroy = true;
  if (widgets_) widgets_->clean_objects();
  w.reset();
}

std::string InvKit::text(const std::string& key) const {
  // A key without a text is shown as the key itself.
  return world_.settings.text(key).value_or(key);
}

}  // namespace zandri
