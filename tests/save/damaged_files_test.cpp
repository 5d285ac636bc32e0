// Every store file of a small saved world, damaged in each of the ways a disk, a crash or a hand edit
// can damage it: the world still starts, every other store reads as before, and what the damaged file
// held is never lost for good (it reads back as it was, or it is kept whole as "<file>.bad").
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "all_stores.h"
#include "save/store_file.h"
#include "save_fixture.h"

namespace {

using namespace savetest;
namespace fs = std::filesystem;

// Every leaf of the value replaced by what `leaf` makes of it (keys stay).
eng::Json map_leaves(const eng::Json& j, const std::function<eng::Json(const eng::Json&)>& leaf) {
  if (j.is_object()) {
    eng::Json out = eng::Json::object();
    for (auto it = j.begin(); it != j.end(); ++it) out[it.key()] = map_leaves(it.value(), leaf);
    return out;
  }
  if (j.is_array()) {
    eng::Json out = eng::Json::array();
    for (const auto& e : j) out.push_back(map_leaves(e, leaf));
    return out;
  }
  return leaf(j);
}

// Text inserted right after the first bracket that opens the file's value.
std::string insert_first(const std::string& text, const std::string& what) {
  const auto at = text.find_first_of("{[");
  if (at == std::string::npos) return what + text;
  return text.substr(0, at + 1) + what + text.substr(at + 1);
}

struct Damage {
  const char* name;
  std::function<std::string(const std::string&)> make;
};

std::vector<Damage> damages() {
  return {
      {"truncated", [](const std::string& t) { return t.substr(0, t.size() / 2); }},
      {"random bytes",
       [](const std::string& t) {
         std::mt19937 rng(static_cast<unsigned>(t.size()));
         std::string out(64, ' ');
         for (auto& c : out) c = static_cast<char>(rng() & 0xff);
         return out;
       }},
      {"junk spliced in",
       [](const std::string& t) {
         return t.substr(0, t.size() / 2) + "#!\x01junk" + t.substr(t.size() / 2);
       }},
      {"root of the wrong type", [](const std::string&) { return std::string("\"a text\""); }},
      {"values of the wrong type",
       [](const std::string& t) {
         return eng::dump_json(map_leaves(eng::parse_json(t).value_or(eng::Json()), [](const eng::Json& v) {
           return v.is_number() ? eng::Json("x") : eng::Json(7);
         }));
       }},
      {"huge numbers",
       [](const std::string& t) {
         std::string out =
             eng::dump_json(map_leaves(eng::parse_json(t).value_or(eng::Json()), [](const eng::Json& v) {
               return v.is_number() ? eng::Json("@huge@") : v;
             }));
         bool odd = false;
         for (size_t at; (at = out.find("\"@huge@\"")) != std::string::npos; odd = !odd)
           out.replace(at, 8, odd ? "1e999" : "123456789012345678901234567890");
         return out;
       }},
      {"deep nesting",
       [](const std::string& t) {
         const std::string deep = std::string(20000, '[') + std::string(20000, ']');
         return insert_first(t, t.find_first_of("{[") != std::string::npos && t[t.find_first_of("{[")] == '{'
                                    ? "\"deep\":" + deep + ","
                                    : deep + ",");
       }},
      {"invalid UTF-8",
       [](const std::string& t) {
         const auto at = t.find('"');
         return at == std::string::npos ? "\xff\xfe" + t
                                        : t.substr(0, at + 1) + "\xff\xfe\xc3" + t.substr(at + 1);
       }},
      {"repeated keys",
       [](const std::string& t) {
         // The last of two equal keys wins; here it holds a value of the wrong shape.
         const auto j = eng::parse_json(t);
         if (!j || !j->is_object() || j->empty()) return insert_first(t, "\"k\":1,\"k\":{},");
         const auto end = t.rfind('}');
         return t.substr(0, end) + ",\"" + j->begin().key() + "\":{\"no\":[]}" + t.substr(end);
       }},
  };
}

// Every file below the folder, by path relative to it.
std::set<std::string> tree(const fs::path& root) {
  std::set<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root))
    out.insert(fs::relative(e.path(), root).string());
  return out;
}

struct DamagedFiles : WorldFixture, ::testing::Test {};

TEST_F(DamagedFiles, EveryStoreFileDamagedEveryWayLosesNothingForGood) {
  const char* files_of_a_world[] = {"block_data/bg_block.json",          "block_data/rt_block.json",
                                    "block_data/obj_data.json",          "chest_data/chests_found.json",
                                    "chest_data/data_chests.json",       "block_data/fl_block.json",
                                    "block_data/fm_block.json",          "block_data/fr_block.json",
                                    "world_data/weather_data.json",      "world_data/world_data.json",
                                    "player_data/player_stats.json",     "player_data/player_actionBar.json",
                                    "player_data/player_inventory.json", "player_data/player_armor.json",
                                    "block_data/mb_data.json",           "block_data/mbo_data.json"};
  // The snapshot entry of each file's store (the live mobs are read by the mob store too).
  const std::map<std::string, std::vector<std::string>> store_of = {
      {"block_data/bg_block.json", {"bg"}},
      {"block_data/rt_block.json", {"rt"}},
      {"block_data/obj_data.json", {"obj"}},
      {"chest_data/chests_found.json", {"locs"}},
      {"chest_data/data_chests.json", {"chest"}},
      {"block_data/fl_block.json", {"fluid"}},
      {"block_data/fm_block.json", {"farm"}},
      {"block_data/fr_block.json", {"furn"}},
      {"world_data/weather_data.json", {"env"}},
      {"world_data/world_data.json", {"world"}},
      {"player_data/player_stats.json", {"stats"}},
      {"player_data/player_actionBar.json", {"bar"}},
      {"player_data/player_inventory.json", {"pack"}},
      {"player_data/player_armor.json", {"armor"}},
      {"block_data/mb_data.json", {"mobs"}},
      {"block_data/mbo_data.json", {"live"}}};

  const fs::path outside = tmp.path;
  int n = 0;
  for (const char* file : files_of_a_world) {
    for (const auto& damage : damages()) {
      const std::string w = "w" + std::to_string(n++);
      SCOPED_TRACE(std::string(file) + ", " + damage.name);
      make_saved_world(w);
      {
        AllStores a(files, console);
        a.start(w);
        a.fill();
        a.save(w);
      }
      AllStores a(files, console);
      a.start(w);
      const auto good = a.snapshot();
      const auto before = tree(tmp.path);

      const std::string original = read(w, file).value_or("");
      ASSERT_FALSE(original.empty());
      const std::string damaged = damage.make(original);
      write(w, file, damaged);

      // The world starts on the damaged file and is saved, as the game does.
      console.clear();
      AllStores b(files, console);
      b.start(w);
      const auto got = b.snapshot();
      for (const auto& [store, value] : good) {
        const auto& mine = store_of.at(file);
        if (std::find(mine.begin(), mine.end(), store) == mine.end()) {
          EXPECT_EQ(got.at(store), value) << store;
        }
      }
      b.save(w);

      // What the file held is either read back as it was, or kept whole beside it.
      const auto now = eng::parse_json(read(w, file).value_or(""));
      const auto then = eng::parse_json(damaged);
      const auto bad = read(w, std::string(file) + ".bad");
      if (!(now && then && *now == *then)) {
        EXPECT_EQ(bad, damaged) << "the damaged file was written over and not kept";
        EXPECT_TRUE(console.contains(".bad"));
      }
      // Nothing was written anywhere but the world's own files and their damaged copies.
      for (const auto& p : tree(tmp.path)) {
        if (!before.count(p)) {
          EXPECT_EQ(fs::path(p).extension(), ".bad") << p;
        }
      }
      fs::remove_all(files.documents() / "worlds" / w);
    }
  }
  EXPECT_EQ(eng::Files::list(outside), (std::vector<std::string>{"documents"}));
}

}  // namespace
