/*
 * Tests player figures and the armour worn over them on a real display. A skin's image size
 * decides its format, the format decides which part names have a frame, and figures are assembled
 * from those frames. Armour comes from sheets that must be created first, which the fixture does,
 * and its pieces live in a group beside the figure. Later tests capture or read back pixels to
 * confirm that what is drawn matches the tables.
 */
#include <gtest/gtest.h>

#include "data/armor_sheets.h"
#include "data/mob_skins.h"
#include "data/sheet_options.h"
#include "data/skin_data.h"
#include "images_display_fixture.h"
#include "picture.h"

using namespace zandri;

namespace {

// Declaration order matters: the armour data is built from the display, and the skin data from
// both, so each must come after what it uses.
struct Skins : ::testing::Test {
  images_test::Display d;
  ArmorData armor{d.engine.graphics, d.engine.console, "dirozoz_uduzu"};
  SkinData skins{d.engine.graphics, d.engine.files, armor,
                 [this](std::string_view item) -> std::optional<std::string> {
                   if (const auto* t = d.cat.td.td.find(item)) return t->kind;
                   return std::nullopt;
                 }};
  Skins() { armor.create_armorSheets("dirozoz_uduzu", "linear"); }

  // Places a copy of a built-in skin where imported ones are looked for, in the display's own
  // temporary folder, so the shipped files stay untouched.
  void import(const std::string& builtin, const std::string& as) {
    std::filesystem::create_directories(d.dir.path / "imported_skins");
    std::filesystem::copy_file(testutil::resources() / "textures/player_skins" / builtin,
                               d.dir.path / "imported_skins" / as);
  }
  std::string format_of(const std::string& builtin) {
    // The result is dereferenced unchecked, so this is meant for built-in skins that are known to
    // exist.
    return *skins.format_of({eng::Dir::Resources, "textures/player_skins/" + builtin});
  }
};

}  // namespace

TEST_F(Skins, PartFramesByFormat) {
  auto old_head = skins.get_frame("steve.png", "leg_front");
  EXPECT_EQ(old_head.sequence, "old_skin");
  ASSERT_TRUE(old_head.sheet);
  EXPECT_EQ(old_head.sheet->numFrames(), 23u);
  EXPECT_EQ(old_head.frame, 11);
  EXPECT_EQ(old_head.seq.at(0).count, 23);
  // The old format has no overlay parts, so the name gives no frame although the sheet itself is
  // found.
  EXPECT_FALSE(skins.get_frame("steve.png", "right_leg_front_overlay").frame);
  auto fresh = skins.get_frame("player.png", "leg_front");
  EXPECT_EQ(fresh.sequence, "new_skin");
  // The reverse case: leg_front belongs to the old format only. Code that asks for a part has to
  // know the format or handle an empty frame.
  EXPECT_FALSE(fresh.frame);
  // a large old skin's frames are twice a small one's
  auto large = skins.get_frame("joe.png", "head_front");
  EXPECT_EQ(large.sequence, "large_old_skin");
  // A head front is 8 wide in a small skin, so the large one gives 8 x 2 = 16.
  EXPECT_FLOAT_EQ(large.sheet->frame(*large.frame)->width, 16);
  // a skin that is nowhere is drawn as the default skin
  EXPECT_EQ(skins.get_frame("ghost.png", "head_front").sequence, format_of("player.png"));
  EXPECT_EQ(skins.get_frame(std::nullopt, "head_front").sequence, format_of("player.png"));
}

TEST_F(Skins, SearchListsImportedSkinsFirstAndLeavesOutOtherSizes) {
  EXPECT_EQ(skins.search_skins(d.stage(), "linear").size(), 10u);
  import("bill.png", "skin1.png");
  // an image of another size is no skin
  std::filesystem::copy_file(testutil::resources() / "textures/packs/default-kvn/fog.png",
                             d.dir.path / "imported_skins/skin2.png");
  // Two files were added but only one is a skin, so the count goes from 10 to 11. The fog image,
  // at 32 x 32, matches no skin size and is left out.
  auto figs = skins.search_skins(d.stage(), "linear");
  ASSERT_EQ(figs.size(), 11u);
  EXPECT_EQ(figs[0]->name, "skin1.png");
  // The search is told which filter to leave behind, so this shows that the setting is in place
  // once it returns.
  EXPECT_EQ(d.engine.graphics.magFilter(), eng::Filter::Linear);
  // an old-format figure: seven sprites, body, head and hat in front
  auto old = figs[0];
  ASSERT_EQ(old->numChildren(), 7u);
  EXPECT_EQ(old->children().back()->name, "hat_front");
  // Later children are drawn over earlier ones. Third from the end is the body, so the head parts
  // lie over it.
  EXPECT_EQ(old->children()[old->numChildren() - 3]->name, "body_front");
}

TEST_F(Skins, PreviewFiguresOfBothSizesAreEquallyLarge) {
  auto small = skins.create_player(d.stage(), d.stage(), "steve.png", 0, 0, {});
  // The width is read before the next call, because that call removes this figure from the stage.
  const float w_small = small->contentWidth();
  auto large = skins.create_player(d.stage(), d.stage(), "joe.png", 0, 0, {});
  EXPECT_NEAR(large->contentWidth(), w_small, 0.5f);
  EXPECT_TRUE(small->removed());  // the second call leaves one figure
  EXPECT_EQ(skins.previews().size(), 1u);
}

TEST_F(Skins, ArmourOverTheFigureBySlot) {
  skins.create_player(d.stage(), d.stage(), "player.png", 100, 80, {{"helmet", "iron_helmet", std::nullopt}});
  ASSERT_TRUE(skins.armor_group());
  EXPECT_FLOAT_EQ(skins.armor_group()->x, 100);
  EXPECT_FLOAT_EQ(skins.armor_group()->xScale, 2);
  EXPECT_EQ(skins.armor_pieces().size(), 2u);
  skins.load_armorSkin(d.stage(), "chestplate", "gold_chestplate", eng::Color{1, 0, 0, 1});
  // The second chestplate replaces the first. There must be three pieces in slot 2, not six, and
  // all of them must show diamond.
  skins.load_armorSkin(d.stage(), "chestplate", "diamond_chestplate", std::nullopt);
  int chest = 0;
  for (const auto& p : skins.armor_pieces())
    if (p.indx == 2) {
      ++chest;
      EXPECT_EQ(p.sprite->sequence(), "diamond1");
      EXPECT_TRUE(p.sprite->isVisible);
    }
  EXPECT_EQ(chest, 3);
  skins.clear_armr(1);
  // Clearing a slot only makes its pieces transparent. They stay in the list, so every other slot
  // must still have an alpha of 1.
  for (const auto& p : skins.armor_pieces()) EXPECT_EQ(p.sprite->alpha, p.indx == 1 ? 0.f : 1.f);
  skins.kill_players();
  EXPECT_TRUE(skins.armor_pieces().empty());
  EXPECT_FALSE(skins.armor_group());
  // the armour group comes back with the next piece
  EXPECT_TRUE(skins.load_armorSkin(d.stage(), "boots", "leather_boots", std::nullopt));
}

TEST_F(Skins, ArmourSheetsFallBackImageByImageAndRestoreTheFilter) {
  // This pack lacks some images, such as iron layer 2, yet all ten sheets must exist, because each
  // image is replaced separately and not the pack as a whole.
  armor.create_armorSheets("rarud_u", "linear");
  EXPECT_EQ(armor.armorSheet_tbl().size(), 10u);
  EXPECT_EQ(armor.sequences().size(), 10u);
  EXPECT_EQ(d.engine.graphics.magFilter(), eng::Filter::Linear);
  auto legs = armor.get_armorFrame(d.stage(), "iron", "legging_front");
  ASSERT_TRUE(legs);
  EXPECT_EQ(legs.sprite->sequence(), "iron2");
  EXPECT_EQ(legs.sprite->frame(), 2);
  // The sprite is returned hidden, so a caller has to make it visible after placing it.
  EXPECT_FALSE(legs.sprite->isVisible);
  EXPECT_EQ(legs.cls, "iron");
  EXPECT_EQ(legs.sprite->name, "legging_front");
  auto helm = armor.get_armorFrame(d.stage(), "gold", "helmet_front");
  EXPECT_EQ(helm.sprite->sequence(), "gold1");
  EXPECT_FALSE(armor.get_armorFrame(d.stage(), "gold", "leg_front"));
}

TEST_F(Skins, FiguresAsThePlayerSeesThem) {
  d.engine.background = {0.3f, 0.3f, 0.34f, 1};
  auto figs = skins.search_skins(d.stage(), "nearest");
  ASSERT_EQ(figs.size(), 10u);
  for (size_t i = 0; i < figs.size(); ++i) {
    figs[i]->x = 40 + 44 * static_cast<float>(i);
    figs[i]->y = 90;
    // At 44 points apart and 0.7 of their size, the ten figures fit side by side, with the last
    // centre at 40 + 44 x 9 = 436.
    figs[i]->xScale = figs[i]->yScale = 0.7f;
  }
  const char* dir = std::getenv("ZANDRI_SHOT_DIR");
  const auto folder = dir ? std::filesystem::path(dir) : d.dir.path;
  d.engine.step();
  ASSERT_TRUE(d.engine.capture((folder / "skins.png").string()));
  {
    // Ten figures side by side, nothing drawn above or below them.
    testutil::Picture pic(folder / "skins.png");
    ASSERT_TRUE(pic.ok());
    const testutil::Pixel background{77, 77, 87, 255};
    for (int i = 0; i < 10; ++i) {
      const int x = 40 + 44 * i;
      // The box is about 16 x 60 = 960 pixels, so more than 600 means the figure fills most of it
      // and is not just an outline.
      EXPECT_GT(pic.count_unlike(x - 8, 62, x + 8, 122, background), 600) << "figure " << i;
    }
    EXPECT_EQ(pic.count_unlike(0, 0, 480, 55, background), 0);
    EXPECT_EQ(pic.count_unlike(0, 130, 480, 320, background), 0);
  }
  auto fig = skins.create_player(d.stage(), d.stage(), "steve.png", 240, 230,
                                 {{"helmet", "diamond_helmet", std::nullopt},
                                  {"chestplate", "iron_chestplate", std::nullopt},
                                  {"leggings", "gold_leggings", std::nullopt},
                                  {"boots", "leather_boots", eng::Color{0.4f, 0.6f, 1, 1}}});
  fig->x = 240;
  fig->y = 230;
  d.engine.step();
  ASSERT_TRUE(d.engine.capture((folder / "armour.png").string()));
  // Each piece of armour in its colour, on its part of the figure; the boots carry their tint.
  testutil::Picture pic(folder / "armour.png");
  ASSERT_TRUE(pic.ok());
  // All four samples lie on the figure's middle line, from the head down to the feet, so each hits
  // a different piece of armour.
  const auto helmet = pic.at(240, 186), chest = pic.at(240, 220), legs = pic.at(240, 265),
             boots = pic.at(240, 288);
  EXPECT_TRUE(helmet.g > helmet.r + 80 && helmet.b > helmet.r + 80) << "diamond: " << helmet;
  EXPECT_TRUE(pic.like(chest, {208, 208, 212, 255})) << "iron: " << chest;
  EXPECT_TRUE(legs.r > 200 && legs.g > 170 && legs.b < 120) << "gold: " << legs;
  // A tint multiplies the colour, so a red factor of 0.4 keeps red at 102 or below, while blue
  // passes through in full. Untinted leather would be stronger in red than in blue.
  EXPECT_TRUE(boots.b >= boots.r && boots.r < 100) << "tinted leather: " << boots;
}

TEST_F(Skins, MoonFramesLieInsideTheirImage) {
  auto sheet =
      d.engine.graphics.newImageSheet("textures/environment/moon_phases.png", sheet_options(moon_phases()));
  ASSERT_TRUE(sheet);
  ASSERT_EQ(sheet->numFrames(), 8u);
  for (int n = 1; n <= 8; ++n) {
    auto img = d.engine.graphics.newImage(d.stage(), sheet, n);
    ASSERT_TRUE(img);
    // The source is the part of the picture really used for drawing, so this checks that the
    // clipping survives the way through the sheet options and the graphics layer. The small
    // tolerance allows for float rounding.
    const auto& src = img->source();
    EXPECT_GE(src.y, 0);
    EXPECT_LE(src.x + src.width, 256.0f + 1e-3f);
    EXPECT_LE(src.y + src.height, 128.0f + 1e-3f) << n;
    EXPECT_GT(src.height, 60) << n;
  }
  EXPECT_EQ(moon_phases().getFrameIndex("waning_cresent"), 4);
}

TEST_F(Skins, EveryAtlasFrameOfTheMobTexturesIsPainted) {
  // Each texture drawn at its own size on a magenta ground: every body part shows inside its frame.
  d.engine.background = {1, 0, 1, 1};
  // Nearest filtering keeps pixels from blending with their neighbours, so a bare spot stays pure
  // magenta and is not mistaken for a painted one.
  d.engine.graphics.setMagFilter(eng::Filter::Nearest);
  const std::string pack = "textures/packs/dirozoz_uduzu/assets/varnstead/textures/";
  for (const auto& use : mob_atlas_images())
    for (auto file : use.images) {
      const auto* atlas = mob_atlas(use.atlas);
      auto img = d.engine.graphics.newImage(d.stage(), pack + std::string(file));
      ASSERT_TRUE(img) << file;
      // With the anchor in the top left corner, a pixel of the texture lands at the same
      // coordinates on screen, so atlas rectangles can be used directly as screen positions.
      img->anchorX = img->anchorY = 0;
      d.engine.renderer.draw(d.stage(), d.engine.background);
      for (const auto& [name, n] : atlas->frameIndex()) {
        if (use.atlas == "skeleton_skin" && name == "head_acc") continue;  // left bare for the helmet
        const auto f = *atlas->frame(n);
        bool painted = false;
        for (int yy = f.y; yy < f.y + f.height && !painted; ++yy)
          for (int xx = f.x; xx < f.x + f.width && !painted; ++xx) {
            auto p = d.engine.renderer.pixel(xx, yy);
            // Anything that is not nearly pure magenta counts as painted. One such pixel is
            // enough, and both loops then stop.
            painted = !(p.r > 250 && p.g < 5 && p.b > 250);
          }
        EXPECT_TRUE(painted) << file << " " << name;
      }
      // The image has to go before the next one is drawn, or its pixels would show through bare
      // frames and hide them.
      img->removeSelf();
    }
}
