// The settings record and the list of saved worlds, the two files beside the worlds in
// "game_Pref/" of the documents directory, with the folders of a first run and of a new world.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config.h"
#include "engine/console.h"
#include "engine/files.h"
#include "engine/json.h"

namespace zandri {

class SaveSettings {
 public:
  static constexpr const char* settings_path = "game_Pref/game_opt.json";
  static constexpr const char* list_path = "game_Pref/saves_list.json";
  static constexpr const char* old_settings_a = "game_Pref/Zandri_settings.json";
  static constexpr const char* old_settings_b = "game_Pref/game_options.json";

  enum class Base { Documents, Resources };

  SaveSettings(const eng::Files& files, eng::Console& console, const ScreenMetrics& screen);

  // Both tables empty; the start script calls it first.
  void load_class();
  // Loads or creates both files; afterwards both tables are filled and both files exist.
  void create_files();
  // The defaults written into the current settings table (other keys stay).
  void set_default();
  eng::Json& get_settings() { return game_settings_; }
  const eng::Json& get_settings() const { return game_settings_; }
  // One key set, the record written whole.
  void save_params(const std::string& key, eng::Json value);
  bool save_gameSettings();
  void update_Old();

  bool save_worlds();
  void save_name(const std::string& name, const std::string& value = "save");
  std::optional<std::string> get_name(const std::string& name) const;
  int get_numSaves() const { return static_cast<int>(saved_worlds_.size()); }
  eng::Json& get_saves() { return saved_worlds_; }
  // The world names in the list's own (stable) order.
  std::vector<std::string> save_names() const;
  void delete_worldS(const std::string& name);
  bool doesFileExist(std::string_view path, Base base) const;
  void createInitDirs(const std::string& name);

  // Typed reads of the live record: nothing when the key is absent or of another type.
  std::optional<std::string> string_setting(const std::string& key) const;
  std::optional<bool> bool_setting(const std::string& key) const;

 private:
  // The settings record of the file; nothing when it is absent or damaged (a damaged file is kept as
  // "game_opt.json.bad").
  std::optional<eng::Json> read_settings_file() const;
  // The list as stored (an object, or the old array of names); nothing when the file is absent. A
  // damaged list is kept as "saves_list.json.bad" and made again from the world folders that hold a map.
  std::optional<eng::Json> read_list_file(bool* rebuilt = nullptr) const;
  // The worlds whose folder holds a map file, as list entries.
  eng::Json worlds_on_disk() const;
  bool has_map(const std::string& name) const;
  // Leaves out of the live list every listed name whose folder holds no map file (a world whose
  // creation never finished), with a console line; such a name is never made into another world.
  void drop_unmade_worlds();

  const eng::Files& files_;
  eng::Console& console_;
  ScreenMetrics screen_;
  eng::Json game_settings_ = eng::Json::object();
  eng::Json saved_worlds_ = eng::Json::object();
};

}  // namespace zandri
