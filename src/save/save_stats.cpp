/*
 * Holds one player record in memory and moves it between a world's file and its typed fields.
 * Loading checks the world name, reads the file and decodes it; saving checks the name, encodes
 * the record and writes it. Decoding starts from a copy of the whole object and takes out the keys
 * it knows, so the remainder lands in `extra`; encoding starts from `extra` and lays the known
 * fields over it. A new field therefore needs its key in both `decode` and `encode`.
 */
#include "save/save_stats.h"

#include "save/record_fields.h"
#include "save/world_paths.h"

namespace zandri {

namespace rf = record_fields;

namespace {

// Runs in step with `kOreFields`: index 2 is gold in both. A different order would store one ore's
// counter under another's key, and the loops that use them count to a fixed 5.
constexpr const char* kOres[] = {"diamond_ore", "emerald_ore", "gold_ore", "iron_ore", "coal_ore"};

constexpr std::optional<OreCounter> PlayerRecord::*kOreFields[] = {
    &PlayerRecord::diamond_ore, &PlayerRecord::emerald_ore, &PlayerRecord::gold_ore, &PlayerRecord::iron_ore,
    &PlayerRecord::coal_ore};

// A template so that `encode` gets a const counter from its const record while the others get a
// writable one. The index is not checked and must be 0 to 4.
template <class Record>
auto& ore_field(Record& r, int i) {
  return r.*kOreFields[i];
}

}  // namespace

// A known ore without a counter gives a pointer to an empty optional, not null, so a caller has
// two things to test. The pointer is good for as long as the record lives.
std::optional<OreCounter>* PlayerRecord::ore(std::string_view name) {
  for (int i = 0; i < 5; ++i) {
    if (name == kOres[i]) return &ore_field(*this, i);
  }
  return nullptr;
}

PlayerRecord SaveStats::new_record() {
  PlayerRecord r;
  r.spawn_locs = std::array<double, 2>{0, 0};
  r.player_health = 18;
  r.player_healthMax = 18;
  r.player_hunger = 18;
  r.player_hungerMax = 18;
  // An empty table differs from none: `encode` writes it as {}, but leaves the key out when there
  // is no table.
  r.check_list.emplace();
  for (int i = 0; i < 5; ++i) ore_field(r, i) = OreCounter{};
  return r;
}

std::optional<PlayerRecord> SaveStats::decode(const eng::Json& j, DropLog& drops) {
  // An empty array stands for an empty table and gives a record with the struct's own defaults,
  // not the values of `new_record`.
  if (j.is_array() && j.empty()) return PlayerRecord{};
  if (!j.is_object()) return std::nullopt;
  PlayerRecord r;
  eng::Json rest = j;
  rf::take(j, "playerX", r.playerX, rest, drops);
  rf::take(j, "playerY", r.playerY, rest, drops);
  rf::take(j, "spawn_locs", r.spawn_locs, rest, drops);
  rf::take(j, "player_health", r.player_health, rest, drops);
  rf::take(j, "player_healthMax", r.player_healthMax, rest, drops);
  rf::take(j, "player_hunger", r.player_hunger, rest, drops);
  rf::take(j, "player_hungerMax", r.player_hungerMax, rest, drops);
  rf::take(j, "player_bedX", r.player_bedX, rest, drops);
  rf::take(j, "player_bedY", r.player_bedY, rest, drops);
  rf::take(j, "mobsKilled", r.mobsKilled, rest, drops);
  rf::take(j, "timesKilled", r.timesKilled, rest, drops);
  rf::take(j, "totalBlocks", r.totalBlocks, rest, drops);
  rf::take(j, "daysPast", r.daysPast, rest, drops);
  for (int i = 0; i < 5; ++i) {
    // The file holds an ore as a pair, so [3, 40] becomes mined 3 and total 40. Without a usable
    // pair the counter stays empty.
    std::optional<std::array<int, 2>> pair;
    rf::take(j, kOres[i], pair, rest, drops);
    if (pair) ore_field(r, i) = OreCounter{(*pair)[0], (*pair)[1]};
  }
  // Erased before its shape is known, so a `check_list` of the wrong shape does not slip into
  // `extra` and get written back.
  rest.erase("check_list");
  if (auto it = j.find("check_list"); it != j.end()) {
    if (it->is_object() || (it->is_array() && it->empty())) {
      r.check_list.emplace();
      for (auto e = it->begin(); it->is_object() && e != it->end(); ++e) {
        // Entries are judged one by one: {"a": 15, "b": "x"} keeps "a" and notes "b" as dropped.
        if (auto id = json_fields::whole(e.value())) {
          r.check_list->emplace(e.key(), *id);
        } else {
          drops.add("check_list " + e.key() + ": the tile id is not a whole number");
        }
      }
    } else {
      drops.add("check_list is not a table");
    }
  }
  r.extra = std::move(rest);
  return r;
}

eng::Json SaveStats::encode(const PlayerRecord& r) {
  // The unknown keys go in first, so a known field wins if `extra` holds the same key.
  eng::Json j = r.extra.is_object() ? r.extra : eng::Json::object();
  rf::put(j, "playerX", r.playerX);
  rf::put(j, "playerY", r.playerY);
  rf::put(j, "spawn_locs", r.spawn_locs);
  rf::put(j, "player_health", r.player_health);
  rf::put(j, "player_healthMax", r.player_healthMax);
  rf::put(j, "player_hunger", r.player_hunger);
  rf::put(j, "player_hungerMax", r.player_hungerMax);
  rf::put(j, "player_bedX", r.player_bedX);
  rf::put(j, "player_bedY", r.player_bedY);
  if (r.check_list) {
    eng::Json list = eng::Json::object();
    for (const auto& [key, id] : *r.check_list) list[key] = id;
    j["check_list"] = std::move(list);
  }
  for (int i = 0; i < 5; ++i) {
    if (const auto& ore = ore_field(r, i)) j[kOres[i]] = eng::Json::array({ore->mined, ore->total});
  }
  rf::put(j, "mobsKilled", r.mobsKilled);
  rf::put(j, "timesKilled", r.timesKilled);
  rf::put(j, "totalBlocks", r.totalBlocks);
  rf::put(j, "daysPast", r.daysPast);
  return j;
}

// A failed load leaves the record as it was and gives that one back. Call `init_stats` before
// turning to another world, or the record already held comes back when the new file is absent.
PlayerRecord* SaveStats::load_stats(std::string_view world) {
  const auto checked = WorldName::make(world);
  auto path = checked ? world_path(files_, *checked, kFile) : std::nullopt;
  if (!path) {
    console_.print(refused_name_line(kFile, world));
    return get_stats();
  }
  StoreText text = read_store_file(*path, console_);
  if (!text.usable()) return get_stats();
  DropLog drops;
  auto record = decode(text.value, drops);
  if (!record) {
    report_unread(*path, console_, "holds no record");
    return get_stats();
  }
  drops.report(console_, *path);
  // The optional stores the record in place, so a pointer from an earlier `get_stats` sees the new
  // content as long as `init_stats` has not come between.
  record_ = std::move(*record);
  return get_stats();
}

// The record is in place even if the write fails; the result of `save_stats` is not passed on.
PlayerRecord& SaveStats::create_newData(std::string_view world) {
  record_ = new_record();
  save_stats(world);
  return *record_;
}

bool SaveStats::save_stats(std::string_view world) const {
  if (!record_) return false;
  const auto checked = WorldName::make(world);
  auto path = checked ? world_path(files_, *checked, kFile) : std::nullopt;
  if (!path) {
    console_.print(refused_name_line(kFile, world));
    return false;
  }
  return write_store_file(*path, encode(*record_), console_);
}

}  // namespace zandri
