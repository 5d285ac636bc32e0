/*
 * Keeps two JSON tables in memory, the settings and the list of world names, and writes each to
 * its own file in the documents directory. `create_files` fills both at start, taking defaults
 * when no settings can be read and the world folders that hold a map when no list can. After that
 * `save_params`, `save_name` and `delete_worldS` change the live table first and then write its
 * file whole. A change made through the references from `get_settings` or `get_saves` reaches the
 * disk with the next save of that table.
 */
#include "save/save_settings.h"

#include "save/store_file.h"
#include "save/world_paths.h"

namespace zandri {

SaveSettings::SaveSettings(const eng::Files& files, eng::Console& console, const ScreenMetrics& screen)
    : files_(files), console_(console), screen_(screen) {}

void SaveSettings::load_class() {
  game_settings_ = eng::Json::object();
  saved_worlds_ = eng::Json::object();
}

// Changes memory only; `save_gameSettings` must follow if the defaults are to reach the file.
void SaveSettings::set_default() {
  if (!game_settings_.is_object()) game_settings_ = eng::Json::object();
  auto& s = game_settings_;
  s["language"] = "english";
  s["texture"] = "dirozoz_uduzu";
  s["color"] = eng::Json::array({1, 1, 1});
  s["a"] = 0.5;
  s["music"] = "on";
  s["effects"] = "on";
  s["musicVol"] = 0.5;
  s["masterVol"] = 0.5;
  s["effectsVol"] = 0.5;
  s["skin"] = "player.png";
  s["draw_mode"] = "linear";
  s["auto_jump"] = "on";
  s["health_bars"] = true;
  s["challangeCompleted"] = false;
  // Button places are counted back from the right and bottom edges of the metrics copied at
  // construction: with right 800 and bot 480, `jump_loc` is [768, 352] and `action_loc` [704,
  // 384].
  s["jump_loc"] = eng::Json::array({screen_.right - 32, screen_.bot - 128});
  s["action_loc"] = eng::Json::array({screen_.right - 96, screen_.bot - 96});
  s["icons_loc"] = "topRight";
  s["controls"] = "combo";
  s["hasUserConsent"] = false;
  s["debug"] = false;
}

// An empty table may be stored as [] or {}; the list's old form is an array of names with "0" for
// an empty slot.
static eng::Json list_from(const eng::Json& j) {
  // Only the names count, and each gets the value "save" whatever was stored beside it. ["alpha",
  // "0", "beta", "alpha"] becomes {"alpha": "save", "beta": "save"}: the empty slot goes and the
  // repeated name falls onto one key.
  eng::Json out = eng::Json::object();
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) out[it.key()] = "save";
  } else if (j.is_array()) {
    for (const auto& e : j) {
      if (e.is_string() && e.get<std::string>() != "0") out[e.get<std::string>()] = "save";
    }
  }
  return out;
}

// An object passes with any values, since `list_from` reads just its keys. One element that is not
// text condemns a whole array, which `read_list_file` then treats as damaged.
static bool is_list(const eng::Json& j) {
  if (j.is_object()) return true;
  if (!j.is_array()) return false;
  for (const auto& e : j) {
    if (!e.is_string()) return false;
  }
  return true;
}

// The name is checked before a path is built from it, so a refused name never leads to a disk
// lookup. A directory in the place of the map file does not count as a map.
bool SaveSettings::has_map(const std::string& name) const {
  const auto checked = WorldName::make(name);
  if (!checked) return false;
  const auto map = world_map_file(files_, *checked);
  return eng::Files::exists(map) && !eng::Files::is_dir(map);
}

eng::Json SaveSettings::worlds_on_disk() const {
  eng::Json out = eng::Json::object();
  for (const auto& name : eng::Files::list(files_.doc("worlds"))) {
    if (valid_world_name(name) && has_map(name)) out[name] = "save";
  }
  return out;
}

// Gives the stored form unconverted, so callers pass it through `list_from`. `rebuilt` is set to
// true on damage and never to false, so the caller must start it at false. The damaged file itself
// is left in place here; replacing it is up to the caller.
std::optional<eng::Json> SaveSettings::read_list_file(bool* rebuilt) const {
  const auto file = files_.doc(list_path);
  const auto text = eng::Files::read(file);
  if (!text) return std::nullopt;
  if (auto j = eng::parse_json(*text); j && is_list(*j)) return *j;
  if (rebuilt) *rebuilt = true;
  // Every world keeps its folder, so a damaged list is made again from the folders that hold a map.
  keep_damaged(file, console_);
  eng::Json found = worlds_on_disk();
  console_.print("The saved-worlds list " + std::string(list_path) + " is damaged; it is made again from " +
                 std::to_string(found.size()) + " world folders with a map.");
  return found;
}

std::optional<eng::Json> SaveSettings::read_settings_file() const {
  const auto file = files_.doc(settings_path);
  const auto text = eng::Files::read(file);
  if (!text) return std::nullopt;
  auto j = eng::parse_json(*text);
  // An empty array is an empty table too. It is turned into an object because the JSON library
  // throws when an array is indexed by a text key.
  if (j && (j->is_object() || (j->is_array() && j->empty())))
    return j->is_object() ? *j : eng::Json::object();
  keep_damaged(file, console_);
  console_.print("The settings file " + std::string(settings_path) +
                 " is damaged; the default settings are used.");
  return std::nullopt;
}

// `save_names` gives a copy, so erasing from the table does not disturb the loop. Only the live
// list shrinks here; the file keeps the name until the next `save_worlds`.
void SaveSettings::drop_unmade_worlds() {
  for (const auto& name : save_names()) {
    // A name that cannot be a folder name stays listed: loading it says the world cannot be opened.
    if (!valid_world_name(name) || has_map(name)) continue;
    saved_worlds_.erase(name);
    console_.print("The listed world \"" + printable_world_name(name) +
                   "\" has no map file in its folder; it is left out of the world list.");
  }
}

void SaveSettings::create_files() {
  const auto settings_file = files_.doc(settings_path);
  // This must come before both reads: `update_Old` writes default settings and brings an old list
  // into the present form, and the reads below then pick up those results.
  if (!eng::Files::read(settings_file)) update_Old();

  // The stored record, when the file opens and decodes to a table.
  const std::optional<eng::Json> stored = read_settings_file();
  bool rebuilt = false;
  const auto list = read_list_file(&rebuilt);

  if (list) {
    saved_worlds_ = list_from(*list);
    // With a damaged settings file `stored` is empty, and the defaults go into memory only if the
    // live table has no keys; the file is replaced at the next `save_gameSettings`.
    if (stored) {
      game_settings_ = *stored;
    } else if (game_settings_.empty()) {
      set_default();
    }
    // A list that had to be made again is written at once, over the damaged file (kept as .bad).
    if (rebuilt) save_worlds();
    drop_unmade_worlds();
    return;
  }

  // No list file: a first run, or a list lost on its own (its worlds come back from their folders).
  // Stored settings are kept.
  if (!eng::Files::is_dir(files_.doc("game_Pref"))) {
    for (const char* dir : {"game_Pref", "imported_skins", "texture_packs", "worlds"}) {
      eng::Files::make_dirs(files_.doc(dir));
    }
  }
  if (stored) {
    game_settings_ = *stored;
  } else {
    game_settings_ = eng::Json::object();
    set_default();
  }
  saved_worlds_ = worlds_on_disk();
  if (!saved_worlds_.empty()) {
    console_.print("There is no saved-worlds list; it is made from " + std::to_string(saved_worlds_.size()) +
                   " world folders with a map.");
  }
  save_worlds();
  save_gameSettings();
}

// The two old settings files are removed unread, and the settings start again from the defaults.
// The list is carried over by name.
void SaveSettings::update_Old() {
  eng::Files::remove(files_.doc(old_settings_a));
  eng::Files::remove(files_.doc(old_settings_b));
  game_settings_ = eng::Json::object();
  set_default();
  save_gameSettings();

  // The old form is an array; a list already in the present form keeps its names.
  const auto stored = read_list_file();
  // With no list file the live list stays as it is and none is written, which lets `create_files`
  // go on to its first-run path.
  if (!stored) return;
  const eng::Json names = list_from(*stored);
  // `names` already holds every name to keep, so the file can go. `save_name` writes the list on
  // each call: three worlds mean four writes, the first of an empty table.
  eng::Files::remove(files_.doc(list_path));
  saved_worlds_ = eng::Json::object();
  save_worlds();
  for (auto it = names.begin(); it != names.end(); ++it) save_name(it.key());
}

void SaveSettings::save_params(const std::string& key, eng::Json value) {
  // `get_settings` hands out the table for writing, so it may have become something other than an
  // object; setting a key on an array or a plain value would throw.
  if (!game_settings_.is_object()) game_settings_ = eng::Json::object();
  game_settings_[key] = std::move(value);
  save_gameSettings();
}

bool SaveSettings::save_gameSettings() {
  return eng::Files::write(files_.doc(settings_path), eng::dump_json(game_settings_));
}

bool SaveSettings::save_worlds() {
  return eng::Files::write(files_.doc(list_path), eng::dump_json(saved_worlds_));
}

// Saving a name that is already listed replaces its value and adds no second entry.
void SaveSettings::save_name(const std::string& name, const std::string& value) {
  if (!saved_worlds_.is_object()) saved_worlds_ = eng::Json::object();
  saved_worlds_[name] = value;
  save_worlds();
}

std::optional<std::string> SaveSettings::get_name(const std::string& name) const {
  if (saved_worlds_.is_object() && saved_worlds_.contains(name)) return name;
  return std::nullopt;
}

std::vector<std::string> SaveSettings::save_names() const {
  std::vector<std::string> names;
  for (auto it = saved_worlds_.begin(); it != saved_worlds_.end(); ++it) names.push_back(it.key());
  return names;
}

// Takes out the list entry and leaves the world's folder alone. While that folder still holds a
// map, a list made again from the folders names the world again.
void SaveSettings::delete_worldS(const std::string& name) {
  if (saved_worlds_.is_object()) saved_worlds_.erase(name);
  save_worlds();
}

bool SaveSettings::doesFileExist(std::string_view path, Base base) const {
  const auto full = base == Base::Documents ? files_.doc(path) : files_.res(path);
  // The answer comes from reading the file whole, so one that cannot be read counts as absent.
  return eng::Files::read(full).has_value();
}

// Makes folders only: the world is neither listed nor given a map. If it is listed without a map
// file, the next `create_files` drops it from the live list.
void SaveSettings::createInitDirs(const std::string& name) {
  const auto checked = WorldName::make(name);
  if (!checked) {
    console_.print(refused_name_line("createInitDirs", name));
    return;
  }
  const auto root = world_dir(files_, *checked);
  for (auto sub : kWorldFolders) eng::Files::make_dirs(root / sub);
}

// The type is tested before `get`, which throws on a mismatch.
std::optional<std::string> SaveSettings::string_setting(const std::string& key) const {
  if (!game_settings_.is_object()) return std::nullopt;
  auto it = game_settings_.find(key);
  if (it == game_settings_.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// Text is not converted: with the defaults, "health_bars" gives true, while "music" gives nothing
// because it holds the text "on".
std::optional<bool> SaveSettings::bool_setting(const std::string& key) const {
  if (!game_settings_.is_object()) return std::nullopt;
  auto it = game_settings_.find(key);
  if (it == game_settings_.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

}  // namespace zandri
