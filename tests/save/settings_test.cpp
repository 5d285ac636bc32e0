/*
 * Runs the settings store on real files in a temporary document folder and checks both what it
 * reports and what it leaves on disk. A test first seeds that folder through put() or
 * make_world(), then calls start(), then compares getters with the JSON that file() reads back.
 * The seeding has to come before start(), since loading and creation act on what the folder holds
 * at that moment. The recorded console lets a test check that a repair was reported.
 */
#include <gtest/gtest.h>

#include "console_log.h"
#include "engine/files.h"
#include "save/save_settings.h"
#include "test_util.h"

using zandri::SaveSettings;

namespace {

struct SettingsFixture : ::testing::Test {
  // Members are built in the order they are declared: files needs dir.path, and s needs files,
  // console and screen. Moving one above what it uses would hand it an unbuilt object.
  testutil::TempDir dir;
  eng::Files files{dir.path, testutil::resources()};
  testutil::RecordingConsole console;
  zandri::ScreenMetrics screen = zandri::make_screen_metrics();
  SaveSettings s{files, console, screen};

  SettingsFixture() { console.set_echo(false); }
  // ASSERT_TRUE leaves put() and not the calling test, so a failed write marks the test as failed
  // while its later lines still run.
  void put(const std::string& rel, const std::string& text) {
    eng::Files::make_dirs(files.doc(rel).parent_path());
    ASSERT_TRUE(eng::Files::write(files.doc(rel), text));
  }
  // A missing file is recorded as a failure and gives a default JSON value; text that does not
  // parse gives the same value without a failure here, so the caller's comparison has to catch it.
  eng::Json file(const std::string& rel) {
    auto t = eng::Files::read(files.doc(rel));
    EXPECT_TRUE(t.has_value()) << rel;
    return t ? eng::parse_json(*t).value_or(eng::Json()) : eng::Json();
  }
  // Loading comes before creation, as at a game start; a test may call this again on the same
  // store to load the folder afresh.
  void start() {
    s.load_class();
    s.create_files();
  }
  // A made world: its folder holds a map file.
  void make_world(const std::string& name) {
    // "Alpha" gives worlds/Alpha/map/Alpha.json. The map must carry the world's own name, as its
    // presence decides whether a listed world is kept.
    put("worlds/" + name + "/map/" + name + ".json", "{\"width\":1}");
  }
};

TEST_F(SettingsFixture, FirstStartCreatesFoldersDefaultsAndEmptyList) {
  start();
  for (const char* d : {"game_Pref", "imported_skins", "texture_packs", "worlds"}) {
    EXPECT_TRUE(eng::Files::is_dir(files.doc(d))) << d;
  }
  const auto st = file(SaveSettings::settings_path);
  EXPECT_EQ(st["language"], "english");
  EXPECT_EQ(st["texture"], "dirozoz_uduzu");
  EXPECT_EQ(st["color"], eng::Json::array({1, 1, 1}));
  EXPECT_EQ(st["draw_mode"], "linear");
  EXPECT_EQ(st["health_bars"], true);
  EXPECT_EQ(st["controls"], "combo");
  EXPECT_EQ(st["icons_loc"], "topRight");
  EXPECT_EQ(st["hasUserConsent"], false);
  // Worked out, the two positions are 448,192 and 384,224.
  EXPECT_EQ(st["jump_loc"], eng::Json::array({480 - 32, 320 - 128}));
  EXPECT_EQ(st["action_loc"], eng::Json::array({480 - 96, 320 - 96}));
  EXPECT_FALSE(st.contains("reward_time"));
  // Together with the missing reward_time this pins the set of defaults: a new default key has to
  // raise the count here.
  EXPECT_EQ(st.size(), 20u);
  EXPECT_TRUE(file(SaveSettings::list_path).empty());
  EXPECT_EQ(s.get_numSaves(), 0);
}

TEST_F(SettingsFixture, OldLayoutIsMigrated) {
  put(SaveSettings::old_settings_a, "{}");
  put(SaveSettings::old_settings_b, "{}");
  // The older list is an array of names. The entry "0" is dropped and the two others become keys
  // with the value "save".
  put(SaveSettings::list_path, R"(["Alpha","0","Beta"])");
  make_world("Alpha");
  make_world("Beta");
  start();
  EXPECT_FALSE(eng::Files::exists(files.doc(SaveSettings::old_settings_a)));
  EXPECT_FALSE(eng::Files::exists(files.doc(SaveSettings::old_settings_b)));
  EXPECT_EQ(file(SaveSettings::settings_path)["draw_mode"], "linear");
  EXPECT_EQ(file(SaveSettings::list_path), (eng::Json{{"Alpha", "save"}, {"Beta", "save"}}));
  EXPECT_EQ(s.get_numSaves(), 2);
}

TEST_F(SettingsFixture, MigrationKeepsAListAlreadyInObjectForm) {
  // Neither name has a map here, so the check is on the stored file, which keeps both, and not on
  // the names held in memory.
  put(SaveSettings::list_path, R"({"Alpha":"save","Beta":"save"})");
  start();
  EXPECT_EQ(file(SaveSettings::list_path), (eng::Json{{"Alpha", "save"}, {"Beta", "save"}}));
}

TEST_F(SettingsFixture, MissingListAloneKeepsStoredSettings) {
  // With settings present and the list absent, just the list may be created; writing the defaults
  // as well would turn "polish" back to "english".
  put(SaveSettings::settings_path, R"({"language":"polish","effects":"off"})");
  start();
  EXPECT_EQ(s.string_setting("language"), "polish");
  EXPECT_EQ(file(SaveSettings::settings_path)["effects"], "off");
  EXPECT_TRUE(file(SaveSettings::list_path).empty());
}

TEST_F(SettingsFixture, DamagedSettingsFallBackToDefaultsAndTheNextSaveIsValid) {
  // The texts are an object cut short, two valid JSON values that are not tables, and a file with
  // nothing in it. The same store serves every pass, so start() must also replace what the pass
  // before had loaded.
  for (const char* bad : {"{\"language\": \"pol", "42", "\"text\"", ""}) {
    SCOPED_TRACE(bad);
    put(SaveSettings::settings_path, bad);
    put(SaveSettings::list_path, R"({"Alpha":"save"})");
    make_world("Alpha");
    start();
    EXPECT_EQ(s.string_setting("language"), "english");
    EXPECT_EQ(s.string_setting("draw_mode"), "linear");
    EXPECT_EQ(s.get_numSaves(), 1);
    s.save_params("effects", "off");
    const auto st = file(SaveSettings::settings_path);
    EXPECT_EQ(st["effects"], "off");
    // The damaged file held no usable language, so finding it here shows that the save wrote the
    // whole default record and not just the changed key.
    EXPECT_EQ(st["language"], "english");
  }
}

// A damaged list is made again from the world folders that hold a map; the damaged file is kept.
TEST_F(SettingsFixture, DamagedListIsMadeAgainFromTheWorldFolders) {
  // A list can be cut short, be a plain number, hold numbers in place of names, or not be JSON;
  // each form leads to the same rebuild.
  for (const char* bad : {"[\"Al", "42", "[1,2]", "\xff\xfe{"}) {
    SCOPED_TRACE(bad);
    // Gamma and the kept .bad copy from the pass before would otherwise still be in the folder and
    // could satisfy the checks by themselves.
    std::filesystem::remove_all(dir.path);
    std::filesystem::create_directories(dir.path);
    put(SaveSettings::settings_path, R"({"language":"turkish"})");
    put(SaveSettings::list_path, bad);
    make_world("Alpha");
    make_world("Beta");
    eng::Files::make_dirs(files.doc("worlds/Unmade/map"));  // a creation cut short: no map
    console.clear();
    start();
    EXPECT_EQ(s.save_names(), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(s.string_setting("language"), "turkish");
    EXPECT_EQ(file(SaveSettings::list_path), (eng::Json{{"Alpha", "save"}, {"Beta", "save"}}));
    EXPECT_EQ(eng::Files::read(files.doc(std::string(SaveSettings::list_path) + ".bad")), bad);
    EXPECT_TRUE(console.contains("made again from 2 world folders"));
    // The next new world adds to the list instead of replacing it.
    s.save_name("Gamma");
    // Alpha and Beta from the folders plus Gamma make 3; a list replaced by the new name would
    // have 1.
    EXPECT_EQ(file(SaveSettings::list_path).size(), 3u);
  }
}

// A lost list, or a damaged one met by the migration of older settings, comes back from the folders too.
TEST_F(SettingsFixture, ListLostOrDamagedWithoutSettingsComesBackFromTheWorldFolders) {
  for (const char* list : {"", "{\"Al"}) {
    SCOPED_TRACE(list);
    std::filesystem::remove_all(dir.path);
    std::filesystem::create_directories(dir.path);
    make_world("Alpha");
    // Either the damaged list is stored without settings, or settings are stored without a list,
    // so each pass lacks one of the two files.
    if (*list) {
      put(SaveSettings::list_path, list);
    } else {
      put(SaveSettings::settings_path, R"({"language":"polish"})");
    }
    start();
    EXPECT_EQ(s.save_names(), std::vector<std::string>{"Alpha"});
    EXPECT_EQ(file(SaveSettings::list_path), (eng::Json{{"Alpha", "save"}}));
    if (*list) {
      EXPECT_EQ(eng::Files::read(files.doc(std::string(SaveSettings::list_path) + ".bad")), list);
    } else {
      EXPECT_EQ(s.string_setting("language"), "polish");
    }
  }
}

// A listed world whose creation never finished (no map in its folder) is left out, never made anew; a
// name that cannot be a folder stays, for the loading screen to refuse.
TEST_F(SettingsFixture, AListedNameWithoutAMapIsLeftOut) {
  // Half has a folder without a map and Gone has no folder; both count as unfinished.
  put(SaveSettings::list_path, R"({"Alpha":"save","Half":"save","Gone":"save","../x":"save"})");
  make_world("Alpha");
  eng::Files::make_dirs(files.doc("worlds/Half/world_data"));
  start();
  // Names come back in key order, and '.' sorts before the letters, so "../x" is first.
  EXPECT_EQ(s.save_names(), (std::vector<std::string>{"../x", "Alpha"}));
  EXPECT_TRUE(console.contains("\"Half\" has no map file"));
  EXPECT_TRUE(console.contains("\"Gone\" has no map file"));
}

TEST_F(SettingsFixture, EmptyTablesReadBackInEitherForm) {
  // An empty table may be stored as an array, so "[]" has to load as an empty object and not be
  // taken for damage.
  put(SaveSettings::settings_path, "[]");
  put(SaveSettings::list_path, "[]");
  start();
  EXPECT_EQ(s.get_numSaves(), 0);
  EXPECT_TRUE(s.get_settings().is_object());
}

TEST_F(SettingsFixture, SaveParamsRewritesTheWholeRecord) {
  start();
  const auto before = file(SaveSettings::settings_path);
  s.save_params("effects", "off");
  auto after = file(SaveSettings::settings_path);
  EXPECT_EQ(after["effects"], "off");
  // Putting the old value back makes the two records comparable as a whole, which shows that no
  // other key changed.
  after["effects"] = before["effects"];
  EXPECT_EQ(after, before);
}

TEST_F(SettingsFixture, ListOperations) {
  start();
  s.save_name("Alpha");
  s.save_name("Beta");
  EXPECT_EQ(s.get_name("Alpha"), "Alpha");
  // Look-up is case-sensitive and gives no value for a name that is not listed.
  EXPECT_EQ(s.get_name("alpha"), std::nullopt);
  EXPECT_EQ(s.get_numSaves(), 2);
  // With the file gone, the list written next can come just from memory, so both names must return
  // although nothing was deleted.
  eng::Files::remove(files.doc(SaveSettings::list_path));
  s.delete_worldS("Gamma");  // not listed: the list is still written
  EXPECT_EQ(file(SaveSettings::list_path), (eng::Json{{"Alpha", "save"}, {"Beta", "save"}}));
  s.delete_worldS("Alpha");
  EXPECT_EQ(file(SaveSettings::list_path), (eng::Json{{"Beta", "save"}}));
}

TEST_F(SettingsFixture, CreateInitDirsMakesTheSixFoldersAndRefusesUnsafeNames) {
  start();
  s.createInitDirs("Home");
  for (const char* d : {"block_data", "chest_data", "player_data", "world_data", "chunks", "map"}) {
    EXPECT_TRUE(eng::Files::is_dir(files.doc(std::string("worlds/Home/") + d))) << d;
  }
  // Refused are the empty name, the two dot names, names with either slash, and names with a
  // control character such as a line feed or 0x7f.
  for (const std::string& bad :
       std::vector<std::string>{"", ".", "..", "a/b", "../x", "a\\b", "a\nb", "t\x7f"}) {
    s.createInitDirs(bad);
  }
  EXPECT_EQ(eng::Files::list(files.doc("worlds")), std::vector<std::string>{"Home"});
  // The four folders of the first start are still the sole entries, so "../x" made nothing beside
  // worlds.
  EXPECT_EQ(eng::Files::list(dir.path).size(), 4u);
}

}  // namespace
