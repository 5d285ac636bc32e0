/*
 * Builds the credits board with two link buttons, each under a short message, and slides it in.
 * Closing it starts the slide away and opens the options screen in the same call, without waiting
 * for the slide to end.
 */
#include "menus/main/credit_menu.h"

#include "menus/main/front_end.h"

namespace zandri {

void CreditMenu::init_credits() {
  front_.nav.open("credit_menu");
  auto& tr = front_.widgets;
  open_frame(0.25f, tr.text(lang_key("credits")));
  const auto& s = front_.scrn;
  const float y1 = top_ + 95, y2 = y1 + 67;
  struct Link {
    std::string_view key, msg;
    const char* page;
    float y, text_above;
  };
  // The buttons sit at top_ + 95 and top_ + 162. text_above lifts each message over its own
  // button, so the texts land at top_ + 70 and top_ + 132.
  for (const Link& l : {Link{lang_key("rarudU_site"), lang_key("bu_msg"), rarudu_page, y1, 25},
                        Link{lang_key("dirozoz_uduzu"), lang_key("pumpkin_msg"), pumpkin_page, y2, 30}}) {
    WidgetSpec spec = bordered_button(l.key, 8);
    const std::string page = l.page;
    spec.listener = [this, page](eng::Event&) { front_.open_link(page); };
    add(spec, s.mid_x, l.y);
    eng::TextOptions o;
    o.text = tr.text(l.msg);
    o.font = front_.font_main();
    o.fontSize = 10;
    o.width = AppSettings::content_width / 2.f;
    o.align = eng::TextAlign::Center;
    o.x = s.mid_x;
    o.y = l.y - l.text_above;
    auto t = front_.engine.graphics.newText(*group_, o);
    t->xScale = t->yScale = 0.8f;
  }
  slide_in();
}

void CreditMenu::tran_out() {
  leave(600);
}

void CreditMenu::on_close() {
  tran_out();
  front_.options_menu.init_options();
}

}  // namespace zandri
