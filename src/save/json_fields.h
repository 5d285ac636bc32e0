// Small readers of JSON values for the store records: each gives nothing when the value has the wrong
// type, so a record of the wrong shape can be dropped instead of read.
#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json.h"

namespace zandri::json_fields {

inline std::optional<double> number(const eng::Json& j) {
  if (!j.is_number()) return std::nullopt;
  const double v = j.get<double>();
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// A whole number that fits an int (a float with no fraction counts).
inline std::optional<int> whole(const eng::Json& j) {
  // Unsigned first: is_number_integer() also holds for unsigned values, and reading a value above the
  // signed range as signed would wrap it round to a small number.
  if (j.is_number_unsigned()) {
    const auto v = j.get<unsigned long long>();
    if (v > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(v);
  }
  if (j.is_number_integer()) {
    const auto v = j.get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
  }
  auto d = number(j);
  if (!d || std::trunc(*d) != *d || *d < std::numeric_limits<int>::min() ||
      *d > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(*d);
}

// A number taken as a whole number, its fraction cut off.
inline std::optional<int> truncated(const eng::Json& j) {
  auto d = number(j);
  if (!d || *d < std::numeric_limits<int>::min() || *d > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(std::trunc(*d));
}

inline std::optional<std::string> text(const eng::Json& j) {
  if (!j.is_string()) return std::nullopt;
  return j.get<std::string>();
}

inline std::optional<bool> flag(const eng::Json& j) {
  if (!j.is_boolean()) return std::nullopt;
  return j.get<bool>();
}

template <size_t N>
std::optional<std::array<double, N>> numbers(const eng::Json& j) {
  if (!j.is_array() || j.size() != N) return std::nullopt;
  std::array<double, N> out{};
  for (size_t i = 0; i < N; ++i) {
    auto v = number(j[i]);
    if (!v) return std::nullopt;
    out[i] = *v;
  }
  return out;
}

// Writes a number as a whole number when it has no fraction, so 5 stays 5 on disk.
inline eng::Json num(double v) {
  if (std::trunc(v) == v && std::abs(v) < 9.0e15) return eng::Json(static_cast<long long>(v));
  return eng::Json(v);
}

// Reads the positions of a record stored as a list of fixed length; the first value of the wrong type
// makes the whole record fail, with the reason.
class ListReader {
 public:
  ListReader(const eng::Json& j, size_t length, std::string_view record) : j_(j) {
    if (!j.is_array() || j.size() != length) {
      fail(std::string(record) + " is not a list of " + std::to_string(length) + " values");
    }
  }
  int whole(size_t at) { return get(at, zandri::json_fields::whole(value(at)), "a whole number"); }
  double number(size_t at) { return get(at, zandri::json_fields::number(value(at)), "a number"); }
  std::string text(size_t at) { return get(at, zandri::json_fields::text(value(at)), "text"); }
  bool flag(size_t at) { return get(at, zandri::json_fields::flag(value(at)), "true or false"); }
  const eng::Json& value(size_t at) const {
    static const eng::Json kNull;
    return ok_ && at < j_.size() ? j_[at] : kNull;
  }
  void fail(std::string why) {
    if (ok_) why_ = std::move(why);
    ok_ = false;
  }
  bool ok() const { return ok_; }
  const std::string& why() const { return why_; }

 private:
  template <class T>
  T get(size_t at, std::optional<T> v, std::string_view kind) {
    if (!ok_) return T{};
    if (!v) {
      fail("value " + std::to_string(at + 1) + " is not " + std::string(kind));
      return T{};
    }
    return *v;
  }
  const eng::Json& j_;
  bool ok_ = true;
  std::string why_;
};

}  // namespace zandri::json_fields
