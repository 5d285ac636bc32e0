/*
 * Builds the game mode screen on the shared pause frame and applies its choices to the running
 * world. The radio and check boxes share one listener, which leads to on_press; there the target's
 * name decides what changes, at once and on the live world. Touches on the colour image go to
 * on_picker, which writes the sampled colour straight into the live settings table. Closing
 * through kill_group hands that colour to the player and the overlay, adds the health-bar choice
 * to the settings and saves both.
 */
#include "menus/game/game_mode.h"

#include <any>

#include "game/game_core.h"
#include "game/interface/gui/gui_core.h"
#include "game/mobs/mob_core.h"
#include "game/player/player.h"
#include "game/world.h"
#include "menus/game/color_picker.h"
#include "menus/game/menu_kit.h"

namespace zandri {

namespace {

// Returns a reference into the settings table, so writing to the result changes the settings.
// Anything other than an array of three numbers is replaced by white: [0.2, 0.4] has size 2 and
// becomes [1, 1, 1]. Callers rely on this when they read c[0] to c[2] as floats unchecked.
eng::Json& accent(eng::Json& settings) {
  eng::Json& c = settings["color"];
  bool ok = c.is_array() && c.size() == 3;
  for (size_t i = 0; ok && i < 3; ++i) ok = c[i].is_number();
  if (!ok) c = eng::Json::array({1, 1, 1});
  return c;
}

}  // namespace

void GameMode::init_modeMenu() {
  // Has to come first: it creates group_, which everything below draws into, and sets left_ and
  // right_, which give the radio row its width.
  open_frame(kit_.text(lang_key("game_options")), "back_gm");
  auto& g = kit_.gfx();
  const float mode_y = GameKit::kMidY - 50;
  caption_box(mode_y, kit_.text(lang_key("modeoptions")), 24, 0.4f, -20);
  auto listener = [this](eng::Event& e) {
    if (e.target) on_press(e.target->name, e);
  };
  const std::string radio_bg = "textures/global_gui/radio/radio_bg.png";
  const std::string radio_on = "textures/global_gui/radio/radio_on.png";
  WidgetSpec modes;
  modes.name = "control";
  modes.radio = std::array<std::string, 2>{radio_bg, radio_on};
  modes.labels = {std::string(lang_key("sandbox")), std::string(lang_key("survival")),
                  std::string(lang_key("creative"))};
  modes.size = 7;
  modes.scale = 0.5f;
  modes.width = right_ - left_;
  // A world without a stored mode shows "survival" as chosen; nothing is written to the world
  // until a press.
  modes.active_option = kit_.core().world_d().mode.value_or("survival");
  modes.listener = listener;
  add(modes, GameKit::kMidX, mode_y);

  const float box_left = GameKit::kMidX - 125, box_right = GameKit::kMidX + 125;
  // The mode box is 75 high around y 110, so `below` is 110 + 37.5 + 10 = 157.5. The two 45-high
  // toggle boxes with a gap of 10 then fill 157.5 to 257.5, the same span as the 100-high colour
  // box beside them.
  const float below = mode_y + 75.0f / 2 + 10;
  const float hb_y = below + 45.0f / 2;
  const auto bars = kit_.world.settings.store().bool_setting("health_bars");
  health_ = bars.value_or(true);
  auto check = [&](const char* name, const char* caption, float cy, bool on) {
    box(box_left + 60, cy, 120, 45);
    kit_.add_text(*group_, caption, 18, 0.6f, box_left + 60, cy - 45.0f / 2 + 10);
    WidgetSpec c;
    c.name = name;
    c.check_box = std::array<std::string, 2>{radio_bg, radio_on};
    c.scale = 0.5f;
    c.active = on;
    c.listener = listener;
    add(c, box_left + 60, cy + 10);
  };
  check("health_toggle", "Mob Health Bars", hb_y, health_);
  check("debug_toggle", "Debug", hb_y + 55, kit_.core().world_d().debug.value_or(false));

  const float cb_y = below + 50;
  box(box_right - 60, cb_y, 120, 100);
  kit_.add_text(*group_, kit_.text(lang_key("accent_color")), 18, 0.6f, box_right - 60, cb_y - 50 + 10);
  picker_ = g.newImage(*group_, "textures/global_gui/color_picker.png");
  // The image may fail to load; the rest of the screen is still built, and on_picker checks for it
  // too.
  if (picker_) {
    picker_->xScale = picker_->yScale = 0.25f;
    picker_->x = box_right - 60;
    picker_->y = cb_y + 10;
    picker_->isHitTestable = true;
    picker_->addEventListener("touch", [this](eng::Event& e) { return on_picker(e); });
  }
  // The marker is a black disc of radius 6 under a coloured one of radius 5 after scaling, hidden
  // until a touch begins.
  outer_ = g.newCircle(*group_, 0, 0, 12);
  outer_->xScale = outer_->yScale = 0.5f;
  outer_->setFillColor(0, 0, 0, 0.7f);
  inner_ = g.newCircle(*group_, 0, 0, 10);
  inner_->xScale = inner_->yScale = 0.5f;
  const eng::Json& c = accent(kit_.settings());
  inner_->setFillColor(c[0].get<float>(), c[1].get<float>(), c[2].get<float>());
  outer_->isVisible = inner_->isVisible = false;
}

// The toggles return early because any name that gets past these checks is taken as a world mode.
void GameMode::on_press(const std::string& name, eng::Event& e) {
  if (name == "back_gm") return;
  if (name == "health_toggle") {
    // The widget must have put a bool into "state", since any_cast throws on another type. An
    // event without a target counts as off.
    health_ = e.target && std::any_cast<bool>(e.target->props["state"]);
    if (kit_.world.mobs) kit_.world.mobs->update_healthBars(health_);
    return;
  }
  if (name == "debug_toggle") {
    const bool on = e.target && std::any_cast<bool>(e.target->props["state"]);
    kit_.core().world_d().debug = on;
    kit_.core().toggle_debug(on);
    return;
  }
  kit_.core().world_d().mode = name;
  kit_.core().change_mode(name);
  if (kit_.world.overlay) kit_.world.overlay->set_modeText(name);
}

// Returns true on every path. The colour and the marker's position follow at most one touch event
// per timer run, while the phase handling below runs for each event.
bool GameMode::on_picker(eng::Event& e) {
  if (!is_open() || !picker_) return true;
  const eng::Bounds b = picker_->contentBounds();
  if (!sampling_) {
    // The touch becomes a fraction of the image: with edges at 100 and 200, x = 150 gives u = 0.5.
    // The lower bound of 1 avoids a division by zero for an empty image.
    const double u = (e.x - b.xMin) / std::max(1.0f, b.xMax - b.xMin);
    const double v = (e.y - b.yMin) / std::max(1.0f, b.yMax - b.yMin);
    const auto rgb = picker_colour(u, v);
    eng::Json& c = accent(kit_.settings());
    for (size_t i = 0; i < 3; ++i) c[i] = rgb[i];
    outer_->x = inner_->x = e.x;
    // The marker sits 15 points above the touch, but the colour is the one at the touch point
    // itself.
    outer_->y = inner_->y = e.y - 15;
    sampling_ = true;
    sample_timer_ = kit_.engine.timers.start(1, [this](const eng::TimerEvent&) {
      sampling_ = false;
      sample_timer_.reset();
    });
    inner_->setFillColor(static_cast<float>(rgb[0]), static_cast<float>(rgb[1]), static_cast<float>(rgb[2]));
  }
  if (e.phase == "began") {
    outer_->isVisible = inner_->isVisible = true;
  } else if (e.phase == "moved") {
    const bool inside = e.x > b.xMin + 1 && e.x < b.xMax - 1 && e.y > b.yMin + 1 && e.y < b.yMax - 1;
    outer_->isVisible = inner_->isVisible = inside;
  } else if (e.phase == "ended" || e.phase == "cancelled") {
    outer_->isVisible = inner_->isVisible = false;
  }
  return true;
}

void GameMode::kill_group() {
  if (!is_open()) return;
  const eng::Json& c = accent(kit_.settings());
  const float r = c[0].get<float>(), gr = c[1].get<float>(), b = c[2].get<float>();
  if (kit_.world.player) kit_.world.player->core.color_box(eng::Color{r, gr, b, 1});
  if (kit_.world.overlay) kit_.world.overlay->color_select(r, gr, b);
  // The timer's callback writes to this screen, so a pending one is cancelled. One that has
  // already fired has cleared the handle itself.
  if (sample_timer_) kit_.engine.timers.cancel(*sample_timer_);
  sample_timer_.reset();
  sampling_ = false;
  PauseScreen::kill_group();
  kit_.world.state.current_screen = "game";
  picker_.reset();
  outer_.reset();
  inner_.reset();
  // Until here the choice lives in health_ alone, so it must enter the table before the save.
  kit_.settings()["health_bars"] = health_;
  kit_.save_settings();
}

}  // namespace zandri
