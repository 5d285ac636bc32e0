// The controls: the stick at the lower left with the four-arrow d-pad around it, the jump and action
// buttons at the lower right, and the keys. Each frame they steer the player, or pan the camera when
// there is no player.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/objects.h"
#include "game/interface/gui/buttons.h"
#include "game/interface/gui/ui_context.h"
#include "libs/joystick.h"

namespace zandri {

struct World;
class Player;

// The settings value `controls`: "combo", "directional" or "joystick".
using control_type = std::string;

// What a key does when it is pressed; released direction keys send "none", "space" `jump_release`.
struct KeyBinding {
  std::string key;
  std::string direction;  // "up", "left", "down", "right", or empty
  std::string call;       // "player_jump", "key_action", or empty
};
extern const std::array<KeyBinding, 7> key_map;

class player_controls {
 public:
  player_controls(UiContext& ui, World& world) : ui_(ui), world_(world), stick_(ui.transitions, ui.timers) {}
  ~player_controls() { clean_controls(); }

  void init_controls();
  // The stick pair (sx, sy); with no player the camera pans by it.
  std::array<double, 2> update_controls(double dt);
  void switch_controlType(const std::optional<control_type>& type = std::nullopt);
  void set_sandbox();
  void rem_sandbox();
  void clean_controls();

  // Input, as the display tree and the key listener deliver it.
  bool dpad_touch(const std::string& phase, double x, double y, int touch_id = 1);
  // A touch on the jump ("jump") or action ("hand") button.
  bool button_touch(const std::string& label, const std::string& phase, double x, double y, int touch_id = 1);
  bool key(const std::string& name, const std::string& phase);

  joy_stick& stick() { return stick_; }
  bool arrows_shown() const { return arrows_shown_; }
  bool group_shown() const { return group_shown_; }
  // The arrows' opacity in the order left, right, up, down.
  std::array<double, 4> arrow_alpha() const;
  double button_scale(const std::string& label) const;

 private:
  struct Arrow {
    std::string label;
    double x = 0, y = 0;
    double alpha = 1;
    eng::ImageRef image;
  };
  struct HoldButton {
    std::string label;
    double x = 0, y = 0, half = 20;
    bool held = false;
    double scale = 1;
    eng::GroupRef group;
  };
  void dpad_hit(double x, double y);
  void set_arrow_alpha(Arrow& a, double alpha);
  HoldButton* hold_button(const std::string& label);
  void show_group(bool shown);
  // The player to steer; nothing while it has no body in the world.
  Player* player();

  UiContext& ui_;
  World& world_;
  joy_stick stick_;
  std::array<Arrow, 4> arrows_;
  std::array<HoldButton, 2> buttons_;
  bool arrows_shown_ = true;
  bool group_shown_ = true;
  bool dpad_captured_ = false;
  std::vector<std::string> held_keys_;
  int key_listener_ = 0;
  eng::GroupRef group_;
  eng::ObjectRef dpad_area_;
  ControlButtons pictures_;
};

}  // namespace zandri
