// Reading and writing the named fields of a record object: a field of the wrong type is left out
// (the record stays), and keys the record does not know are kept as they were.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/json.h"
#include "save/json_fields.h"
#include "save/store_file.h"

namespace zandri::record_fields {

template <class T>
std::optional<T> read_as(const eng::Json& j) {
  if constexpr (std::is_same_v<T, std::string>) {
    return json_fields::text(j);
  } else if constexpr (std::is_same_v<T, bool>) {
    return json_fields::flag(j);
  } else if constexpr (std::is_same_v<T, int>) {
    return json_fields::whole(j);
  } else if constexpr (std::is_same_v<T, double>) {
    return json_fields::number(j);
  } else if constexpr (std::is_same_v<T, std::array<double, 2>>) {
    return json_fields::numbers<2>(j);
  } else {
    static_assert(std::is_same_v<T, std::array<int, 2>>);
    if (!j.is_array() || j.size() != 2) return std::nullopt;
    auto a = json_fields::whole(j[0]);
    auto b = json_fields::whole(j[1]);
    if (!a || !b) return std::nullopt;
    return std::array<int, 2>{*a, *b};
  }
}

template <class T>
eng::Json write_as(const T& v) {
  if constexpr (std::is_same_v<T, double>) {
    return json_fields::num(v);
  } else if constexpr (std::is_same_v<T, std::array<double, 2>>) {
    return eng::Json::array({json_fields::num(v[0]), json_fields::num(v[1])});
  } else {
    return eng::Json(v);
  }
}

// Takes one field out of the object (the key is marked as known in `rest`).
template <class T>
void take(const eng::Json& j, const char* key, std::optional<T>& field, eng::Json& rest, DropLog& drops) {
  rest.erase(key);
  auto it = j.find(key);
  if (it == j.end()) return;
  field = read_as<T>(*it);
  if (!field) drops.add(std::string(key) + " has the wrong type");
}

template <class T>
void take(const eng::Json& j, const char* key, T& field, eng::Json& rest, DropLog& drops) {
  std::optional<T> v;
  take(j, key, v, rest, drops);
  if (v) field = *v;
}

template <class T>
void put(eng::Json& j, const char* key, const std::optional<T>& field) {
  if (field) j[key] = write_as(*field);
}

template <class T>
void put(eng::Json& j, const char* key, const T& field) {
  j[key] = write_as(field);
}

}  // namespace zandri::record_fields
