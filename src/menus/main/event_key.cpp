#include "menus/main/event_key.h"

#include "menus/main/front_end.h"

namespace zandri {

FrontBackKey::FrontBackKey(FrontContext& front) : front_(front) {
  // Each screen with the parent its back key returns to, and its leaving as its own back or close
  // button starts it. The world list opens its parent itself once it has slid away.
  auto& f = front_;
  auto& nav = f.nav;
  nav.add({"play_menu", "", [&f] { f.play_menu.tran_outPM(true); }, {}});
  nav.add(
      {"new_menu", "play_menu", [&f] { f.new_menu.tran_outNM("right"); }, [&f] { f.play_menu.init_play(); }});
  nav.add({"new_world", "new_menu", [&f] { f.new_world.tran_outNW(); }, [&f] { f.new_menu.init_new(); }});
  nav.add({"load_menu", "new_menu", [&f] { f.load_menu.tran_outLM("back"); }, {}});
  nav.add({"options_menu", "play_menu", [&f] { f.options_menu.tran_outOM(); },
           [&f] { f.play_menu.init_play(); }});
  nav.add({"lang_menu", "options_menu", [&f] { f.lang_menu.tran_outLG(); },
           [&f] { f.options_menu.init_options(); }});
  nav.add({"video_menu", "options_menu", [&f] { f.video_menu.tran_outOM(); },
           [&f] { f.options_menu.init_options(); }});
  nav.add({"texture_menu", "play_menu", [&f] { f.texture_menu.tran_outTM(); },
           [&f] { f.play_menu.init_play(); }});
  nav.add({"credit_menu", "options_menu", [&f] { f.credit_menu.tran_out(); },
           [&f] { f.options_menu.init_options(); }});
}

FrontBackKey::~FrontBackKey() {
  clean();
}

void FrontBackKey::listen_keys() {
  clean();
  listener_ = front_.engine.runtime.addEventListener("key", [this](eng::Event& e) {
    if (e.phase == "up" && e.keyName == "back") front_.nav.back(front_.play_click);
    return true;
  });
}

void FrontBackKey::clean() {
  if (listener_) front_.engine.runtime.removeEventListener(listener_);
  listener_ = 0;
}

}  // namespace zandri
