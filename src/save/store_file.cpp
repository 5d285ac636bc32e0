/*
 * Reads and writes the JSON store files and rescues what it can from a damaged one.
 * `read_store_file` passes the text to a parser handler that builds the value as it goes, so an
 * error midway still leaves the part before it. The result is marked whole, partial or garbage,
 * and in the last two cases the file is copied beside itself before the caller gets the value.
 * Writing goes through `write_store_file`, which makes a missing store folder again only inside an
 * existing world folder.
 */
#include "save/store_file.h"

#include <vector>

#include "engine/files.h"

namespace zandri {

namespace {

// Builds the value event by event; on a parse error the open containers are closed with what they
// held so far.
class SalvageSax : public nlohmann::json_sax<eng::Json> {
 public:
  bool null() override { return add(eng::Json(nullptr), false); }
  bool boolean(bool v) override { return add(eng::Json(v), false); }
  // Numbers are flagged because they have no closing mark: 1234 cut after two digits still reads
  // as 12. A string or a word such as true fails to parse when cut, so it never arrives here
  // shortened.
  bool number_integer(number_integer_t v) override { return add(eng::Json(v), true); }
  bool number_unsigned(number_unsigned_t v) override { return add(eng::Json(v), true); }
  bool number_float(number_float_t v, const string_t&) override { return add(eng::Json(v), true); }
  bool string(string_t& v) override { return add(eng::Json(std::move(v)), false); }
  bool binary(binary_t&) override { return add(eng::Json(nullptr), false); }
  bool start_object(std::size_t) override {
    // Returning false stops the parser; `too_deep` has by then closed and kept what was built.
    if (too_deep()) return false;
    last_was_number_ = false;
    stack_.push_back({eng::Json::object(), {}, {}});
    return true;
  }
  bool key(string_t& k) override {
    // A finished key proves that the number before it was followed by a comma and is complete.
    last_was_number_ = false;
    if (!stack_.empty()) stack_.back().key = std::move(k);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override {
    if (too_deep()) return false;
    last_was_number_ = false;
    stack_.push_back({eng::Json::array(), {}, {}});
    return true;
  }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    salvage();
    return false;
  }

  bool damaged() const { return damaged_; }
  bool has_root() const { return has_root_; }
  eng::Json take() { return std::move(root_); }

 private:
  // No store nests this deep; deeper text is damage (and would cost stack in every later copy).
  static constexpr size_t kMaxDepth = 64;

  // 64 containers may be open at once; the attempt to open a 65th ends the parse as damage.
  bool too_deep() {
    if (stack_.size() < kMaxDepth) return false;
    salvage();
    return true;
  }

  void salvage() {
    damaged_ = true;
    // The last number may be cut short, so it is dropped: {"a": 1, "b": 12 gives {"a": 1}, and [5,
    // 73 gives [5]. A comma in an array raises no event, so [1, 2, loses its 2 as well. A key
    // still waiting for a value disappears with its frame.
    if (last_was_number_ && !stack_.empty()) {
      Frame& f = stack_.back();
      if (f.value.is_array() && !f.value.empty()) {
        f.value.erase(f.value.size() - 1);
      } else if (f.value.is_object() && f.last_key) {
        f.value.erase(*f.last_key);
      }
    } else if (last_was_number_ && has_root_) {
      has_root_ = false;  // a bare number at the top may itself be cut short
    }
    while (!stack_.empty()) close();
  }

  struct Frame {
    eng::Json value;
    std::optional<std::string> key;       // the key waiting for its value
    std::optional<std::string> last_key;  // the key of the last value added
  };

  // A value goes into the innermost open container, or becomes the root when none is open. In an
  // object the waiting key moves to `last_key`, which lets `salvage` find the entry again. A
  // repeated key keeps its later value.
  bool add(eng::Json v, bool is_number) {
    last_was_number_ = is_number;
    if (stack_.empty()) {
      root_ = std::move(v);
      has_root_ = true;
      return true;
    }
    Frame& f = stack_.back();
    if (f.value.is_array()) {
      f.value.push_back(std::move(v));
    } else if (f.key) {
      f.value[*f.key] = std::move(v);
      f.last_key = std::move(f.key);
      f.key.reset();
    }
    return true;
  }

  bool close() {
    last_was_number_ = false;
    if (stack_.empty()) return true;
    eng::Json done = std::move(stack_.back().value);
    // The frame must be popped before `add`, so that the finished container lands in its parent
    // and not in itself.
    stack_.pop_back();
    add(std::move(done), false);
    return true;
  }

  std::vector<Frame> stack_;
  eng::Json root_;
  bool has_root_ = false;
  bool damaged_ = false;
  bool last_was_number_ = false;
};

}  // namespace

// The parser's own result is not needed, as the handler's flags tell the outcome. Empty text has
// no root and is garbage; a lone [ is partial with an empty array.
StoreText decode_store_text(std::string_view text) {
  SalvageSax sax;
  eng::Json::sax_parse(text.begin(), text.end(), &sax);
  StoreText out;
  if (!sax.has_root()) {
    out.state = StoreText::State::Garbage;
    return out;
  }
  out.value = sax.take();
  out.state = sax.damaged() ? StoreText::State::Partial : StoreText::State::Whole;
  return out;
}

// Shortens a path for the console: "/docs/worlds/alpha/a.json" becomes "worlds/alpha/a.json". The
// last "/worlds/" counts, and a path without one is shown whole.
std::string store_label(const std::filesystem::path& path) {
  const std::string s = path.generic_string();
  const auto at = s.rfind("/worlds/");
  return at == std::string::npos ? s : s.substr(at + 1);
}

StoreText read_store_file(const std::filesystem::path& path, eng::Console& console) {
  const auto text = eng::Files::read(path);
  // An absent file is no damage: it gives a default result without a console line.
  if (!text) return {};
  StoreText out = decode_store_text(*text);
  if (out.state == StoreText::State::Garbage) {
    console.print(store_label(path) + ": not a JSON file; nothing read from it");
    keep_damaged(path, console);
  } else if (out.state == StoreText::State::Partial) {
    console.print(store_label(path) +
                  ": the file is damaged or cut short; kept what was whole before the damage");
    keep_damaged(path, console);
  }
  return out;
}

// The suffix follows the full name, so "a.json" gives "a.json.bad". The name is fixed, so a later
// damaged copy takes the place of the earlier one.
std::filesystem::path damaged_copy(const std::filesystem::path& path) {
  auto out = path;
  out += ".bad";
  return out;
}

// Copies the bytes as they are on disk and leaves the original where it is, so this must run
// before a save overwrites that file.
void keep_damaged(const std::filesystem::path& path, eng::Console& console) {
  const auto text = eng::Files::read(path);
  if (!text) return;
  const auto copy = damaged_copy(path);
  if (eng::Files::write(copy, *text)) {
    console.print(store_label(path) + ": the damaged file is kept as " + copy.filename().string());
  } else {
    console.print(store_label(path) + ": the damaged file could not be kept as " + copy.filename().string());
  }
}

// For text that parsed but does not hold what its store expects.
void report_unread(const std::filesystem::path& path, eng::Console& console, std::string_view what) {
  console.print(store_label(path) + ": " + std::string(what) + "; nothing read from it");
  keep_damaged(path, console);
}

bool write_store_file(const std::filesystem::path& path, const eng::Json& value, eng::Console& console) {
  // A saved world whose store folder went missing gets it back; a world that has no folder yet (a new
  // world before its folders are made) is not written.
  const auto folder = path.parent_path();
  if (!eng::Files::is_dir(folder)) {
    // For "worlds/alpha/player_data/player_stats.json" this looks for "worlds/alpha": only the
    // last folder level is ever missing when the write goes ahead.
    if (!eng::Files::is_dir(folder.parent_path())) {
      console.print(store_label(path) + ": not written, the world has no folder yet");
      return false;
    }
    eng::Files::make_dirs(folder);
  }
  if (eng::Files::write(path, eng::dump_json(value))) return true;
  console.print(store_label(path) + ": could not be written");
  return false;
}

}  // namespace zandri

namespace zandri {

// However many entries were dropped, one line gives their number and the first reason. The file is
// copied because the next save writes the store without them.
void DropLog::report(eng::Console& console, const std::filesystem::path& path) const {
  if (count_ == 0) return;
  console.print(store_label(path) + ": dropped " + std::to_string(count_) +
                (count_ == 1 ? " entry" : " entries") + " of the wrong shape (" + first_ + ")");
  keep_damaged(path, console);
}

}  // namespace zandri
