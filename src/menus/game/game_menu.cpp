/*
 * Keeps each pause menu in a shared record that is either live or sliding out. Opening pauses the
 * world, builds the board, blocker and buttons and slides them in; a press then opens a sub-screen
 * over the hidden buttons, closes the menu or asks about quitting. A full close moves the record
 * to the closing list, where it stays until its slide ends and it is removed. The animation and
 * button callbacks hold the record weakly, so they can tell an old menu from the live one.
 */
#include "menus/game/game_menu.h"

#include "game/core_modules.h"
#include "game/game_core.h"
#include "game/world.h"
#include "menus/game/menu_kit.h"
#include "menus/game/pause_screen.h"

namespace zandri {

namespace {

// The ten buttons, row by row: left column, right column.
constexpr const char* kButtons[5][2] = {{"screen_shot", "game_options"},
                                        {"skins", "controls"},
                                        {"weather_options", "statistics"},
                                        {"sound_options", "more"},
                                        {"save_world", "exit_app"}};

}  // namespace

PauseMenu::PauseMenu(GameKit& kit, std::function<void(const std::string&)> open_sub)
    : kit_(kit), open_sub_(std::move(open_sub)) {}

PauseMenu::~PauseMenu() {
  clean();
}

// The edges come from the board picture's size and scale around the screen's middle, not from
// display objects, so they can be asked for while no menu is open.
PauseMenu::Edges PauseMenu::edges() const {
  const float w = MenuBoard::image_w * kBoardScale, h = MenuBoard::image_h * kBoardScale;
  return {GameKit::kMidY - h / 2, GameKit::kMidY + h / 2, GameKit::kMidX - w / 2, GameKit::kMidX + w / 2};
}

eng::GroupRef PauseMenu::board_group() const {
  return live_ ? live_->board : nullptr;
}
eng::GroupRef PauseMenu::button_group() const {
  return live_ ? live_->buttons : nullptr;
}
eng::GroupRef PauseMenu::blocker() const {
  return live_ ? live_->blocker : nullptr;
}

WidgetRef PauseMenu::button(const std::string& name) const {
  if (!live_) return nullptr;
  for (const auto& w : live_->widgets)
    if (w->name == name) return w;
  return nullptr;
}

void PauseMenu::init_menuGame() {
  auto& w = kit_.world;
  // A menu that is still sliding out does not stop a new one, since live_ is already empty by
  // then; a live menu or a quit in progress does.
  if (live_ || w.state.current_screen == kExiting) return;
  if (w.services.ads_active()) w.services.show_ad("banner");
  w.state.game_paused = true;
  w.state.current_screen = kScreen;

  auto m = std::make_shared<Menu>();
  auto& gfx = kit_.gfx();
  m->board = gfx.newGroup(kit_.engine.stage());
  // The blocker is made opaque and then set transparent: it swallows touches from the start.
  m->blocker = kit_.widgets.show_bg(*m->board, 1);
  m->blocker->alpha = 0;
  m->board->insert(kit_.board.create_menuBG(kBoardScale));
  m->buttons = gfx.newGroup(kit_.engine.stage());

  const Edges e = edges();
  kit_.add_title(*m->buttons, kit_.text(lang_key("mainmenu")), 24, 0.6f, GameKit::kMidX, e.top + 20, 2);
  // A shared pointer in the listeners could keep the record alive through its own widgets. The
  // comparison with live_ drops presses on a menu that is already sliding out.
  std::weak_ptr<Menu> weak = m;
  auto listener = [this, weak](eng::Event& ev) {
    auto mm = weak.lock();
    if (!mm || mm != live_ || !ev.target) return;
    on_press(ev.target->name);
  };
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 2; ++col) {
      WidgetSpec b = bar_button(kButtons[row][col], 10, 0.2f, 0.18f);
      b.listener = listener;
      auto rec = kit_.widgets.gen_text(b);
      const float half = 600 * 0.2f / 2;  // half the button picture's width
      // With half at 60 the column centres lie 85 to either side of the middle, which leaves a gap
      // of 50 between the buttons. The five rows run from 80 to 220 below the board's top edge.
      rec->group->x = col == 0 ? GameKit::kMidX - 25 - half : GameKit::kMidX + 25 + half;
      rec->group->y = e.top + 80 + 35.0f * static_cast<float>(row);
      m->buttons->insert(rec->group);
      m->widgets.push_back(rec);
    }
  }
  WidgetSpec close;
  close.name = "back_main";
  close.bttn_img = "textures/global_gui/buttons/close.png";
  close.bttn_scale = 0.25f;
  close.bttn_pressedScale = 0.2f;
  close.presses = 1;
  close.listener = listener;
  auto c = kit_.widgets.gen_text(close);
  c->group->x = e.right - 15;
  c->group->y = e.bot - 15;
  m->buttons->insert(c->group);
  m->widgets.push_back(c);

  // live_ must be set before apply_states, which finds the buttons through it, and before the
  // slide ends, whose callback compares against it.
  live_ = m;
  apply_states();
  m->board->y = m->buttons->y = -600;
  slide(*m, 0, [this, weak] {
    auto mm = weak.lock();
    if (!mm || mm != live_) return;
    eng::TweenParams p;
    p.props.alpha = 1;
    p.time = 100;
    mm->fade = kit_.engine.transitions.to(mm->blocker, p);
  });
}

void PauseMenu::slide(Menu& m, float y, std::function<void()> done) {
  auto& tr = kit_.engine.transitions;
  // A menu may be closed while it is still sliding in; the old tweens have to stop, or two of them
  // would drive the same y.
  tr.cancel(m.board_slide);
  tr.cancel(m.button_slide);
  eng::TweenParams p;
  p.props.y = y;
  p.time = 500;
  p.easing = eng::Easing::inSine;
  m.button_slide = tr.to(m.buttons, p);
  // The callback is added after the button tween has been started, so only the board's tween
  // carries it and it runs once for the pair.
  p.onComplete = std::move(done);
  m.board_slide = tr.to(m.board, p);
}

// A record without a mode counts as survival and one without the flag as no challenge. Such a
// world shows "game_options" and "controls" at full strength and "weather_options" at half; a
// sandbox world without a challenge dims only "controls".
void PauseMenu::apply_states() {
  if (!live_) return;
  const WorldRecord& rec = kit_.core().world_d();
  const std::string mode = rec.mode.value_or("survival");
  const bool challenge = rec.challangeMode.value_or(false);
  auto set = [this](const char* name, bool enabled) {
    if (auto b = button(name)) b->group->alpha = enabled ? 1 : 0.5f;
  };
  set("game_options", !challenge);
  set("controls", mode != "sandbox");
  set("weather_options", mode != "survival" && !challenge);
}

void PauseMenu::show_buttons() {
  kit_.world.state.current_screen = kScreen;
  if (!live_) return;
  // The states are worked out again, so a change of the record's mode while a sub-screen was open
  // shows when the buttons return.
  apply_states();
  auto& tr = kit_.engine.transitions;
  tr.cancel(buttons_fade_);
  eng::TweenParams p;
  p.props.alpha = 1;
  p.time = 100;
  buttons_fade_ = tr.to(live_->buttons, p);
}

void PauseMenu::on_press(const std::string& name) {
  if (!live_ || live_->buttons->alpha < 1) return;  // a sub-screen is open or the buttons fade in
  if (name == "back_main") {
    kill_group(true);
  } else if (name == "save_world") {
    // Both groups vanish at once, so the half-second slide is not seen while the save starts.
    live_->board->alpha = live_->buttons->alpha = 0;
    kill_group(true);
    kit_.core().save_world(false);
  } else if (name == "exit_app") {
    exit_alert();
  } else if (name == "screen_shot") {
    // The capture is made while the board is transparent, so it shows the world alone.
    kill_group(false);
    // The local reference lets the alpha be restored even if live_ changes while open_sub_ runs.
    auto board = live_->board;
    board->alpha = 0;
    open_sub_(name);
    board->alpha = 1;
  } else {
    kill_group(false);
    open_sub_(name);
  }
}

void PauseMenu::exit_alert() {
  if (!live_) return;
  std::weak_ptr<Menu> weak = live_;
  alert_ = kit_.alert(kit_.text(lang_key("quit")), kit_.text(lang_key("exit_app1")),
                      {kit_.text(lang_key("yes")), kit_.text(lang_key("no"))}, [this, weak](int b) {
                        auto m = weak.lock();
                        // Button 1 is the first label, "yes". The answer counts only while the
                        // menu that asked is still the live one.
                        if (b != 1 || !m || m != live_) return;
                        kill_group(true);
                        auto& state = kit_.world.state;
                        // This must follow kill_group, which sets the screen to "game". If that
                        // value stayed, the end of the slide would release the pause before the
                        // world is saved.
                        state.current_screen = kExiting;
                        state.game_paused = true;
                        // The 600 ms outlast the 500 ms slide, so the menu is gone before the save
                        // begins. The timer is cleared first, so that a clean() reached through
                        // save_world finds nothing to cancel.
                        quit_timer_ = kit_.engine.timers.start(600, [this](const eng::TimerEvent&) {
                          quit_timer_.reset();
                          kit_.core().save_world(true);
                        });
                      });
}

void PauseMenu::kill_group(bool full) {
  if (!live_) return;
  if (!full) {
    live_->buttons->alpha = 0;
    return;
  }
  auto m = live_;
  live_.reset();
  // The callbacks hold only weak pointers, so this list is what keeps the record alive until its
  // slide has ended.
  closing_.push_back(m);
  for (auto& w : m->widgets) w->destroy = true;
  auto& tr = kit_.engine.transitions;
  // The blocker may still be fading in; that tween has to stop before the fade to 0 starts on the
  // same object.
  tr.cancel(m->fade);
  tr.cancel(buttons_fade_);
  eng::TweenParams p;
  p.props.alpha = 0;
  p.time = 100;
  m->fade = tr.to(m->blocker, p);
  auto& w = kit_.world;
  if (w.services.ads_active()) w.services.hide_banner();
  w.state.current_screen = "game";
  std::weak_ptr<Menu> weak = m;
  slide(*m, -600, [this, weak] {
    auto mm = weak.lock();
    if (!mm) return;
    // A screen opened meanwhile (a new menu, the quit path) keeps the pause it set.
    auto& state = kit_.world.state;
    if (!live_ && state.current_screen == "game") state.game_paused = false;
    remove(mm);
  });
}

void PauseMenu::remove(const std::shared_ptr<Menu>& m) {
  auto& tr = kit_.engine.transitions;
  tr.cancel(m->board_slide);
  tr.cancel(m->button_slide);
  tr.cancel(m->fade);
  // clean can remove a live menu that never went through kill_group, so its widgets are marked
  // here, before clean_objects runs.
  for (auto& w : m->widgets) w->destroy = true;
  kit_.widgets.clean_objects();
  m->widgets.clear();
  if (m->board) m->board->removeSelf();
  if (m->buttons) m->buttons->removeSelf();
  std::erase(closing_, m);
  if (live_ == m) live_.reset();
}

void PauseMenu::clean() {
  // The timer and the question both have callbacks that capture this and would otherwise act on a
  // world that is being left.
  if (quit_timer_) kit_.engine.timers.cancel(*quit_timer_);
  quit_timer_.reset();
  if (alert_) alert_->cancel();
  alert_.reset();
  if (live_) remove(live_);
  while (!closing_.empty()) remove(closing_.back());
}

}  // namespace zandri
