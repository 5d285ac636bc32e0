// Console: diagnostic output. Lines go to stderr and are kept (the last few hundred) so that tests
// can check what a module reported.
#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace eng {

class Console {
 public:
  void print(std::string_view line);
  void set_echo(bool echo) { echo_ = echo; }
  const std::deque<std::string>& lines() const { return lines_; }
  bool contains(std::string_view fragment) const;
  void clear() { lines_.clear(); }

 private:
  std::deque<std::string> lines_;
  bool echo_ = true;
};

}  // namespace eng
