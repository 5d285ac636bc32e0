#include "menus/main/screen_stack.h"

#include <algorithm>

namespace zandri {

void ScreenStack::add(Screen screen) {
  screens_.push_back(std::move(screen));
}

const ScreenStack::Screen* ScreenStack::find(const std::string& name) const {
  for (const auto& s : screens_)
    if (s.name == name) return &s;
  return nullptr;
}

void ScreenStack::open(const std::string& name) {
  current_ = name;
  auto it = std::find(stack_.begin(), stack_.end(), name);
  if (it != stack_.end()) {
    stack_.erase(it + 1, stack_.end());
    return;
  }
  // A screen reached by a button from a screen that is not its parent starts its own branch there.
  if (const Screen* s = find(name); s && !s->parent.empty()) {
    auto p = std::find(stack_.begin(), stack_.end(), s->parent);
    if (p != stack_.end()) stack_.erase(p + 1, stack_.end());
  }
  stack_.push_back(name);
}

void ScreenStack::clear() {
  stack_.clear();
  current_.clear();
}

bool ScreenStack::back(const std::function<void()>& click) {
  const Screen* s = find(current_);
  if (!s) return false;
  current_ = kUpdating;
  if (!stack_.empty()) stack_.pop_back();
  if (click) click();
  // Copied: the leaving may add or open screens.
  auto leave = s->leave;
  auto open_parent = s->open_parent;
  if (leave) leave();
  if (open_parent) open_parent();
  return true;
}

}  // namespace zandri
