/*
 * Shows the stored drawing mode above two buttons, each with a description, that choose another. A
 * choice is saved, confirmed by an alert and written into the mode text, while the screen stays
 * open. Closing starts the board's slide and opens the options screen at once.
 */
#include "menus/main/video_menu.h"

#include "menus/main/front_end.h"

namespace zandri {

void VideoMenu::init_vid() {
  front_.nav.open("video_menu");
  auto& tr = front_.widgets;
  open_frame(0.25f, tr.text(lang_key("videoLab")));
  const auto& s = front_.scrn;
  auto line = add_text(tr.text(lang_key("current_scale")), 14, 0.8f, s.mid_x - 25, title_y_ + 35);
  const std::string mode = front_.settings.string_setting("draw_mode").value_or("linear");
  // Starts 5 points after the label's right end: a label 100 wide at scale 0.8 reaches 40 past its
  // centre, so the mode begins 45 from it. The left anchor set below keeps that start fixed when
  // choose changes the text.
  mode_ = add_text(tr.text(mode == "nearest" ? lang_key("nearest") : lang_key("linear")), 14, 0.8f,
                   line->x + line->width() * 0.8f / 2 + 5, line->y);
  mode_->anchorX = 0;

  struct Row {
    std::string_view key, desc, mode;
    float y;
  };
  for (const Row& r : {Row{lang_key("scaleLinear"), lang_key("linearDesc"), "linear", s.top + 120},
                       Row{lang_key("scaleNearest"), lang_key("nearestDesc"), "nearest", s.top + 195}}) {
    WidgetSpec spec = bordered_button(r.key, 8);
    // The listener outlives this loop, so it captures its own string.
    const std::string m(r.mode);
    spec.listener = [this, m](eng::Event&) { choose(m); };
    add(spec, s.mid_x, r.y);
    add_text(tr.text(r.desc), 14, 0.5f, s.mid_x, r.y + 25);
  }
  slide_in();
}

void VideoMenu::choose(const std::string& mode) {
  auto& tr = front_.widgets;
  front_.settings.save_params("draw_mode", mode);
  front_.alert(tr.text(lang_key("scale_changeSucc")), tr.text(lang_key("scale_modeConf")),
               {tr.text(lang_key("ok"))});
  if (mode_) mode_->setText(tr.text(mode == "nearest" ? lang_key("nearest") : lang_key("linear")));
}

void VideoMenu::tran_outOM() {
  leave(600);
}

void VideoMenu::on_close() {
  tran_outOM();
  front_.options_menu.init_options();
}

}  // namespace zandri
