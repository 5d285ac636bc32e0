// Console: diagnostic output, one line at a time, to stderr (unless echo is off) and to the sink it
// is given, if any. It keeps nothing itself.
#pragma once

#include <string>
#include <string_view>

namespace eng {

// Where console lines go besides stderr.
class ConsoleSink {
 public:
  virtual ~ConsoleSink() = default;
  virtual void line(std::string_view line) = 0;
};

class Console {
 public:
  void print(std::string_view line);
  void set_echo(bool echo) { echo_ = echo; }
  // Lines go to `sink` as well from now on; nothing (the default) sends them to stderr alone.
  void set_sink(ConsoleSink* sink) { sink_ = sink; }

 private:
  ConsoleSink* sink_ = nullptr;
  bool echo_ = true;
};

}  // namespace eng
