/*
 * Keeps pending timers in a map by id and fires the due ones when the clock advances. Due times
 * are computed from now_, the latest time given to advance(), not from a live clock. An ended
 * timer's entry is erased, so a later lookup of its handle finds nothing.
 */
#include "engine/timers.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace eng {

Timer Timers::start(double delay_ms, Callback callback, int iterations) {
  const double delay = std::max(0.0, delay_ms);
  Entry e{delay, now_ + delay, 0, iterations, 0, false, std::make_shared<Callback>(std::move(callback))};
  const std::uint64_t id = next_id_++;
  entries_.emplace(id, std::move(e));
  return Timer{id};
}

bool Timers::cancel(Timer t) {
  return entries_.erase(t.id) != 0;
}

bool Timers::pause(Timer t) {
  auto it = entries_.find(t.id);
  if (it == entries_.end() || it->second.paused) return false;
  it->second.paused = true;
  // An overdue timer keeps 0 ms, so after resume() it is due on the next advance.
  it->second.remaining = std::max(0.0, it->second.due - now_);
  return true;
}

bool Timers::resume(Timer t) {
  auto it = entries_.find(t.id);
  if (it == entries_.end() || !it->second.paused) return false;
  it->second.paused = false;
  it->second.due = now_ + it->second.remaining;
  return true;
}

void Timers::cancel_all() {
  entries_.clear();
}

bool Timers::paused(Timer t) const {
  auto it = entries_.find(t.id);
  return it != entries_.end() && it->second.paused;
}

double Timers::remaining_ms(Timer t) const {
  auto it = entries_.find(t.id);
  if (it == entries_.end()) return 0;
  return it->second.paused ? it->second.remaining : std::max(0.0, it->second.due - now_);
}

void Timers::advance(double now_ms) {
  if (now_ms > now_) now_ = now_ms;
  // The timers due now, in firing order; decided before any callback runs.
  std::vector<std::pair<double, std::uint64_t>> due;
  for (const auto& [id, e] : entries_)
    if (!e.paused && e.due <= now_) due.emplace_back(e.due, id);
  std::sort(due.begin(), due.end());

  for (const auto& [when, id] : due) {
    auto it = entries_.find(id);
    // Cancelled, paused or re-timed by an earlier callback of this advance.
    if (it == entries_.end() || it->second.paused || it->second.due > now_) continue;
    Entry& e = it->second;
    const int count = ++e.count;
    const bool last = e.iterations > 0 && count >= e.iterations;
    std::shared_ptr<Callback> callback = e.callback;  // keeps the callback alive if it cancels itself
    // The entry is erased or re-timed before the callback runs, because the callback may itself
    // change the map.
    if (last) {
      entries_.erase(it);
    } else {
      // Steps from the old due time, not from now_: with a 100 ms delay from 0, an advance to 350
      // fires once and leaves 200 due for the next advance.
      e.due += e.delay;
    }
    if (*callback) (*callback)(TimerEvent{Timer{id}, count});
  }
}

}  // namespace eng
