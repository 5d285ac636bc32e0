/*
 * Brings two stored settings up to date, then slides three bars in from the left. A press opens
 * the chosen screen first and starts this one's leaving afterwards, without the exit flag. With
 * the flag set, the end of the slide clears the shell's background and quits.
 */
#include "menus/main/play_menu.h"

#include "menus/main/front_end.h"

namespace zandri {

namespace {
constexpr const char* kLong = "textures/global_gui/buttons/button_barLong.png";
constexpr const char* kLongP = "textures/global_gui/buttons/button_barLongPressed.png";
constexpr const char* kShort = "textures/global_gui/buttons/button_barShort.png";
constexpr const char* kShortP = "textures/global_gui/buttons/button_barShortPressed.png";
}  // namespace

void PlayMenu::init_play() {
  front_.nav.open("play_menu");
  auto& st = front_.settings;
  // An absent setting compares unequal and stays absent; the texture screen then falls back to the
  // same "dirozoz_uduzu" key.
  if (st.string_setting("texture") == "onigiris") st.save_params("texture", "dirozoz_uduzu");
  // Only an absent key is set; a stored false stays.
  if (!st.get_settings().contains("health_bars")) st.save_params("health_bars", true);

  open_group();
  const auto& s = front_.scrn;
  const float x0 = s.mid_x - 500;
  add_bar({std::string(lang_key("play")), kLong, kLongP, 0.52f, 24}, x0, s.mid_x, s.bot - 115, 0);
  add_bar({std::string(lang_key("textures")), kShort, kShortP, 0.3f, 16}, x0, s.mid_x + 45, s.bot - 60, 200);
  add_bar({std::string(lang_key("opt")), kShort, kShortP, 0.3f, 16}, x0, s.mid_x - 45, s.bot - 60, 400);
}

void PlayMenu::on_press(const std::string& key) {
  if (key == "play") {
    front_.new_menu.init_new();
  } else if (key == "textures") {
    front_.texture_menu.init_texture();
  } else if (key == "opt") {
    front_.options_menu.init_options();
  }
  tran_outPM(false);
}

void PlayMenu::tran_outPM(bool exit) {
  if (!is_open() || leaving_) return;
  // The bars leave in the order play, opt, textures; the key named after the list is the one with
  // the longest delay.
  slide_out(-500, {{"play", 0}, {"opt", 200}, {"textures", 400}}, "textures", [this, exit] {
    if (!exit) return;
    front_.main_menu.clean_backgroup();
    front_.quit();
  });
}

}  // namespace zandri
