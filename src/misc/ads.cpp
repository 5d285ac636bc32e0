/*
 * Passes advert requests to the backend once init_ads has found an application id, and turns
 * backend events into rewards or console lines.
 */
#include "misc/ads.h"

namespace zandri {

void Ads::init_ads() {
  const auto& d = config_.data();
  auto id = d.advert_app_id(d.op_sys);
  if (!id || id->empty()) return;
  // Set before the consent call below, which is dropped while inactive. Without a stored choice,
  // consent is passed as false.
  active_ = true;
  backend_.start(*id, [this](const eng::AdvertEvent& e) { on_event(e); });
  set_userConsent(settings_.bool_setting("hasUserConsent").value_or(false));
}

void Ads::on_event(const eng::AdvertEvent& e) {
  if (e.phase == "reward") {
    // The reward is fixed at three diamonds whatever the event carries, and is dropped while no
    // sink is set.
    if (reward_) reward_("diamond", 3);
  } else if (e.phase == "init") {
    console_.print("Adverts started: " + e.response);
  } else if (e.phase == "loaded") {
    console_.print("Advert loaded: " + e.type);
  } else if (e.phase == "failed") {
    console_.print("Advert failed: " + e.type + (e.isError ? " (error) " : " ") + e.response);
  }
}

void Ads::load_ad(const std::string& type) {
  if (active_) backend_.load(type);
}

void Ads::show_ad(const std::string& type) {
  if (active_) backend_.show(type);
}

void Ads::show_banner() {
  if (active_) backend_.show_banner("standard", "menu top banner");
}

void Ads::hide_banner() {
  if (active_) backend_.hide_banner();
}

void Ads::set_userConsent(bool granted) {
  if (active_) backend_.set_consent("ACCESS_FINE_LOCATION", clock_ ? clock_() : 0.0, granted);
}

}  // namespace zandri
