// Runtime events: listeners by event name that are not tied to a display object ("enterFrame",
// "key", "system", "unhandledError").
#pragma once

#include <string>
#include <vector>

#include "engine/display.h"

namespace eng {

class Runtime {
 public:
  int addEventListener(const std::string& event, EventListener fn);
  void removeEventListener(int id);
  bool hasListener(const std::string& event) const;
  // Calls every listener of e.name in the order they were added (listeners added or removed
  // meanwhile take effect at once); true when one of them returned true.
  bool dispatchEvent(Event& e);

 private:
  struct Listener {
    int id;
    std::string event;
    EventListener fn;
  };
  std::vector<Listener> listeners_;
  int next_ = 1;
};

}  // namespace eng
