/*
 * Lays out six bars that slide in from the right and turns a press, identified by its language
 * key, into a screen change, an alert or a link. Presses that change screens call tran_outOM first
 * and then open the target, so the old bars are leaving while the next screen arrives. The reset
 * and consent presses keep this screen open.
 */
#include "menus/main/options_menu.h"

#include "menus/main/front_end.h"

namespace zandri {

void OptionsMenu::init_options() {
  front_.nav.open("options_menu");
  open_group();
  const auto& s = front_.scrn;
  const float row1 = s.bot - 115, row2 = row1 + 35;
  struct Item {
    std::string_view key;
    float size;
    // Set to 1 for the four keys whose press leaves the screen, and unset for resetSkins and
    // support, which leave it open.
    std::optional<int> presses;
    float x, y;
    double delay;
  };
  const Item items[] = {
      {lang_key("lang"), 10, 1, s.mid_x - 105, row1, 1},
      {lang_key("resetSkins"), 10, std::nullopt, s.mid_x, row1, 400},
      {lang_key("videoLab"), 10, 1, s.mid_x + 105, row1, 1000},
      {lang_key("back"), 12, 1, s.mid_x - 107.5f, row2, 200},
      {lang_key("credits"), 12, 1, s.mid_x, row2, 600},
      {lang_key("support"), 12, std::nullopt, s.mid_x + 105, row2, 800},
  };
  for (const auto& it : items) {
    Bar b{std::string(it.key),
          "textures/global_gui/buttons/button_barLong.png",
          "textures/global_gui/buttons/button_barLongPressed.png",
          0.3f,
          it.size,
          -1,
          it.presses};
    add_bar(b, s.mid_x + 500, it.x, it.y, it.delay);
  }
  // Hidden rather than left out, so the key that tran_outOM lists still has its button.
  if (!front_.ads.active()) button("support")->group->alpha = 0;
}

void OptionsMenu::on_press(const std::string& key) {
  auto& tr = front_.widgets;
  if (key == "lang") {
    tran_outOM();
    front_.lang_menu.init_lang();
  } else if (key == "videoLab") {
    tran_outOM();
    front_.video_menu.init_vid();
  } else if (key == "credits") {
    tran_outOM();
    front_.credit_menu.init_credits();
  } else if (key == "back") {
    tran_outOM();
    front_.play_menu.init_play();
  } else if (key == "resetSkins") {
    if (front_.config.data().is_free) {
      front_.alert(tr.text(lang_key("deleteSkins")), tr.text(lang_key("skinsMsg")),
                   {tr.text(lang_key("yes")), tr.text(lang_key("no"))}, [this](int b) {
                     if (b == 1) front_.deleter.reset_skins();
                   });
    } else {
      front_.open_link(support_page);
    }
  } else if (key == "support") {
    front_.alert("Data Collection", "Would you like targeted ads delivered? ",
                 {tr.text(lang_key("yes")), tr.text(lang_key("no")), "More Info"}, [this](int b) {
                   // Buttons count from 1 in label order: yes gives 1 and stores true, no gives 2
                   // and stores false, and 3 opens the page without touching the stored choice.
                   // Ads::init_ads reads the saved value back when it starts.
                   if (b == 1 || b == 2) {
                     front_.settings.save_params("hasUserConsent", b == 1);
                     front_.ads.set_userConsent(b == 1);
                   } else if (b == 3) {
                     front_.open_link(support_page);
                   }
                 });
  }
}

void OptionsMenu::tran_outOM() {
  // A second call during the slide is ignored, so the leaving runs once per opening.
  if (!is_open() || leaving_) return;
  slide_out(
      front_.scrn.mid_x + 500,
      {{"videoLab", 1}, {"support", 50}, {"credits", 100}, {"resetSkins", 150}, {"back", 200}, {"lang", 250}},
      "lang");
}

}  // namespace zandri
