/*
 * Keeps the list of put-away mobs in memory and carries both mob files through one shared reader
 * and writer. The put-away list may be absent, which differs from empty: saving, removing,
 * searching and counting do nothing without it, while adding a mob creates it. Rows of live mobs
 * are never held here; they pass straight between the caller and their file.
 */
#include "save/save_mob.h"

#include <algorithm>

#include "save/record_fields.h"
#include "save/world_paths.h"

namespace zandri {

namespace rf = record_fields;

// Name and position are required because removal and search go by them; a row lacking one is
// dropped. The other fields are optional and stay absent when the row has none.
std::optional<StoredMob> SaveMob::decode(const eng::Json& j, DropLog& drops) {
  if (!j.is_object()) {
    drops.add("a mob row is not a table");
    return std::nullopt;
  }
  StoredMob m;
  auto name = j.contains("name") ? json_fields::text(j["name"]) : std::nullopt;
  auto px = j.contains("px") ? json_fields::number(j["px"]) : std::nullopt;
  auto py = j.contains("py") ? json_fields::number(j["py"]) : std::nullopt;
  if (!name || !px || !py) {
    drops.add("a mob row needs a name and a position");
    return std::nullopt;
  }
  m.name = *name;
  m.px = *px;
  m.py = *py;
  eng::Json rest = eng::Json::object();  // rows keep only the fields of a stored mob
  rf::take(j, "life", m.life, rest, drops);
  rf::take(j, "age", m.age, rest, drops);
  rf::take(j, "color", m.color, rest, drops);
  rf::take(j, "fur", m.fur, rest, drops);
  rf::take(j, "fur_counter", m.fur_counter, rest, drops);
  rf::take(j, "skin", m.skin, rest, drops);
  rf::take(j, "held", m.held, rest, drops);
  rf::take(j, "gcnt", m.gcnt, rest, drops);
  rf::take(j, "tame", m.tame, rest, drops);
  rf::take(j, "saddle", m.saddle, rest, drops);
  rf::take(j, "state", m.state, rest, drops);
  return m;
}

eng::Json SaveMob::encode(const StoredMob& m) {
  eng::Json j = eng::Json::object();
  rf::put(j, "name", m.name);
  rf::put(j, "life", m.life);
  rf::put(j, "px", m.px);
  rf::put(j, "py", m.py);
  rf::put(j, "age", m.age);
  rf::put(j, "color", m.color);
  rf::put(j, "fur", m.fur);
  rf::put(j, "fur_counter", m.fur_counter);
  rf::put(j, "skin", m.skin);
  rf::put(j, "held", m.held);
  rf::put(j, "gcnt", m.gcnt);
  rf::put(j, "tame", m.tame);
  rf::put(j, "saddle", m.saddle);
  rf::put(j, "state", m.state);
  return j;
}

// Gives nothing for a refused name, an unusable file or a value that is no list, so that load_mobs
// can tell a failed read from an empty list. An empty object counts as an empty list.
std::optional<std::vector<StoredMob>> SaveMob::read_rows(std::string_view world,
                                                         std::string_view file) const {
  const auto checked = WorldName::make(world);
  auto path = checked ? world_path(files_, *checked, file) : std::nullopt;
  if (!path) {
    console_.print(refused_name_line(file, world));
    return std::nullopt;
  }
  StoreText text = read_store_file(*path, console_);
  if (!text.usable()) return std::nullopt;
  const eng::Json& root = text.value;
  if (root.is_object() && root.empty()) return std::vector<StoredMob>{};
  if (!root.is_array()) {
    report_unread(*path, console_, "holds no list");
    return std::nullopt;
  }
  std::vector<StoredMob> rows;
  DropLog drops;
  for (const auto& j : root) {
    if (auto m = decode(j, drops)) rows.push_back(std::move(*m));
  }
  drops.report(console_, *path);
  return rows;
}

bool SaveMob::write_rows(std::string_view world, std::string_view file,
                         const std::vector<StoredMob>& rows) const {
  if (world.empty()) return false;
  const auto checked = WorldName::make(world);
  auto path = checked ? world_path(files_, *checked, file) : std::nullopt;
  if (!path) {
    console_.print(refused_name_line(file, world));
    return false;
  }
  eng::Json j = eng::Json::array();
  for (const auto& m : rows) j.push_back(encode(m));
  return write_store_file(*path, j, console_);
}

// A failed read leaves the present list in place, so the pointer may lead to rows from before the
// call. Call init_mobSave first when switching worlds, or the old rows stay.
std::vector<StoredMob>* SaveMob::load_mobs(std::string_view world) {
  if (auto rows = read_rows(world, kPutAwayFile)) list_ = std::move(*rows);
  return list();
}

// The result of the write is not passed on; the empty list is in place either way.
std::vector<StoredMob>& SaveMob::create_mtbl(std::string_view world) {
  list_.emplace();
  save_mobs(world);
  return *list_;
}

bool SaveMob::save_mobs(std::string_view world) const {
  if (!list_) return false;
  return write_rows(world, kPutAwayFile, *list_);
}

// Appending may move the rows in memory, so pointers and references to single rows do not outlast
// this call.
void SaveMob::add_mob(StoredMob row) {
  if (!list_) list_.emplace();
  list_->push_back(std::move(row));
}

void SaveMob::remove_data(std::string_view kind, double px, double py) {
  if (!list_) return;
  // Positions are compared exactly, so the caller must pass the stored values unrounded; 100.5
  // does not match 100.
  std::erase_if(*list_, [&](const StoredMob& m) { return m.name == kind && m.px == px && m.py == py; });
}

std::optional<std::string> SaveMob::find_mobOff(std::string_view kind, double x, double y) const {
  if (!list_) return std::nullopt;
  for (auto it = list_->rbegin(); it != list_->rend(); ++it) {
    // The bounds are strict: for a row at px 1000, an x of 873 or 1127 matches, but 872 and 1128
    // do not.
    if (it->name == kind && it->px - kNear < x && x < it->px + kNear && it->py - kNear < y &&
        y < it->py + kNear) {
      return it->name;
    }
  }
  return std::nullopt;
}

void SaveMob::count_data() {
  if (!list_) return;
  for (auto& m : *list_) {
    // A baby without a counter never grows, since an absent `gcnt` is not started here. With a
    // counter at 29, this call makes it 30, turns the mob adult and sets the counter back to 0.
    if (m.gcnt && m.age == "baby") {
      *m.gcnt += 1;
      if (*m.gcnt >= kGrowth) {
        m.age = "adult";
        m.gcnt = 0;
      }
    }
    // Wool follows the same rule with its own counter, so one call can advance both on the same
    // row.
    if (m.fur_counter && m.fur == "sheared") {
      *m.fur_counter += 1;
      if (*m.fur_counter >= kGrowth) {
        m.fur = "full";
        m.fur_counter = 0;
      }
    }
  }
}

bool SaveMob::save_mobsOn(std::string_view world, const std::vector<StoredMob>& rows) const {
  return write_rows(world, kLiveFile, rows);
}

std::vector<StoredMob> SaveMob::load_mobsOn(std::string_view world) const {
  // A failed read also ends as an empty list, so the caller cannot tell it from a world without
  // live mobs.
  return read_rows(world, kLiveFile).value_or(std::vector<StoredMob>{});
}

}  // namespace zandri
