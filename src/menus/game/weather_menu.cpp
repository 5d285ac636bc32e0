/*
 * Builds six buttons from a table of two rows and three columns, all with the same listener. That
 * listener passes the pressed button's name to change_weather(), so the name is the command and
 * the key is the label.
 */
#include "menus/game/weather_menu.h"

#include "game/environment/environment.h"
#include "game/world.h"
#include "menus/game/menu_kit.h"

namespace zandri {

void WeatherMenu::init_weatherMenu() {
  open_frame(kit_.text(lang_key("weather_options")), "back");
  struct Item {
    const char* name;
    std::string_view key;
  };
  const Item items[2][3] = {
      {{"day", lang_key("set_day")}, {"night", lang_key("set_night")}, {"clear", lang_key("set_clear")}},
      {{"snow", lang_key("set_snow")}, {"rain", lang_key("set_rain")}, {"storm", lang_key("set_storm")}}};
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col) {
      // Narrower than the pause menu's bars, so three fit side by side 95 points apart.
      WidgetSpec b = bar_button(std::string(items[row][col].key), 10, 0.15f, 0.135f);
      b.name = items[row][col].name;
      b.listener = [this](eng::Event& e) {
        // With no environment in the world, a press does nothing.
        if (e.target && kit_.world.env) kit_.world.env->change_weather(e.target->name);
      };
      // Columns 0, 1 and 2 lie at -95, 0 and +95 from the middle; the rows are at top_ + 95 and
      // top_ + 145.
      add(b, GameKit::kMidX + 95.0f * static_cast<float>(col - 1),
          top_ + 95 + 50.0f * static_cast<float>(row));
    }
}

}  // namespace zandri
