#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "misc/localisation.h"
#include "test_util.h"

namespace {

struct LangFixture : ::testing::Test {
  eng::Files files{std::filesystem::temp_directory_path(), testutil::resources()};
  eng::Console console;
  zandri::BaseLang lang{files, console};
};

TEST_F(LangFixture, SelectsByTheLanguageSetting) {
  EXPECT_EQ(lang.result_language(), nullptr);
  EXPECT_EQ(lang.text("play"), "play");
  const auto* en = lang.load_lang("english");
  ASSERT_NE(en, nullptr);
  EXPECT_EQ(en->text("play"), "Play");
  EXPECT_EQ(en->text("world"), "World Name: ");
  EXPECT_EQ(en->text("linearDesc"), "Linear scaling will enlarge images with a smoother visual appearance.");
  EXPECT_EQ(lang.load_lang("klingon"), nullptr);
  EXPECT_EQ(lang.result_language(), en);
  lang.load_lang("turkish");
  EXPECT_EQ(lang.text("play"), "Oyna");
  EXPECT_EQ(lang.text("Block already in location"), "Block already in location");
  EXPECT_EQ(lang.text("no_such_key"), "no_such_key");
}

// Every table holds the same keys, each with a text.
TEST_F(LangFixture, AllFiveTablesHoldTheSameKeys) {
  const auto* en = lang.load_lang("english");
  ASSERT_GT(en->texts().size(), 100u);
  for (const char* name : {"polish", "portuguese", "russian", "turkish"}) {
    const auto* t = lang.load_lang(name);
    for (const auto& [key, text] : en->texts()) {
      EXPECT_TRUE(t->has(key)) << name << " lacks " << key;
      EXPECT_FALSE(t->text(key).empty()) << name << " " << key;
    }
    EXPECT_EQ(t->texts().size(), en->texts().size()) << name;
  }
}

// Every `lang_key("...")` written in the game's code exists in all five tables.
TEST_F(LangFixture, EveryKeyUsedInTheCodeExists) {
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
  ASSERT_FALSE(keys.empty());
  for (const char* name : {"english", "polish", "portuguese", "russian", "turkish"}) {
    const auto* t = lang.load_lang(name);
    for (const auto& k : keys) EXPECT_TRUE(t->has(k)) << name << " lacks " << k;
  }
}

}  // namespace
