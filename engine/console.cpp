/*
 * Sends each line to stderr, then the sink, each independently optional.
 */
#include "engine/console.h"

#include <cstdio>

namespace eng {

void Console::print(std::string_view line) {
  if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  if (sink_) sink_->line(line);
}

}  // namespace eng
