/*
 * Keeps listeners in one list and calls those registered under an event's name, in the order they
 * were added.
 */
#include "engine/runtime.h"

#include <algorithm>

namespace eng {

int Runtime::addEventListener(const std::string& event, EventListener fn) {
  // Ids start at 1, so 0 means that nothing was added.
  if (!fn) return 0;
  int id = next_++;
  listeners_.push_back({id, event, std::move(fn)});
  return id;
}

void Runtime::removeEventListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [&](auto& l) { return l.id == id; }),
                   listeners_.end());
}

bool Runtime::hasListener(const std::string& event) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [&](auto& l) { return l.event == event; });
}

bool Runtime::dispatchEvent(Event& e) {
  // Ids are collected first because a listener may change the list: one removed meanwhile is
  // skipped, one added waits for the next dispatch.
  std::vector<int> ids;
  for (auto& l : listeners_)
    if (l.event == e.name) ids.push_back(l.id);
  bool handled = false;
  for (int id : ids) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](auto& l) { return l.id == id; });
    if (it == listeners_.end()) continue;
    // The copy keeps the function alive if it removes itself while running.
    EventListener fn = it->fn;
    if (fn(e)) handled = true;
  }
  return handled;
}

}  // namespace eng
