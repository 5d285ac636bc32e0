// The weather store: the environment record of a world, one object in "world_data/weather_data.json".
// The environment core holds the very record this store writes, so what it assigns reaches the file at
// the next save.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/console.h"
#include "engine/files.h"
#include "engine/json.h"
#include "save/store_file.h"

namespace zandri {

// Every field may be absent in a stored record; `set_initValues` gives a new record its eight values.
struct EnvoData {
  std::optional<std::string> weather;   // "clear", "rain", "storm", "snow"
  std::optional<std::string> clouds;    // "on"
  std::optional<std::string> dayCycle;  // "on"
  std::optional<double> dayNumber;
  std::optional<double> week;  // start value of the moon-phase counter
  std::optional<double> sunLoc;
  std::optional<std::string> time;        // "day", "dusk", "night", "dawn"
  std::optional<std::string> phase;       // moon-phase name
  std::optional<double> day;              // start value of the day counter
  std::optional<double> sunStep;          // the sun's arc point (1 to 100) at the last save
  eng::Json extra = eng::Json::object();  // keys this game does not know, kept as they were
  bool operator==(const EnvoData&) const = default;
};

class SaveEnvironment {
 public:
  static constexpr std::string_view kFile = "world_data/weather_data.json";

  SaveEnvironment(eng::Files& files, eng::Console& console) : files_(files), console_(console) {}

  // The record becomes empty.
  void init_save() { table_ = EnvoData{}; }
  // When the file reads as a record, the record becomes its content and is given; otherwise nothing is
  // given and the record stays as it was.
  EnvoData* load_envo(std::string_view world);
  // Sets the eight values of a new record and gives it; the owner then writes it.
  EnvoData& set_initValues();
  EnvoData& get_envoData() { return table_; }
  bool save_envo(std::string_view world) const;

  static std::optional<EnvoData> decode(const eng::Json& j, DropLog& drops);
  static eng::Json encode(const EnvoData& e);

 private:
  eng::Files& files_;
  eng::Console& console_;
  EnvoData table_;
};

}  // namespace zandri
