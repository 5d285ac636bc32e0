// The overlay core: builds the in-game overlay when a world starts and removes it when the world is
// left. It owns the info line and the mode text, runs the hunger clock, forwards health and hunger to
// their display and opens the chest, crafting-table and furnace screens.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "engine/objects.h"
#include "game/interface/gui/action_bar.h"
#include "game/interface/gui/buttons.h"
#include "game/interface/gui/hud.h"
#include "game/interface/gui/ui_context.h"
#include "game/interface/gui/world_scale.h"

namespace zandri {

struct World;

class gui_core {
 public:
  gui_core(UiContext& ui, World& world);
  ~gui_core() { clean_gui(); }

  // Builds the overlay; gives the left edge x and the row y of the hot bar.
  std::array<double, 2> init_core();
  // Shows a message on the info line; one that arrives while another shows waits its turn (a
  // repeat of the newest message is not queued again).
  void set_infoText(const std::string& key_or_text);
  void set_modeText(const std::string& mode);
  // Where the info line shows while a screen covers its place at the bottom centre; nothing: back
  // there.
  void set_info_place(std::optional<std::pair<double, double>> at);
  std::pair<double, double> info_place() const;
  void color_select(double r, double g, double b) { bar_.color_selection(r, g, b); }
  void digest();
  void eat_food() { hud_.restore_food(); }
  void damage_health(int n);
  void restore_hud();
  void restore_health() { hud_.restore_health(); }
  void hide_hud() { hud_.hide_hud(); }
  void show_hud() { hud_.show_hud(); }
  void show_invBtn() { buttons_.alpha_plrButton(1); }
  void hide_invBtn() { buttons_.alpha_plrButton(0); }
  void alpha_chestBtn(double alpha) { buttons_.alpha_chestButton(alpha); }
  void change_icon(const std::string& skin);
  void open_chest(int col, int row);
  void open_table();
  void open_furnace(int col, int row);
  void load_stats() {}
  void clean_gui();

  // The info line and mode text as they show.
  const std::string& info_text() const { return info_; }
  double info_alpha() const { return info_alpha_; }
  bool message_pending() const { return static_cast<bool>(msg_timer_) || fading_; }
  const std::string& mode_text() const { return mode_; }
  double tools_offset() const { return tools_offset_; }
  int digest_count() const { return digest_count_; }
  static constexpr int hunger_limit = 60;

  action_bar& frame() { return bar_; }
  buttons& overlay_buttons() { return buttons_; }
  hud& health() { return hud_; }
  world_scale& zoom() { return zoom_; }
  const bar_origin& origin() const { return origin_; }

 private:
  std::string language_text(const std::string& key) const;
  void place_buttons();
  void show_info(const std::string& key_or_text);

  UiContext& ui_;
  World& world_;
  action_bar bar_;
  buttons buttons_;
  hud hud_;
  world_scale zoom_;
  bar_origin origin_{};
  int digest_count_ = 0;
  double margin_ = 12;
  double tools_offset_ = 0;
  std::string info_, mode_;
  std::string newest_;               // the last message asked for while one shows
  std::deque<std::string> waiting_;  // messages after the one that shows
  double info_alpha_ = 0;
  std::optional<std::pair<double, double>> info_at_;  // the info line's place while a screen is open
  bool fading_ = false;
  eng::Timer msg_timer_, fade_timer_;
  eng::Tween fade_tween_;
  eng::GroupRef main_, tools_;
  eng::TextRef info_line_, mode_line_;
  eng::ImageRef backdrop_;
};

}  // namespace zandri
