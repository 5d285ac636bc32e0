// What the engine knows of its own drawn widgets: the text field that has the keyboard's focus and
// the alert on screen. The script runner and the window's keyboard reach them through here.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

class TextInputTarget {
 public:
  virtual ~TextInputTarget() = default;
  virtual void typeText(const std::string& utf8) = 0;
  virtual void deleteBack() {}
  virtual void submit() {}
};

class AlertTarget {
 public:
  virtual ~AlertTarget() = default;
  virtual int numButtons() const = 0;
  // Presses button n (from 1); false when there is no such button.
  virtual bool pressButton(int n) = 0;
};

class UiFocus {
 public:
  void setTextFocus(std::weak_ptr<TextInputTarget> t) { text_ = std::move(t); }
  std::shared_ptr<TextInputTarget> textFocus() const { return text_.lock(); }
  // Alerts stack: the last shown is the one on screen.
  void showAlert(std::weak_ptr<AlertTarget> a) { alerts_.push_back(std::move(a)); }
  std::shared_ptr<AlertTarget> alert() {
    while (!alerts_.empty()) {
      if (auto a = alerts_.back().lock()) return a;
      alerts_.pop_back();
    }
    return nullptr;
  }
  void closeAlert(const AlertTarget* a) {
    std::erase_if(alerts_, [&](auto& w) {
      auto s = w.lock();
      return !s || s.get() == a;
    });
  }

 private:
  std::weak_ptr<TextInputTarget> text_;
  std::vector<std::weak_ptr<AlertTarget>> alerts_;
};

}  // namespace eng
