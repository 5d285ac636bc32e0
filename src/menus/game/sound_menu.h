// The sound screen: the master and music volumes dragged on two bars and the sound-effects switch.
// Effects are written at each press; the volumes reach the settings file when the screen closes.
#pragma once

#include <string>

#include "menus/game/pause_screen.h"

namespace zandri {

class SoundMenu : public PauseScreen {
 public:
  static constexpr float kMin = 0.001f;
  SoundMenu(GameKit& kit, PauseMenu& menu) : PauseScreen(kit, menu, "sound_menu") {}
  void open() override { init_sound(); }
  void init_sound();
  void kill_group() override;

  struct Row {
    std::string key;  // "masterVol" or "musicVol"
    std::string label;
    eng::TextRef text;
    eng::ImageRef bar, fill, knob;
    float left = 0, width = 0;
  };
  const Row& master() const { return rows_[0]; }
  const Row& music() const { return rows_[1]; }
  // The row's text for a volume: "Master Volume: %" and the volume in whole percent.
  static std::string row_text(const std::string& label, double volume);

 private:
  void build_row(Row& row, float text_y);
  bool drag(Row& row, eng::Event& e);
  Row rows_[2];
};

}  // namespace zandri
