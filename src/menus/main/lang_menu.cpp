/*
 * Shows one text button per language key, marks the stored language with a grey bar, and switches
 * language on a press without rebuilding the screen. The key doubles as the widget's name, which
 * is how choose() finds the button to mark.
 */
#include "menus/main/lang_menu.h"

#include "menus/main/front_end.h"

namespace zandri {

namespace {
constexpr std::string_view kLanguages[] = {lang_key("english"), lang_key("russian"), lang_key("portuguese"),
                                           lang_key("turkish"), lang_key("polish")};
}

void LangMenu::init_lang() {
  front_.nav.open("lang_menu");
  open_frame(0.25f, front_.widgets.text(lang_key("selectLanguage")));
  const std::string current = front_.settings.string_setting("language").value_or("english");
  highlight_ = front_.engine.graphics.newRect(*group_, front_.scrn.mid_x, 0, 150, 25);
  highlight_->setFillColor(0.7f, 0.7f, 0.7f, 0.5f);
  highlight_->isVisible = false;
  float y = title_y_ + 1 + 40;
  for (auto key : kLanguages) {
    WidgetSpec spec;
    spec.name = spec.text = std::string(key);
    spec.size = 18;
    spec.color = eng::Color{1, 1, 1, 1};
    spec.shadow_color = eng::Color{0, 0, 0, 1};
    const std::string k(key);
    spec.listener = [this, k](eng::Event&) { choose(k); };
    add(spec, front_.scrn.mid_x, y);
    // A stored value that is not in kLanguages matches no row, and the bar then stays hidden.
    if (key == current) {
      highlight_->y = y;
      highlight_->isVisible = true;
    }
    y += 35;
  }
  slide_in();
}

// The order matters: the language is loaded before the widgets are refreshed and the title is
// fetched again, because both are to show the texts of the new language.
void LangMenu::choose(const std::string& language) {
  front_.settings.save_params("language", language);
  front_.lang.load_lang(language);
  for (const auto& w : widgets_) {
    if (w->name == language && highlight_) {
      highlight_->y = w->group->y;
      highlight_->isVisible = true;
    }
  }
  front_.widgets.update_settings();
  set_title(front_.widgets.text(lang_key("selectLanguage")));
}

void LangMenu::tran_outLG() {
  leave(600);
}

void LangMenu::on_close() {
  tran_outLG();
  front_.options_menu.init_options();
}

}  // namespace zandri
