// The mob store: the mobs put away because they wandered far out of view ("block_data/mb_data.json"),
// kept as a list while the world runs, and the mobs live at the last save ("block_data/mbo_data.json"),
// read once when the world is next opened. Rows of both files carry the mob's `life`, so a save and a
// reload never heal a mob.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/console.h"
#include "engine/files.h"
#include "engine/json.h"
#include "save/store_file.h"

namespace zandri {

// One stored mob, built from a live mob's fields; a field the live mob does not have is absent.
struct StoredMob {
  std::string name;  // the mob kind
  std::optional<double> life;
  double px = 0;  // world pixels
  double py = 0;
  std::optional<std::string> age;    // "baby" or "adult"
  std::optional<std::string> color;  // dye name, or a horse's coat
  std::optional<std::string> fur;    // "full" or "sheared"
  std::optional<double> fur_counter;
  std::optional<std::string> skin;
  std::optional<std::string> held;  // "none" for none
  std::optional<double> gcnt;
  std::optional<bool> tame;
  std::optional<bool> saddle;
  std::optional<std::string> state;
  bool operator==(const StoredMob&) const = default;
};

class SaveMob {
 public:
  static constexpr std::string_view kPutAwayFile = "block_data/mb_data.json";
  static constexpr std::string_view kLiveFile = "block_data/mbo_data.json";
  static constexpr int kGrowth = 30;    // counts until a baby grows up and wool grows back
  static constexpr double kNear = 128;  // world pixels, for `find_mobOff`

  SaveMob(eng::Files& files, eng::Console& console) : files_(files), console_(console) {}

  // Starts without a list.
  void init_mobSave() { list_.reset(); }
  // The put-away list read from its file becomes the store's list and is given; nothing when the file
  // is absent (or holds no list) and no list was made.
  std::vector<StoredMob>* load_mobs(std::string_view world);
  // The list becomes empty and is written.
  std::vector<StoredMob>& create_mtbl(std::string_view world);
  // Writes the put-away list whole; nothing without a world name.
  bool save_mobs(std::string_view world) const;

  // Appends a row built from a live mob.
  void add_mob(StoredMob row);
  // Removes every row of the kind at exactly that position.
  void remove_data(std::string_view kind, double px, double py);
  // The kind when a row of it lies strictly within 128 px of the point in x and in y; rows are tried
  // from the last to the first.
  std::optional<std::string> find_mobOff(std::string_view kind, double x, double y) const;
  // One second for every row: babies grow, sheared wool grows back.
  void count_data();

  // Writes the rows of the live mobs (one per live entry, in list order) to the live file.
  bool add_mobOn(const std::vector<StoredMob>& live, std::string_view world) const {
    return save_mobsOn(world, live);
  }
  bool save_mobsOn(std::string_view world, const std::vector<StoredMob>& rows) const;
  // The rows of the live file; an empty list when it is absent.
  std::vector<StoredMob> load_mobsOn(std::string_view world) const;

  std::vector<StoredMob>* list() { return list_ ? &*list_ : nullptr; }

  static std::optional<StoredMob> decode(const eng::Json& j, DropLog& drops);
  static eng::Json encode(const StoredMob& m);

 private:
  std::optional<std::vector<StoredMob>> read_rows(std::string_view world, std::string_view file) const;
  bool write_rows(std::string_view world, std::string_view file, const std::vector<StoredMob>& rows) const;

  eng::Files& files_;
  eng::Console& console_;
  std::optional<std::vector<StoredMob>> list_;
};

}  // namespace zandri
