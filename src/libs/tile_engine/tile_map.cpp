/*
 * Stores tile ids in columns that can be added and dropped one by one, and converts maps between
 * JSON text and that store. parse_map first tries QuickReader, which collects the long cell lists
 * apart from a small JSON tree, and falls back to the full JSON parser; both ways end in decode,
 * which joins the pieces. For a template, convert_layer then turns the flat row-by-row data into
 * columns; a layer that already has columns is left alone. encode_map writes the model back,
 * including keys decode did not recognise. An id of 0 is an empty cell throughout.
 */
#include "libs/tile_engine/tile_map.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace zandri {

// ---- ColumnGrid ----

const ColumnGrid::Column* ColumnGrid::find(int col) const {
  // Slot i stands for column base_ + i: with base_ at -2, column 1 is slot 3. A slot inside the
  // range may still be empty, which gives nullptr just as a column outside the range does.
  const long i = static_cast<long>(col) - base_;
  if (i < 0 || i >= static_cast<long>(slots_.size())) return nullptr;
  const auto& s = slots_[static_cast<size_t>(i)];
  return s ? &*s : nullptr;
}

ColumnGrid::Column* ColumnGrid::find(int col) {
  return const_cast<Column*>(static_cast<const ColumnGrid*>(this)->find(col));
}

// Gives the column, adding it without rows if it is not in memory; an existing one comes back with
// its cells untouched, so a caller that wants a fresh column must clear it.
ColumnGrid::Column& ColumnGrid::make(int col) {
  if (Column* c = find(col)) return *c;
  if (slots_.empty()) {
    base_ = col;
    slots_.resize(1);
  } else if (col < base_) {
    // Growing to the left shifts the slots, so base_ must move with them: with base_ 1, asking for
    // column -1 inserts two empty slots and sets base_ to -1. The new column is then slot 0 and
    // the old column 1 is slot 2.
    const size_t grow = static_cast<size_t>(static_cast<long>(base_) - col);
    slots_.insert(slots_.begin(), grow, std::nullopt);
    base_ = col;
  } else if (static_cast<long>(col) - base_ >= static_cast<long>(slots_.size())) {
    // Columns skipped over get empty slots and do not count as in memory: with base_ 1 and three
    // slots, column 6 makes six slots, and 4 and 5 stay empty.
    slots_.resize(static_cast<size_t>(static_cast<long>(col) - base_ + 1));
  }
  auto& s = slots_[static_cast<size_t>(static_cast<long>(col) - base_)];
  s.emplace();
  ++count_;
  return *s;
}

void ColumnGrid::put(int col, Column column) {
  make(col) = std::move(column);
}

// Drops the column and its cells. count_ falls only when the slot was filled, so erasing a column
// twice or one that was never there changes nothing.
void ColumnGrid::erase(int col) {
  const long i = static_cast<long>(col) - base_;
  if (i < 0 || i >= static_cast<long>(slots_.size())) return;
  auto& s = slots_[static_cast<size_t>(i)];
  if (!s) return;
  s.reset();
  --count_;
  // With no column left the origin is reset too, so the next make can start at any column without
  // filling the gap from the old place.
  if (count_ == 0) {
    slots_.clear();
    base_ = 1;
    return;
  }
  // Keep the slot list tight at both ends, so a long walk in an endless world costs nothing.
  while (!slots_.empty() && !slots_.back()) slots_.pop_back();
  // Trimming the front must move base_ by the same number of slots. If slots cover 4 to 7 and 5 is
  // already empty, erasing 4 gives lead 2 and base_ 6. A filled slot is sure to remain here,
  // because count_ is above 0.
  size_t lead = 0;
  while (lead < slots_.size() && !slots_[lead]) ++lead;
  if (lead > 0) {
    slots_.erase(slots_.begin(), slots_.begin() + static_cast<long>(lead));
    base_ += static_cast<int>(lead);
  }
}

// A column not in memory, a row outside it and an empty cell all read as 0; use find where the
// difference matters.
TileId ColumnGrid::get(int col, int row) const {
  const Column* c = find(col);
  if (!c || row < 1 || row > static_cast<int>(c->size())) return 0;
  return (*c)[static_cast<size_t>(row - 1)];
}

// Writes a cell but never creates a column: false means the column is not in memory or the row is
// below 1.
bool ColumnGrid::set(int col, int row, TileId id) {
  Column* c = find(col);
  if (!c || row < 1) return false;
  if (row > static_cast<int>(c->size())) {
    // Rows past a column's end already read as 0, so clearing one succeeds without storing
    // anything. Another id stretches the column: writing row 6 of a three-row column fills rows 4
    // and 5 with 0.
    if (id == 0) return true;
    c->resize(static_cast<size_t>(row), 0);
  }
  (*c)[static_cast<size_t>(row - 1)] = id;
  return true;
}

void ColumnGrid::clear() {
  slots_.clear();
  base_ = 1;
  count_ = 0;
}

// ---- ores ----

std::optional<std::string> ore_name(TileId id) {
  switch (id) {
    case 17:
      return "coal_ore";
    case 29:
      return "diamond_ore";
    case 53:
      return "emerald_ore";
    case 90:
      return "gold_ore";
    case 116:
      return "iron_ore";
    case 174:
      return "redstone_ore";
    default:
      return std::nullopt;
  }
}

void log_ore(std::vector<OreRow>& ores, TileId id, int col, int row, int layer) {
  // Ids without an ore name are ignored, so callers may pass any cell. Logging the same cell again
  // adds a second row.
  if (auto name = ore_name(id)) ores.push_back({*name, col, row, layer, id});
}

// ---- TileMap ----

MapLayer* TileMap::layer(int n) {
  // Layer numbers count from 1, so layer 1 is at index 0; a number outside the map gives nullptr.
  if (n < 1 || n > num_layers()) return nullptr;
  return &layers[static_cast<size_t>(n - 1)];
}

const MapLayer* TileMap::layer(int n) const {
  if (n < 1 || n > num_layers()) return nullptr;
  return &layers[static_cast<size_t>(n - 1)];
}

// Gives the layer's whole grid, but only when the column is in memory. A set on that column can
// then fail only for a row below 1.
ColumnGrid* TileMap::world_with(int layer_no, int col) {
  MapLayer* l = layer(layer_no);
  if (!l || !l->world || !l->world->has(col)) return nullptr;
  return &*l->world;
}

const ColumnGrid* TileMap::world_with(int layer_no, int col) const {
  const MapLayer* l = layer(layer_no);
  if (!l || !l->world || !l->world->has(col)) return nullptr;
  return &*l->world;
}

// ---- decoding ----

namespace {

// A tile id from a JSON value: whole numbers as they are (saturated to the id range), anything else
// that is not a number reads as an empty cell.
TileId to_id(const eng::Json& v) {
  if (v.is_number_integer()) {
    // Unsigned values are compared as unsigned first, since one above the signed 64-bit range
    // would turn negative if read as int64.
    if (v.is_number_unsigned()) {
      const auto u = v.get<std::uint64_t>();
      return u > static_cast<std::uint64_t>(std::numeric_limits<TileId>::max())
                 ? std::numeric_limits<TileId>::max()
                 : static_cast<TileId>(u);
    }
    const auto s = v.get<std::int64_t>();
    if (s > std::numeric_limits<TileId>::max()) return std::numeric_limits<TileId>::max();
    if (s < std::numeric_limits<TileId>::min()) return std::numeric_limits<TileId>::min();
    return static_cast<TileId>(s);
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // The range is checked before the cast, because converting a double that does not fit is
    // undefined. Fractions are cut toward zero, so 2.9 gives 2 and -2.9 gives -2.
    if (!std::isfinite(d)) return 0;
    if (d >= static_cast<double>(std::numeric_limits<TileId>::max()))
      return std::numeric_limits<TileId>::max();
    if (d <= static_cast<double>(std::numeric_limits<TileId>::min()))
      return std::numeric_limits<TileId>::min();
    return static_cast<TileId>(d);
  }
  return 0;
}

std::optional<int> to_int(const eng::Json& v) {
  if (!v.is_number()) return std::nullopt;
  // Sizes pass through to_id, so they are saturated and cut to whole numbers in the same way as
  // ids.
  return static_cast<int>(to_id(v));
}

ColumnGrid::Column to_column(const eng::Json& rows) {
  ColumnGrid::Column col;
  if (!rows.is_array()) return col;
  col.reserve(rows.size());
  for (const auto& v : rows) col.push_back(to_id(v));
  return col;
}

std::optional<int> column_key(const std::string& key) {
  int n = 0;
  const char* b = key.data();
  const char* e = b + key.size();
  auto [p, ec] = std::from_chars(b, e, n);
  // The whole key must be a number that fits an int: "-3" is column -3, while "3x", "+3" and an
  // empty key are refused.
  if (ec != std::errc() || p != e) return std::nullopt;
  return n;
}

ColumnGrid decode_world(const eng::Json& w) {
  ColumnGrid grid;
  if (w.is_object()) {
    for (auto it = w.begin(); it != w.end(); ++it) {
      // Members with an unusable key or a value that is not a list are skipped without failing the
      // map. An empty list still makes a column that is in memory.
      if (auto c = column_key(it.key()); c && it.value().is_array()) grid.put(*c, to_column(it.value()));
    }
  } else if (w.is_array()) {
    // A plain list of columns: entry i is column i + 1; entries that are not lists (null) are
    // columns not in memory.
    for (size_t i = 0; i < w.size(); ++i)
      if (w[i].is_array()) grid.put(static_cast<int>(i) + 1, to_column(w[i]));
  }
  return grid;
}

}  // namespace

namespace {

// The cell lists of a layer, read straight from the text (see parse_map).
struct LayerCells {
  // A list that was present but empty is held as an empty vector, which keeps it apart from a
  // layer that had no list.
  std::optional<std::vector<TileId>> data;
  std::optional<ColumnGrid> world;
};

// With `cells` given, entry n belongs to layer n of the JSON tree and supplies the lists that the
// tree lacks; with nullptr the lists are taken from the tree itself. A "layers" value that is not
// a list, or a layer that is not an object, rejects the whole map, whereas a map without "layers"
// decodes with none.
std::optional<TileMap> decode(const eng::Json& j, std::vector<LayerCells>* cells) {
  if (!j.is_object()) return std::nullopt;
  TileMap map;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    const eng::Json& v = it.value();
    if (k == "tilewidth" && v.is_number()) {
      map.tilewidth = *to_int(v);
    } else if (k == "tileheight" && v.is_number()) {
      map.tileheight = *to_int(v);
    } else if (k == "width" && v.is_number()) {
      map.width = *to_int(v);
    } else if (k == "height" && v.is_number()) {
      map.height = *to_int(v);
    } else if (k == "inf" && v.is_boolean()) {
      map.inf = v.get<bool>();
    } else if (k == "layers") {
      if (!v.is_array()) return std::nullopt;
      for (const auto& lj : v) {
        if (!lj.is_object()) return std::nullopt;
        MapLayer layer;
        for (auto li = lj.begin(); li != lj.end(); ++li) {
          const std::string& lk = li.key();
          const eng::Json& lv = li.value();
          if (lk == "width" && lv.is_number()) {
            layer.width = to_int(lv);
          } else if (lk == "data" && lv.is_array()) {
            std::vector<TileId> data;
            data.reserve(lv.size());
            for (const auto& d : lv) data.push_back(to_id(d));
            layer.data = std::move(data);
          } else if (lk == "world" && (lv.is_object() || lv.is_array())) {
            layer.world = decode_world(lv);
          } else {
            // Unknown keys, and known ones with a value of the wrong type, are kept here so that
            // encode_map can write them back.
            layer.extra[lk] = lv;
          }
        }
        // Taken before the push, so n is the index this layer is about to get and matches its
        // entry in `cells`.
        const size_t n = map.layers.size();
        if (cells && n < cells->size()) {
          if ((*cells)[n].data) layer.data = std::move((*cells)[n].data);
          if ((*cells)[n].world) layer.world = std::move((*cells)[n].world);
        }
        map.layers.push_back(std::move(layer));
      }
    } else {
      map.extra[k] = v;
    }
  }
  return map;
}

// The quick reader of map files: the cell lists are read number by number by hand, every other
// value is cut out of the text and handed to the JSON parser. It gives up on anything it does not
// expect, and the whole text then goes through the JSON parser.
class QuickReader {
 public:
  // Only a view of the text is held, so the text must outlive the reader.
  explicit QuickReader(std::string_view t) : t_(t) {}

  // On false, root and cells may be half filled and must be thrown away, as parse_map does. On
  // true, the cell lists are in `cells` and not in `root`.
  bool read(eng::Json& root, std::vector<LayerCells>& cells) {
    root = eng::Json::object();
    if (!expect('{')) return false;
    if (peek() == '}') {
      ++i_;
    } else {
      for (;;) {
        std::string key;
        if (!read_key(key)) return false;
        if (key == "layers" && peek() == '[') {
          // If "layers" appears twice the later list replaces the earlier one, so the collected
          // cells must start again to stay in step with it.
          cells.clear();
          eng::Json list = eng::Json::array();
          if (!read_layers(list, cells)) return false;
          root[key] = std::move(list);
        } else {
          eng::Json v;
          if (!read_value(v)) return false;
          root[key] = std::move(v);
        }
        const char c = next();
        if (c == '}') break;
        if (c != ',') return false;
      }
    }
    skip_ws();
    // Anything but white space after the closing brace makes the quick read fail.
    return i_ == t_.size();
  }

 private:
  void skip_ws() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t')) ++i_;
  }
  char peek() {
    skip_ws();
    return i_ < t_.size() ? t_[i_] : '\0';
  }
  char next() {
    // At the end of the text this gives '\0' without moving, which matches none of the characters
    // callers look for, so a cut-off file ends in false.
    const char c = peek();
    if (i_ < t_.size()) ++i_;
    return c;
  }
  bool expect(char c) { return next() == c; }

  // The end of the value starting at i_ (strings, containers and plain tokens), or npos.
  size_t value_end() {
    // This only finds where to cut and leaves checking to the JSON parser, so bracket kinds are
    // not matched. For `[1,{"a":"]"}],` depth goes 1, 2, 1, 0 and the end is just past the last
    // bracket; the one inside the string is jumped over.
    size_t k = i_;
    int depth = 0;
    while (k < t_.size()) {
      const char c = t_[k];
      if (c == '"') {
        ++k;
        while (k < t_.size() && t_[k] != '"') k += t_[k] == '\\' ? 2 : 1;
        // An escape takes two characters and can carry k past the end, so this tests for at least
        // the size, not equality.
        if (k >= t_.size()) return std::string_view::npos;
        ++k;
        if (depth == 0) return k;
        continue;
      }
      if (c == '{' || c == '[') {
        ++depth;
      } else if (c == '}' || c == ']') {
        // A closing bracket at depth 0 belongs to the container around the value and is left for
        // the caller to read.
        if (depth == 0) return k;
        if (--depth == 0) return k + 1;
      } else if (depth == 0 && (c == ',' || c == ' ' || c == '\n' || c == '\r' || c == '\t')) {
        return k;
      }
      ++k;
    }
    return depth == 0 ? k : std::string_view::npos;
  }

  bool read_value(eng::Json& v) {
    skip_ws();
    const size_t end = value_end();
    // An end equal to the start means no value at all, as after the comma in `[1,]`.
    if (end == std::string_view::npos || end == i_) return false;
    auto parsed = eng::parse_json(t_.substr(i_, end - i_));
    if (!parsed) return false;
    v = std::move(*parsed);
    i_ = end;
    return true;
  }

  bool read_key(std::string& key) {
    eng::Json k;
    // The key goes through the JSON parser so that escapes in it are decoded before it is compared
    // with "layers", "data" or "world".
    if (peek() != '"' || !read_value(k) || !k.is_string()) return false;
    key = k.get<std::string>();
    return expect(':');
  }

  // A list of ids: plain whole numbers are read directly, anything else through the JSON parser.
  bool read_ids(std::vector<TileId>& out) {
    if (!expect('[')) return false;
    if (peek() == ']') {
      ++i_;
      return true;
    }
    for (;;) {
      skip_ws();
      long long n = 0;
      const char* b = t_.data() + i_;
      const char* e = t_.data() + t_.size();
      auto [p, ec] = std::from_chars(b, e, n);
      // from_chars stops after the 12 in "12.5" and accepts "007", so the next character and the
      // leading zeros are checked too. Such tokens, and numbers too big for long long, go to the
      // JSON parser, which reads or refuses them. The p < e test comes before *p is read.
      const bool plain = ec == std::errc() && p < e && (*p == ',' || *p == ']' || *p == ' ' || *p == '\n') &&
                         !(b[0] == '0' && p - b > 1) && !(b[0] == '-' && p - b > 2 && b[1] == '0');
      if (plain) {
        out.push_back(static_cast<TileId>(std::clamp<long long>(n, std::numeric_limits<TileId>::min(),
                                                                std::numeric_limits<TileId>::max())));
        i_ = static_cast<size_t>(p - t_.data());
      } else {
        eng::Json v;
        if (!read_value(v)) return false;
        out.push_back(to_id(v));
      }
      const char c = next();
      if (c == ']') return true;
      if (c != ',') return false;
    }
  }

  bool read_world(ColumnGrid& grid) {
    const char open = next();
    if (open != '{' && open != '[') return false;
    const char close = open == '{' ? '}' : ']';
    if (peek() == close) {
      ++i_;
      return true;
    }
    int index = 1;
    for (;;) {
      std::optional<int> col;
      if (open == '{') {
        std::string key;
        if (!read_key(key)) return false;
        col = column_key(key);
      } else {
        // The index advances for entries that are not lists as well, so `[[1], null, [2]]` fills
        // columns 1 and 3.
        col = index++;
      }
      if (peek() == '[' && col) {
        ColumnGrid::Column& column = grid.make(*col);
        // A repeated key finds the column of the first one; clearing it lets the later list
        // replace the earlier instead of being appended.
        column.clear();
        if (!read_ids(column)) return false;
      } else {
        eng::Json ignored;  // not a list: a column not in memory
        if (!read_value(ignored)) return false;
      }
      const char c = next();
      if (c == close) return true;
      if (c != ',') return false;
    }
  }

  bool read_layers(eng::Json& list, std::vector<LayerCells>& cells) {
    if (!expect('[')) return false;
    if (peek() == ']') {
      ++i_;
      return true;
    }
    for (;;) {
      if (peek() != '{') {
        eng::Json v;
        if (!read_value(v)) return false;
        list.push_back(std::move(v));
        // An entry that is not an object still gets its empty cells, keeping both lists the same
        // length; decode then rejects the map.
        cells.emplace_back();
      } else {
        ++i_;
        eng::Json layer = eng::Json::object();
        LayerCells lc;
        if (peek() == '}') {
          ++i_;
        } else {
          for (;;) {
            std::string key;
            if (!read_key(key)) return false;
            if (key == "data" && peek() == '[') {
              lc.data.emplace();
              if (!read_ids(*lc.data)) return false;
              // The last value of a repeated key counts: a list removes an earlier plain value
              // from the tree, and a plain value below resets an earlier list.
              layer.erase("data");
            } else if (key == "world" && (peek() == '{' || peek() == '[')) {
              lc.world.emplace();
              if (!read_world(*lc.world)) return false;
              layer.erase("world");
            } else {
              eng::Json v;
              if (!read_value(v)) return false;
              if (key == "data") lc.data.reset();
              if (key == "world") lc.world.reset();
              layer[key] = std::move(v);
            }
            const char c = next();
            if (c == '}') break;
            if (c != ',') return false;
          }
        }
        list.push_back(std::move(layer));
        cells.push_back(std::move(lc));
      }
      const char c = next();
      if (c == ']') return true;
      if (c != ',') return false;
    }
  }

  std::string_view t_;
  size_t i_ = 0;
};

}  // namespace

std::optional<TileMap> decode_map(const eng::Json& j) {
  return decode(j, nullptr);
}

std::optional<TileMap> parse_map(std::string_view text) {
  {
    eng::Json root;
    std::vector<LayerCells> cells;
    if (QuickReader(text).read(root, cells)) return decode(root, &cells);
  }
  // Reached only when the quick read gave up; its partial results are already gone. A text it did
  // read but decode rejected is not parsed a second time.
  auto j = eng::parse_json(text);
  if (!j) return std::nullopt;
  return decode_map(*j);
}

// ---- encoding ----

namespace {

void append_int(std::string& out, long v) {
  // A 64-bit number needs at most 20 characters with its sign, so to_chars cannot run out of room.
  char buf[24];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  (void)ec;
  out.append(buf, p);
}

void append_ids(std::string& out, const std::vector<TileId>& ids) {
  out += '[';
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i) out += ',';
    append_int(out, ids[i]);
  }
  out += ']';
}

// Writes the members of a JSON object without its braces; true when something was written.
bool append_members(std::string& out, const eng::Json& obj, bool first) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    if (!first) out += ',';
    first = false;
    // Keys are dumped as JSON strings so that quotes and backslashes in them are escaped.
    out += eng::dump_json(eng::Json(it.key()));
    out += ':';
    out += eng::dump_json(it.value());
  }
  return !first;
}

}  // namespace

std::string encode_map(const TileMap& map) {
  std::string out;
  out.reserve(1 << 16);
  out += '{';
  // The kept keys come first, and `first` records whether they wrote anything, so the next field
  // knows if it needs a comma.
  bool first = !append_members(out, map.extra, true);
  auto field = [&](const char* name) {
    if (!first) out += ',';
    first = false;
    out += '"';
    out += name;
    out += "\":";
  };
  field("tilewidth");
  append_int(out, map.tilewidth);
  field("tileheight");
  append_int(out, map.tileheight);
  field("width");
  append_int(out, map.width);
  field("height");
  append_int(out, map.height);
  // Optional values are written only when set, so absent stays distinct from false after a reload.
  if (map.inf) {
    field("inf");
    out += *map.inf ? "true" : "false";
  }
  field("layers");
  out += '[';
  for (size_t li = 0; li < map.layers.size(); ++li) {
    const MapLayer& l = map.layers[li];
    if (li) out += ',';
    out += '{';
    bool lfirst = !append_members(out, l.extra, true);
    auto lfield = [&](const char* name) {
      if (!lfirst) out += ',';
      lfirst = false;
      out += '"';
      out += name;
      out += "\":";
    };
    if (l.width) {
      lfield("width");
      append_int(out, *l.width);
    }
    if (l.data) {
      lfield("data");
      append_ids(out, *l.data);
    }
    if (l.world) {
      lfield("world");
      // Columns are written as an object keyed by column number even if they were read from a
      // plain list, since the numbers may be negative or have gaps. Column -1 with rows 0 and 17
      // becomes {"-1":[0,17]}. A grid without columns is still written as {}, so the layer counts
      // as converted when read again.
      out += '{';
      bool cfirst = true;
      l.world->for_each([&](int col, const ColumnGrid::Column& rows) {
        if (!cfirst) out += ',';
        cfirst = false;
        out += '"';
        append_int(out, col);
        out += "\":";
        append_ids(out, rows);
      });
      out += '}';
    }
    out += '}';
  }
  out += "]}";
  return out;
}

// ---- conversion ----

void convert_layer(TileMap& map, int layer_no, std::vector<OreRow>* ores) {
  MapLayer* l = map.layer(layer_no);
  // A layer that has columns is skipped, so a second call neither overwrites its cells nor logs
  // its ores twice.
  if (!l || l->world) return;
  ColumnGrid grid;
  const int w = map.width, h = map.height;
  // A layer without cells (no data, or an empty list) keeps empty columns.
  const std::vector<TileId>* data = l->data && !l->data->empty() ? &*l->data : nullptr;
  for (int c = 1; c <= w; ++c) {
    ColumnGrid::Column& col = grid.make(c);
    // The column is then in memory but has no rows: it reads as empty, and a later set can still
    // write to it.
    if (!data) continue;
    // A negative height must become 0 here, as the cast to size_t would turn it into a huge size.
    col.assign(static_cast<size_t>(std::max(h, 0)), 0);
    for (int r = 1; r <= h; ++r) {
      // The list runs row by row from the top left. With width 4, column 3 of row 2 is 4 * 1 + 3 -
      // 1 = 6, the seventh entry.
      const long idx = static_cast<long>(w) * (r - 1) + c - 1;
      if (idx >= static_cast<long>(data->size())) continue;  // a short list leaves the cell empty
      const TileId id = (*data)[static_cast<size_t>(idx)];
      col[static_cast<size_t>(r - 1)] = id;
      if (id != 0 && ores) log_ore(*ores, id, c, r, layer_no);
    }
  }
  // `data` points into l->data, so the list may be dropped only after the loops. From here the
  // cells live in the columns alone, and encode_map writes them once.
  l->world = std::move(grid);
  l->data.reset();
}

}  // namespace zandri
