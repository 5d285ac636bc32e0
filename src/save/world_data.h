// The world record: what kind of world it is and how it was left, in "world_data/world_data.json".
// The game core holds the very record this store writes, so a change made through either side reaches
// the file at the next write.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/console.h"
#include "engine/files.h"
#include "engine/json.h"
#include "save/store_file.h"

namespace zandri {

// Every field may be absent (a fresh record is empty); `create_newData` fills the creation values.
struct WorldRecord {
  std::optional<std::string> world_name;
  std::optional<std::string> creative;  // "off"
  std::optional<std::string> controls;  // "default"
  std::optional<bool> player_hidden;
  std::optional<double> current_scale;    // the zoom at the last save; above 1: none saved
  std::optional<std::string> world_type;  // a template name, or a type key before the first setup
  std::optional<std::string> mode;        // "survival", "creative", "sandbox"
  std::optional<bool> challangeMode;
  std::optional<bool> challangeCompleted;
  std::optional<bool> infinite;
  std::optional<std::array<int, 2>> cameraLoc;  // [column, row]
  std::optional<bool> debug;
  eng::Json extra = eng::Json::object();  // keys this game does not know, kept as they were
  bool operator==(const WorldRecord&) const = default;
};

class WorldData {
 public:
  static constexpr std::string_view kFile = "world_data/world_data.json";
  // What a saved world whose record lacks them counts as.
  static constexpr std::string_view kDefaultType = "brairs_glen";
  static constexpr std::string_view kDefaultMode = "survival";

  WorldData(eng::Files& files, eng::Console& console) : files_(files), console_(console) {}

  // A fresh, empty record; the record of a world opened before is forgotten.
  void init_worldData() { record_ = WorldRecord{}; }

  // Reads the file into the record when it reads. A world whose map file exists is a saved world and is
  // never made new: when its record lacks fields of a created record (or the file is missing or
  // damaged), what exists is kept, the missing fields get their defaults (the type the map file names,
  // else "brairs_glen"; mode "sandbox" for "Flatlands", else "survival"), the console says so, and the
  // record is written. Otherwise a record without `mode` is created
  // anew (`create_newData` with the name and the type, no challenge flag) and the file read again when it now
  // reads. Gives the record.
  WorldRecord& load_worldData(std::string_view world, std::optional<std::string> type = std::nullopt);

  // Sets the creation values in the current record (other keys stay) and writes it.
  WorldRecord& create_newData(std::string_view world, std::optional<std::string> type,
                              std::optional<bool> challenge);

  bool save_worldData(std::string_view world) const;
  // True when the world's folder holds both its record file and its map file: the world has been made
  // and may be entered in the saved-worlds list.
  bool made_on_disk(std::string_view world) const;
  WorldRecord& get_worldData() { return record_; }

  static std::optional<WorldRecord> decode(const eng::Json& j, DropLog& drops);
  static eng::Json encode(const WorldRecord& r);

 private:
  bool read_file(std::string_view world);
  void fill_saved_world(std::string_view world, const std::filesystem::path& map_file);

  eng::Files& files_;
  eng::Console& console_;
  WorldRecord record_;
};

}  // namespace zandri
