/*
 * Keeps one environment record in memory and moves it between that member and a world's JSON file.
 * Loading checks the world name, reads the file and decodes it before the held record is replaced;
 * saving encodes the held record and writes it. Loads and getters hand out the member itself, so a
 * change made through them is part of the next save.
 */
#include "save/save_environment.h"

#include "save/record_fields.h"
#include "save/store_file.h"
#include "save/world_paths.h"

namespace zandri {

namespace rf = record_fields;

std::optional<EnvoData> SaveEnvironment::decode(const eng::Json& j, DropLog& drops) {
  // An empty JSON array counts as an empty record; any other value that is not an object gives
  // nothing.
  if (j.is_array() && j.empty()) return EnvoData{};
  if (!j.is_object()) return std::nullopt;
  EnvoData e;
  // Starts as a full copy of the object and goes through each take; what it holds at the end
  // becomes `extra`, the base that encode builds on.
  eng::Json rest = j;
  rf::take(j, "weather", e.weather, rest, drops);
  rf::take(j, "clouds", e.clouds, rest, drops);
  rf::take(j, "dayCycle", e.dayCycle, rest, drops);
  rf::take(j, "dayNumber", e.dayNumber, rest, drops);
  rf::take(j, "week", e.week, rest, drops);
  rf::take(j, "sunLoc", e.sunLoc, rest, drops);
  rf::take(j, "time", e.time, rest, drops);
  rf::take(j, "phase", e.phase, rest, drops);
  rf::take(j, "day", e.day, rest, drops);
  rf::take(j, "sunStep", e.sunStep, rest, drops);
  e.extra = std::move(rest);
  return e;
}

eng::Json SaveEnvironment::encode(const EnvoData& e) {
  eng::Json j = e.extra.is_object() ? e.extra : eng::Json::object();
  rf::put(j, "weather", e.weather);
  rf::put(j, "clouds", e.clouds);
  rf::put(j, "dayCycle", e.dayCycle);
  rf::put(j, "dayNumber", e.dayNumber);
  rf::put(j, "week", e.week);
  rf::put(j, "sunLoc", e.sunLoc);
  rf::put(j, "time", e.time);
  rf::put(j, "phase", e.phase);
  rf::put(j, "day", e.day);
  rf::put(j, "sunStep", e.sunStep);
  return j;
}

EnvoData* SaveEnvironment::load_envo(std::string_view world) {
  const auto checked = WorldName::make(world);
  auto path = checked ? world_path(files_, *checked, kFile) : std::nullopt;
  if (!path) {
    console_.print(refused_name_line(kFile, world));
    return nullptr;
  }
  StoreText text = read_store_file(*path, console_);
  if (!text.usable()) return nullptr;
  DropLog drops;
  // Decoding goes into a local, so a refused record leaves `table_` as it was.
  auto record = decode(text.value, drops);
  if (!record) {
    report_unread(*path, console_, "holds no record");
    return nullptr;
  }
  drops.report(console_, *path);
  table_ = std::move(*record);
  return &table_;
}

// `day`, `sunStep` and `extra` are not assigned here and keep what they held, so init_save has to
// come first when nothing of an earlier record may remain.
EnvoData& SaveEnvironment::set_initValues() {
  table_.weather = "clear";
  table_.clouds = "on";
  table_.dayCycle = "on";
  table_.dayNumber = 1;
  table_.week = 1;
  table_.sunLoc = -100;
  table_.time = "day";
  table_.phase = "full";
  return table_;
}

bool SaveEnvironment::save_envo(std::string_view world) const {
  const auto checked = WorldName::make(world);
  auto path = checked ? world_path(files_, *checked, kFile) : std::nullopt;
  if (!path) {
    console_.print(refused_name_line(kFile, world));
    return false;
  }
  return write_store_file(*path, encode(table_), console_);
}

}  // namespace zandri
