// JSON for stores, settings, maps and skeleton exports.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// The decoded text, or nothing when it is not valid JSON.
inline std::optional<Json> parse_json(std::string_view text) {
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
