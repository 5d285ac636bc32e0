/*
 * Moves object fields, or a float passed to a setter, along an easing curve as the clock advances.
 * Both kinds become an Entry that add() times from now_ and stores. advance() then runs step() on
 * the unpaused entries whose object is still there, and erases a finished one before calling its
 * onComplete.
 */
#include "engine/transitions.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace eng {

Tween Transitions::add(Entry e, TweenParams params) {
  e.time = std::max(0.0, params.time);
  e.begin = now_ + std::max(0.0, params.delay);
  e.easing = params.easing;
  e.onComplete = std::move(params.onComplete);
  if (e.from) {
    // Show the given values now and head back to the object's own.
    for (int i = 0; i < kProps; ++i) {
      if (!e.end[i]) continue;
      // With own x 10 and given x 50, x becomes 50 at once and the end becomes 10; step() later
      // reads 50 as the start.
      const float own = *e.field[i];
      *e.field[i] = *e.end[i];
      e.end[i] = own;
    }
  }
  const std::uint64_t id = next_id_++;
  entries_.emplace(id, std::move(e));
  return Tween{id};
}

Tween Transitions::value(float start, float end, std::function<void(float)> set, TweenParams params,
                         std::weak_ptr<const void> owner) {
  Entry e;
  e.set = std::move(set);
  e.value_start = start;
  e.value_end = end;
  // The default owner is an empty weak_ptr, which reports expired, so has_life stays false and
  // advance() skips the life test.
  if (!owner.expired()) {
    e.life = std::move(owner);
    e.has_life = true;
  }
  return add(std::move(e), std::move(params));
}

bool Transitions::cancel(Tween t) {
  return entries_.erase(t.id) != 0;
}

void Transitions::cancel_key(const void* key) {
  if (!key) return;
  std::erase_if(entries_, [key](const auto& kv) { return kv.second.key == key; });
}

bool Transitions::pause(Tween t) {
  auto it = entries_.find(t.id);
  if (it == entries_.end() || it->second.paused) return false;
  it->second.paused = true;
  it->second.paused_at = now_;
  return true;
}

bool Transitions::resume(Tween t) {
  auto it = entries_.find(t.id);
  if (it == entries_.end() || !it->second.paused) return false;
  it->second.paused = false;
  // Shifts the start by the length of the pause: begin 100, paused at 150, resumed at 400 gives
  // begin 350, still 50 ms in.
  it->second.begin += now_ - it->second.paused_at;
  return true;
}

void Transitions::pause_all() {
  for (auto& [id, e] : entries_) pause(Tween{id});
}

void Transitions::resume_all() {
  for (auto& [id, e] : entries_) resume(Tween{id});
}

bool Transitions::paused(Tween t) const {
  auto it = entries_.find(t.id);
  return it != entries_.end() && it->second.paused;
}

bool Transitions::step(Entry& e) {
  if (now_ < e.begin) return false;
  // Start values are read once, after the delay, so changes made to the object meanwhile are taken
  // in.
  if (!e.started) {
    e.started = true;
    if (e.field[0]) {
      for (int i = 0; i < kProps; ++i)
        if (e.end[i]) e.start[i] = *e.field[i];
    }
  }
  const double elapsed = now_ - e.begin;
  // A time of 0 counts as done here, which avoids dividing by it below.
  const bool done = e.time <= 0 || elapsed >= e.time;
  const float t = done ? 1.0f : static_cast<float>(elapsed / e.time);
  const float k = ease(e.easing, t);
  if (e.field[0]) {
    for (int i = 0; i < kProps; ++i) {
      if (!e.end[i]) continue;
      // The end value is set exactly (the curve gives 1, or 0 for a loop back to the start).
      *e.field[i] = k == 1.0f   ? *e.end[i]
                    : k == 0.0f ? e.start[i]
                                : e.start[i] + (*e.end[i] - e.start[i]) * k;
    }
  } else if (e.set) {
    e.set(k == 1.0f ? e.value_end : e.value_start + (e.value_end - e.value_start) * k);
  }
  return done;
}

void Transitions::advance(double now_ms) {
  if (now_ms > now_) now_ = now_ms;
  // Ids are copied first because callbacks may add or erase entries during the loop.
  std::vector<std::uint64_t> ids;
  ids.reserve(entries_.size());
  for (const auto& kv : entries_) ids.push_back(kv.first);

  for (std::uint64_t id : ids) {
    auto it = entries_.find(id);
    if (it == entries_.end() || it->second.paused) continue;  // cancelled or paused meanwhile
    Entry& e = it->second;
    // Holds the object for the rest of this pass, since removed() and the field pointers reach
    // into it directly.
    std::shared_ptr<const void> hold;
    if (e.has_life) {
      hold = e.life.lock();
      if (!hold || (e.removed && e.removed())) {
        entries_.erase(it);  // the object is gone: end quietly
        continue;
      }
    }
    if (!step(e)) continue;
    std::function<void()> done = std::move(e.onComplete);
    entries_.erase(it);
    if (done) done();
  }
}

}  // namespace eng
