/*
 * Runs BaseLang on the real language resources and checks selection, fallback, the English wording
 * and that the five tables agree with each other and with the source code. Loading a table both
 * returns it and makes it the current one, so some tests read through the returned pointer and
 * others through lang itself. The key comparison keeps the English pointer while further languages
 * load, so a table has to stay valid after another one is selected.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "misc/localisation.h"
#include "test_util.h"

namespace {

// Members are built in the order written, and files and lang take the ones above them, so the
// order matters. Each test gets a new fixture, so no selected language carries over.
struct LangFixture : ::testing::Test {
  testutil::TempDir dir;
  eng::Files files{dir.path, testutil::resources()};
  eng::Console console;
  zandri::BaseLang lang{files, console};
};

TEST_F(LangFixture, SelectsByTheLanguageSetting) {
  EXPECT_EQ(lang.result_language(), nullptr);
  EXPECT_EQ(lang.text("play"), "play");
  const auto* en = lang.load_lang("english");
  ASSERT_NE(en, nullptr);
  EXPECT_EQ(en->text("play"), "Play");
  // The trailing space belongs to the text.
  EXPECT_EQ(en->text("world"), "World Name: ");
  EXPECT_EQ(en->text("linearDesc"), "Linear scaling will enlarge images with a smoother visual appearance.");
  // An unknown language gives null and leaves English selected.
  EXPECT_EQ(lang.load_lang("klingon"), nullptr);
  EXPECT_EQ(lang.result_language(), en);
  lang.load_lang("turkish");
  EXPECT_EQ(lang.text("play"), "Oyna");
  EXPECT_EQ(lang.text("Block already in location"), "Block already in location");
  // A key without a text comes back as it is, here with Turkish selected, just as it did before a
  // table was loaded.
  EXPECT_EQ(lang.text("no_such_key"), "no_such_key");
}

// The English texts that the screens show word for word.
TEST_F(LangFixture, EnglishTextsWordForWord) {
  const std::pair<const char*, const char*> texts[] = {
      {"play", "Play"},
      {"textures", "Textures"},
      {"credits", "Credits"},
      {"back", "Back"},
      {"new_world", "New World"},
      {"load_world", "Load World"},
      {"delete_world", "Delete World"},
      {"world", "World Name: "},
      {"no_image", "No Image Found"},
      {"InvFull", "Inventory Full"},
      {"videoLab", "Video Settings"},
      {"current_scale", "Current Scale Mode:"},
      {"linear", "Linear"},
      {"nearest", "Nearest"},
      {"scaleLinear", "Scale Mode: Linear"},
      {"scaleNearest", "Scale Mode: Nearest"},
      {"linearDesc", "Linear scaling will enlarge images with a smoother visual appearance."},
      {"nearestDesc", "Nearest scaling will enlarge images with a sharper visual appearance."},
      {"scale_changeSucc", "Scale mode successfully changed."},
      {"scale_modeConf", "Changes will not take effect until you restart Zandri. Please restart Zandri."},
      {"rarudU_site", "RarudU Site"},
      {"dirozoz_uduzu", "Pumpkin Patch Site"},
      {"creating", "Creating: "},
      {"loading", "Loading: "},
      {"baking", "Tap on a block to mine it."},
      {"smelting", "You can color wool and sheep with dye."},
      {"summon", "There are three different modes. Creative, Sandbox, and Survival."},
      {"brains", "You can find spider web in cave systems."},
      {"finishing",
       "Zandri worlds are comprised of three layers. A background layer, middle layer, and a foreground "
       "layer."},
      {"official_site", "Official Site"},
      {"close", "Close"},
      {"hills", "Hills"},
      {"mountains", "Mountains"},
      {"select_world", "Select World"},
      {"ld_sounds", "Emeralds can be thrown to teleport you."},
      {"building", "Building World.."},
      {"loading_classes", "Loading Classes..."},
      {"creating_player", "Creating Player..."},
  };
  const auto* en = lang.load_lang("english");
  for (const auto& [key, text] : texts) EXPECT_EQ(en->text(key), text) << key;
  // Keys whose texts the tables choose: every one is there, also for screens not open yet.
  std::istringstream chosen(
      "accent_color areaNotFound autoJump blocksDestroyed brairs_glen bu_msg challangeMode "
      "challangeModeDesc chest coal_ore combo controlMenu controls craft craft_all create creative "
      "delete deleteSkins delete_skin diamond_ore diamonds_desc dimensionMsg directional download "
      "emerald_ore english enterName enterNewName error exit_app exit_app1 flatville game_options "
      "gold_ore grasmere import importSuccess inventory iron_ore joystick lang mainmenu mobsKilled "
      "modeoptions more more_apps nameToLong no noName noSavedWorlds noSymbols noWorlds notAble "
      "notSelected nowSelect ok oops opt polish portuguese pumpkin_msg quit resetSkins russian sandbox "
      "save_screen save_world savior_msg1 savior_msg2 screen_shot select selectLanguage selectWorldErr "
      "setEfxOff setEfxOn set_clear set_day set_night set_rain set_snow set_storm shorterName "
      "skinDeleted skin_menu skins skinsMsg sound_options statistics statisticsTitle success support "
      "survival timesKilled totalBlocks turkish wandermere weather_options worldCorrupt worldExists "
      "worldSize wrongDimensions yes youDied");
  // Extraction splits at white space, so each piece of the literal above but the last has to end
  // in a space; without it challangeMode and challangeModeDesc would fuse into one key.
  for (std::string key; chosen >> key;) EXPECT_TRUE(en->has(key)) << key;
}

// Every table holds the same keys, each with a text.
TEST_F(LangFixture, AllFiveTablesHoldTheSameKeys) {
  const auto* en = lang.load_lang("english");
  // With too few keys the loop below would pass having compared next to nothing.
  ASSERT_GT(en->texts().size(), 100u);
  for (const char* name : {"polish", "portuguese", "russian", "turkish"}) {
    const auto* t = lang.load_lang(name);
    for (const auto& [key, text] : en->texts()) {
      EXPECT_TRUE(t->has(key)) << name << " lacks " << key;
      EXPECT_FALSE(t->text(key).empty()) << name << " " << key;
    }
    // The loop only proves that no English key is missing. Equal sizes leave no room for extra
    // keys either: 151 entries against 150 in English would pass the loop and fail here.
    EXPECT_EQ(t->texts().size(), en->texts().size()) << name;
  }
}

// Every `lang_key("...")` written in the game's code exists in all five tables.
TEST_F(LangFixture, EveryKeyUsedInTheCodeExists) {
  // Group 1 is the key between the quotes, so lang_key("play") yields play; a call with a variable
  // is not matched. The raw string needs its own delimiter re because the pattern itself contains
  // a closing bracket followed by a quote.
  const std::regex use(R"re(lang_key\("([^"]+)"\))re");
  std::set<std::string> keys;
  for (const auto& e :
       std::filesystem::recursive_directory_iterator(std::filesystem::path(ZANDRI_SOURCE_DIR) / "src")) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path());
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    for (std::sregex_iterator it(text.begin(), text.end(), use), end; it != end; ++it) keys.insert((*it)[1]);
  }
  // An empty set would let the checks below pass without testing a key.
  ASSERT_FALSE(keys.empty());
  for (const char* name : {"english", "polish", "portuguese", "russian", "turkish"}) {
    const auto* t = lang.load_lang(name);
    for (const auto& k : keys) EXPECT_TRUE(t->has(k)) << name << " lacks " << k;
  }
}

}  // namespace
