// The new-or-load screen: "new_world", "load_world" and "back".
#pragma once

#include "menus/main/button_screen.h"

namespace zandri {

class NewMenu : public ButtonScreen {
 public:
  explicit NewMenu(FrontContext& front) : ButtonScreen(front) {}
  void init_new();
  // "left" or "right".
  void tran_outNM(const std::string& direction);

 protected:
  void on_press(const std::string& key) override;
};

}  // namespace zandri
