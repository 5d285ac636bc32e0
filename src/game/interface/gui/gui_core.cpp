/*
 * Builds the in-game overlay, tears it down and passes calls on to the bar, buttons, health
 * display and zoom parts. init_core clears the old overlay first and then keeps a fixed order: the
 * groups exist before the buttons take them, and the bar yields the origin that the health display
 * and buttons are placed from. Info messages run through two chained timers with a queue behind
 * them. Hunger advances by a counter that digest raises.
 */
#include "game/interface/gui/gui_core.h"

#include "game/game_core.h"
#include "game/interface/gui/screens.h"
#include "game/world.h"
#include "game/world_settings.h"

namespace zandri {

namespace {
constexpr double kInventoryAbove = 39;  // the inventory button's centre above the bottom edge
constexpr double kToolsBelow = 53;      // the edit-layer tools' row below the bar origin
}  // namespace

gui_core::gui_core(UiContext& ui, World& world)
    : ui_(ui), world_(world), bar_(ui), buttons_(ui, world), hud_(ui, world), zoom_(ui, world) {}

std::string gui_core::language_text(const std::string& key) const {
  // A key without a text is shown as it stands, so callers may pass plain text too.
  return world_.settings.text(key).value_or(key);
}

std::array<double, 2> gui_core::init_core() {
  clean_gui();
  const auto& s = ui_.scrn;
  if (ui_.drawn()) {
    main_ = ui_.gfx->newGroup(*ui_.stage);
    tools_ = ui_.gfx->newGroup(*ui_.stage);
  }
  origin_ = bar_.init_bar();
  // The buttons keep these as raw pointers. clean_gui removes the buttons before it lets the
  // groups go, and without a drawing both are null and no pictures are made.
  buttons_.initButtonClass(main_.get(), tools_.get());
  hud_.init_hud(origin_[0], origin_[1]);
  zoom_.init_worldScale(main_.get());
  digest_count_ = 0;
  margin_ = 12;  // 25 on screens more than 2430 device pixels high; a desktop view is never that tall
  auto icons = ui_.settings.get("icons_loc");
  if (!icons || !icons->is_string() || icons->get<std::string>() == "bottom") {
    ui_.settings.write("icons_loc", "topRight");
  }
  mode_ = language_text("survival") + " Mode";
  info_ = mode_;
  info_alpha_ = 0;
  if (ui_.drawn()) {
    eng::TextOptions o;
    o.text = mode_;
    o.fontSize = 10;
    o.align = eng::TextAlign::Right;
    mode_line_ = ui_.gfx->newText(*main_, o);
    mode_line_->xScale = mode_line_->yScale = 0.8f;
    mode_line_->anchorX = 1;
    mode_line_->x = static_cast<float>(s.right - margin_);
    mode_line_->y = static_cast<float>(s.bot - 7);  // the whole line above the bottom edge
    o.text = info_;
    o.fontSize = 14;
    o.align = eng::TextAlign::Center;
    info_line_ = ui_.gfx->newText(*ui_.stage, o);
    info_line_->xScale = info_line_->yScale = 0.7f;
    info_at_.reset();
    info_line_->x = static_cast<float>(s.mid_x);
    info_line_->y = static_cast<float>(s.bot - 7);
    info_line_->alpha = 0;
    backdrop_ = ui_.gfx->newImage(*tools_, "textures/global_gui/menus/bg_rectRound.png");
    if (backdrop_) {
      backdrop_->xScale = backdrop_->yScale = 0.4f;
      backdrop_->x = static_cast<float>(s.mid_x);
      backdrop_->y = static_cast<float>(s.top + 20);
      backdrop_->isHitTestable = true;
      backdrop_->addEventListener("touch", [](eng::Event&) { return true; });
    }
  }
  // Has to follow the making of the backdrop, which is moved here from its first place to the flip
  // button and sent behind the tools.
  place_buttons();
  if (main_) main_->toFront();
  return {origin_[0], origin_[1]};
}

void gui_core::place_buttons() {
  const auto& s = ui_.scrn;
  const double row = origin_[1];
  buttons_.create_mButton(s.left + 25, row);
  buttons_.create_chestButton(s.left + 25, s.bot - 25);
  // In the landscape view the inventory button stands just clear above the mode line, and the
  // edit-layer tools just clear below the health and hunger bars.
  buttons_.create_pInventory(s.right - 35, s.bot - kInventoryAbove);
  const double tools = row + kToolsBelow;
  buttons_.create_bgButton(origin_[2] - 77, tools);
  auto& flip = buttons_.create_flipButton(origin_[2] - 47, tools);
  buttons_.create_rotateRButton(origin_[2] - 17, tools);
  if (backdrop_) {
    backdrop_->x = static_cast<float>(flip.x);
    backdrop_->y = static_cast<float>(flip.y);
    backdrop_->toBack();
  }
}

void gui_core::set_infoText(const std::string& key_or_text) {
  if (key_or_text.empty()) return;
  // Only a repeat of the newest request is dropped. While A shows, the requests B, B, A leave B
  // and A waiting.
  if (message_pending()) {
    if (key_or_text != newest_) waiting_.push_back(key_or_text);
    newest_ = key_or_text;
    return;
  }
  show_info(key_or_text);
}

void gui_core::set_info_place(std::optional<std::pair<double, double>> at) {
  info_at_ = at;
  if (!info_line_) return;
  const auto [x, y] = info_place();
  info_line_->x = static_cast<float>(x);
  info_line_->y = static_cast<float>(y);
}

std::pair<double, double> gui_core::info_place() const {
  return info_at_.value_or(std::pair<double, double>{ui_.scrn.mid_x, ui_.scrn.bot - 7});
}

// After 50 ms the text appears, and 1500 ms later the message is over and the next one starts.
// First msg_timer_ and then fading_ marks the message as pending, with no gap between them, so
// set_infoText queues throughout.
void gui_core::show_info(const std::string& key_or_text) {
  newest_ = key_or_text;
  msg_timer_ = ui_.timers.start(50, [this, key_or_text](const eng::TimerEvent&) {
    msg_timer_ = {};
    fading_ = true;
    info_ = language_text(key_or_text);
    info_alpha_ = 1;
    if (info_line_) {
      // A fade still running from the last message would pull the new text's alpha down again.
      ui_.transitions.cancel(fade_tween_);
      info_line_->setText(info_);
      info_line_->alpha = 1;
      info_line_->toFront();
      eng::TweenParams p;
      p.props.alpha = 0;
      p.delay = 500;
      p.time = 1000;
      fade_tween_ = ui_.transitions.to(info_line_, p);
    }
    // Lasts as long as the tween, 500 of delay plus 1000 of fade. A timer moves the queue on, so
    // messages also advance when no line is drawn.
    fade_timer_ = ui_.timers.start(1500, [this](const eng::TimerEvent&) {
      fade_timer_ = {};
      fading_ = false;
      info_alpha_ = 0;
      if (waiting_.empty()) {
        newest_.clear();
        return;
      }
      const std::string next = waiting_.front();
      waiting_.pop_front();
      show_info(next);
    });
  });
}

void gui_core::set_modeText(const std::string& mode) {
  if (mode.empty()) return;
  // The offset is a place and not a step, so setting the same mode twice does not shift the tools
  // further.
  tools_offset_ = mode == "survival" ? 12 : 0;
  if (tools_) tools_->y = static_cast<float>(tools_offset_);
  mode_ = language_text(mode) + " Mode";
  if (mode_line_) mode_line_->setText(mode_);
}

void gui_core::digest() {
  if (world_.core.mode() != "survival") return;
  // The 60th counted call digests once and starts again from 0. Calls in other modes leave the
  // count where it stands.
  if (++digest_count_ >= hunger_limit) {
    digest_count_ = 0;
    hud_.digest_food();
  }
}

void gui_core::open_chest(int col, int row) {
  open_chest_screen(world_, col, row);
}

void gui_core::open_table() {
  open_inventory(world_, std::string("complex"));
}

void gui_core::open_furnace(int col, int row) {
  open_furnace_screen(world_, col, row);
}

void gui_core::damage_health(int n) {
  // Going point by point lets use_health stop at 0: a damage of 5 at 3 health ends at 0. Passing
  // false lets the last point go too.
  for (int i = 0; i < n; ++i) hud_.use_health(false);
}

void gui_core::restore_hud() {
  hud_.respawn();
  digest_count_ = 0;
}

void gui_core::change_icon(const std::string&) {
  buttons_.kill_plrBttn();
  // The new picture takes its skin from the world settings, so the setting must be written before
  // this call.
  buttons_.create_pInventory(ui_.scrn.right - 35, ui_.scrn.bot - kInventoryAbove);
}

void gui_core::clean_gui() {
  hud_.clean_HUD();
  bar_.clean_bar();
  buttons_.kill_buttons();
  zoom_.destroy_worldScale();
  // The timer callbacks hold this object's address and would start the next message, so they end
  // before the lines go.
  ui_.timers.cancel(msg_timer_);
  ui_.timers.cancel(fade_timer_);
  ui_.transitions.cancel(fade_tween_);
  msg_timer_ = fade_timer_ = {};
  fading_ = false;
  waiting_.clear();
  newest_.clear();
  for (auto* g : {main_.get(), tools_.get()}) {
    if (g) g->removeSelf();
  }
  // The info line sits on the stage itself and needs its own removal; the mode line and backdrop
  // go with their groups.
  if (info_line_) info_line_->removeSelf();
  main_.reset();
  tools_.reset();
  info_line_.reset();
  mode_line_.reset();
  backdrop_.reset();
}

}  // namespace zandri
