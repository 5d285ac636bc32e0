// Reading what a console printed, for tests: a log attached to a console keeps every line it prints
// from then on; a recording console is a console with such a log of its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/console.h"

namespace testutil {

// The lines `console` prints while the log is attached (from its making to its end).
class ConsoleLog : public eng::ConsoleSink {
 public:
  explicit ConsoleLog(eng::Console& console) : console_(console) { console_.set_sink(this); }
  ~ConsoleLog() override { console_.set_sink(nullptr); }
  ConsoleLog(const ConsoleLog&) = delete;
  ConsoleLog& operator=(const ConsoleLog&) = delete;

  void line(std::string_view line) override { lines_.emplace_back(line); }
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view fragment) const {
    for (const auto& l : lines_)
      if (l.find(fragment) != std::string::npos) return true;
    return false;
  }
  void clear() { lines_.clear(); }

 private:
  eng::Console& console_;
  std::vector<std::string> lines_;
};

// A console that keeps the lines it prints, for a test that makes its own console and hands it to
// the modules it tests.
class RecordingConsole : public eng::Console {
 public:
  const std::vector<std::string>& lines() const { return log_.lines(); }
  bool contains(std::string_view fragment) const { return log_.contains(fragment); }
  void clear() { log_.clear(); }

 private:
  ConsoleLog log_{*this};
};

}  // namespace testutil
