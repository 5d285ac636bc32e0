// What the front end's button screens (play, new-or-load, options) share: bar buttons that slide in
// from one side, staggered, and out again.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/transitions.h"
#include "libs/widget_generator.h"

namespace zandri {

struct FrontContext;

class ButtonScreen {
 public:
  bool is_open() const { return group_ && !group_->removed(); }
  bool leaving() const { return leaving_; }
  // The screen's button of a key, or nothing.
  WidgetRef button(const std::string& key) const;

 protected:
  struct Bar {
    std::string key;
    std::string img, pressed;
    float scale = 0.3f, size = 12, offSetY = -2;
    std::optional<int> presses = 1;
  };
  explicit ButtonScreen(FrontContext& front) : front_(front) {}
  virtual ~ButtonScreen() = default;
  virtual void on_press(const std::string& key) = 0;

  void open_group();
  // A button starting at (x0, y) that slides to (x1, y) after `delay` ms.
  WidgetRef add_bar(const Bar& bar, float x0, float x1, float y, double delay);
  // Marks every button and slides each to `x` after its delay; after the slide of `last` the
  // screen is removed and `done` runs.
  void slide_out(float x, const std::vector<std::pair<std::string, double>>& delays, const std::string& last,
                 std::function<void()> done = {});
  void remove_now();

  FrontContext& front_;
  eng::GroupRef group_;
  std::vector<WidgetRef> buttons_;
  std::vector<eng::Tween> tweens_;
  bool leaving_ = false;
};

}  // namespace zandri
