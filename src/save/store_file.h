// Reading and writing the JSON files of the per-world stores.
//
// A store file is read as far as it is valid: a file that was cut short or damaged part-way keeps every
// entry that was complete before the damage (at every depth), and the console says what happened. A
// number right before the damage may itself be cut short, so it is dropped. Files are written whole
// through eng::Files::write (a temporary file and a rename).
//
// A file that could not be read whole (damaged, not JSON, of the wrong shape, or with entries dropped)
// is first copied beside itself as "<file>.bad", so that the next save, which writes what could be read,
// never takes the rest away for good. Only the newest copy is kept.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/console.h"
#include "engine/json.h"

namespace zandri {

struct StoreText {
  enum class State {
    Absent,   // the file does not open
    Garbage,  // it opens but holds no JSON value
    Partial,  // damaged part-way: `value` holds what was complete before the damage
    Whole,    // valid JSON
  };
  State state = State::Absent;
  eng::Json value;
  // True when there is a value to use (whole or partial).
  bool usable() const { return state == State::Whole || state == State::Partial; }
};

// Decodes text as far as it is valid (no console output).
StoreText decode_store_text(std::string_view text);

// Reads and decodes a store file; garbage and damage are reported on the console.
StoreText read_store_file(const std::filesystem::path& path, eng::Console& console);

// Writes the value whole; a failure is reported on the console and leaves the file as it was.
bool write_store_file(const std::filesystem::path& path, const eng::Json& value, eng::Console& console);

// Copies the file as it is now to "<file>.bad" (over an older copy), with a console line; nothing when
// the file does not open.
void keep_damaged(const std::filesystem::path& path, eng::Console& console);

// The path of that copy.
std::filesystem::path damaged_copy(const std::filesystem::path& path);

// The console line for a file that was read but held nothing of use ("holds no table"); the file is kept
// as "<file>.bad".
void report_unread(const std::filesystem::path& path, eng::Console& console, std::string_view what);

// A short name of a store file for console lines: the part of the path from "worlds/" on.
std::string store_label(const std::filesystem::path& path);

}  // namespace zandri

namespace zandri {

// Collects the entries of a store file that were dropped for their shape, and reports them in one
// console line; a file with dropped entries is kept as "<file>.bad".
class DropLog {
 public:
  void add(std::string what) {
    if (count_++ == 0) first_ = std::move(what);
  }
  int count() const { return count_; }
  void report(eng::Console& console, const std::filesystem::path& path) const;

 private:
  int count_ = 0;
  std::string first_;
};

}  // namespace zandri
