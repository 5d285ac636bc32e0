// JSON for stores, settings, maps and skeleton exports.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// No file of the game nests deeper than a few levels; a value nested deeper than this is damage. Copying,
// comparing and writing a value recurse once per level, so such a value is refused before it is built.
inline constexpr std::size_t kMaxJsonDepth = 128;

// The deepest nesting of arrays and objects in the text (brackets inside strings do not count).
inline std::size_t json_depth(std::string_view text) {
  std::size_t depth = 0, deepest = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

// The decoded text, or nothing when it is not valid JSON or nests deeper than kMaxJsonDepth.
inline std::optional<Json> parse_json(std::string_view text) {
  if (json_depth(text) > kMaxJsonDepth) return std::nullopt;
  Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

// Compact text. An empty table is written as "[]" when it is an array and "{}" when it is an object;
// nothing else is special. Floating-point numbers are written so that they read back exactly.
inline std::string dump_json(const Json& j) {
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace eng
