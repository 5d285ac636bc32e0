// The analytics wrapper: named events with parameters, only in the free edition on a platform for
// which the configuration holds an analytics key.
#pragma once

#include <string>

#include "config.h"
#include "engine/json.h"
#include "engine/services.h"

namespace zandri {

class Analytics {
 public:
  Analytics(const ConfigData& config, eng::AnalyticsService& backend) : config_(config), backend_(backend) {}

  void init_analytics();
  bool active() const { return active_; }
  // Logs the event while active; nothing otherwise.
  void log_event(const std::string& event, const eng::Json& params = eng::Json::object());

 private:
  const ConfigData& config_;
  eng::AnalyticsService& backend_;
  bool active_ = false;
};

}  // namespace zandri
