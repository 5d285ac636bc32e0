// The advert wrapper: interstitial, video, offer-wall and rewarded-video adverts and a top banner.
// It starts only where the configuration holds an advertising application id for the platform.
#pragma once

#include <functional>
#include <string>

#include "config.h"
#include "engine/console.h"
#include "engine/services.h"
#include "save/save_settings.h"

namespace zandri {

class Ads {
 public:
  // Hands the player a reward (item id, count): the game core's `add_toInv` once a world runs.
  using RewardSink = std::function<void(const std::string& item, int count)>;
  using Clock = std::function<double()>;  // wall clock, seconds

  Ads(const ConfigData& config, SaveSettings& settings, eng::AdvertService& backend, eng::Console& console,
      Clock clock)
      : config_(config),
        settings_(settings),
        backend_(backend),
        console_(console),
        clock_(std::move(clock)) {}

  void init_ads();
  bool active() const { return active_; }
  void set_reward_sink(RewardSink sink) { reward_ = std::move(sink); }

  // Each does nothing while the wrapper is inactive.
  void load_ad(const std::string& type);
  void show_ad(const std::string& type);
  void show_banner();
  void hide_banner();
  void set_userConsent(bool granted);

 private:
  void on_event(const eng::AdvertEvent& e);

  const ConfigData& config_;
  SaveSettings& settings_;
  eng::AdvertService& backend_;
  eng::Console& console_;
  Clock clock_;
  RewardSink reward_;
  bool active_ = false;
};

}  // namespace zandri
