// Shared pieces of the content catalogue: the record types that several tables use and the tolerant
// readers that turn the content files under data/ into typed records. A value of the wrong type reads
// as absent and is reported once on the console, so a damaged file never stops the game.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/map_values.h"
#include "engine/console.h"
#include "engine/files.h"
#include "engine/json.h"

namespace zandri {

// One row of a drop list: the item drops when a random fraction in [0, 1) is below `chance`, a count
// from 1 to `most` (1 when absent).
struct DropRow {
  std::string item;
  double chance = 1;
  std::optional<int> most;
};

namespace catalogue {

// Reads "data/<file>" from the resource directory. Nothing, with a console line, when the file is
// missing, is not JSON or is not an object.
std::optional<eng::Json> load_table(const eng::Files& files, std::string_view file, eng::Console& console);

// A whole number within plus or minus a thousand million, or nothing.
std::optional<int> whole_of(const eng::Json& v);

// Typed reads of one property of an object; nothing when absent, and nothing plus a console line
// naming `where` when the value has the wrong type.
class Reader {
 public:
  Reader(eng::Console& console, std::string where) : console_(console), where_(std::move(where)) {}

  std::optional<std::string> text(const eng::Json& obj, const char* key) const;
  std::optional<int> whole(const eng::Json& obj, const char* key) const;
  std::optional<double> number(const eng::Json& obj, const char* key) const;
  bool flag(const eng::Json& obj, const char* key) const;
  std::optional<Rgb3> colour(const eng::Json& obj, const char* key) const;
  std::optional<std::vector<std::string>> names(const eng::Json& obj, const char* key) const;
  std::optional<std::vector<DropRow>> drops(const eng::Json& obj, const char* key) const;
  std::optional<Cell> cell(const eng::Json& value, std::string_view what) const;

  // Complains about every key of `obj` that is not in `known`.
  void only(const eng::Json& obj, std::initializer_list<std::string_view> known) const;
  void bad(std::string_view what) const;

  // The object without the properties this reader complained about, so that the composed keys read
  // them as absent, as the typed fields do.
  eng::Json without_bad(const eng::Json& obj) const;

 private:
  eng::Console& console_;
  std::string where_;
  mutable std::set<std::string, std::less<>> flagged_;
};

// A colour or list value as JSON, for the flat key lookups.
eng::Json to_json(const Rgb3& c);
eng::Json to_json(const std::vector<DropRow>& rows);

}  // namespace catalogue
}  // namespace zandri
