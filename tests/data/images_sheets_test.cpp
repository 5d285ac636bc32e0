/*
 * Checks the tables that cut sprite sheets into frames, and whether the shipped images fit them. A
 * name leads to a frame number counted from 1, the number to a rectangle in content units, and
 * frameInImage turns that rectangle into one for an image of a given size. Mob atlases and armour
 * sheets are built on the same tables. No display is needed, because image sizes are read from the
 * PNG headers.
 */
#include <gtest/gtest.h>

#include "data/armor_data.h"
#include "data/mob_skins.h"
#include "data/sheet_data.h"
#include "data/skin_formats.h"
#include "images_png_util.h"
#include "test_util.h"

using namespace zandri;

TEST(FrameTables, NamesGiveTheirNumbersAndUnknownNamesGiveNothing) {
  struct Case {
    const SheetTable& t;
    const char* name;
    int number;
  } cases[] = {{chest_sheet(), "chest_latch", 3}, {fence_sheet(), "gate2", 6},
               {moon_phases(), "new", 5},         {moon_phases(), "waxing_gibbous", 8},
               {icon_sheet(), "hunger_half", 12}, {particle_sheet(), "fire_2", 10},
               {widget_sheet(), "button_sel", 5}};
  for (const auto& c : cases) {
    // The lookup function and the exposed map must give the same number, since callers may use
    // either one.
    EXPECT_EQ(c.t.getFrameIndex(c.name), c.number) << c.t.name() << " " << c.name;
    EXPECT_EQ(c.t.frameIndex().at(c.name), c.number);
  }
  // Unknown names give an empty result rather than a number such as 0, so callers must test it
  // before use.
  EXPECT_FALSE(chest_sheet().getFrameIndex("chest_front"));
  EXPECT_FALSE(zandri::mob_atlas("cow_skin")->getFrameIndex("head_back"));
}

TEST(FrameTables, RectanglesAsLaidOut) {
  // Frames may overlap: numbers 2 and 3 start at the same corner and differ only in width, 16
  // against 32.
  EXPECT_EQ(*fence_sheet().frame(2), (FrameRect{0, 0, 16, 5}));
  EXPECT_EQ(*fence_sheet().frame(3), (FrameRect{0, 0, 32, 5}));
  EXPECT_EQ(*fence_sheet().frame(5), (FrameRect{0, 0, 8, 32}));
  EXPECT_EQ(*block_particleSheet().frame(1), (FrameRect{16, 16, 8, 8}));
  EXPECT_EQ(*block_particleSheet().frame(2), (FrameRect{0, 0, 8, 8}));
  EXPECT_EQ(*block_particleSheet().frame(3), (FrameRect{24, 24, 8, 8}));
  EXPECT_EQ(*particle_sheet().frame(8), (FrameRect{120, 0, 16, 16}));
  // Numbers start at 1 and the chest has three frames, so 0 and 4 are the nearest invalid values
  // on either side.
  EXPECT_FALSE(chest_sheet().frame(0));
  EXPECT_FALSE(chest_sheet().frame(4));
}

TEST(FrameTables, MoonFramesAreClippedToTheirImage) {
  const auto& m = moon_phases();
  EXPECT_EQ(m.contentHeight(), 126);
  // The fifth frame ends at 128 while the content is declared 126 high. In proportion to an image
  // 128 high, that edge would land near 130, so it has to be clipped to the image.
  EXPECT_EQ(m.frame(5)->y + m.frame(5)->height, 128);  // beyond the content height
  auto size = testutil::png_size(testutil::resources() / "textures/environment/moon_phases.png");
  ASSERT_TRUE(size);
  for (int n = 1; n <= 8; ++n) {
    auto r = m.frameInImage(n, size->first, size->second);
    ASSERT_TRUE(r) << n;
    EXPECT_GE(r->x, 0);
    EXPECT_GE(r->y, 0);
    EXPECT_LE(r->x + r->width, size->first + 1e-9);
    EXPECT_LE(r->y + r->height, size->second + 1e-9) << n;
    // Clipping may only shave off the edge. A frame that lost much of its height would show a cut
    // moon, even though it passed the bounds above.
    EXPECT_GT(r->height, 60) << n;
  }
}

TEST(FrameTables, AnImageOfAnotherSizeIsCutAtTheSameProportions) {
  // The image is half the size of the table's content, 16 / 32, so each measure is halved: 5
  // becomes 2.5, 6 becomes 3 and 32 becomes 16.
  auto r = fence_sheet().frameInImage(1, 16, 16);  // "post" 5, 0, 6 x 32 of a 32-unit texture
  ASSERT_TRUE(r);
  EXPECT_DOUBLE_EQ(r->x, 2.5);
  EXPECT_DOUBLE_EQ(r->width, 3);
  EXPECT_DOUBLE_EQ(r->height, 16);
}

TEST(FrameTables, EveryFrameOfEveryTableLiesInsideItsContent) {
  for (const auto* t : all_sheet_tables()) {
    if (t->name() == "moon_phases") continue;  // clipped instead, see above
    for (int n = 1; n <= t->numFrames(); ++n) {
      auto f = *t->frame(n);
      EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.x + f.width <= t->contentWidth() &&
                  f.y + f.height <= t->contentHeight())
          << t->name() << " frame " << n;
    }
    // Every name must also lead to an existing frame, or the lookup would return a number with no
    // rectangle behind it.
    for (const auto& [name, n] : t->frameIndex()) EXPECT_TRUE(t->frame(n)) << t->name() << " " << name;
  }
}

TEST(MobAtlases, SeventeenAtlasesWithTheirFrameCounts) {
  const std::pair<const char*, int> counts[] = {
      {"cat_skin", 9},    {"chicken_skin", 8},   {"cow_skin", 9},      {"creeper_skin", 4},
      {"horse_skin", 32}, {"horse_markings", 6}, {"iron_skin", 8},     {"pig_skin", 8},
      {"sheep_skin", 7},  {"sheep_fur", 7},      {"skeleton_skin", 6}, {"snow_skin", 4},
      {"spider_skin", 6}, {"villager_skin", 7},  {"wolf_skin", 8},     {"wolf_collar_skin", 1},
      {"zombie_skin", 5}};
  // The total is checked as well as the listed names, so an atlas added without an entry in this
  // list makes the test fail.
  EXPECT_EQ(mob_atlases().size(), 17u);
  for (auto [name, n] : counts) {
    const auto* a = mob_atlas(name);
    ASSERT_TRUE(a) << name;
    EXPECT_EQ(a->numFrames(), n) << name;
    // As many names as frames: sharing a picture is done by repeating a rectangle under another
    // number, not by giving one frame two names.
    EXPECT_EQ(static_cast<int>(a->frameIndex().size()), n) << name;
  }
}

TEST(MobAtlases, SharedLegRectanglesAndOverlays) {
  // Both lookups are dereferenced unchecked, so the helper may only be called with names that
  // exist.
  auto rect = [](const char* atlas, const char* name) {
    const auto* a = mob_atlas(atlas);
    return *a->frame(*a->getFrameIndex(name));
  };
  // Opposite legs use the same part of the picture, and overlays use the same rectangles as the
  // skin beneath them, so the two line up when drawn on top of each other.
  EXPECT_EQ(rect("cow_skin", "leg_lb"), rect("cow_skin", "leg_rf"));
  EXPECT_EQ(rect("pig_skin", "leg_lf"), rect("pig_skin", "leg_rb"));
  EXPECT_EQ(rect("sheep_fur", "leg_lb_wool"), rect("sheep_fur", "leg_rf_wool"));
  EXPECT_EQ(rect("sheep_fur", "body_right_wool"), rect("sheep_skin", "body_right"));
  EXPECT_EQ(rect("horse_markings", "neck_markings"), rect("horse_skin", "neck"));
  EXPECT_EQ(rect("horse_markings", "rr_leg_markings"), rect("horse_skin", "rear_right_leg_upper"));
  for (auto [overlay, main] :
       {std::pair{"horse_markings", "horse_skin"}, std::pair{"sheep_fur", "sheep_skin"},
        std::pair{"wolf_collar_skin", "wolf_skin"}})
    for (const auto& [name, n] : mob_atlas(overlay)->frameIndex())
      EXPECT_FALSE(mob_atlas(main)->getFrameIndex(name)) << overlay << " " << name;
}

TEST(MobAtlases, GeneratedImagesHaveTheAtlasContentSize) {
  const auto pack = testutil::resources() / "textures/packs/dirozoz_uduzu/assets/varnstead/textures";
  for (const auto& use : mob_atlas_images()) {
    const auto* a = mob_atlas(use.atlas);
    ASSERT_TRUE(a) << use.atlas;
    for (auto img : use.images) {
      auto size = testutil::png_size(pack / std::string(img));
      ASSERT_TRUE(size) << img;
      // With image and content equally large, the frame rectangles apply to the picture pixel for
      // pixel, without scaling.
      EXPECT_EQ(size->first, a->contentWidth()) << img;
      EXPECT_EQ(size->second, a->contentHeight()) << img;
    }
  }
}

TEST(ArmourSheets, LayersAndPairs) {
  EXPECT_EQ(armor_skin_layer1().numFrames(), 20);
  EXPECT_EQ(armor_skin_layer2().numFrames(), 8);
  EXPECT_EQ(*armor_skin_layer1().frame(14), (FrameRect{40, 40, 16, 24}));
  EXPECT_EQ(*armor_skin_layer2().frame(8), (FrameRect{64, 54, 16, 10}));
  // No part name occurs in both layers, which lets get_armr choose the layer from the name alone.
  for (const auto& [name, n] : armor_skin_layer1().frameIndex())
    EXPECT_FALSE(armor_skin_layer2().getFrameIndex(name));
  // The result is a frame number and a sheet name made of the material and the layer digit. The
  // number is not enough by itself: legging_front and helmet_front are both frame 2, but on iron2
  // and iron1.
  EXPECT_EQ(get_armr("belt_back", "diamond"), (std::pair<int, std::string>{8, "diamond2"}));
  EXPECT_EQ(get_armr("boot_left", "gold"), (std::pair<int, std::string>{11, "gold1"}));
  EXPECT_EQ(get_armr("legging_front", "iron"), (std::pair<int, std::string>{2, "iron2"}));
  EXPECT_EQ(get_armr("helmet_front", "iron"), (std::pair<int, std::string>{2, "iron1"}));
  // Near misses and empty names give nothing: the armour part is called legging_front, not
  // leg_front.
  EXPECT_FALSE(get_armr("leg_front", "iron"));
  EXPECT_FALSE(get_armr("", "iron"));
}

TEST(ArmourSheets, EveryMaterialHasBothLayersInTheDefaultPack) {
  const auto pack = testutil::resources() / "textures/packs/dirozoz_uduzu/assets/varnstead/textures";
  for (auto m : kArmorMaterials)
    for (int layer : {1, 2}) {
      auto size = testutil::png_size(pack / armor_image_path(m, layer));
      ASSERT_TRUE(size) << m << layer;
      EXPECT_EQ(*size, (std::pair{128, 64}));
    }
}

TEST(ArmourSheets, AnImageMissingFromThePackComesFromTheDefaultPack) {
  // rarud_u has the iron layer-1 image but not iron layer 2
  auto exists = [](const std::string& p) { return std::filesystem::exists(testutil::resources() / p); };
  // The file check is passed in as a function, so the choice between packs can be tested without
  // loading any texture.
  auto sources = armor_sheet_sources("rarud_u", "dirozoz_uduzu", exists);
  ASSERT_EQ(sources.size(), 10u);
  auto find = [&](const char* sheet) {
    for (const auto& s : sources)
      if (s.sheet == sheet) return s;
    // An unknown sheet gives an empty record, so the comparisons below fail with a readable
    // message.
    return ArmorSheetSource{};
  };
  EXPECT_EQ(find("iron1").path,
            "textures/packs/rarud_u/assets/varnstead/textures/models/armor/iron_layer_1.png");
  EXPECT_FALSE(find("iron1").from_default_pack);
  EXPECT_EQ(find("iron2").path,
            "textures/packs/dirozoz_uduzu/assets/varnstead/textures/models/armor/iron_layer_2.png");
  EXPECT_EQ(find("iron2").layer, 2);
  EXPECT_TRUE(find("leather1").from_default_pack);
  for (const auto& s : sources) EXPECT_TRUE(exists(s.path)) << s.sheet;
  auto seq = armor_sequences();
  // Ten sequences: five materials with two layers each. Their frame counts, 20 and 8, match the
  // two layer tables.
  ASSERT_EQ(seq.size(), 10u);
  EXPECT_EQ(seq[0].name, "leather1");
  EXPECT_EQ(seq[0].count, 20);
  EXPECT_EQ(seq[9].name, "chainmail2");
  EXPECT_EQ(seq[9].count, 8);
}
