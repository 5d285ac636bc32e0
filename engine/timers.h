// One-shot and repeating timers in milliseconds, driven by the engine's clock.
//
// A timer created at time t with delay d is first due at t + d; a repeating one is then due every d
// ms after that. `advance(now)` fires every due timer in order of due time, then creation order.
// A timer fires at most once per advance: a repeating timer shorter than a frame fires once a frame,
// and one that fell behind (a long frame) catches up by firing on the following frames. Timers created
// inside a callback first fire on a later advance; a timer cancelled inside a callback (itself
// included) does not fire again. Handles stay safe to use after their timer has ended: every call on
// an ended timer does nothing and reports false.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace eng {

// Handle of a timer. The default handle names no timer.
struct Timer {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(Timer, Timer) = default;
};

struct TimerEvent {
  Timer source;  // the timer that fired (a callback may cancel or pause it)
  int count;     // how many times this timer has fired, this time included (from 1)
};

class Timers {
 public:
  using Callback = std::function<void(const TimerEvent&)>;
  static constexpr int kForever = -1;

  // A timer firing `iterations` times (1: once; 0 or below: forever), every `delay_ms` ms.
  Timer start(double delay_ms, Callback callback, int iterations = 1);
  // Stops the timer for good; false when it had already ended.
  bool cancel(Timer t);
  // Holds the timer, keeping the time it still has to run; false when ended or already paused.
  bool pause(Timer t);
  // Lets a paused timer run its remaining time from now; false when ended or not paused.
  bool resume(Timer t);
  void cancel_all();

  bool exists(Timer t) const { return entries_.count(t.id) != 0; }
  bool paused(Timer t) const;
  // Milliseconds until the timer is next due (the kept remaining time while paused).
  double remaining_ms(Timer t) const;
  std::size_t size() const { return entries_.size(); }

  // The time is now `now_ms` (never earlier than before): fire every due timer.
  void advance(double now_ms);
  double now_ms() const { return now_; }

 private:
  struct Entry {
    double delay;
    double due;        // while running
    double remaining;  // while paused
    int iterations;    // <= 0: forever
    int count = 0;
    bool paused = false;
    std::shared_ptr<Callback> callback;
  };
  std::map<std::uint64_t, Entry> entries_;  // keyed by creation order
  std::uint64_t next_id_ = 1;
  double now_ = 0;
};

}  // namespace eng
