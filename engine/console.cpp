#include "engine/console.h"

#include <cstdio>

namespace eng {

void Console::print(std::string_view line) {
  if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  lines_.emplace_back(line);
  if (lines_.size() > 512) lines_.pop_front();
}

bool Console::contains(std::string_view fragment) const {
  for (const auto& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace eng
