/*
 * Moves the world record between its JSON file and `record_`, the one copy that callers also hold
 * by reference. A read goes from checked name to path to `decode`, and replaces `record_` only
 * when it succeeds. Loading then takes one of two ways: a world with a map file has its gaps
 * filled, any other without a mode is created and read back. Call `init_worldData` before loading
 * a different world, because a failed read leaves the previous record in place and its mode would
 * keep a new one from being created.
 */
#include "save/world_data.h"

#include <vector>

#include "save/record_fields.h"
#include "save/world_paths.h"

namespace zandri {

namespace rf = record_fields;

// `rest` starts as a full copy of the object and passes through every `take`; what it still holds
// at the end becomes `extra`, which `encode` builds on, so unknown keys outlive a load and a save.
std::optional<WorldRecord> WorldData::decode(const eng::Json& j, DropLog& drops) {
  // An empty array counts as an empty record, so `[]` reads successfully with every field absent,
  // while `[1]` is refused as no record.
  if (j.is_array() && j.empty()) return WorldRecord{};
  if (!j.is_object()) return std::nullopt;
  WorldRecord r;
  eng::Json rest = j;
  rf::take(j, "world_name", r.world_name, rest, drops);
  rf::take(j, "creative", r.creative, rest, drops);
  rf::take(j, "controls", r.controls, rest, drops);
  rf::take(j, "player_hidden", r.player_hidden, rest, drops);
  rf::take(j, "current_scale", r.current_scale, rest, drops);
  rf::take(j, "world_type", r.world_type, rest, drops);
  rf::take(j, "mode", r.mode, rest, drops);
  rf::take(j, "challangeMode", r.challangeMode, rest, drops);
  rf::take(j, "challangeCompleted", r.challangeCompleted, rest, drops);
  rf::take(j, "infinite", r.infinite, rest, drops);
  rf::take(j, "cameraLoc", r.cameraLoc, rest, drops);
  rf::take(j, "debug", r.debug, rest, drops);
  r.extra = std::move(rest);
  return r;
}

eng::Json WorldData::encode(const WorldRecord& r) {
  // Starting from `extra` carries the unknown keys over; if it is not an object, the output starts
  // empty.
  eng::Json j = r.extra.is_object() ? r.extra : eng::Json::object();
  rf::put(j, "world_name", r.world_name);
  rf::put(j, "creative", r.creative);
  rf::put(j, "controls", r.controls);
  rf::put(j, "player_hidden", r.player_hidden);
  rf::put(j, "current_scale", r.current_scale);
  rf::put(j, "world_type", r.world_type);
  rf::put(j, "mode", r.mode);
  rf::put(j, "challangeMode", r.challangeMode);
  rf::put(j, "challangeCompleted", r.challangeCompleted);
  rf::put(j, "infinite", r.infinite);
  rf::put(j, "cameraLoc", r.cameraLoc);
  rf::put(j, "debug", r.debug);
  return j;
}

// False means `record_` was not touched. A file damaged part-way still counts as read, with the
// fields that survived.
bool WorldData::read_file(std::string_view world) {
  const auto checked = WorldName::make(world);
  auto path = checked ? world_path(files_, *checked, kFile) : std::nullopt;
  if (!path) return false;
  StoreText text = read_store_file(*path, console_);
  if (!text.usable()) return false;
  DropLog drops;
  auto record = decode(text.value, drops);
  if (!record) {
    report_unread(*path, console_, "holds no record");
    return false;
  }
  // This has to run before anything saves the record: it keeps a copy of the file as it is now,
  // and `fill_saved_world` may overwrite that file right after this read.
  drops.report(console_, *path);
  record_ = std::move(*record);
  return true;
}

namespace {

// What a world's map file says of the world: its template name (the `world` entry of the map's
// properties, which the templates carry and the saved map keeps) and whether it is endless.
struct MapFacts {
  std::optional<std::string> type;
  bool endless = false;
};

// Each failure returns the facts gathered so far, so a missing or malformed map gives no type and
// not endless. `inf` is read before the properties, so a map without a property list can still be
// endless.
MapFacts read_map_facts(const std::filesystem::path& map_file) {
  MapFacts facts;
  const auto text = eng::Files::read(map_file);
  if (!text) return facts;
  const auto map = eng::parse_json(*text);
  if (!map || !map->is_object()) return facts;
  if (auto inf = map->find("inf"); inf != map->end()) facts.endless = json_fields::flag(*inf).value_or(false);
  auto props = map->find("properties");
  if (props == map->end() || !props->is_array()) return facts;
  // The loop does not stop at a match: with two usable "world" properties the later one wins, and
  // an empty value never replaces an earlier name.
  for (const auto& p : *props) {
    if (!p.is_object()) continue;
    auto name = p.find("name");
    auto value = p.find("value");
    if (name == p.end() || value == p.end() || json_fields::text(*name) != "world") continue;
    if (auto type = json_fields::text(*value); type && !type->empty()) facts.type = *type;
  }
  return facts;
}

}  // namespace

void WorldData::fill_saved_world(std::string_view world, const std::filesystem::path& map_file) {
  std::vector<std::string> filled;
  // Only a record that lacks its type needs the map's word on it.
  MapFacts facts;
  // When the record already has a type, `facts` keeps its defaults and `infinite` is left as it
  // was.
  if (!record_.world_type) facts = read_map_facts(map_file);
  auto fill = [&filled](auto& field, auto value, const char* key) {
    // This tests whether the field is present, not its value, so a stored `false` or empty string
    // is kept and not reported.
    if (field) return;
    field = value;
    filled.emplace_back(key);
  };
  fill(record_.world_name, std::string(world), "world_name");
  fill(record_.creative, std::string("off"), "creative");
  fill(record_.controls, std::string("default"), "controls");
  fill(record_.player_hidden, false, "player_hidden");
  // 5 is above 1, which marks that no zoom has been saved.
  fill(record_.current_scale, 5.0, "current_scale");
  // The type must be filled before the mode, which is chosen from it: a map naming "Flatlands"
  // leads to "sandbox", while a map naming nothing leads to "brairs_glen" and "survival".
  fill(record_.world_type, facts.type.value_or(std::string(kDefaultType)), "world_type");
  if (facts.endless) fill(record_.infinite, true, "infinite");
  // The endless flat world starts in sandbox mode, every other in survival.
  fill(record_.mode, std::string(record_.world_type == "Flatlands" ? "sandbox" : kDefaultMode), "mode");
  // `challangeMode`, `cameraLoc` and `debug` get no default here and may stay absent.
  fill(record_.challangeCompleted, false, "challangeCompleted");
  // A complete record causes neither a console line nor a write.
  if (filled.empty()) return;
  std::string line = "world record of \"" + printable_world_name(world) + "\" lacked";
  for (const auto& key : filled) line += " " + key;
  line += "; the saved map is kept and the missing fields get their defaults";
  console_.print(line);
  save_worldData(world);
}

// `type` is used only when a new record is created; a world with a map file takes its type from
// the record, the map or the default.
WorldRecord& WorldData::load_worldData(std::string_view world, std::optional<std::string> type) {
  const auto checked = WorldName::make(world);
  if (!checked) {
    console_.print(refused_name_line(kFile, world));
    return record_;
  }
  const auto map = world_map_file(files_, *checked);
  read_file(world);
  const bool saved_world = eng::Files::exists(map);
  if (saved_world) {
    fill_saved_world(world, map);
    return record_;
  }
  // `mode` is the sign of a created record, since `create_newData` sets it each time.
  if (!record_.mode) {
    create_newData(world, std::move(type), std::nullopt);
    read_file(world);
  }
  return record_;
}

// Overwrites the creation fields but leaves `infinite`, `cameraLoc`, `debug` and `extra` alone.
// Passing no type or no challenge flag clears that field.
WorldRecord& WorldData::create_newData(std::string_view world, std::optional<std::string> type,
                                       std::optional<bool> challenge) {
  record_.world_name = std::string(world);
  record_.creative = "off";
  record_.controls = "default";
  record_.player_hidden = false;
  record_.current_scale = 5;
  record_.world_type = std::move(type);
  record_.mode = "creative";
  record_.challangeMode = challenge;
  record_.challangeCompleted = false;
  save_worldData(world);
  return record_;
}

// Checks only that both files exist; their content is not read, so a damaged record still counts
// as made.
bool WorldData::made_on_disk(std::string_view world) const {
  const auto checked = WorldName::make(world);
  if (!checked) return false;
  const auto record = world_path(files_, *checked, kFile);
  return record && eng::Files::exists(*record) && eng::Files::exists(world_map_file(files_, *checked));
}

// The folder comes from `world`, not from `record_.world_name`, so pass the world this record
// belongs to.
bool WorldData::save_worldData(std::string_view world) const {
  const auto checked = WorldName::make(world);
  auto path = checked ? world_path(files_, *checked, kFile) : std::nullopt;
  if (!path) {
    console_.print(refused_name_line(kFile, world));
    return false;
  }
  return write_store_file(*path, encode(record_), console_);
}

}  // namespace zandri
