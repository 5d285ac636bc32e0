// The engine aggregate: everything the running game is built on, owned in start order.
//
// A frame (`step`) advances the clock (exactly 1000/60 ms headless, the real time in a window),
// fires the due timers, moves the transitions, notes ended sounds, runs the frame hooks, moves the
// sprites and sends the runtime "enterFrame" event. Drawing is separate (`render`, `capture`), so a headless
// run draws only what somebody looks at.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/console.h"
#include "engine/display.h"
#include "engine/files.h"
#include "engine/graphics.h"
#include "engine/input.h"
#include "engine/native.h"
#include "engine/objects.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/runtime.h"
#include "engine/services.h"
#include "engine/timers.h"
#include "engine/transitions.h"
#include "engine/ui.h"
#include "engine/widgets.h"

namespace eng {

struct EngineOptions {
  bool headless = true;
  std::filesystem::path documents;
  std::filesystem::path resources;
  std::string platform = "Win";
  std::optional<std::uint64_t> seed;  // nothing: from the clock
  // The sound back end; nothing: the mixer in a window, the null back end headless.
  std::unique_ptr<AudioBackend> audio;
};

class Engine {
 public:
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static constexpr double kFrameMs = Clock::kFrameMs;

  bool headless() const { return headless_; }
  const std::string& platform() const { return native.platform(); }
  std::uint64_t seed() const { return seed_; }

  // The clock in ms since the engine started, as of the current frame.
  double now() const { return clock.now_ms(); }
  std::uint64_t frame() const { return static_cast<std::uint64_t>(clock.frames()); }

  // One frame. An exception escaping a listener is offered to the "unhandledError" listeners; when
  // none handles it, it is printed and thrown on.
  void step();
  // Code that runs every frame after timers, transitions and sounds, before the sprites and
  // "enterFrame", with the frame's time (ms).
  int addFrameHook(std::function<void(double)> fn);
  void removeFrameHook(int id);

  // Input, with the same error handling as step().
  void touch(const std::string& phase, float x, float y, int id = 1);
  bool key(const std::string& name, const std::string& phase);
  // Sends the runtime "system" event with type "applicationExit".
  void exitApplication();
  // Offers an error to the "unhandledError" listeners; true when one handled it.
  bool reportError(const std::string& message);
  // Runs fn under the error handling of step().
  void guarded(const std::function<void()>& fn);

  // Window: takes the window's events (mouse as touch 1, keys, text typing); false when the window
  // was closed. Headless: nothing, true.
  bool pumpEvents();
  void render();  // draws the stage and shows it in the window
  // Writes the content rectangle (whole view by default) as PNG or JPEG; false on failure.
  bool capture(const std::string& path, std::optional<Bounds> rect = std::nullopt);

  ContentMetrics metrics() const { return renderer.metrics(); }
  Color background{0, 0, 0, 1};

  // The game asks to end the run (the runner stops after the current frame).
  void requestQuit() { native.request_quit(); }
  bool quitRequested() const { return native.quit_requested(); }

  Stage& stage() { return *stage_; }
  StageRef stageRef() { return stage_; }
  // The layer of the engine's own widgets (alerts), over the stage.
  Group& overlay() { return *overlay_; }

  Files files;
  Console console;
  Random random;
  Clock clock;
  Native native;
  Timers timers;
  Transitions transitions;
  Audio audio;
  std::unique_ptr<AdvertService> adverts = std::make_unique<InertAdverts>();
  std::unique_ptr<AnalyticsService> analytics = std::make_unique<InertAnalytics>();
  Runtime runtime;
  Graphics graphics;
  Renderer renderer;

 private:
  StageRef stage_;
  GroupRef overlay_;

 public:
  Input input;
  UiFocus ui;
  Widgets widgets;

 private:
  bool headless_;
  std::uint64_t seed_;
  std::uint64_t start_ticks_ = 0;
  bool mouse_down_ = false;
  struct Hook {
    int id;
    std::function<void(double)> fn;
  };
  std::vector<Hook> hooks_;
  int next_hook_ = 1;
};

}  // namespace eng
