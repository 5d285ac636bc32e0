// Transitions: display properties (or any float) moved over time along an easing curve.
//
// A transition starts `delay` ms after it is made and runs for `time` ms; each advance sets the
// properties to start + (end - start) * curve(elapsed / time), and the last one sets the end values
// exactly, ends the transition and then calls its onComplete. A `to` transition takes its start
// values from the object when it starts (after its delay); a `from` transition sets the given values
// at once and moves back to the values the object had.
//
// The object is held weakly: when it is destroyed or removed from the display tree its transitions
// end quietly (no onComplete). Transitions advance in creation order; those made inside an
// onComplete first move on the next advance. Handles stay safe after their transition has ended.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/easing.h"

namespace eng {

struct Tween {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(Tween, Tween) = default;
};

// The display properties a transition moves; those left empty are not touched.
struct TweenProps {
  std::optional<float> x, y, xScale, yScale, rotation, alpha;
};

struct TweenParams {
  TweenProps props;
  double time = 500;  // ms
  double delay = 0;   // ms
  Easing easing = Easing::linear;
  std::function<void()> onComplete;
};

class Transitions {
 public:
  // Obj is a display object: public float fields x, y, xScale, yScale, rotation, alpha and
  // `bool removed() const`.
  template <class Obj>
  Tween to(const std::shared_ptr<Obj>& obj, TweenParams params) {
    return add_object(obj, std::move(params), false);
  }
  template <class Obj>
  Tween from(const std::shared_ptr<Obj>& obj, TweenParams params) {
    return add_object(obj, std::move(params), true);
  }
  // A float moved from `start` to `end` through `set` (params.props is not used). With an owner,
  // the transition ends quietly once the owner is gone.
  Tween value(float start, float end, std::function<void(float)> set, TweenParams params,
              std::weak_ptr<const void> owner = {});

  bool cancel(Tween t);
  // Cancels every transition of the object.
  template <class Obj>
  void cancel(const std::shared_ptr<Obj>& obj) {
    cancel_key(static_cast<const void*>(obj.get()));
  }
  void cancel_all() { entries_.clear(); }
  bool pause(Tween t);
  bool resume(Tween t);
  void pause_all();
  void resume_all();

  bool exists(Tween t) const { return entries_.count(t.id) != 0; }
  bool paused(Tween t) const;
  std::size_t size() const { return entries_.size(); }

  void advance(double now_ms);
  double now_ms() const { return now_; }

 private:
  static constexpr int kProps = 6;
  struct Entry {
    // Object transitions: the object's life, its fields and its removed() test.
    std::weak_ptr<const void> life;
    bool has_life = false;
    const void* key = nullptr;
    std::function<bool()> removed;
    std::array<float*, kProps> field{};
    std::array<std::optional<float>, kProps> end{};
    std::array<float, kProps> start{};
    // Value transitions.
    std::function<void(float)> set;
    float value_start = 0, value_end = 0;

    double begin = 0;  // time at which the movement starts
    double time = 0;
    Easing easing = Easing::linear;
    std::function<void()> onComplete;
    bool started = false;
    bool from = false;
    bool paused = false;
    double paused_at = 0;
  };

  template <class Obj>
  Tween add_object(const std::shared_ptr<Obj>& obj, TweenParams params, bool from) {
    if (!obj) return {};
    Entry e;
    e.life = std::weak_ptr<const void>(std::static_pointer_cast<const void>(obj));
    e.has_life = true;
    e.key = static_cast<const void*>(obj.get());
    Obj* raw = obj.get();
    e.removed = [raw] { return raw->removed(); };
    e.field = {&raw->x, &raw->y, &raw->xScale, &raw->yScale, &raw->rotation, &raw->alpha};
    const TweenProps& p = params.props;
    e.end = {p.x, p.y, p.xScale, p.yScale, p.rotation, p.alpha};
    e.from = from;
    return add(std::move(e), std::move(params));
  }
  Tween add(Entry e, TweenParams params);
  void cancel_key(const void* key);
  // Applies the entry at `now_`; true when it has ended.
  bool step(Entry& e);

  std::map<std::uint64_t, Entry> entries_;  // keyed by creation order
  std::uint64_t next_id_ = 1;
  double now_ = 0;
};

}  // namespace eng
