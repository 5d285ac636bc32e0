// The standby overlay: a short-lived full-screen cover with a message and a progress bar that fills
// in about a second, then removes itself. It does not wait for what it covers.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "engine/display.h"
#include "engine/objects.h"
#include "engine/timers.h"
#include "engine/widgets.h"
#include "game/core_modules.h"
#include "game/world_settings.h"

namespace eng {
class Engine;
}

namespace zandri {

class CreateAlert;

// One overlay drawn on the engine's stage, in front of everything: a panel of dirt tiles 25 by 20,
// the message with its shadow and the bar.
class StandbyView {
 public:
  StandbyView(eng::Engine& engine, WorldSettings& settings);
  ~StandbyView();
  StandbyView(const StandbyView&) = delete;
  StandbyView& operator=(const StandbyView&) = delete;
  void show(const std::string& pack, const std::string& message);
  void set_progress(double value);
  void remove();

  // What shows; nothing once the overlay is removed.
  const eng::GroupRef& group() const { return group_; }
  const std::shared_ptr<eng::ProgressBar>& bar() const { return bar_; }
  const eng::TextRef& message() const { return message_; }

 private:
  eng::Engine& engine_;
  std::unique_ptr<CreateAlert> panel_;
  eng::GroupRef group_;
  std::shared_ptr<eng::ProgressBar> bar_;
  eng::TextRef message_;
};

class Standby {
 public:
  static constexpr double kStepMs = 300;

  Standby(eng::Engine& engine, WorldSettings& settings, GameServices& services)
      : engine_(engine), settings_(settings), services_(services) {}
  ~Standby();
  Standby(const Standby&) = delete;
  Standby& operator=(const Standby&) = delete;

  // Shows an overlay with the language text of the key (or the text itself) and returns at once.
  void init_standBy(const std::string& text, bool advert);
  size_t open() const { return overlays_.size(); }
  // The overlays that show, the oldest first.
  const StandbyView& overlay(size_t i) const {
    return *std::next(overlays_.begin(), static_cast<long>(i))->view;
  }

 private:
  struct Overlay {
    std::unique_ptr<StandbyView> view;
    double progress = 0;
    eng::Timer timer;
    bool advert = false;
  };
  void tick(Overlay* o);

  eng::Engine& engine_;
  WorldSettings& settings_;
  GameServices& services_;
  std::list<Overlay> overlays_;
};

}  // namespace zandri
