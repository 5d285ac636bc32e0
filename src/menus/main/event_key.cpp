#include "menus/main/event_key.h"

#include "app.h"

namespace zandri {

FrontBackKey::~FrontBackKey() {
  clean();
}

void FrontBackKey::listen_keys() {
  clean();
  listener_ = app_.engine.runtime.addEventListener("key", [this](eng::Event& e) {
    if (e.phase == "up" && e.keyName == "back") on_back();
    return true;
  });
}

void FrontBackKey::clean() {
  if (listener_) app_.engine.runtime.removeEventListener(listener_);
  listener_ = 0;
}

void FrontBackKey::on_back() {
  std::string& screen = app_.main_menu.current_screen;
  const std::string was = screen;
  if (was == "updating") return;
  static constexpr const char* kKnown[] = {"play_menu",  "new_menu",     "new_world",
                                           "load_menu",  "options_menu", "lang_menu",
                                           "video_menu", "texture_menu", "credit_menu"};
  if (std::find(std::begin(kKnown), std::end(kKnown), was) == std::end(kKnown)) return;
  screen = "updating";
  app_.play_click();
  if (was == "play_menu") {
    app_.play_menu.tran_outPM(true);
  } else if (was == "new_menu") {
    app_.new_menu.tran_outNM("right");
    app_.play_menu.init_play();
  } else if (was == "new_world") {
    app_.new_world.tran_outNW();
    app_.new_menu.init_new();
  } else if (was == "load_menu") {
    app_.load_menu.tran_outLM("back");
  } else if (was == "options_menu") {
    app_.options_menu.tran_outOM();
    app_.play_menu.init_play();
  } else if (was == "lang_menu") {
    app_.lang_menu.tran_outLG();
    app_.options_menu.init_options();
  } else if (was == "video_menu") {
    app_.video_menu.tran_outOM();
    app_.options_menu.init_options();
  } else if (was == "texture_menu") {
    app_.texture_menu.tran_outTM();
    app_.play_menu.init_play();
  } else if (was == "credit_menu") {
    app_.credit_menu.tran_out();
    app_.options_menu.init_options();
  }
}

}  // namespace zandri
