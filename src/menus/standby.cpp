/*
 * Shows a waiting overlay whose progress a repeating timer advances until it removes itself,
 * followed by an advert if one was requested and adverts were active at the start. Several
 * overlays can run at once, each with its own timer.
 */
#include "menus/standby.h"

namespace zandri {

Standby::~Standby() {
  // The timer callbacks hold this object and a list element, so they must not outlive either.
  for (auto& o : overlays_) timers_.cancel(o.timer);
}

void Standby::init_standBy(const std::string& text, bool advert) {
  const bool ad = advert && services_.ads_active();
  if (ad) services_.load_ad("interstitial");
  overlays_.emplace_back();
  Overlay* o = &overlays_.back();
  o->advert = ad;
  o->view = make_view_ ? make_view_() : std::make_unique<RecordingStandbyView>();
  o->view->show(settings_.texture_pack(), settings_.text(text).value_or(text));
  o->timer = timers_.start(
      kStepMs, [this, o](const eng::TimerEvent&) { tick(o); }, 0);
}

void Standby::tick(Overlay* o) {
  o->progress += 0.3;
  o->view->set_progress(o->progress);
  // From 0, progress goes 0.3, 0.6, 0.9, 1.2, and the fourth tick ends the overlay.
  if (o->progress <= 1.1) return;
  timers_.cancel(o->timer);
  o->view->remove();
  // Copied because the next line destroys the overlay.
  const bool ad = o->advert;
  overlays_.remove_if([o](const Overlay& x) { return &x == o; });
  if (ad) services_.show_ad("interstitial");
}

}  // namespace zandri
