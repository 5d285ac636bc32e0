// The options screen: language, skin reset, video settings, back, credits and the advert consent.
#pragma once

#include "menus/main/button_screen.h"

namespace zandri {

class OptionsMenu : public ButtonScreen {
 public:
  static constexpr const char* support_page = "https://zandri.example.com/support";
  explicit OptionsMenu(FrontContext& front) : ButtonScreen(front) {}
  void init_options();
  void tran_outOM();

 protected:
  void on_press(const std::string& key) override;
};

}  // namespace zandri
