/*
 * Offers three bars that slide in from the right one after another, and passes control to the
 * screen chosen. Going deeper slides the bars left and going back slides them right, while the
 * next screen opens in the same call.
 */
#include "menus/main/new_menu.h"

#include "menus/main/front_end.h"

namespace zandri {

void NewMenu::init_new() {
  front_.nav.open("new_menu");
  open_group();
  const auto& s = front_.scrn;
  const Bar base{"", "textures/global_gui/buttons/button_barLong.png",
                 "textures/global_gui/buttons/button_barLongPressed.png", 0.4f, 16};
  const std::pair<std::string_view, float> rows[] = {
      {lang_key("new_world"), 115}, {lang_key("load_world"), 75}, {lang_key("back"), 35}};
  double delay = 0;
  for (const auto& [key, above] : rows) {
    Bar b = base;
    b.key = std::string(key);
    add_bar(b, s.mid_x + 500, s.mid_x, s.bot - above, delay);
    delay += 200;
  }
}

void NewMenu::on_press(const std::string& key) {
  if (key == "new_world") {
    tran_outNM("left");
    front_.new_world.init_new();
  } else if (key == "load_world") {
    // The count is checked before leaving, so with no saved worlds the alert appears and this
    // screen stays.
    if (front_.settings.get_numSaves() == 0) {
      front_.alert(front_.widgets.text(lang_key("noWorlds")), front_.widgets.text(lang_key("noSavedWorlds")),
                   {"OK"});
      return;
    }
    tran_outNM("left");
    front_.load_menu.init_load();
  } else if (key == "back") {
    tran_outNM("right");
    front_.play_menu.init_play();
  }
}

void NewMenu::tran_outNM(const std::string& direction) {
  // While the bars are sliding out, a second request is ignored and the first direction stands.
  if (!is_open() || leaving_) return;
  const float x = front_.scrn.mid_x + (direction == "left" ? -500.f : 500.f);
  slide_out(x, {{"new_world", 0}, {"load_world", 200}, {"back", 400}}, "load_world");
}

}  // namespace zandri
