// The advertising and analytics services as the wrappers see them. The shipped back ends are inert:
// they never touch the network and keep nothing.
#pragma once

#include <functional>
#include <string>

#include "engine/json.h"

namespace zandri {

// What a back end reports through the listener handed to start.
struct AdvertEvent {
  std::string phase;  // "init", "loaded", "failed", "reward", ...
  std::string provider;
  std::string type;
  bool is_error = false;
  std::string response;
};

// Requests go in through the methods and results come back through the listener: every method
// returns void, so a caller learns of a load, a failure or a reward only from an AdvertEvent.
class AdvertBackend {
 public:
  // Virtual, so that a back end can be destroyed through a pointer to this interface.
  virtual ~AdvertBackend() = default;
  virtual void start(const std::string& app_id, bool return_ads,
                     std::function<void(const AdvertEvent&)> listener) = 0;
  virtual void load(const std::string& type) = 0;
  virtual void show(const std::string& type) = 0;
  virtual void show_banner(const std::string& position, const std::string& banner_type,
                           const std::string& tag) = 0;
  virtual void hide_banner() = 0;
  virtual void set_consent(const std::string& consent_type, double time_s, bool granted) = 0;
};

// Takes events one way: neither method returns a result, so a caller cannot tell whether an event
// was delivered.
class AnalyticsBackend {
 public:
  virtual ~AnalyticsBackend() = default;
  virtual void start(const std::string& key, bool crash_reporting) = 0;
  virtual void log(const std::string& event, const eng::Json& params) = 0;
};

// Drops the listener along with every request, so no AdvertEvent ever arrives, not even "init";
// code that waits for one would wait for good.
class InertAdverts final : public AdvertBackend {
 public:
  void start(const std::string&, bool, std::function<void(const AdvertEvent&)>) override {}
  void load(const std::string&) override {}
  void show(const std::string&) override {}
  void show_banner(const std::string&, const std::string&, const std::string&) override {}
  void hide_banner() override {}
  void set_consent(const std::string&, double, bool) override {}
};

class InertAnalytics final : public AnalyticsBackend {
 public:
  void start(const std::string&, bool) override {}
  void log(const std::string&, const eng::Json&) override {}
};

}  // namespace zandri
