/*
 * Draws its widgets from plain rectangles and text, each set held in a group whose own object
 * keeps the state. The `Widgets` factories make the group, fill in its private fields and insert
 * it into a parent. Text fields and alerts also register with `UiFocus`: a field while it has the
 * keyboard, an alert from the moment it is shown. Their `release` methods undo that registration,
 * so `UiFocus` is not left with a widget that is gone. Callbacks that outlive a call hold weak
 * pointers and do nothing once the widget has been freed.
 */
#include "engine/widgets.h"

#include <algorithm>

#include "engine/graphics.h"
#include "engine/transitions.h"

namespace eng {

// ---- ProgressBar ----

void ProgressBar::show(float p) {
  // The drawn value is kept apart from the target, so a new glide starts from where the bar stands
  // now.
  shown_ = p;
  if (fill_) fill_->setSize(std::max(0.0f, width_ * p), height_);
}

// Values outside 0..1 are clamped. The target changes at once, so `progress()` gives the end value
// while the fill is still moving: from a shown 0.2, a call with 1.5 sets the target to 1 and
// glides from 0.2 to 1.
void ProgressBar::setProgress(float p) {
  if (removed()) return;
  p = std::clamp(p, 0.0f, 1.0f);
  target_ = p;
  if (!animated_ || !tr_) {
    show(p);
    return;
  }
  auto self = std::static_pointer_cast<ProgressBar>(shared_from_this());
  // A strong pointer in the tween's callback would keep the bar alive until the tween let go of
  // it.
  std::weak_ptr<ProgressBar> weak = self;
  TweenParams params;
  params.time = 200;
  tr_->value(
      shown_, p,
      [weak](float v) {
        if (auto b = weak.lock(); b && !b->removed()) b->show(v);
      },
      params, std::weak_ptr<const void>(std::static_pointer_cast<const void>(self)));
}

// The track is 4 points larger each way than the fill, which leaves a 2 point rim: a width of 100
// gives a 104 by 10 track and a fill that starts at -50.
ProgressBarRef Widgets::newProgressBar(Group& parent, float x, float y, float width, bool animated) {
  auto bar = std::make_shared<ProgressBar>();
  bar->x = x;
  bar->y = y;
  bar->tr_ = &tr_;
  bar->animated_ = animated;
  bar->width_ = std::max(1.0f, width);
  bar->height_ = 6;
  auto track = gfx_.newRoundedRect(*bar, 0, 0, bar->width_ + 4, bar->height_ + 4, 5);
  track->setFillColor(0.1f, 0.1f, 0.12f, 0.85f);
  track->strokeWidth = 1;
  track->setStrokeColor({0.75f, 0.75f, 0.8f, 1});
  bar->fill_ = gfx_.newRect(*bar, -bar->width_ / 2, 0, 0, bar->height_);
  // Anchored at its left edge, the fill grows to the right when `show` changes its width.
  bar->fill_->anchorX = 0;
  bar->fill_->setFillColor(0.3f, 0.65f, 1.0f);
  parent.insert(bar);
  return bar;
}

// ---- TextField ----

bool TextField::focused() const {
  // `UiFocus` holds the only record of the focus; the field has no flag of its own that could
  // disagree with it.
  return ui_ && ui_->textFocus().get() == this;
}

void TextField::send(const std::string& phase) {
  Event e;
  e.name = "userInput";
  e.phase = phase;
  e.text = text_;
  dispatchEvent(e);
}

// Places the hint, caret and label after any change of text or focus. The text is set before its
// width is read. In a box 100 wide with text 40 wide, `half` is 20: centred, the caret goes to 21;
// otherwise the label's middle goes to -28 and the caret to -7, just past the text's end at -8.
void TextField::refresh() {
  if (removed()) return;
  label_->setText(text_);
  // A text longer than the box shows its end, where the letters are typed, inside the box and off
  // its rim, with room for the caret.
  label_->setClipWidth(std::max(1.0f, w_ - 16));
  hint_->isVisible = text_.empty() && !placeholder_.empty();
  bool f = focused();
  caret_->isVisible = f;
  float half = text_.empty() ? 0 : label_->width() / 2;
  caret_->x = align_ == TextAlign::Center ? half + 1 : -w_ / 2 + 2 * half + 3;
  if (align_ != TextAlign::Center) label_->x = -w_ / 2 + 2 + half;
}

// Sends no "userInput" event, unlike `typeText` and `deleteBack`.
void TextField::setText(const std::string& t) {
  text_ = t;
  refresh();
}

void TextField::setPlaceholder(const std::string& p) {
  placeholder_ = p;
  hint_->setText(p);
  refresh();
}

void TextField::setTextColor(Color c) {
  label_->setFillColor(c);
  caret_->setFillColor(c);
}

void TextField::setHasBackground(bool on) {
  back_->isVisible = on;
}

void TextField::setFocus(bool on) {
  if (!ui_ || removed()) return;
  // Asking for the state the field already has does nothing, so "began" and "ended" are not
  // repeated.
  if (on == focused()) return;
  if (on) {
    // The focus moves before `refresh`, which reads it to show or hide the caret.
    ui_->setTextFocus(std::static_pointer_cast<TextField>(shared_from_this()));
    refresh();
    send("began");
  } else {
    ui_->setTextFocus({});
    refresh();
    send("ended");
  }
}

void TextField::release() {
  // Clears the focus only if this field holds it, so removing one field leaves another's focus
  // alone. No "ended" is sent here.
  if (ui_ && ui_->textFocus().get() == this) ui_->setTextFocus({});
  Group::release();
}

void TextField::typeText(const std::string& utf8) {
  if (removed()) return;
  text_ += utf8;
  refresh();
  send("editing");
}

void TextField::deleteBack() {
  if (removed() || text_.empty()) return;
  // For "a" followed by a two-byte letter, `n` starts at 2, steps back over the continuation byte
  // to 1, and the erase leaves "a".
  size_t n = text_.size() - 1;
  while (n > 0 && (static_cast<unsigned char>(text_[n]) & 0xC0) == 0x80) --n;  // a whole UTF-8 letter
  text_.erase(n);
  refresh();
  send("editing");
}

void TextField::submit() {
  if (removed()) return;
  // Listeners get "submitted" first; "ended" follows from `setFocus` if the field still has the
  // focus.
  send("submitted");
  setFocus(false);
}

TextFieldRef Widgets::newTextField(Group& parent, float x, float y, float w, float h) {
  auto f = std::make_shared<TextField>();
  f->x = x;
  f->y = y;
  f->w_ = w;
  f->h_ = h;
  f->ui_ = &ui_;
  f->back_ = gfx_.newRect(*f, 0, 0, w, h);
  f->back_->setFillColor(1, 1, 1);
  f->back_->strokeWidth = 1;
  f->back_->setStrokeColor({0.5f, 0.5f, 0.5f, 1});
  f->back_->isVisible = false;
  f->back_->isHitTestable = true;  // the whole box takes the touch
  TextOptions o;
  o.fontSize = std::max(6.0f, h * 0.7f);
  f->hint_ = gfx_.newText(*f, o);
  f->hint_->setFillColor(0.6f, 0.6f, 0.6f);
  f->label_ = gfx_.newText(*f, o);
  f->caret_ = gfx_.newRect(*f, 0, 0, 1, h * 0.75f);
  f->caret_->isVisible = false;
  // The field stores this listener, so a strong pointer to the field in it would form a cycle and
  // the field would never be freed.
  f->addEventListener("touch", [weak = std::weak_ptr<TextField>(f)](Event& e) {
    auto self = weak.lock();
    if (self && e.phase == "ended") self->setFocus(true);
    return true;
  });
  parent.insert(f);
  // Needs the label, hint and caret, so it runs once all of them exist.
  f->refresh();
  return f;
}

// ---- Alert ----

bool Alert::pressButton(int n) {
  if (removed() || n < 1 || n > numButtons()) return false;
  // Removal can drop the last other reference to the alert; this one keeps it alive until the
  // method returns.
  auto keep = shared_from_this();
  // Taken out before the removal and called after it, so the callback runs with the alert already
  // closed and may show another one.
  auto fn = std::move(onPress_);
  cancel();
  if (fn) fn(n);
  return true;
}

void Alert::cancel() {
  removeSelf();
}

void Alert::release() {
  if (ui_) ui_->closeAlert(this);
  Group::release();
}

AlertRef Widgets::showAlert(const std::string& title, const std::string& message,
                            std::vector<std::string> buttons, std::function<void(int)> onPress) {
  // Without a button the alert could not be closed by touch.
  if (buttons.empty()) buttons.push_back("OK");
  auto a = std::make_shared<Alert>();
  a->ui_ = &ui_;
  a->buttons_ = buttons;
  a->onPress_ = std::move(onPress);
  a->x = 240;
  a->y = 160;
  // A backdrop over the whole view that takes every touch.
  auto dim = gfx_.newRect(*a, 0, 0, 480 * 3, 320 * 3);
  dim->setFillColor(0, 0, 0, 0.45f);
  dim->addEventListener("touch", [](Event&) { return true; });
  dim->addEventListener("tap", [](Event&) { return true; });

  const float panel_w = 300, inner = 276;
  TextOptions t;
  t.font = "fonts/font_bold.ttf";
  t.fontSize = 16;
  t.width = inner;
  t.align = TextAlign::Center;
  t.text = title;
  // Made before the texts, to lie behind them, with a stand-by height of 10; the real height is
  // set once the texts are measured.
  auto panel = gfx_.newRoundedRect(*a, 0, 0, panel_w, 10, 8);
  auto title_text = gfx_.newText(*a, t);
  t.font.clear();
  t.fontSize = 13;
  t.text = message;
  auto msg = gfx_.newText(*a, t);
  float th = title.empty() ? 0 : title_text->height();
  float mh = message.empty() ? 0 : msg->height();
  const float pad = 12, button_h = 28, gap = 8;
  // A title 20 high and a message 16 high give 12 + 20 + 6 + 16 + 8 + 28 + 12 = 102. An empty text
  // counts as 0 and drops the 6 point space between the two.
  float panel_h = pad + th + (th > 0 && mh > 0 ? 6 : 0) + mh + gap + button_h + pad;
  panel->setSize(panel_w, panel_h);
  panel->setFillColor(0.14f, 0.14f, 0.17f, 0.97f);
  panel->strokeWidth = 1.5f;
  panel->setStrokeColor({0.7f, 0.7f, 0.75f, 1});
  float top = -panel_h / 2 + pad;
  title_text->y = top + th / 2;
  title_text->isVisible = th > 0;
  msg->y = top + th + (th > 0 && mh > 0 ? 6 : 0) + mh / 2;
  msg->isVisible = mh > 0;

  int n = static_cast<int>(buttons.size());
  // The buttons share the inner width equally: two get (276 - 8) / 2 = 134 points each, with
  // centres at -71 and 71.
  float bw = (inner - gap * static_cast<float>(n - 1)) / static_cast<float>(n);
  float by = panel_h / 2 - pad - button_h / 2;
  for (int i = 0; i < n; ++i) {
    float bx = -inner / 2 + bw / 2 + static_cast<float>(i) * (bw + gap);
    auto b = gfx_.newRoundedRect(*a, bx, by, bw, button_h, 5);
    b->setFillColor(0.28f, 0.3f, 0.38f);
    TextOptions l;
    l.text = buttons[static_cast<size_t>(i)];
    l.fontSize = 13;
    l.x = bx;
    l.y = by;
    gfx_.newText(*a, l);
    b->addEventListener("touch", [weak = std::weak_ptr<Alert>(a), i](Event& e) {
      if (e.phase == "ended")
        if (auto self = weak.lock()) self->pressButton(i + 1);
      return true;
    });
  }
  overlay_.insert(a);
  ui_.showAlert(a);
  return a;
}

// The arguments are kept by reference, and bars, fields and alerts point to these services too, so
// the services must outlive them all.
Widgets::Widgets(Graphics& graphics, Transitions& transitions, UiFocus& ui, Group& overlay)
    : gfx_(graphics), tr_(transitions), ui_(ui), overlay_(overlay) {}

}  // namespace eng
