// Finding an imported skin: an entry of the folder that contains the asked name finds it, with a "."
// of the name standing for any character; the file drawn is the one of the name itself.
#include <gtest/gtest.h>

#include "data/armor_sheets.h"
#include "data/skin_data.h"
#include "images_display_fixture.h"

using namespace zandri;

namespace {

struct Locator : ::testing::Test {
  images_test::Display d;
  ArmorData armor{d.engine.graphics, d.engine.console, "dirozoz_uduzu"};
  SkinData skins{d.engine.graphics, d.engine.files, armor,
                 [](std::string_view) -> std::optional<std::string> { return std::nullopt; }};
  Locator() {
    std::filesystem::create_directories(d.dir.path / "imported_skins");
    // An old-layout skin under a name that differs from the default's layout.
    std::filesystem::copy_file(testutil::resources() / "textures/player_skins/steve.png",
                               d.dir.path / "imported_skins/skin12.png");
  }
};

TEST_F(Locator, ContainsWithTheDotRule) {
  struct Case {
    const char* name;
    bool found;
  } cases[] = {
      {"skin12.png", true},  {"kin12.png", true},  // held inside the entry
      {"skin1..png", true},                        // each "." stands for any character
      {"skin1.png", false},                        // "skin1" + any + "png" is not in "skin12.png"
      {"skin13.png", false}, {"skin12.pngx", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto where = skins.locate(c.name);
    ASSERT_EQ(where.has_value(), c.found);
    if (where) {
      EXPECT_EQ(where->dir, eng::Dir::Documents);
      EXPECT_EQ(where->path, std::string("imported_skins/") + c.name);
    }
  }
  EXPECT_EQ(skins.locate("steve.png")->dir, eng::Dir::Resources) << "built-in names first";
  EXPECT_FALSE(skins.locate("../skin12.png")) << "no path outside the folder";
}

TEST_F(Locator, FramesComeFromTheNamedFileOrTheDefault) {
  EXPECT_EQ(skins.get_frame("skin12.png", "leg_front").sequence, "old_skin");
  // Found through the longer entry, but no file of that name: drawn as the default skin.
  const auto standin = skins.get_frame("kin12.png", "head_front");
  ASSERT_TRUE(standin.sheet);
  EXPECT_EQ(standin.sequence, *skins.format_of({eng::Dir::Resources, "textures/player_skins/player.png"}));
  EXPECT_EQ(skins.get_types({"skin12.png", "kin12.png"}).size(), 1u) << "only a readable file is a skin";
}

}  // namespace
