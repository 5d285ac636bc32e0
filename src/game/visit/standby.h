// The standby overlay: a short-lived full-screen cover with a message and a progress bar that fills
// in about a second, then removes itself. It does not wait for what it covers.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>

#include "engine/display.h"
#include "engine/timers.h"
#include "engine/widgets.h"
#include "game/core_modules.h"
#include "game/world_settings.h"

namespace zandri {

// What one overlay shows: a panel of dirt tiles 25 by 20, the message with its shadow and the bar.
class StandbyView {
 public:
  virtual ~StandbyView() = default;
  virtual void show(const std::string& pack, const std::string& message) = 0;
  virtual void set_progress(double value) = 0;
  virtual void remove() = 0;
};

class Standby {
 public:
  static constexpr double kStepMs = 300;
  // Makes the view of each overlay.
  using ViewMaker = std::function<std::unique_ptr<StandbyView>()>;

  Standby(eng::Timers& timers, WorldSettings& settings, GameServices& services, ViewMaker make_view)
      : timers_(timers), settings_(settings), services_(services), make_view_(std::move(make_view)) {}
  ~Standby();
  Standby(const Standby&) = delete;
  Standby& operator=(const Standby&) = delete;

  // Shows an overlay with the language text of the key (or the text itself) and returns at once.
  void init_standBy(const std::string& text, bool advert);
  size_t open() const { return overlays_.size(); }

 private:
  struct Overlay {
    std::unique_ptr<StandbyView> view;
    double progress = 0;
    eng::Timer timer;
    bool advert = false;
  };
  void tick(Overlay* o);

  eng::Timers& timers_;
  WorldSettings& settings_;
  GameServices& services_;
  ViewMaker make_view_;
  std::list<Overlay> overlays_;
};

}  // namespace zandri

namespace eng {
class Engine;
}

namespace zandri {

// One overlay drawn on the engine's stage, in front of everything.
class DisplayStandbyView : public StandbyView {
 public:
  DisplayStandbyView(eng::Engine& engine, WorldSettings& settings);
  ~DisplayStandbyView() override;
  void show(const std::string& pack, const std::string& message) override;
  void set_progress(double value) override;
  void remove() override;

 private:
  eng::Engine& engine_;
  std::unique_ptr<class CreateAlert> panel_;
  eng::GroupRef group_;
  std::shared_ptr<eng::ProgressBar> bar_;
};

}  // namespace zandri
