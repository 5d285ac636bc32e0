// The engine aggregate: everything the running game is built on, owned in start order.
//
// A frame (`step`) advances the clock (exactly 1000/60 ms headless, the real time in a window),
// runs the frame hooks (timers and transitions plug in here), moves the sprites and sends the
// runtime "enterFrame" event. Drawing is separate (`render`, `capture`), so a headless run draws
// only what somebody looks at.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/display.h"
#include "engine/files.h"
#include "engine/graphics.h"
#include "engine/input.h"
#include "engine/objects.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/runtime.h"
#include "engine/ui.h"

namespace eng {

struct EngineOptions {
  bool headless = true;
  std::filesystem::path documents;
  std::filesystem::path resources;
  std::string platform = "Win";
  std::optional<std::uint64_t> seed;  // nothing: from the clock
};

class Engine {
 public:
  explicit Engine(const EngineOptions& options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static constexpr double kFrameMs = 1000.0 / 60.0;

  bool headless() const { return headless_; }
  const std::string& platform() const { return platform_; }
  std::uint64_t seed() const { return seed_; }

  // The clock in ms since the engine started, as of the current frame.
  double now() const { return now_; }
  std::uint64_t frame() const { return frame_; }

  // One frame. An exception escaping a listener is offered to the "unhandledError" listeners; when
  // none handles it, it is printed and thrown on.
  void step();
  // Code that runs every frame before the sprites and "enterFrame", with the frame's time (ms).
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
  void requestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  Stage& stage() { return *stage_; }
  StageRef stageRef() { return stage_; }

  Files files;
  Console console;
  Random random;
  Runtime runtime;
  Graphics graphics;
  Renderer renderer;

 private:
  StageRef stage_;

 public:
  Input input;
  UiFocus ui;

 private:
  bool headless_;
  std::string platform_;
  std::uint64_t seed_;
  double now_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t start_ticks_ = 0;
  bool quit_ = false;
  bool mouse_down_ = false;
  struct Hook {
    int id;
    std::function<void(double)> fn;
  };
  std::vector<Hook> hooks_;
  int next_hook_ = 1;
};

}  // namespace eng
