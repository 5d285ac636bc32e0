/*
 * Covers the stage with a message and a bar for a fixed time, then clears them away. Each call of
 * `init_standBy` adds one entry to a list and starts a timer for it, and `tick` moves that entry's
 * bar and finally drops the entry. The timer callbacks hold a raw pointer to their entry, which
 * works because list nodes keep their address while others come and go.
 */
#include "game/visit/standby.h"

#include "engine/engine.h"
#include "game/visit/build_world.h"

namespace zandri {

Standby::~Standby() {
  for (auto& o : overlays_) engine_.timers.cancel(o.timer);
}

void Standby::init_standBy(const std::string& text, bool advert) {
  const bool ad = advert && services_.ads_active();
  if (ad) services_.load_ad("interstitial");
  overlays_.emplace_back();
  Overlay* o = &overlays_.back();
  o->advert = ad;
  o->view = std::make_unique<StandbyView>(engine_, settings_);
  o->view->show(settings_.texture_pack(), settings_.text(text).value_or(text));
  o->timer = engine_.timers.start(
      kStepMs, [this, o](const eng::TimerEvent&) { tick(o); }, 0);
}

void Standby::tick(Overlay* o) {
  // In steps of 0.3 the value runs 0.3, 0.6, 0.9, 1.2, so the fourth tick passes 1.1 and closes
  // the overlay about 1.2 seconds after it opened.
  o->progress += 0.3;
  o->view->set_progress(o->progress);
  if (o->progress <= 1.1) return;
  engine_.timers.cancel(o->timer);
  o->view->remove();
  // Copied out first, because the next line destroys the entry `o` points to.
  const bool ad = o->advert;
  overlays_.remove_if([o](const Overlay& x) { return &x == o; });
  if (ad) services_.show_ad("interstitial");
}

StandbyView::StandbyView(eng::Engine& engine, WorldSettings& settings)
    : engine_(engine), panel_(std::make_unique<CreateAlert>(engine, settings)) {}

StandbyView::~StandbyView() {
  remove();
}

void StandbyView::show(const std::string& pack, const std::string& message) {
  auto& gfx = engine_.graphics;
  group_ = gfx.newGroup(engine_.stage());
  panel_->create_alert(*group_, pack, "dirt", std::array<int, 2>{25, 20}, false);
  auto shadow = gfx.newText(*group_, eng::TextOptions{.text = message, .x = 242, .y = 162, .fontSize = 24});
  if (shadow) {
    shadow->xScale = shadow->yScale = 0.8f;
    shadow->setFillColor({0, 0, 0, 1});
  }
  message_ = gfx.newText(*group_, eng::TextOptions{.text = message, .x = 240, .y = 160, .fontSize = 24});
  if (message_) message_->xScale = message_->yScale = 0.8f;
  bar_ = engine_.widgets.newProgressBar(*group_, 240, 320 - 10, 260, true);
  group_->toFront();
}

void StandbyView::set_progress(double value) {
  if (bar_) bar_->setProgress(static_cast<float>(std::min(value, 1.0)));
}

// Runs from `tick` and again from the destructor; the cleared pointers leave the second call
// nothing to do.
void StandbyView::remove() {
  panel_->destroy_group();
  if (group_) group_->removeSelf();
  group_.reset();
  bar_.reset();
  message_.reset();
}

}  // namespace zandri
