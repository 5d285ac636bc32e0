/*
 * Loads JSON content files and turns their values into typed results, treating damaged values as
 * absent instead of stopping. load_table yields the root object; a Reader then checks one value at
 * a call and hands wrong types to bad, which prints a line and remembers the name. The calls on
 * one Reader share that memory, so without_bad, which strips the remembered keys, has to come
 * after the reads it should reflect. The to_json functions go the other way, for colours and drop
 * rows.
 */
#include "data/catalogue_json.h"

#include <cmath>

namespace zandri::catalogue {

std::optional<eng::Json> load_table(const eng::Files& files, std::string_view file, eng::Console& console) {
  const std::string rel = "data/" + std::string(file);
  auto text = eng::Files::read(files.res(rel));
  if (!text) {
    console.print("catalogue: cannot read " + rel);
    return std::nullopt;
  }
  auto json = eng::parse_json(*text);
  if (!json || !json->is_object()) {
    console.print("catalogue: " + rel + " is not a JSON object");
    return std::nullopt;
  }
  return json;
}

void Reader::bad(std::string_view what) const {
  // Keys are remembered by name alone, without their object. A Reader whose without_bad is used
  // should therefore serve a single object, or a key that was bad in one would be stripped from
  // another.
  flagged_.emplace(what);
  console_.print("catalogue: " + where_ + ": bad " + std::string(what));
}

eng::Json Reader::without_bad(const eng::Json& obj) const {
  eng::Json out = obj;
  for (const auto& key : flagged_) out.erase(key);
  return out;
}

std::optional<std::string> Reader::text(const eng::Json& obj, const char* key) const {
  auto it = obj.find(key);
  // A missing key is no error and stays silent; only a value that is present with the wrong type
  // is flagged. The other readers that take a key make the same distinction.
  if (it == obj.end()) return std::nullopt;
  if (!it->is_string()) {
    bad(key);
    return std::nullopt;
  }
  return it->get<std::string>();
}

std::optional<double> Reader::number(const eng::Json& obj, const char* key) const {
  auto it = obj.find(key);
  if (it == obj.end()) return std::nullopt;
  // Infinite and NaN values are refused along with other types, so a number that comes back can be
  // used in arithmetic without a further check.
  if (!it->is_number() || !std::isfinite(it->get<double>())) {
    bad(key);
    return std::nullopt;
  }
  return it->get<double>();
}

std::optional<int> whole_of(const eng::Json& v) {
  // The limit lies below the largest 32-bit int, 2147483647, so the casts below lose nothing.
  // 1000000000 passes, 1000000001 does not.
  constexpr long long kLimit = 1000000000LL;
  // Unsigned first: is_number_integer() also holds for unsigned values, and a value above the signed
  // range read as signed would wrap round to a small number.
  if (v.is_number_unsigned()) {
    const auto u = v.get<unsigned long long>();
    if (u > static_cast<unsigned long long>(kLimit)) return std::nullopt;
    return static_cast<int>(u);
  }
  if (!v.is_number_integer()) return std::nullopt;
  const auto n = v.get<long long>();
  if (n < -kLimit || n > kLimit) return std::nullopt;
  return static_cast<int>(n);
}

std::optional<int> Reader::whole(const eng::Json& obj, const char* key) const {
  auto it = obj.find(key);
  if (it == obj.end()) return std::nullopt;
  auto n = whole_of(*it);
  if (!n) bad(key);
  return n;
}

bool Reader::flag(const eng::Json& obj, const char* key) const {
  auto it = obj.find(key);
  if (it == obj.end()) return false;
  if (!it->is_boolean()) {
    bad(key);
    return false;
  }
  return it->get<bool>();
}

static std::optional<Rgb3> rgb_of(const eng::Json& v) {
  if (!v.is_array() || v.size() != 3) return std::nullopt;
  Rgb3 c{};
  for (size_t i = 0; i < 3; ++i) {
    // One wrong component rejects the whole colour, so a half-filled one never gets out.
    if (!v[i].is_number()) return std::nullopt;
    c[i] = v[i].get<double>();
  }
  return c;
}

std::optional<Rgb3> Reader::colour(const eng::Json& obj, const char* key) const {
  auto it = obj.find(key);
  if (it == obj.end()) return std::nullopt;
  auto c = rgb_of(*it);
  if (!c) bad(key);
  return c;
}

std::optional<std::vector<std::string>> Reader::names(const eng::Json& obj, const char* key) const {
  auto it = obj.find(key);
  if (it == obj.end()) return std::nullopt;
  if (!it->is_array()) {
    bad(key);
    return std::nullopt;
  }
  std::vector<std::string> out;
  // A wrong entry is skipped and the rest are kept, so an array without a single string gives an
  // empty list and not an absent one. The key is flagged all the same, which makes without_bad
  // drop the whole property.
  for (const auto& v : *it) {
    if (v.is_string())
      out.push_back(v.get<std::string>());
    else
      bad(key);
  }
  return out;
}

std::optional<std::vector<DropRow>> Reader::drops(const eng::Json& obj, const char* key) const {
  auto it = obj.find(key);
  if (it == obj.end()) return std::nullopt;
  if (!it->is_array()) {
    bad(key);
    return std::nullopt;
  }
  std::vector<DropRow> rows;
  for (const auto& r : *it) {
    // most is empty both when the third element is missing and when it is bad, so the size test
    // below tells the two apart. ["stick"] gets chance 1, ["stick", 0.5] gets 0.5 with no most,
    // and ["stick", 0.5, "x"] is skipped.
    const auto most = r.is_array() && r.size() > 2 ? whole_of(r[2]) : std::nullopt;
    if (!r.is_array() || r.empty() || !r[0].is_string() || (r.size() > 1 && !r[1].is_number()) ||
        (r.size() > 2 && !most)) {
      bad(key);
      continue;
    }
    DropRow row{r[0].get<std::string>(), r.size() > 1 ? r[1].get<double>() : 1.0, most};
    rows.push_back(std::move(row));
  }
  return rows;
}

std::optional<Cell> Reader::cell(const eng::Json& v, std::string_view what) const {
  // The shape is tested before either element is touched, because the value may be something other
  // than an array or may be too short.
  const auto x = v.is_array() && v.size() == 2 ? whole_of(v[0]) : std::nullopt;
  const auto y = v.is_array() && v.size() == 2 ? whole_of(v[1]) : std::nullopt;
  if (!x || !y) {
    bad(what);
    return std::nullopt;
  }
  return Cell{*x, *y};
}

void Reader::only(const eng::Json& obj, std::initializer_list<std::string_view> known) const {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool ok = false;
    for (auto k : known) ok = ok || it.key() == k;
    if (ok) continue;
    // Unknown keys are flagged like bad values, so without_bad removes them too.
    flagged_.insert(it.key());
    console_.print("catalogue: " + where_ + ": unknown property " + it.key());
  }
}

eng::Json to_json(const Rgb3& c) {
  return eng::Json::array({c[0], c[1], c[2]});
}

eng::Json to_json(const std::vector<DropRow>& rows) {
  eng::Json out = eng::Json::array();
  for (const auto& r : rows) {
    // The chance is written even where the source row left it out, so ["stick"] comes back as
    // ["stick", 1.0]; the third element appears only when it was set.
    eng::Json row = eng::Json::array({r.item, r.chance});
    if (r.most) row.push_back(*r.most);
    out.push_back(std::move(row));
  }
  return out;
}

}  // namespace zandri::catalogue
