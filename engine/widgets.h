// Widgets the engine draws itself, the same in a window and headless: alerts with a title, a
// message and buttons; a one-line text field; a progress bar.
//
// Alerts go on the overlay, a layer drawn over the stage that takes touches first. While an alert
// shows, its backdrop takes every touch. The script runner presses its buttons through UiFocus.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/objects.h"
#include "engine/ui.h"

namespace eng {

class Graphics;
class Transitions;

class ProgressBar : public Group {
 public:
  // 0..1; an animated bar glides to the new value over 200 ms.
  void setProgress(float p);
  float progress() const { return target_; }
  // The width of the filled part, in points.
  float filledWidth() const { return fill_ ? fill_->width() : 0; }

 private:
  friend class Widgets;
  Transitions* tr_ = nullptr;
  RectRef fill_;
  float width_ = 0, height_ = 0, shown_ = 0, target_ = 0;
  bool animated_ = true;
  void show(float p);
};

// A one-line text input. A touch on it gives it the keyboard; every change sends "userInput" to
// its listeners with phase "began", "editing", "submitted" or "ended" and the field's text.
class TextField : public Group, public TextInputTarget {
 public:
  const std::string& text() const { return text_; }
  void setText(const std::string& t);
  void setPlaceholder(const std::string& p);
  void setTextColor(Color c);
  void setHasBackground(bool on);
  bool focused() const;

  void typeText(const std::string& utf8) override;
  void deleteBack() override;
  void submit() override;
  // Gives or takes the keyboard focus.
  void setFocus(bool on);

 protected:
  void release() override;

 private:
  friend class Widgets;
  void refresh();
  void send(const std::string& phase);
  UiFocus* ui_ = nullptr;
  std::string text_, placeholder_;
  TextRef label_, hint_;
  RectRef back_, caret_;
  float w_ = 0, h_ = 0;
  TextAlign align_ = TextAlign::Center;
};

class Alert : public Group, public AlertTarget {
 public:
  int numButtons() const override { return static_cast<int>(buttons_.size()); }
  bool pressButton(int n) override;
  // Takes the alert away without calling back.
  void cancel();

 protected:
  void release() override;

 private:
  friend class Widgets;
  UiFocus* ui_ = nullptr;
  std::vector<std::string> buttons_;
  std::function<void(int)> onPress_;
};

using ProgressBarRef = std::shared_ptr<ProgressBar>;
using TextFieldRef = std::shared_ptr<TextField>;
using AlertRef = std::shared_ptr<Alert>;

class Widgets {
 public:
  Widgets(Graphics& graphics, Transitions& transitions, UiFocus& ui, Group& overlay);

  ProgressBarRef newProgressBar(Group& parent, float x, float y, float width, bool animated = true);
  // Centred at x, y; w by h points; text centred, white, no background.
  TextFieldRef newTextField(Group& parent, float x, float y, float w, float h);
  // Shows an alert over everything; onPress gets the pressed button's number (from 1).
  AlertRef showAlert(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                     std::function<void(int)> onPress);

 private:
  Graphics& gfx_;
  Transitions& tr_;
  UiFocus& ui_;
  Group& overlay_;
};

}  // namespace eng
