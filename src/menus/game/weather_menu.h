// The weather screen: six buttons that set the time of day ("day", "night") or the weather
// ("clear", "snow", "rain", "storm") of the running world through the environment. It stays open,
// so several can be pressed in turn; the environment's record is written at the next save.
#pragma once

#include "menus/game/pause_screen.h"

namespace zandri {

class WeatherMenu : public PauseScreen {
 public:
  WeatherMenu(GameKit& kit, PauseMenu& menu) : PauseScreen(kit, menu, "weather_menu") {}
  void open() override { init_weatherMenu(); }
  void init_weatherMenu();
};

}  // namespace zandri
