// The front end's way between screens: the screens open one over another, each names the parent the
// back key returns to, and the back key steps down that stack one screen at a time.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zandri {

class ScreenStack {
 public:
  struct Screen {
    std::string name;
    // The screen the back key returns to; empty for the first screen, whose leaving ends the app.
    std::string parent;
    // Starts the screen's leaving, as its own back or close button does.
    std::function<void()> leave;
    // Opens the parent at once; empty when the leaving screen opens it itself once it has gone.
    std::function<void()> open_parent;
  };

  // The value while a step back runs: the back key does nothing then.
  static constexpr const char* kUpdating = "updating";

  void add(Screen screen);
  // A screen has opened: it is the current one. Opening a screen already on the stack (a parent)
  // drops those above it; any other goes on top.
  void open(const std::string& name);
  // The shell is gone: no screen is open.
  void clear();
  // The open screen's name, "updating" during a step back, empty while the shell is down.
  const std::string& current() const { return current_; }
  // The open screens from the first to the current one.
  const std::vector<std::string>& path() const { return stack_; }
  // One step back from the current screen, with `click` played first; false when the current
  // screen has no step back (no screen, an unknown one, or a step already running).
  bool back(const std::function<void()>& click);

 private:
  const Screen* find(const std::string& name) const;
  std::vector<Screen> screens_;
  std::vector<std::string> stack_;
  std::string current_;
};

}  // namespace zandri
