// The services around a running world that the game core drives through an interface: adverts and
// analytics, whose back ends differ by edition.
#pragma once

#include <string>

#include "engine/json.h"

namespace zandri {

// The advert and analytics wrappers: each acts only while active.
class GameServices {
 public:
  virtual ~GameServices() = default;
  virtual bool ads_active() const = 0;
  virtual void load_ad(const std::string& type) = 0;
  virtual void show_ad(const std::string& type) = 0;
  virtual void hide_banner() = 0;
  virtual bool analytics_active() const = 0;
  virtual void log_event(const std::string& name, const eng::Json& params) = 0;
};

// Adverts and analytics of the paid edition: never active.
class InactiveServices : public GameServices {
 public:
  bool ads_active() const override { return false; }
  void load_ad(const std::string&) override {}
  void show_ad(const std::string&) override {}
  void hide_banner() override {}
  bool analytics_active() const override { return false; }
  void log_event(const std::string&, const eng::Json&) override {}
};

}  // namespace zandri
