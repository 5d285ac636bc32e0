/*
 * Holds health and hunger as whole numbers and mirrors them in bars, texts, shaking icons and the
 * stats record. A loss or gain moves the number by one point, then update_bars animates the
 * change, the icon's shake is started or stopped as needed, and a write function stores the
 * result. Icons shake without end at 2 health or 3 hunger and below. Timers and tweens refer back
 * to this object, so clean_HUD has to stop them before the drawing goes.
 */
#include "game/interface/gui/hud.h"

#include <algorithm>

#include "game/game_content.h"
#include "game/world.h"
#include "save/save_stats.h"

namespace zandri {

namespace {
constexpr double kShakeMs = 75;
constexpr double kBarMs = 100;
}  // namespace

double hud::fraction(int v, int max) {
  // The small floor keeps a bar's scale above zero for an empty value or a maximum of 0. Nothing
  // caps the other end: 20 of 18 gives about 1.11.
  if (max <= 0) return 0.00001;
  const double f = static_cast<double>(v) / max;
  return f <= 0 ? 0.00001 : f;
}

std::string hud::health_text() const {
  return std::to_string(health_) + "/" + std::to_string(health_max_);
}
std::string hud::hunger_text() const {
  return std::to_string(hunger_) + "/" + std::to_string(hunger_max_);
}

void hud::init_hud(double ox, double oy) {
  clean_HUD();
  // A field missing from the record counts as 18. Without a record the members keep the values
  // they have.
  if (const auto* r = world_.stores.stats.get_stats()) {
    health_ = static_cast<int>(r->player_health.value_or(18));
    health_max_ = static_cast<int>(r->player_healthMax.value_or(18));
    hunger_ = static_cast<int>(r->player_hunger.value_or(18));
    hunger_max_ = static_cast<int>(r->player_hungerMax.value_or(18));
  }
  eating_ = false;
  shown_ = true;
  // Of 18 points, 1 (0.06) shows red, 5 (0.28) the middle colour and 6 (0.33) green. Every
  // fraction gets a colour here, as there is no earlier one to keep.
  const double f = health_fraction();
  health_color_ = f < 0.1   ? std::array<double, 3>{0.9, 0, 0}
                  : f < 0.3 ? std::array<double, 3>{0.5, 0.5, 0}
                            : std::array<double, 3>{0, 0.5, 0};
  const double row = oy + 28;
  if (ui_.drawn()) {
    auto& g = *ui_.gfx;
    group_ = g.newGroup(*ui_.stage);
    auto frame = [&](double left) {
      auto r = g.newRect(*group_, static_cast<float>(left + 87.5), static_cast<float>(row), 175, 10);
      r->setFillColor(0, 0, 0);
      auto bar = g.newRect(*group_, static_cast<float>(left + 1), static_cast<float>(row), 173, 8);
      // Anchored at its left edge, the bar shrinks towards the left when xScale falls. It is 173
      // wide inside the 175 of the black frame, which leaves a border of 1.
      bar->anchorX = 0;
      return bar;
    };
    health_bar_ = frame(ox + 1);
    health_bar_->setFillColor(static_cast<float>(health_color_[0]), static_cast<float>(health_color_[1]),
                              static_cast<float>(health_color_[2]));
    health_bar_->xScale = static_cast<float>(health_fraction());
    hunger_bar_ = frame(ox + 186);
    hunger_bar_->setFillColor(0.8f, 0.4f, 0.1f);
    hunger_bar_->xScale = static_cast<float>(hunger_fraction());
    heart_icon_ = g.newImage(*group_, "textures/global_gui/other/heart_small.png");
    if (heart_icon_) {
      heart_icon_->x = static_cast<float>(ox + 1 + 4);
      heart_icon_->y = static_cast<float>(row);
      heart_icon_->xScale = heart_icon_->yScale = 0.7f;
    }
    hunger_icon_ = world_.content.sprites.get_frame(*group_, "chicken_cooked").object;
    if (hunger_icon_) {
      hunger_icon_->x = static_cast<float>(ox + 186 + 4);
      hunger_icon_->y = static_cast<float>(row);
      hunger_icon_->xScale = hunger_icon_->yScale = 0.5f;
    }
    auto text = [&](double cx, const std::string& s) {
      eng::TextOptions o;
      o.text = s;
      o.fontSize = 14;
      o.x = static_cast<float>(cx);
      o.y = static_cast<float>(row);
      auto t = g.newText(*group_, o);
      t->xScale = t->yScale = 0.4f;
      return t;
    };
    health_text_ = text(ox + 1 + 87.5, health_text());
    hunger_text_ = text(ox + 186 + 87.5, hunger_text());
  }
  // The rest places must match the icons' places above, since stop_shake puts an icon back there.
  // They are filled in before the first shake below.
  heart_ = Shake{};
  heart_.rest_x = ox + 5;
  heart_.rest_y = row;
  heart_.icon = heart_icon_.get();
  food_ = Shake{};
  food_.rest_x = ox + 190;
  food_.rest_y = row;
  food_.icon = hunger_icon_.get();
  // Low values read from the record start the endless shake at once, as they would in play.
  if (hunger_ <= 3) shake(food_, std::nullopt);
  if (health_ <= 2) shake(heart_, std::nullopt);
}

void hud::update_bars(bool health, bool hunger) {
  if (health) {
    const double f = health_fraction();
    ui_.transitions.cancel(health_tween_);
    // A change within 100 ms of the last replaces it; the older timer would otherwise set the bar
    // back to its outdated fraction.
    ui_.timers.cancel(health_colour_timer_);
    if (health_bar_) {
      eng::TweenParams p;
      p.props.xScale = static_cast<float>(f);
      p.time = kBarMs;
      health_tween_ = ui_.transitions.to(health_bar_, p);
    }
    // The colour follows once the bar has moved. Between 0.3 and 0.5 no case applies and the old
    // colour stays, so it does not flicker at a limit: of 18 points, a fall from 10 to 6 stays
    // green, while a rise from 5 turns green only at 10.
    health_colour_timer_ = ui_.timers.start(kBarMs, [this, f](const eng::TimerEvent&) {
      if (f < 0.1) {
        health_color_ = {0.9, 0, 0};
      } else if (f < 0.3) {
        health_color_ = {0.5, 0.5, 0};
      } else if (f > 0.5) {
        health_color_ = {0, 0.5, 0};
      }
      if (health_bar_) {
        health_bar_->xScale = static_cast<float>(f);
        health_bar_->setFillColor(static_cast<float>(health_color_[0]), static_cast<float>(health_color_[1]),
                                  static_cast<float>(health_color_[2]));
      }
    });
  }
  if (hunger && hunger_bar_) {
    ui_.transitions.cancel(hunger_tween_);
    eng::TweenParams p;
    p.props.xScale = static_cast<float>(hunger_fraction());
    p.time = kBarMs;
    hunger_tween_ = ui_.transitions.to(hunger_bar_, p);
  }
  if (health_text_) health_text_->setText(health_text());
  if (hunger_text_) hunger_text_->setText(hunger_text());
}

void hud::write_health() {
  if (auto* r = world_.stores.stats.get_stats()) r->player_health = health_;
}

void hud::write_hunger() {
  if (auto* r = world_.stores.stats.get_stats()) r->player_hunger = hunger_;
}

void hud::use_health(bool starving) {
  // Hunger cannot take the last point; only other damage can.
  if (starving && health_ == 1) return;
  if (health_ <= 0) return;
  health_ -= 1;
  update_bars(true, false);
  if (health_ <= 2) {
    shake(heart_, std::nullopt);
  } else {
    shake(heart_, 4);
  }
  write_health();
}

void hud::restore_health() {
  if (health_ >= health_max_) return;
  health_ += 1;
  update_bars(true, false);
  if (health_ > 2 && heart_.running) stop_shake(heart_);
  write_health();
}

void hud::digest_food() {
  if (hunger_ > 0) {
    hunger_ -= 1;
    update_bars(false, true);
    if (hunger_ <= 3) {
      shake(food_, std::nullopt);
    } else {
      shake(food_, 4);
    }
  }
  // Tested after the loss above, so the step from 1 to 0 hunger already costs health in the same
  // call. With hunger left, each call heals a point instead.
  if (hunger_ == 0) {
    use_health(true);
  } else {
    restore_health();
  }
  write_hunger();
}

void hud::restore_food() {
  // Flips at each call, so only every second one heals, beginning with the first after init_hud.
  // Hunger rises at each call until it is full.
  eating_ = !eating_;
  if (eating_) restore_health();
  if (hunger_ < hunger_max_) {
    hunger_ += 1;
    update_bars(false, true);
    if (food_.running && hunger_ > 3) stop_shake(food_);
    write_hunger();
  }
}

void hud::respawn() {
  if (auto* r = world_.stores.stats.get_stats()) {
    r->player_health = 18;
    r->player_hunger = 18;
    health_ = static_cast<int>(*r->player_health);
    hunger_ = static_cast<int>(*r->player_hunger);
  } else {
    health_ = hunger_ = 18;
  }
  stop_shake(food_);
  update_bars(true, true);
}

void hud::hide_hud() {
  // Only the group's alpha changes; counting, timers and tweens go on while hidden.
  shown_ = false;
  if (group_) group_->alpha = 0;
}

void hud::show_hud() {
  shown_ = true;
  if (group_) group_->alpha = 1;
}

// Without steps the shake runs until stop_shake. The count drops before each move, so 4 steps make
// three moves of 75 ms and the fourth call ends it. Stopping first keeps a single timer per icon.
void hud::shake(Shake& s, std::optional<int> steps) {
  stop_shake(s);
  s.running = true;
  s.steps = steps;
  s.up = true;
  shake_step(s);
}

void hud::shake_step(Shake& s) {
  if (!s.running) return;
  ui_.transitions.cancel(s.tween);
  if (s.steps) {
    *s.steps -= 1;
    if (*s.steps <= 0) {
      stop_shake(s);
      return;
    }
  }
  const bool up = s.up;
  s.up = !s.up;
  const int dy = ui_.random.range(0, 1);
  const int rot = ui_.random.range(0, 10);
  if (s.icon) {
    auto obj = s.icon->shared_from_this();
    eng::TweenParams p;
    // Measured from the rest place and not from the present one, so the icon cannot drift however
    // long it shakes.
    p.props.y = static_cast<float>(up ? s.rest_y - dy : s.rest_y + dy);
    p.props.rotation = static_cast<float>(up ? rot : -rot);
    p.time = kShakeMs;
    s.tween = ui_.transitions.to(obj, p);
  }
  // The timer keeps the address of a member, so it must be cancelled before this object goes; the
  // destructor's path through stop_shake depends on s.timer holding the newest one.
  Shake* sp = &s;
  s.timer = ui_.timers.start(kShakeMs, [this, sp](const eng::TimerEvent&) { shake_step(*sp); });
}

void hud::stop_shake(Shake& s) {
  ui_.timers.cancel(s.timer);
  ui_.transitions.cancel(s.tween);
  s.running = false;
  s.steps.reset();
  if (s.icon) {
    s.icon->y = static_cast<float>(s.rest_y);
    s.icon->rotation = 0;
  }
}

void hud::clean_HUD() {
  // The shakes stop first, while the raw icon pointers still lead to living images. Those pointers
  // are cleared before the owning references below are released.
  stop_shake(heart_);
  stop_shake(food_);
  ui_.timers.cancel(health_colour_timer_);
  ui_.transitions.cancel(health_tween_);
  ui_.transitions.cancel(hunger_tween_);
  heart_.icon = food_.icon = nullptr;
  if (group_) group_->removeSelf();
  group_.reset();
  health_bar_.reset();
  hunger_bar_.reset();
  health_text_.reset();
  hunger_text_.reset();
  heart_icon_.reset();
  hunger_icon_.reset();
}

}  // namespace zandri
