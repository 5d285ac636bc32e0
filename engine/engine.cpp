/*
 * Drives one running game. `step` sets the clock once and hands that single time to timers,
 * transitions, sounds, hooks, sprites and "enterFrame" listeners, in that order. In a window,
 * `pumpEvents` turns SDL events into the same `touch` and `key` calls a headless run can make
 * directly. Those paths run game code inside `guarded`, which offers an escaping exception to the
 * "unhandledError" listeners first. `render` and `capture` draw the stage with the overlay and
 * leave the clock alone.
 */
#include "engine/engine.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <exception>

namespace eng {

namespace {
// Gives a different value from call to call, so repeating a run needs the number `seed()`
// reported, passed back as the seed option.
std::uint64_t clock_seed() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}
}  // namespace

// Members are built in the order the class declares them, not the order listed here. `seed_` comes
// after `random`, so the generator starts from 0 and is seeded properly in the body; `ui` comes
// after `input`, so it is attached there too.
Engine::Engine(EngineOptions o)
    : files(o.documents, o.resources),
      random(o.seed.value_or(0)),
      native(console, Native::Options{o.platform, "device", o.headless}),
      audio(o.audio ? std::move(o.audio) : Audio::open_backend(o.headless, console), console),
      graphics(files, console),
      renderer(o.headless, graphics, console),
      stage_(std::make_shared<Stage>()),
      overlay_(std::make_shared<Group>()),
      input(*stage_, runtime, [this] { return clock.now_ms(); }),
      widgets(graphics, transitions, ui, *overlay_),
      headless_(o.headless),
      seed_(o.seed ? *o.seed : clock_seed()) {
  random.seed(seed_);
  input.setOverlay(overlay_.get());
  input.setUi(&ui);
  stage_->name = "stage";
  start_ticks_ = SDL_GetTicks64();
}

Engine::~Engine() {
  // Callbacks may hold display objects; the tree goes before the renderer and the fonts it draws with.
  timers.cancel_all();
  transitions.cancel_all();
  audio.stop_all();
  // `stageRef` shares ownership, so the stage may outlive the engine; clearing empties it either
  // way.
  overlay_->clear();
  stage_->clear();
}

int Engine::addFrameHook(std::function<void(double)> fn) {
  int id = next_hook_++;
  hooks_.push_back({id, std::move(fn)});
  return id;
}

void Engine::removeFrameHook(int id) {
  std::erase_if(hooks_, [&](auto& h) { return h.id == id; });
}

bool Engine::reportError(const std::string& message) {
  Event e;
  e.name = "unhandledError";
  e.message = message;
  e.time = now();
  return runtime.dispatchEvent(e);
}

// Swallows the exception when a listener handles it, otherwise prints and rethrows the original.
// Whatever `fn` had left to do is skipped: a throwing timer ends that frame's work, "enterFrame"
// included.
void Engine::guarded(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& ex) {
    if (reportError(ex.what())) return;
    console.print(std::string("Unhandled error: ") + ex.what());
    throw;
  }
}

void Engine::step() {
  if (headless_)
    clock.advance_frame();
  else
    clock.set_now(static_cast<double>(SDL_GetTicks64() - start_ticks_));
  const double t = clock.now_ms();
  guarded([&] {
    timers.advance(t);
    transitions.advance(t);
    audio.update(t);
    // Hooks may add or remove hooks, so the walk uses copied ids. If hook 1 of 1, 2, 3 removes 2
    // and adds 4, this frame runs 1 and 3, and 4 waits for the next.
    std::vector<int> ids;
    for (auto& h : hooks_) ids.push_back(h.id);
    for (int id : ids) {
      auto it = std::find_if(hooks_.begin(), hooks_.end(), [&](auto& h) { return h.id == id; });
      if (it == hooks_.end()) continue;
      // Called through a copy, since a hook that removes itself would destroy the function still
      // running.
      auto fn = it->fn;
      fn(t);
    }
    graphics.advanceSprites(t);
    Event e;
    e.name = "enterFrame";
    e.time = t;
    runtime.dispatchEvent(e);
  });
}

void Engine::touch(const std::string& phase, float x, float y, int id) {
  guarded([&] { input.touch(phase, x, y, id); });
}

bool Engine::key(const std::string& name, const std::string& phase) {
  bool handled = false;
  guarded([&] { handled = input.key(name, phase); });
  return handled;
}

void Engine::exitApplication() {
  guarded([&] {
    Event e;
    e.name = "system";
    e.type = "applicationExit";
    e.time = now();
    runtime.dispatchEvent(e);
  });
}

bool Engine::pumpEvents() {
  if (headless_) return true;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        return false;
      case SDL_MOUSEBUTTONDOWN:
        // SDL also reports finger touches as mouse events; those carry SDL_TOUCH_MOUSEID and are
        // left out.
        if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID) {
          mouse_down_ = true;
          touch("began", static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), 1);
        }
        break;
      case SDL_MOUSEMOTION:
        if (mouse_down_ && ev.motion.which != SDL_TOUCH_MOUSEID)
          touch("moved", static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y), 1);
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT && mouse_down_) {
          mouse_down_ = false;
          touch("ended", static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), 1);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Holding a key gives one "down" and one "up", without the repeats between.
        if (ev.key.repeat) break;
        std::string name = key_name(ev.key.keysym.sym);
        if (!name.empty()) key(name, ev.type == SDL_KEYDOWN ? "down" : "up");
        break;
      }
      case SDL_TEXTINPUT:
        if (ui.alert()) break;  // nothing is typed behind an alert
        if (auto t = ui.textFocus()) guarded([&] { t->typeText(ev.text.text); });
        break;
      default:
        break;
    }
  }
  return true;
}

void Engine::render() {
  renderer.draw(*stage_, background, overlay_.get());
  renderer.present();
}

bool Engine::capture(const std::string& path, std::optional<Bounds> rect) {
  return renderer.capture(*stage_, path, rect, background, overlay_.get());
}

}  // namespace eng
