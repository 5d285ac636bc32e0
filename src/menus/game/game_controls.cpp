/*
 * Fills the pause screen's frame with a switch and a radio group that edit two stored settings.
 * The stored values are put in order first, because both widgets take their starting state from
 * them; after that each widget's listener writes the player's choice back. The switch only saves
 * its value, while the radio group also passes the new scheme to the running core.
 */
#include "menus/game/game_controls.h"

#include <any>

#include "game/game_core.h"
#include "game/world.h"
#include "menus/game/menu_kit.h"
#include "save/save_settings.h"

namespace zandri {

void GameControls::init_controlOptions() {
  // Older settings lack the keys, or spell the scheme with a capital.
  const SaveSettings& s = kit_.world.settings.store();
  if (!s.string_setting("auto_jump")) kit_.save_param("auto_jump", "off");
  const auto scheme = s.string_setting("controls");
  // A missing scheme and the spelling "Directional" both become "directional"; any other stored
  // value, such as "joystick", is left as it is.
  if (!scheme || *scheme == "Directional") kit_.save_param("controls", "directional");

  open_frame(kit_.text(lang_key("controlMenu")), "back_ct");
  const float up = GameKit::kMidY - 50, down = GameKit::kMidY + 50;
  caption_box(up, kit_.text(lang_key("autoJump")), 24, 0.4f, -20);
  WidgetSpec sw;
  sw.name = "auto";
  sw.switch_imgs = std::array<std::string, 3>{"textures/global_gui/switch/switch_off.png",
                                              "textures/global_gui/switch/switch_on.png",
                                              "textures/global_gui/switch/switch_btn.png"};
  sw.scale = 0.5f;
  sw.state = s.string_setting("auto_jump").value_or("off");
  sw.listener = [this](eng::Event& e) {
    if (!e.target) return;
    // The cast throws unless the widget's "state" property holds a std::string, so the widget must
    // store exactly that type.
    kit_.save_param("auto_jump", std::any_cast<std::string>(e.target->props["state"]));
  };
  add(sw, GameKit::kMidX, up + 10);

  caption_box(down, kit_.text(lang_key("controls")), 24, 0.4f, -20);
  WidgetSpec radio;
  radio.name = "controls";
  radio.radio = std::array<std::string, 2>{"textures/global_gui/radio/radio_bg.png",
                                           "textures/global_gui/radio/radio_on.png"};
  radio.labels = {std::string(lang_key("joystick")), std::string(lang_key("directional")),
                  std::string(lang_key("combo"))};
  radio.size = 7;
  radio.scale = 0.5f;
  radio.width = right_ - left_;
  radio.active_option = s.string_setting("controls");
  radio.listener = [this](eng::Event& e) {
    // "controls" is the name of the radio group itself. An event from the group is ignored, so
    // that only an option's name is saved as the scheme.
    if (!e.target || e.target->name == "controls") return;
    const std::string chosen = e.target->name;
    kit_.save_param("controls", chosen);
    kit_.core().update_controlType(chosen);
  };
  add(radio, GameKit::kMidX, down);
}

void GameControls::kill_group() {
  // Without this check a call on a closed screen would overwrite whichever screen is current. When
  // the back key closes this screen, show_buttons replaces "game" with the pause menu's name
  // afterwards.
  if (!is_open()) return;
  PauseScreen::kill_group();
  kit_.world.state.current_screen = "game";
}

}  // namespace zandri
