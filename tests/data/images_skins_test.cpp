/*
 * Checks how a skin image is recognised by its pixel size, which frame tables and preview layouts
 * belong to each format, and how imported skin files are named and deleted. The format tests
 * compare the tables with each other and with fixed rectangles, and the built-in test puts the
 * sizes of real image files through the same size lookup. The import tests each work in a
 * temporary folder of their own.
 */
#include <gtest/gtest.h>

#include "data/imported_skins.h"
#include "data/skin_formats.h"
#include "engine/files.h"
#include "images_png_util.h"
#include "test_util.h"

using namespace zandri;

// Only an exact pair counts, width first, so 32 by 64 has no format. The pairs 643, 2 and 6, 432
// give the same digits as 64, 32 when written together, 6432, and must still be told apart from
// it.
TEST(SkinFormats, ToldApartBySizeAlone) {
  struct Case {
    int w, h;
    std::optional<std::string> key;
  } cases[] = {{64, 32, "old_skin"},         {64, 64, "new_skin"},     {128, 64, "large_old_skin"},
               {128, 128, "large_new_skin"}, {100, 100, std::nullopt}, {32, 64, std::nullopt},
               {643, 2, std::nullopt},       {6, 432, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(skin_format_key(c.w, c.h), c.key) << c.w << "x" << c.h;
  EXPECT_EQ(skin_format("old_skin")->numFrames(), 23);
  EXPECT_EQ(skin_format("new_skin")->numFrames(), 48);
  // The scale halves as the sheet doubles, so both previews come out equally large: 128 * 1.5 and
  // 64 * 3 are both 192.
  EXPECT_EQ(skin_preview_scale("large_new_skin"), 1.5);
  EXPECT_EQ(skin_preview_scale("old_skin"), 3);
  EXPECT_FALSE(skin_format("player_skin"));
}

TEST(SkinFormats, LargeFormatsAreTheirTwinsDoubled) {
  for (auto [small, large] :
       {std::pair{"old_skin", "large_old_skin"}, std::pair{"new_skin", "large_new_skin"}}) {
    const auto *s = skin_format(small), *l = skin_format(large);
    EXPECT_EQ(l->contentWidth(), 2 * s->contentWidth());
    EXPECT_EQ(l->contentHeight(), 2 * s->contentHeight());
    // Equal name maps mean that frame n is the same face in both tables, which the comparison by
    // number below depends on.
    EXPECT_EQ(s->frameIndex(), l->frameIndex());
    for (int n = 1; n <= s->numFrames(); ++n) {
      auto a = *s->frame(n), b = *l->frame(n);
      EXPECT_EQ(b, (FrameRect{2 * a.x, 2 * a.y, 2 * a.width, 2 * a.height})) << small << " " << n;
    }
  }
}

TEST(SkinFormats, FaceNamesOfOldAndNewLayouts) {
  const auto* o = skin_format("old_skin");
  const auto* n = skin_format("new_skin");
  // Both lookups are dereferenced unchecked, so pass only names the table holds.
  auto rect = [](const SheetTable* t, const char* name) { return *t->frame(*t->getFrameIndex(name)); };
  // the left limb of an old skin mirrors the right one
  EXPECT_EQ(rect(o, "left_leg_right"), (FrameRect{8, 20, 4, 12}));
  EXPECT_EQ(rect(o, "left_leg_left"), (FrameRect{0, 20, 4, 12}));
  EXPECT_EQ(o->getFrameIndex("right_leg_back"), o->getFrameIndex("left_leg_back"));
  EXPECT_EQ(o->getFrameIndex("placeholder"), 23);
  EXPECT_FALSE(o->getFrameIndex("right_leg_front_overlay"));
  // Limbs of the new layout are named by side, so a limb name without one finds nothing.
  EXPECT_FALSE(n->getFrameIndex("leg_front"));
  EXPECT_FALSE(n->getFrameIndex("arm_front"));
  EXPECT_EQ(n->getFrameIndex("head_right"), 1);
  EXPECT_EQ(n->getFrameIndex("left_arm_left_overlay"), 47);
  EXPECT_EQ(rect(n, "body_back"), (FrameRect{32, 20, 8, 12}));
  EXPECT_EQ(rect(n, "left_arm_front"), (FrameRect{36, 52, 4, 12}));
  EXPECT_EQ(rect(n, "right_leg_right_overlay"), (FrameRect{0, 36, 4, 12}));
}

TEST(SkinFormats, PreviewLayoutsNameFramesTheirFormatHolds) {
  for (const char* key : {"old_skin", "new_skin", "large_old_skin", "large_new_skin"}) {
    auto l = skin_preview_layout(key);
    EXPECT_EQ(l.sprites.size(), skin_format_is_new(key) ? 12u : 7u);
    for (const auto& s : l.sprites)
      EXPECT_TRUE(skin_format(key)->getFrameIndex(s.frame)) << key << " " << s.frame;
  }
  // The sign flips the image, and the size is the preview scale, 3 for this format.
  EXPECT_EQ(skin_preview_layout("old_skin").sprites[4].xScale, -3);  // the second arm is mirrored
  EXPECT_EQ(skin_preview_layout("large_old_skin").sprites[0].xScale, 1.5);
}

TEST(BuiltInSkins, TenSkinsInAllFourFormats) {
  std::set<std::string> formats;
  ASSERT_EQ(defaultSkins().size(), 10u);
  for (const auto& name : defaultSkins()) {
    auto size = testutil::png_size(testutil::resources() / "textures/player_skins" / name);
    ASSERT_TRUE(size) << name;
    auto key = skin_format_key(size->first, size->second);
    ASSERT_TRUE(key) << name;
    formats.insert(*key);
  }
  // The built-in files must cover four different formats between them, so replacing one can fail
  // here even when its own size is valid.
  EXPECT_EQ(formats.size(), 4u);
  EXPECT_TRUE(defaultSkins().count(std::string(kDefaultSkin)));
}

TEST(ImportedSkins, ANewImportNeverTakesTheNameOfAnExistingSkin) {
  testutil::TempDir dir;
  eng::Files files(dir.path, dir.path);
  EXPECT_EQ(free_import_name(files), "skin1.png");  // no folder yet
  const auto skins = dir.path / "imported_skins";
  std::filesystem::create_directories(skins);
  for (const char* n : {"skin1.png", "skin2.png", "skin3.png"}) eng::Files::write(skins / n, "x");
  EXPECT_EQ(free_import_name(files), "skin4.png");
  // after skin1 is deleted two files remain, so the count points at skin3, which exists
  ASSERT_EQ(delete_imported(files, "skin1.png"), true);
  EXPECT_EQ(free_import_name(files), "skin4.png");
  eng::Files::write(skins / "skin4.png", "x");
  // Three files remain, skin2 to skin4, so the count again points at a taken name, skin4, and the
  // answer has to move on to skin5.
  EXPECT_EQ(free_import_name(files), "skin5.png");
}

TEST(ImportedSkins, DeleteRemovesOnlyTheExactFile) {
  testutil::TempDir dir;
  eng::Files files(dir.path, dir.path);
  EXPECT_FALSE(delete_imported(files, "skin1.png"));  // no folder
  const auto skins = dir.path / "imported_skins";
  std::filesystem::create_directories(skins);
  eng::Files::write(skins / "skin12.png", "x");
  eng::Files::write(dir.path / "settings.png", "x");
  // Near misses of the stored name, the empty name, folder names and a path that leads to an
  // existing file one level up must all be refused.
  for (const char* bad : {"skin1.png", "skin1", "", ".", "..", "../settings.png", "skin12.pn"})
    EXPECT_FALSE(delete_imported(files, bad)) << bad;
  EXPECT_TRUE(std::filesystem::exists(skins / "skin12.png"));
  EXPECT_TRUE(std::filesystem::exists(dir.path / "settings.png"));
  EXPECT_EQ(delete_imported(files, "skin12.png"), true);
  EXPECT_FALSE(std::filesystem::exists(skins / "skin12.png"));
  EXPECT_FALSE(delete_imported(files, "skin12.png"));
}
