// Advert and analytics services. The game's own back ends are inert: they never touch the network
// and show nothing. The recording fakes keep what was asked of them, for tests. Identifiers handed
// to `start` are never kept or shown.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/json.h"

namespace eng {

// An event of the advert service: phase "init", "loaded", "failed", "reward"...
struct AdvertEvent {
  std::string phase;
  std::string type;  // the advert type it concerns
  bool isError = false;
  std::string response;
};

class AdvertService {
 public:
  using Listener = std::function<void(const AdvertEvent&)>;
  virtual ~AdvertService() = default;
  virtual void start(const std::string& app_id, Listener listener) = 0;
  virtual void load(const std::string& type) = 0;  // "interstitial", "video", "offerwall", "rewardedVideo"
  virtual void show(const std::string& type) = 0;
  virtual void show_banner(const std::string& type, const std::string& tag) = 0;
  virtual void hide_banner() = 0;
  virtual void set_consent(const std::string& type, double time_s, bool granted) = 0;
};

class InertAdverts : public AdvertService {
 public:
  void start(const std::string&, Listener) override {}
  void load(const std::string&) override {}
  void show(const std::string&) override {}
  void show_banner(const std::string&, const std::string&) override {}
  void hide_banner() override {}
  void set_consent(const std::string&, double, bool) override {}
};

class RecordingAdverts : public AdvertService {
 public:
  struct Request {
    std::string action;  // "start", "load", "show", "show_banner", "hide_banner", "consent"
    std::string type;    // advert, banner or consent type ("" where none)
    std::string detail;  // the banner tag; "true"/"false" for a consent
  };
  void start(const std::string& app_id, Listener listener) override;
  void load(const std::string& type) override { requests_.push_back({"load", type, ""}); }
  void show(const std::string& type) override { requests_.push_back({"show", type, ""}); }
  void show_banner(const std::string& type, const std::string& tag) override {
    requests_.push_back({"show_banner", type, tag});
  }
  void hide_banner() override { requests_.push_back({"hide_banner", "", ""}); }
  void set_consent(const std::string& type, double, bool granted) override {
    requests_.push_back({"consent", type, granted ? "true" : "false"});
  }

  const std::vector<Request>& requests() const { return requests_; }
  // The requests of one action ("load", "show"...), by advert type.
  std::vector<std::string> types_of(const std::string& action) const;
  bool started() const { return started_; }
  // Delivers an event as the service would (e.g. phase "reward").
  void emit(const AdvertEvent& e) const {
    if (listener_) listener_(e);
  }

 private:
  std::vector<Request> requests_;
  Listener listener_;
  bool started_ = false;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void start(const std::string& key) = 0;
  virtual void log_event(const std::string& name, const Json& params) = 0;
};

class InertAnalytics : public AnalyticsService {
 public:
  void start(const std::string&) override {}
  void log_event(const std::string&, const Json&) override {}
};

class RecordingAnalytics : public AnalyticsService {
 public:
  struct Event {
    std::string name;
    Json params;
  };
  void start(const std::string& key) override;
  void log_event(const std::string& name, const Json& params) override { events_.push_back({name, params}); }

  const std::vector<Event>& events() const { return events_; }
  // The events of one name, in order.
  std::vector<Event> named(const std::string& name) const;
  bool started() const { return started_; }

 private:
  std::vector<Event> events_;
  bool started_ = false;
};

}  // namespace eng
