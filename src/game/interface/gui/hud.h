// The health and hunger display: the two bars under the hot bar. Every change of health and hunger
// in play passes through it, and it writes the new values into the player's record.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/objects.h"
#include "game/interface/gui/ui_context.h"

namespace zandri {

struct World;

class hud {
 public:
  hud(UiContext& ui, World& world) : ui_(ui), world_(world) {}
  ~hud() { clean_HUD(); }

  // Builds the display from the player's record at the hot bar's origin.
  void init_hud(double origin_x, double origin_y);
  void use_health(bool starving = false);
  void restore_health();
  void digest_food();
  void restore_food();
  void respawn();
  void hide_hud();
  void show_hud();
  void clean_HUD();

  int health() const { return health_; }
  int hunger() const { return hunger_; }
  int health_max() const { return health_max_; }
  int hunger_max() const { return hunger_max_; }
  std::string health_text() const;
  std::string hunger_text() const;
  double health_fraction() const { return fraction(health_, health_max_); }
  double hunger_fraction() const { return fraction(hunger_, hunger_max_); }
  std::array<double, 3> health_color() const { return health_color_; }
  bool shown() const { return shown_; }

  // An icon's shake: none, endless (no step count) or counted.
  struct Shake {
    bool running = false;
    std::optional<int> steps;
    eng::Timer timer;
    bool up = true;
    double rest_y = 0, rest_x = 0;
    eng::DisplayObject* icon = nullptr;
    eng::Tween tween;
  };
  const Shake& heart_shake() const { return heart_; }
  const Shake& hunger_shake() const { return food_; }

 private:
  static double fraction(int v, int max);
  void update_bars(bool health, bool hunger);
  void shake(Shake& s, std::optional<int> steps);
  void shake_step(Shake& s);
  void stop_shake(Shake& s);
  void write_health();
  void write_hunger();

  UiContext& ui_;
  World& world_;
  int health_ = 18, health_max_ = 18, hunger_ = 18, hunger_max_ = 18;
  bool eating_ = false;
  bool shown_ = true;
  std::array<double, 3> health_color_{0, 0.5, 0};
  eng::Timer health_colour_timer_;
  Shake heart_, food_;
  // Drawn objects.
  eng::GroupRef group_;
  eng::RectRef health_bar_, hunger_bar_;
  eng::TextRef health_text_, hunger_text_;
  eng::ImageRef heart_icon_;
  eng::ObjectRef hunger_icon_;
  eng::Tween health_tween_, hunger_tween_;
};

}  // namespace zandri
