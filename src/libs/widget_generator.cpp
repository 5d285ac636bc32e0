/*
 * Builds touch controls from descriptions and carries each press from first contact to the
 * screen's handler. gen_text creates the pictures and texts in one group, hooks the listeners and
 * appends the record to list_. A touch goes through on_touch, which holds the single press in
 * progress, and then through press_look and release. Those two find their records by object name,
 * not by pointer, so controls sharing a name react together. A record marked destroy is passed
 * over by them and stays in the list until clean_objects runs.
 */
#include "libs/widget_generator.h"

#include <algorithm>

#include "config.h"

namespace zandri {

namespace {

// Gives nothing both for a missing key and for a value stored under another type. The type has to
// match exactly, which is why the switch state is stored as a std::string and not as a literal.
template <class T>
std::optional<T> prop(const eng::DisplayObject& o, const std::string& key) {
  auto it = o.props.find(key);
  if (it == o.props.end()) return std::nullopt;
  if (const T* v = std::any_cast<T>(&it->second)) return *v;
  return std::nullopt;
}

void set_scale(eng::DisplayObject& o, float s) {
  o.xScale = o.yScale = s;
}

// The absolute value keeps the size positive for a mirrored object.
float shown_height(const eng::DisplayObject& o) {
  return o.height() * std::abs(o.yScale);
}
float shown_width(const eng::DisplayObject& o) {
  return o.width() * std::abs(o.xScale);
}

}  // namespace

// The five services are held by reference and have to outlive the generator. No language is loaded
// here; that waits for first_use.
WidgetGenerator::WidgetGenerator(eng::Graphics& gfx, eng::Stage& stage, eng::Timers& timers, BaseLang& lang,
                                 SaveSettings& settings, std::string font, Click click,
                                 std::function<void()> load_click)
    : gfx_(gfx),
      stage_(stage),
      timers_(timers),
      base_lang_(lang),
      settings_(settings),
      font_(std::move(font)),
      click_(std::move(click)),
      load_click_(std::move(load_click)) {}

void WidgetGenerator::first_use() {
  if (used_) return;
  // Set before the work below, so a load_click_ that calls back into the generator does not start
  // it a second time.
  used_ = true;
  update_settings();
  if (load_click_) load_click_();
}

void WidgetGenerator::update_settings() {
  const std::string language = settings_.string_setting("language").value_or("english");
  // When the table cannot be loaded, the one in use stays. lang_ only points at the table and does
  // not own it.
  if (const LangTable* t = base_lang_.load_lang(language)) lang_ = t;
}

std::string WidgetGenerator::text(std::string_view key) {
  first_use();
  return lang_ ? lang_->text(key) : std::string(key);
}

eng::TextRef WidgetGenerator::make_text(eng::Group& parent, const std::string& s, float size, float x,
                                        float y) {
  eng::TextOptions o;
  o.text = s;
  o.x = x;
  o.y = y;
  o.font = font_;
  o.fontSize = size;
  return gfx_.newText(parent, o);
}

// Each numbered step runs only if its part of the description is present, and one description may
// combine several. The order of creation is also the drawing order within the group, so later
// objects lie over earlier ones.
WidgetRef WidgetGenerator::gen_text(const WidgetSpec& spec) {
  first_use();
  auto rec = std::make_shared<WidgetRec>();
  rec->group = gfx_.newGroup(stage_);
  eng::Group& g = *rec->group;
  // This name is what press_look and release search for. A control with neither name nor text gets
  // its place in the list: with two records present, "text_3".
  rec->name = spec.name ? *spec.name : spec.text ? *spec.text : "text_" + std::to_string(list_.size() + 1);
  rec->noSound = spec.noSound;
  const std::string& name = rec->name;
  const float size = spec.size.value_or(12);

  // 1. Slider.
  if (spec.bar_img) {
    rec->slider = gfx_.newImageRect(g, *spec.bar_img, spec.bar_width, spec.bar_height);
    if (spec.handle_img) {
      rec->slider_bttn = gfx_.newImage(g, *spec.handle_img);
      if (rec->slider_bttn) {
        set_scale(*rec->slider_bttn, spec.handle_scale);
        // Places the handle along a bar centred on the group: width 200 and val 0.25 give 50 - 100
        // = -50.
        rec->slider_bttn->x = spec.bar_width * spec.val - spec.bar_width / 2;
        rec->slider_bttn->props["val"] = spec.val;
        rec->slider_bttn->name = name;
      }
    }
  }
  // 2. Button: the pressed picture under the button picture.
  if (spec.bttn_img) {
    // Without a button scale the pressed picture is not built, even if one is named.
    if (spec.bttn_imgPrss && spec.bttn_scale) {
      rec->btn_press = gfx_.newImage(g, *spec.bttn_imgPrss);
      if (rec->btn_press) {
        set_scale(*rec->btn_press, *spec.bttn_scale);
        rec->btn_press->isVisible = false;
      }
    }
    rec->btn_regular = gfx_.newImage(g, *spec.bttn_img);
    if (rec->btn_regular) {
      auto& b = *rec->btn_regular;
      if (spec.bttn_scale) set_scale(b, *spec.bttn_scale);
      // press_look can hide this picture in the middle of a press, so it is marked hit-testable to
      // go on taking touches.
      b.isHitTestable = true;
      b.name = name;
      // A control described by text alone gets no "id" property.
      if (auto id = spec.id ? spec.id : spec.name) b.props["id"] = *id;
      b.props["pressed"] = 0;
      if (spec.presses) b.props["presses"] = *spec.presses;
      rec->bttn_scale = spec.bttn_scale;
      // Kept only together with bttn_scale, because on_touch needs that value to restore the size
      // after the press.
      if (spec.bttn_scale) rec->pressed_scale = spec.bttn_pressedScale;
      if (rec->btn_press) {
        // Lines up the lower edges of the two centred pictures. With heights 60 and 50, dist is 5:
        // the pressed picture moves down 5 and both end at 30. Its upper edge is then 10 lower,
        // the 2 * dist by which press_look moves the label.
        rec->dist = (shown_height(b) - shown_height(*rec->btn_press)) / 2;
        rec->btn_press->y = rec->dist;
      }
    }
  }
  // 3. Check box.
  if (spec.check_box) {
    rec->checkBg = gfx_.newImage(g, (*spec.check_box)[0]);
    rec->checkFg = gfx_.newImage(g, (*spec.check_box)[1]);
    if (rec->checkBg) {
      set_scale(*rec->checkBg, spec.scale);
      rec->checkBg->name = name;
      rec->checkBg->props["state"] = spec.active;
    }
    if (rec->checkFg) {
      set_scale(*rec->checkFg, spec.scale);
      rec->checkFg->isVisible = spec.active;
    }
    if (spec.label) {
      rec->checkLbl = make_text(g, *spec.label, size, 0, -20);
      rec->checkLbl->setFillColor(0, 0, 0);
    }
  }
  // 4. Radio group.
  if (spec.radio) {
    const size_t n = spec.labels.size();
    for (size_t i = 0; i < n; ++i) {
      // Spreads n options over n + 1 equal gaps: width 300 with two options gives x = -50 and 50.
      const float x = spec.width / static_cast<float>(n + 1) * static_cast<float>(i + 1) - spec.width / 2;
      rec->radio_txt.push_back(make_text(g, text(spec.labels[i]), size, x, 0));
      auto circle = gfx_.newImage(g, (*spec.radio)[0]);
      auto mark = gfx_.newImage(g, (*spec.radio)[1]);
      if (circle) {
        set_scale(*circle, spec.scale);
        circle->x = x;
        circle->y = 20;
        // The circle is named after its option, not after the control; release picks the chosen
        // option by this name.
        circle->name = spec.labels[i];
      }
      if (mark) {
        set_scale(*mark, spec.scale);
        mark->x = x;
        mark->y = 20;
        mark->isVisible = spec.active_option && *spec.active_option == spec.labels[i];
      }
      // Pushed even when an image failed to load, so that one index means the same option in both
      // lists.
      rec->radio_bg.push_back(circle);
      rec->radio_fg.push_back(mark);
    }
  }
  // 5. Switch.
  if (spec.switch_imgs) {
    rec->switch_off = gfx_.newImage(g, (*spec.switch_imgs)[0]);
    rec->switch_on = gfx_.newImage(g, (*spec.switch_imgs)[1]);
    rec->switch_btn = gfx_.newImage(g, (*spec.switch_imgs)[2]);
    // Any state other than "on" counts as off.
    const bool on = spec.state == "on";
    for (auto* o : {&rec->switch_off, &rec->switch_on, &rec->switch_btn})
      if (*o) set_scale(**o, spec.scale);
    if (rec->switch_on) {
      rec->switch_on->props["state"] = std::string(on ? "on" : "off");
      rec->switch_on->isVisible = on;
      // This picture takes the touches for the whole switch, also while it is hidden in the off
      // state.
      rec->switch_on->isHitTestable = true;
      rec->switch_on->name = name;
    }
    if (rec->switch_off) rec->switch_off->isVisible = !on;
    if (rec->switch_btn && rec->switch_off) {
      // The factor 0.7 leaves a fifth of the knob's width between it and the end of the switch. A
      // switch 60 wide with a knob of 20 puts the knob at 30 - 14 = 16, or at -16 when off.
      const float half = shown_width(*rec->switch_off) / 2, knob = shown_width(*rec->switch_btn);
      rec->switch_btn->x =
          on ? rec->switch_off->x + half - 0.7f * knob : rec->switch_off->x - half + 0.7f * knob;
    }
  }
  // 6. Label with its shadow behind it.
  if (spec.text) {
    const std::string shown = text(*spec.text);
    if (spec.shadow_color) {
      rec->shadow = make_text(g, shown, size, spec.distance, spec.offSetY + spec.distance);
      rec->shadow->setFillColor(*spec.shadow_color);
      rec->shadow->name = name;
    }
    rec->label = make_text(g, shown, size, 0, spec.offSetY);
    if (spec.color) rec->label->setFillColor(*spec.color);
    rec->label->name = name;
    // The resting heights are saved because a press moves the texts, and press_look puts them back
    // from here instead of reversing the move.
    rec->label_y = rec->label->y;
    if (rec->shadow) rec->shadow_y = rec->shadow->y;
    fit_label(*rec);
  }

  // 7. and 8. Touch targets and the screen's listener.
  eng::ObjectRef touch_target = rec->btn_regular   ? eng::ObjectRef(rec->btn_regular)
                                : rec->label       ? eng::ObjectRef(rec->label)
                                : rec->switch_on   ? eng::ObjectRef(rec->switch_on)
                                : rec->slider_bttn ? eng::ObjectRef(rec->slider_bttn)
                                                   : nullptr;
  // A button received its press limit when it was built. on_touch reads both values from the
  // touched object, so another target needs them too.
  if (touch_target && spec.presses && !rec->btn_regular) {
    touch_target->props["presses"] = *spec.presses;
    touch_target->props["pressed"] = 0;
  }
  // A check box comes last here and is absent from the touch targets above, since its box is
  // hooked separately below. A control with only a slider or radio options gets no target here.
  rec->dispatch_target = rec->btn_regular ? eng::ObjectRef(rec->btn_regular)
                         : rec->label     ? eng::ObjectRef(rec->label)
                         : rec->switch_on ? eng::ObjectRef(rec->switch_on)
                                          : eng::ObjectRef(rec->checkBg);
  if (spec.listener) {
    // The listeners live in objects that the record owns. A strong reference in them would form a
    // cycle and keep a removed control alive.
    std::weak_ptr<WidgetRec> weak = rec;
    auto on_dispatch = [l = spec.listener](eng::Event& e) {
      l(e);
      return true;
    };
    auto hook = [this, weak](const eng::ObjectRef& target) {
      std::weak_ptr<eng::DisplayObject> wt = target;
      target->addEventListener("touch", [this, weak, wt](eng::Event& e) {
        auto r = weak.lock();
        auto t = wt.lock();
        if (!r || !t) return false;
        return on_touch(r, t, e);
      });
    };
    // A handle that is the control's touch target is dragged, not pressed, so it gets on_slider
    // and never enters the shared press state.
    if (touch_target && touch_target == rec->slider_bttn) {
      rec->slider_bttn->addEventListener("touch", [this, weak](eng::Event& e) {
        auto r = weak.lock();
        return r ? on_slider(r, e) : false;
      });
    } else if (touch_target) {
      hook(touch_target);
    }
    if (rec->checkBg) hook(rec->checkBg);
    for (auto& c : rec->radio_bg)
      if (c) {
        hook(c);
        // release sends the event to the chosen circle, so each circle needs the handler itself.
        c->addEventListener("dispatch", on_dispatch);
      }
    if (rec->dispatch_target) rec->dispatch_target->addEventListener("dispatch", on_dispatch);
  }
  list_.push_back(rec);
  return rec;
}

// A record can match by its own name or by that of a radio option. Parts that were not built are
// null and never match.
bool WidgetGenerator::bears(const WidgetRec& r, const std::string& name) const {
  auto is = [&](const auto& o) { return o && o->name == name; };
  if (is(r.btn_regular) || is(r.label) || is(r.switch_on) || is(r.checkBg) || is(r.slider_bttn)) return true;
  return std::any_of(r.radio_bg.begin(), r.radio_bg.end(), [&](const auto& c) { return is(c); });
}

// Returns true when the touch is used up here and false when it may go on to objects below. Only a
// "began" can start a press; later phases act only on the object that holds it.
bool WidgetGenerator::on_touch(const WidgetRef& rec, const eng::ObjectRef& target, eng::Event& e) {
  const auto limit = prop<int>(*target, "presses");
  const int count = prop<int>(*target, "pressed").value_or(0);
  const bool is_pressed = pressing_ && pressed_target_.lock() == target;
  if (e.phase == "began") {
    // With presses = 1, the first completed press raises the count to 1 and each later touch is
    // turned away here.
    if (limit && count >= *limit) return false;  // falls through to what lies below
    // A second finger is swallowed while another press is held.
    if (pressing_) return true;
    stage_.setFocus(target, e.id);
    pressing_ = true;
    pressed_target_ = target;
    // Lets clean_objects end the press if this control is removed while held.
    pressed_rec_ = rec;
    press_look(target->name, true);
    if (target == rec->btn_regular && rec->pressed_scale) set_scale(*target, *rec->pressed_scale);
    return true;
  }
  if (!is_pressed) return !(limit && count >= *limit);
  // Runs before release on every way out, so the shared press state is already free when the
  // controls are updated.
  auto end_capture = [&] {
    stage_.releaseFocus(e.id);
    pressing_ = false;
    pressed_target_.reset();
    pressed_rec_.reset();
    if (target == rec->btn_regular && rec->pressed_scale && rec->bttn_scale)
      set_scale(*target, *rec->bttn_scale);
  };
  if (e.phase == "moved") {
    // Sliding off the control abandons the press: no click, no count and no event. Sliding back
    // does not resume it, as that takes a new "began".
    if (!target->contentBounds().contains(e.x, e.y)) {
      end_capture();
      release(target->name, false);
    }
  } else if (e.phase == "ended") {
    end_capture();
    if (!rec->noSound && click_) click_();
    target->props["pressed"] = count + 1;
    release(target->name, true);
  } else if (e.phase == "cancelled") {
    end_capture();
    release(target->name, false);
  }
  return true;
}

// Moves the handle and stores its value, but sends no "dispatch" event; the screen reads "val"
// from the handle.
bool WidgetGenerator::on_slider(const WidgetRef& rec, eng::Event& e) {
  auto& h = *rec->slider_bttn;
  if (e.phase == "began") {
    stage_.setFocus(rec->slider_bttn, e.id);
  } else if (e.phase == "moved" && rec->slider) {
    const float w = shown_width(*rec->slider);
    const float left = rec->slider->x - w / 2;
    // Converting to the group's own coordinates keeps the drag right when the group is moved or
    // scaled.
    const float lx = rec->group->contentToLocal(e.x, e.y).x;
    h.x = std::clamp(lx, left, left + w);
    // The value is a percentage of the bar: 50 units from the left end of a bar 200 wide gives 25.
    h.props["val"] = (h.x - left) * 100 / w;
  } else if (e.phase == "ended" || e.phase == "cancelled") {
    stage_.releaseFocus(e.id);
  }
  return true;
}

void WidgetGenerator::press_look(const std::string& name, bool on) {
  for (const auto& r : list_) {
    if (r->destroy || !bears(*r, name)) continue;
    // A matching button in a group that is not fully opaque ends the whole walk, so later records
    // of that name are not reached either. release has the same test.
    if (r->btn_regular && r->group->alpha < 1) break;
    if (on) {
      // A button with a pressed scale stays visible, because on_touch shows the press by resizing
      // it.
      if (r->btn_regular && !r->pressed_scale) r->btn_regular->isVisible = false;
      if (r->btn_press) r->btn_press->isVisible = true;
      for (const auto& t : {r->label, r->shadow}) {
        if (!t) continue;
        // With no height difference to follow, the texts shrink by 0.1 instead, for example from 1
        // to 0.9.
        if (r->dist != 0) {
          t->y += 2 * r->dist;
        } else {
          t->xScale -= 0.1f;
          t->yScale -= 0.1f;
        }
      }
    } else {
      if (r->btn_regular) r->btn_regular->isVisible = true;
      if (r->btn_press) r->btn_press->isVisible = false;
      if (r->label) {
        // Restores the saved resting values, so calling this for a control that was not pressed
        // changes nothing lasting.
        r->label->y = r->label_y;
        r->label->xScale = r->label->yScale = r->label_scale;
      }
      if (r->shadow) {
        r->shadow->y = r->shadow_y;
        r->shadow->xScale = r->shadow->yScale = r->label_scale;
      }
    }
  }
}

// The look is restored for every ending, but state changes and events follow only a completed
// press.
void WidgetGenerator::release(const std::string& name, bool completed) {
  press_look(name, false);
  if (!completed) return;
  for (const auto& r : list_) {
    if (r->destroy || !bears(*r, name)) continue;
    if (r->btn_regular && r->group->alpha < 1) break;
    if (r->switch_on && r->switch_on->name == name) {
      // A missing state compares unequal to "on" and so counts as off.
      const bool was_on = prop<std::string>(*r->switch_on, "state") == "on";
      r->switch_on->isVisible = !was_on;
      if (r->switch_off) r->switch_off->isVisible = was_on;
      if (r->switch_btn) r->switch_btn->x = r->switch_on->x + (was_on ? -10.f : 10.f);
      r->switch_on->props["state"] = std::string(was_on ? "off" : "on");
    }
    if (r->checkBg && r->checkBg->name == name) {
      const bool now = !prop<bool>(*r->checkBg, "state").value_or(false);
      r->checkBg->props["state"] = now;
      if (r->checkFg) r->checkFg->isVisible = now;
    }
    eng::ObjectRef target = r->dispatch_target;
    // All marks are hidden first, so the option chosen earlier loses its mark when the new one is
    // shown.
    for (size_t i = 0; i < r->radio_bg.size(); ++i) {
      if (r->radio_fg[i]) r->radio_fg[i]->isVisible = false;
    }
    for (size_t i = 0; i < r->radio_bg.size(); ++i) {
      if (r->radio_bg[i] && r->radio_bg[i]->name == name) {
        if (r->radio_fg[i]) r->radio_fg[i]->isVisible = true;
        target = r->radio_bg[i];
      }
    }
    if (!target) continue;
    // The screen may retire the control during the delay, so the timer must not keep it alive.
    std::weak_ptr<WidgetRec> weak = r;
    std::weak_ptr<eng::DisplayObject> wt = target;
    timers_.start(1, [this, weak, wt](const eng::TimerEvent&) {
      auto rr = weak.lock();
      auto t = wt.lock();
      if (!rr || !t) return;
      // A record already taken out by clean_objects gets no event, even if the screen still holds
      // a reference to it.
      if (std::find(list_.begin(), list_.end(), rr) == list_.end()) return;
      eng::Event ev;
      ev.name = "dispatch";
      ev.target = t;
      t->dispatchEvent(ev);
    });
  }
}

void WidgetGenerator::clean_objects() {
  // Walking backwards means an erase shifts only records that were already visited.
  for (size_t i = list_.size(); i-- > 0;) {
    if (list_[i]->destroy) {
      list_[i]->group->removeSelf();
      // If the held control goes, its press has to end here. Otherwise pressing_ would stay true
      // and on_touch would swallow the start of every new press.
      if (pressed_rec_.lock() == list_[i]) {
        pressing_ = false;
        pressed_rec_.reset();
        pressed_target_.reset();
      }
      list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

// Changes only the shown text. The object names stay as built, so touches still find the control,
// and the scale is worked out again for the new width.
void WidgetGenerator::setLabel(WidgetRec& rec, const std::string& key) {
  const std::string s = text(key);
  if (rec.label) rec.label->setText(s);
  if (rec.shadow) rec.shadow->setText(s);
  fit_label(rec);
}

void WidgetGenerator::fit_label(WidgetRec& rec) {
  // A label without a button picture has no width to fit and keeps its scale.
  if (!rec.label || !rec.btn_regular) return;
  // A margin of a tenth of the button on each side keeps the text off the button's rim.
  const float room = shown_width(*rec.btn_regular) * 0.8f;
  const float w = rec.label->width();
  // Only ever shrinks. A button shown 100 wide leaves 80: a text 160 wide gets scale 0.5, one 60
  // wide stays at 1. press_look returns to this value after a press.
  rec.label_scale = w > room && w > 0 ? room / w : 1;
  for (const auto& t : {rec.label, rec.shadow})
    if (t) t->xScale = t->yScale = rec.label_scale;
}

eng::GroupRef WidgetGenerator::show_bg(eng::Group& parent, float opacity) {
  auto g = gfx_.newGroup(parent);
  constexpr float w = AppSettings::content_width, h = AppSettings::content_height;
  // Twice the content size and centred on it, the picture reaches half a width and half a height
  // past each edge, which covers screens of other proportions.
  auto img = gfx_.newImageRect(*g, "textures/global_gui/inventory/grid_bx.png", 2 * w, 2 * h);
  if (img) {
    img->x = w / 2;
    img->y = h / 2;
    img->setFillColor(0.1f, 0.1f, 0.1f, 0.8f);
    // The group starts at opacity 0 by default, and the layer is meant to take touches even then.
    img->isHitTestable = true;
    // Returning true ends the event here, so nothing beneath the layer receives it.
    img->addEventListener("touch", [](eng::Event&) { return true; });
    img->addEventListener("tap", [](eng::Event&) { return true; });
  }
  g->alpha = opacity;
  return g;
}

}  // namespace zandri
