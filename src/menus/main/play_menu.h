// The play screen: "play", "textures" and "opt" over the shell; it also brings old settings up to date.
#pragma once

#include "menus/main/button_screen.h"

namespace zandri {

class PlayMenu : public ButtonScreen {
 public:
  explicit PlayMenu(FrontContext& front) : ButtonScreen(front) {}
  void init_play();
  // With the exit flag the shell is torn down and the app quits once the buttons have gone.
  void tran_outPM(bool exit = false);

 protected:
  void on_press(const std::string& key) override;
};

}  // namespace zandri
