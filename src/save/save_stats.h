// The player's record of a world, in "player_data/player_stats.json": position, spawn and bed points,
// health and hunger, the ore statistics and a few tallies. The game core holds the very record this
// store writes, so what the player, the overlay, beds and the ore statistics put into it is saved.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/console.h"
#include "engine/files.h"
#include "engine/json.h"
#include "save/store_file.h"

namespace zandri {

// [mined, total] of one ore.
struct OreCounter {
  int mined = 0;
  int total = 0;
  bool operator==(const OreCounter&) const = default;
};

// The fields that records of older versions may lack are optional; `create_newData` gives them all.
struct PlayerRecord {
  double playerX = 0;  // world pixels; 0: never placed
  double playerY = 0;
  std::optional<std::array<double, 2>> spawn_locs;  // world pixels; [0, 0]: none yet
  std::optional<double> player_health;
  std::optional<double> player_healthMax;
  std::optional<double> player_hunger;
  std::optional<double> player_hungerMax;
  int player_bedX = 0;  // cell of the bed last slept in; 0: none
  int player_bedY = 0;
  // The ore cells still to be counted: tile key to the ore's tile id.
  std::optional<std::map<std::string, int, std::less<>>> check_list;
  std::optional<OreCounter> diamond_ore;
  std::optional<OreCounter> emerald_ore;
  std::optional<OreCounter> gold_ore;
  std::optional<OreCounter> iron_ore;
  std::optional<OreCounter> coal_ore;
  int mobsKilled = 0;
  int timesKilled = 0;
  int totalBlocks = 0;
  int daysPast = 0;
  eng::Json extra = eng::Json::object();  // keys this game does not know, kept as they were
  bool operator==(const PlayerRecord&) const = default;

  // The counter of an ore by its block name ("diamond_ore" ...), or nothing for any other name.
  std::optional<OreCounter>* ore(std::string_view name);
};

class SaveStats {
 public:
  static constexpr std::string_view kFile = "player_data/player_stats.json";

  SaveStats(eng::Files& files, eng::Console& console) : files_(files), console_(console) {}

  // Starts without a record.
  void init_stats() { record_.reset(); }
  // The record read from the file; nothing when the file is absent (or holds no record) and no record
  // was made.
  PlayerRecord* load_stats(std::string_view world);
  // A new record with every field at its new value, written at once.
  PlayerRecord& create_newData(std::string_view world);
  PlayerRecord* get_stats() { return record_ ? &*record_ : nullptr; }
  bool save_stats(std::string_view world) const;

  static std::optional<PlayerRecord> decode(const eng::Json& j, DropLog& drops);
  static eng::Json encode(const PlayerRecord& r);
  static PlayerRecord new_record();

 private:
  eng::Files& files_;
  eng::Console& console_;
  std::optional<PlayerRecord> record_;
};

}  // namespace zandri
