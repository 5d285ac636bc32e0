// The menu board (`create_menu`): the framed panel on which the board screens draw, and the frame
// those front-end screens share: title, close button, the slide in from above and out upwards.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display.h"
#include "engine/graphics.h"
#include "engine/transitions.h"
#include "libs/widget_generator.h"

namespace zandri {

struct FrontContext;

// The bordered bar button of the board screens: white label of `size` over a black shadow, named
// and labelled by its key.
WidgetSpec bordered_button(std::string_view key, float size, float scale = 0.2f, float pressed_scale = 0.18f);

class MenuBoard {
 public:
  static constexpr float image_w = 1240, image_h = 972;
  MenuBoard(eng::Graphics& gfx, eng::Stage& stage) : gfx_(gfx), stage_(stage) {}
  // A new group holding the board image centred on the content area, scaled by `scale`.
  eng::GroupRef create_menuBG(std::optional<float> scale = std::nullopt);
  // Removes the group of the latest `create_menuBG`, if it still exists.
  void destroy_group();

 private:
  eng::Graphics& gfx_;
  eng::Stage& stage_;
  std::weak_ptr<eng::Group> latest_;
};

// A front-end screen on a board.
class BoardScreen {
 public:
  bool is_open() const { return group_ && !group_->removed(); }
  bool leaving() const { return leaving_; }
  eng::GroupRef group() const { return group_; }

 protected:
  explicit BoardScreen(FrontContext& front) : front_(front) {}
  virtual ~BoardScreen() = default;

  // The screen's group with the board, the title (white over a black copy) and the close button.
  void open_frame(float scale, const std::string& title, float title_scale = 0.45f, float title_below = 15);
  // Called by the close button.
  virtual void on_close() = 0;
  // A control of the widget generator in the screen's group, remembered for the leaving.
  WidgetRef add(WidgetSpec spec, float x, float y);
  eng::TextRef add_text(const std::string& s, float size, float scale, float x, float y,
                        eng::Group* parent = nullptr);
  // Sets the title, drawn smaller where it would run over the board's rim.
  void set_title(const std::string& s);
  void fit_title();
  void slide_in();
  // Marks the widgets, slides the group up `distance` points, then `done` and the removal.
  void leave(float distance, std::function<void()> done = {});
  // Removes the group and the widgets at once.
  void remove_now();

  FrontContext& front_;
  eng::GroupRef group_;
  float top_ = 0, bot_ = 0, left_ = 0, right_ = 0;  // the board's edges when the screen rests
  float title_y_ = 0, title_scale_ = 0.45f;
  eng::TextRef title_, title_black_;
  WidgetRef close_;
  std::vector<WidgetRef> widgets_;
  eng::Tween slide_;
  bool leaving_ = false;
};

}  // namespace zandri
