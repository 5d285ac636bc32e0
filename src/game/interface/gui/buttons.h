// The overlay buttons (pause menu, creative catalogue, inventory, edit layer, rotate, flip) with
// their press handling and actions, the pictures of the block-tool buttons, and the pictures of the
// jump and action buttons that the controls drive.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/objects.h"
#include "game/interface/gui/ui_context.h"

namespace zandri {

struct World;

// A button's press state and place; `group` when drawn.
struct OverlayButton {
  std::string name;
  double x = 0, y = 0;
  double half = 18;  // half the button's side, for the slide-off test without a drawing
  double scale = 1;
  double alpha = 1;
  bool captured = false;
  std::optional<int> touch;
  eng::GroupRef group;
  bool inside(double px, double py) const;
};

class buttons {
 public:
  buttons(UiContext& ui, World& world) : ui_(ui), world_(world) {}
  ~buttons() { kill_buttons(); }

  void initButtonClass(eng::Group* main_group, eng::Group* tools_group);
  OverlayButton& create_mButton(double x, double y);
  OverlayButton& create_chestButton(double x, double y);
  OverlayButton& create_pInventory(double x, double y);
  OverlayButton& create_bgButton(double x, double y);
  OverlayButton& create_rotateRButton(double x, double y);
  OverlayButton& create_flipButton(double x, double y);

  // A touch on a button: began captures, moved off voids, ended acts.
  bool press(OverlayButton& b, const std::string& phase, double x, double y, int touch_id = 1);
  void init_action(const std::string& name);
  void init_backgroundBlock();
  void alpha_chestButton(double alpha);
  void alpha_plrButton(double alpha);
  void kill_plrBttn();
  void kill_buttons();

  OverlayButton* button(const std::string& name);
  // The lit block of the edit-layer picture (1 back wall, 2 main layer, 3 foreground).
  int lit_icon() const { return lit_; }
  double player_figure_alpha() const { return figure_alpha_; }

 private:
  OverlayButton& make(const std::string& name, double x, double y, eng::Group* parent);
  void toggle_icon(int i);
  void picture(OverlayButton& b);
  // A sprite of the player's skin for the inventory button ("head_front", "hat_front").
  eng::ObjectRef skin_frame(eng::Group& parent, const std::string& part);

  UiContext& ui_;
  World& world_;
  eng::Group* main_ = nullptr;
  eng::Group* tools_ = nullptr;
  std::map<std::string, OverlayButton> buttons_;
  int lit_ = 2;
  double figure_alpha_ = 1;
  std::array<eng::ObjectRef, 3> layer_icons_{};
  eng::GroupRef figure_;
};

// The jump and action buttons' pictures and places.
struct ControlButtons {
  eng::GroupRef jump, action, backdrop;
};
ControlButtons create_button(UiContext& ui, eng::Group& parent);

}  // namespace zandri
