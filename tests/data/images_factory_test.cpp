/*
 * Exercises item sprites on a real display: tests ask for an item by name or for a builder's piece
 * and check the returned object, its image path and its flags. The fixture selects a pack through
 * init_index, and a lookup then tries that pack, the default pack and the fallback pack in turn.
 * Objects normally go straight onto the stage; without a parent they wait for the caller to insert
 * them. Two tests also draw a whole scene, capture it and compare pixels, so they cover placement
 * and draw order that object properties alone would miss.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/item_images.h"
#include "images_display_fixture.h"
#include "picture.h"

using namespace zandri;

namespace {

const std::string kMainPack = "textures/packs/dirozoz_uduzu/assets/varnstead/textures/";

// The display is declared first because the sprites are built from its graphics and lookup, and
// members are constructed in declaration order.
struct Factory : ::testing::Test {
  images_test::Display d;
  ItemSprites sprites{d.engine.graphics, d.lookup, "dirozoz_uduzu"};
  Factory() { sprites.init_index("dirozoz_uduzu"); }
  ItemSprite get(std::optional<std::string_view> n) { return sprites.get_frame(d.stage(), n); }
};

}  // namespace

// A missing name, "none" and "hand" all give an empty result, and the stage must stay without
// children, so a refused request leaves no stray object behind.
TEST_F(Factory, NothingForNoneHandAndNoName) {
  for (auto n : {std::optional<std::string_view>{}, std::optional<std::string_view>{"none"},
                 std::optional<std::string_view>{"hand"}})
    EXPECT_FALSE(get(n));
  EXPECT_EQ(d.stage().numChildren(), 0u);
}

TEST_F(Factory, ANewImageOfTheItemSizeForEveryCall) {
  // Both calls name the same item but must return separate objects, so moving or removing one
  // leaves the other alone. Only the texture behind them is shared.
  auto a = get("stone"), b = get("stone");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a.object, b.object);
  EXPECT_FLOAT_EQ(a.object->width(), 32.1f);
  EXPECT_FLOAT_EQ(a.object->height(), 32.1f);
  EXPECT_EQ(a.pth, kMainPack + "blocks/stone.png");
  EXPECT_EQ(get("iron_pickaxe").pth, kMainPack + "items/iron_pickaxe.png");
  // the texture is loaded once however often it is drawn
  const auto cached = d.engine.graphics.cachedTextures();
  // The count is taken after stone is already loaded, so twenty further draws must leave it
  // unchanged.
  for (int i = 0; i < 20; ++i) get("stone");
  EXPECT_EQ(d.engine.graphics.cachedTextures(), cached);
}

// Water comes back as an animated sprite with no image path, unlike the still items. It is
// returned stopped, so a caller that wants movement has to call play itself, as the grid test
// below does.
TEST_F(Factory, WaterIsTheStillWaterStripReturnedStopped) {
  auto w = get("water");
  ASSERT_TRUE(w && w.sprite);
  EXPECT_FALSE(w.sprite->isPlaying());
  EXPECT_EQ(w.sprite->sequence(), "anim");
  EXPECT_EQ(w.sprite->numFrames(), 8);
  EXPECT_TRUE(w.pth.empty());
  EXPECT_FLOAT_EQ(w.object->width(), 32.1f);
}

TEST_F(Factory, StairsShowTheirMaterialUnderTheStairMask) {
  // The part after "stair_" picks the material: "stair_cobblestone" yields the cobblestone block
  // image and a mask cuts the shape.
  auto s = get("stair_cobblestone");
  ASSERT_TRUE(s);
  EXPECT_EQ(s.pth, kMainPack + "blocks/cobblestone.png");
  EXPECT_TRUE(s.stair_msk);
  auto img = std::dynamic_pointer_cast<eng::Image>(s.object);
  ASSERT_TRUE(img);
  EXPECT_TRUE(img->mask());
  EXPECT_FLOAT_EQ(img->width(), 32.1f);
  // The plain block uses the same picture but must have no mask, which shows that the mask belongs
  // to the image object and not to the shared texture.
  EXPECT_FALSE(std::dynamic_pointer_cast<eng::Image>(get("cobblestone").object)->mask());
}

TEST_F(Factory, TheFogKeepsItsOwnSize) {
  auto f = get("fog");
  ASSERT_TRUE(f);
  EXPECT_EQ(f.pth, "textures/packs/default-kvn/fog.png");
  // The fog is not resized to 32.1 like other items. It keeps its 32 points and is enlarged by
  // scale instead: 32 x 1.05 = 33.6 points on screen.
  EXPECT_FLOAT_EQ(f.object->width(), 32);
  EXPECT_FLOAT_EQ(f.object->xScale, 1.05f);
}

TEST_F(Factory, BuildersForChestFenceFrameAndEgg) {
  auto chest = get("wood_chest");
  ASSERT_TRUE(chest);
  EXPECT_TRUE(chest.isChest);
  // The chest is a group of three parts placed around its own centre, so the checks go by child
  // position: the order of the children is part of what the builder promises.
  auto cg = std::dynamic_pointer_cast<eng::Group>(chest.object);
  ASSERT_EQ(cg->numChildren(), 3u);
  EXPECT_FLOAT_EQ(cg->children()[0]->y, 4);
  EXPECT_FLOAT_EQ(cg->children()[1]->y, -10);
  EXPECT_FLOAT_EQ(cg->children()[2]->xScale, 1.2f);

  auto fence = std::dynamic_pointer_cast<eng::Group>(get("fence_oak").object);
  ASSERT_TRUE(fence);
  EXPECT_EQ(fence->name, "post");
  EXPECT_EQ(fence->numChildren(), 1u);

  auto egg = std::dynamic_pointer_cast<eng::Group>(get("cow").object);
  ASSERT_TRUE(egg);
  ASSERT_EQ(egg->numChildren(), 2u);
  auto base = std::dynamic_pointer_cast<eng::Image>(egg->children()[0]);
  // The egg's colours are read from the catalogue rather than written here, so a change of data
  // does not break the test. The base is the first child and the overlay lies over it, each with
  // its own tint.
  const auto& colours = d.cat.md.colors.at("cow");
  EXPECT_NEAR(base->tint.r, colours.base[0], 1e-6);
  EXPECT_NEAR(std::dynamic_pointer_cast<eng::Image>(egg->children()[1])->tint.g, colours.overlay[1], 1e-6);
  EXPECT_FLOAT_EQ(base->width(), 32.1f);
  EXPECT_TRUE(get("eggCow"));  // an old egg id draws its kind's egg

  auto frame = std::dynamic_pointer_cast<eng::Group>(get("item_frame").object);
  ASSERT_TRUE(frame);
  ASSERT_EQ(frame->numChildren(), 1u);
  EXPECT_FLOAT_EQ(frame->children()[0]->width(), 32);  // natural size
}

TEST_F(Factory, AnImageMissingFromTheSelectedPackComesFromTheDefaultPack) {
  // Calling init_index again replaces the pack chosen by the fixture. With no image in the newly
  // selected pack, dirt must still resolve to the default pack's path.
  sprites.init_index(std::nullopt);  // no setting: the unset pack name, which has no images
  EXPECT_EQ(sprites.selected_pack(), "onigiris");
  EXPECT_EQ(get("dirt").pth, kMainPack + "blocks/dirt.png");
  // build_sprite is given the pack directly and falls back in the same way. A strip that is found
  // nowhere gives a null result, not an empty sprite.
  auto fire = sprites.build_sprite(d.stage(), "onigiris", "fire_layer_0");
  ASSERT_TRUE(fire);
  EXPECT_EQ(fire->numFrames(), 8);
  EXPECT_FALSE(sprites.build_sprite(d.stage(), "onigiris", "no_such_strip"));
}

// This test stands outside the fixture because it needs a resource folder of its own, in which
// each image exists in exactly one pack. The path of a result therefore tells which step of the
// search found it.
TEST(FactoryFallback, CandidatesInOrderThroughTheFallbackPack) {
  // A resource folder of three packs: the selected one has nothing, the default one a single image,
  // the fallback another one; and a strip twice as high as wide, 64 wide.
  testutil::TempDir res("resources");  // apart from the display's own documents folder
  auto copy = [&](const std::string& from, const std::string& to) {
    // copy_file does not create missing folders, so the parent path has to be made first.
    std::filesystem::create_directories((res.path / to).parent_path());
    std::filesystem::copy_file(testutil::resources() / from, res.path / to);
  };
  copy(kMainPack + "blocks/stone.png",
       "textures/packs/dirozoz_uduzu/assets/varnstead/textures/blocks/stone.png");
  copy(kMainPack + "blocks/dirt.png", "textures/packs/default-kvn/blocks/dirt.png");
  copy("textures/environment/lightning1.png",
       "textures/packs/mine/assets/varnstead/textures/blocks/glow.png");  // 64 x 128
  images_test::Display d(res.path);
  ItemSprites sprites(d.engine.graphics, d.lookup, "dirozoz_uduzu");
  sprites.init_index("mine");
  EXPECT_EQ(sprites.get_frame(d.stage(), "stone").pth,
            "textures/packs/dirozoz_uduzu/assets/varnstead/textures/blocks/stone.png");
  EXPECT_EQ(sprites.get_frame(d.stage(), "dirt").pth, "textures/packs/default-kvn/blocks/dirt.png");
  // Gravel is in none of the three packs, so the search runs to its end and gives an empty result.
  EXPECT_FALSE(sprites.get_frame(d.stage(), "gravel"));
  auto strip = sprites.build_sprite(d.stage(), "mine", "glow");
  ASSERT_TRUE(strip);
  // Frames are squares as wide as the strip: 128 / 64 = 2 frames. At scale 0.5 a 64-point frame is
  // shown 32 points wide, which fits one cell.
  EXPECT_EQ(strip->numFrames(), 2);
  EXPECT_FLOAT_EQ(strip->xScale, 0.5f);  // wider than 60 points
}

TEST_F(Factory, FencesAndWallsFromTheirPieces) {
  auto& b = sprites.builders();
  // The third argument picks the piece and the last one the style. A left piece is three children,
  // with its two bars 8 points to the right at heights -9 and 3.
  auto left = b.build_fence(d.stage(), "planks_oak", "left", "post");
  ASSERT_EQ(left->numChildren(), 3u);
  EXPECT_EQ(left->name, "left");
  EXPECT_FLOAT_EQ(left->children()[1]->x, 8);
  EXPECT_FLOAT_EQ(left->children()[1]->y, -9);
  EXPECT_FLOAT_EQ(left->children()[2]->y, 3);
  auto right = b.build_fence(d.stage(), "planks_oak", "right", "post");
  // The right piece uses the same bar mirrored by a negative x scale, so it needs no picture of
  // its own.
  EXPECT_FLOAT_EQ(right->children()[1]->xScale, -1);
  auto middle = b.build_fence(d.stage(), "planks_oak", "middle", "post");
  EXPECT_FLOAT_EQ(middle->children()[1]->width(), 32);  // cross_bar2 spans the cell
  auto wall = b.build_fence(d.stage(), "cobblestone", "left", "wall");
  ASSERT_EQ(wall->numChildren(), 2u);
  EXPECT_FLOAT_EQ(wall->children()[1]->y, 3);
  // An unknown piece gives an empty, unnamed group, while a missing material gives null. Callers
  // have to tell these two cases apart.
  auto odd = b.build_fence(d.stage(), "planks_oak", "corner", "post");
  EXPECT_EQ(odd->numChildren(), 0u);
  EXPECT_TRUE(odd->name.empty());
  EXPECT_FALSE(b.build_fence(d.stage(), std::nullopt, "post", "post"));
}

TEST_F(Factory, ItemFramesHoldOneItemAndRememberItByCell) {
  auto& b = sprites.builders();
  SaveObj store(d.engine.files, d.engine.console);
  auto frame = b.build_frame(d.stage(), "dirozoz_uduzu");
  frame->x = 100;
  frame->y = 60;
  // Turns a position into a cell by cutting off the fraction: x 100 / 32 gives 3 and y 60 / 32
  // gives 1, which is why the store is asked for cell (3, 1).
  auto cell_of = [](float x, float y) {
    return std::optional(std::pair{static_cast<int>(x / 32), static_cast<int>(y / 32)});
  };
  b.update_frame(frame, "none", 0, sprites, store, cell_of);
  b.update_frame(frame, "hand", 0, sprites, store, cell_of);
  EXPECT_FALSE(b.framed_item(frame));
  EXPECT_FALSE(store.get_itemData(3, 1));
  // A real item changes two places at once: the frame gains a child and the store gains a record
  // with the name and the uses. The checks below look at both, since they must agree.
  b.update_frame(frame, "iron_sword", 17, sprites, store, cell_of);
  auto held = b.framed_item(frame);
  ASSERT_TRUE(held);
  EXPECT_EQ(held->name, "iron_sword");
  EXPECT_EQ(held->uses, 17);
  // The held item refers to its image weakly, so lock only gives an object while the frame's group
  // still keeps the image alive.
  EXPECT_FLOAT_EQ(held->image.lock()->xScale, 0.4f);
  EXPECT_EQ(store.get_itemData(3, 1), (FrameItem{"iron_sword", 17}));
  // A full frame ignores a second item, so the sword must survive both here and as the only extra
  // child. It has to be removed before another item can go in.
  b.update_frame(frame, "apple", 0, sprites, store, cell_of);  // already full
  EXPECT_EQ(b.framed_item(frame)->name, "iron_sword");
  EXPECT_EQ(frame->numChildren(), 2u);
  b.remove_item(frame, store, cell_of);
  EXPECT_FALSE(b.framed_item(frame));
  EXPECT_FALSE(store.get_itemData(3, 1));
  EXPECT_EQ(frame->numChildren(), 1u);
  b.update_frame(frame, "no_such_item_anywhere", 0, sprites, store, cell_of);  // no image: stays empty
  EXPECT_FALSE(b.framed_item(frame));
  EXPECT_FALSE(store.get_itemData(3, 1));
}

TEST_F(Factory, AGridOfItemImagesAsThePlayerSeesIt) {
  // Every catalogue item, 15 to a row, drawn and captured; the capture is kept for review when
  // ZANDRI_SHOT_DIR names a folder.
  d.engine.background = {0.25f, 0.25f, 0.28f, 1};
  int k = 0;
  for (const auto& [name, rec] : d.cat.dt.data.all()) {
    // Only items that have an image are counted, so skipped names leave no gaps. 150 cells make
    // ten rows of 15, and the last centre lies at x 464, y 304.
    if (k >= 150) break;
    auto s = get(name);
    if (!s) continue;
    s.object->x = 16 + 32 * (k % 15);
    s.object->y = 16 + 32 * (k / 15);
    if (s.sprite) s.sprite->play();
    ++k;
  }
  EXPECT_EQ(k, 150);
  d.engine.step();
  const char* dir = std::getenv("ZANDRI_SHOT_DIR");
  const auto path = (dir ? std::filesystem::path(dir) : d.dir.path) / "item_grid.png";
  ASSERT_TRUE(d.engine.capture(path.string()));
  // Every cell of the grid shows its item over the background.
  testutil::Picture pic(path);
  ASSERT_TRUE(pic.ok());
  // The background as bytes: 0.25 x 255 rounds to 64 and 0.28 x 255 to 71.
  const testutil::Pixel background{64, 64, 71, 255};
  EXPECT_TRUE(pic.like(pic.at(0, 0), background)) << pic.at(0, 0);
  for (int n = 0; n < 150; ++n) {
    const int x = 16 + 32 * (n % 15), y = 16 + 32 * (n / 15);
    // The box stays 2 points inside each edge of the cell, so a neighbour's overhang of 0.05
    // points cannot make an empty cell look filled.
    EXPECT_GT(pic.count_unlike(x - 14, y - 14, x + 14, y + 14, background), 20)
        << "cell " << n << " is empty";
  }
}

TEST_F(Factory, BuildersAsThePlayerSeesThem) {
  d.engine.background = {0.45f, 0.62f, 0.85f, 1};
  auto& b = sprites.builders();
  auto at = [](const eng::ObjectRef& o, float x, float y) {
    o->x = x;
    o->y = y;
  };
  at(get("wood_chest").object, 40, 40);
  float x = 100;
  // The x += 32 inside the call takes effect before the piece is placed, so the four pieces stand
  // at 132, 164, 196 and 228. The pixel checks below use these same centres.
  for (const char* piece : {"left", "middle", "middle", "right"})
    at(b.build_fence(d.stage(), "planks_oak", piece, "post"), x += 32, 40);
  x = 100;
  for (const char* piece : {"left", "middle", "middle", "right"})
    at(b.build_fence(d.stage(), "cobblestone", piece, "wall"), x += 32, 100);
  SaveObj store(d.engine.files, d.engine.console);
  auto frame = b.build_frame(d.stage(), "dirozoz_uduzu");
  at(frame, 40, 100);
  b.update_frame(frame, "diamond_sword", 3, sprites, store, {});
  x = 0;
  for (const char* egg : {"cow", "pig", "creeper", "zombie", "wolf", "sheep", "spider", "skeleton"}) {
    auto e = get(egg);
    ASSERT_TRUE(e) << egg;
    at(e.object, x += 36, 170);
  }
  d.engine.step();
  const char* dir = std::getenv("ZANDRI_SHOT_DIR");
  const auto path = (dir ? std::filesystem::path(dir) : d.dir.path) / "builders.png";
  ASSERT_TRUE(d.engine.capture(path.string()));
  // Each piece shows where it was put, and the sky between them stays clear.
  testutil::Picture pic(path);
  ASSERT_TRUE(pic.ok());
  const testutil::Pixel sky{115, 158, 217, 255};
  // The box covers about 32 x 32 = 1024 pixels. A limit of 900 therefore asks for a nearly full
  // cell, while 250 is enough for the open shape of a fence.
  auto shown = [&](int cx, int cy, int least) {
    return pic.count_unlike(cx - 16, cy - 16, cx + 16, cy + 16, sky) > least;
  };
  EXPECT_TRUE(shown(40, 40, 900)) << "the chest";
  EXPECT_TRUE(shown(40, 100, 900)) << "the item frame";
  // The frame itself would pass the check above even when empty, so the sword is looked for by
  // colour: pixels clearly more blue than red near the frame's centre.
  EXPECT_GT(pic.count(32, 92, 48, 108, [](testutil::Pixel p) { return p.b > p.r + 40; }), 15)
      << "the diamond sword in the frame";
  for (int piece : {132, 164, 196, 228}) {
    EXPECT_TRUE(shown(piece, 40, 250)) << "fence at " << piece;
    EXPECT_TRUE(shown(piece, 100, 400)) << "wall at " << piece;
  }
  for (int egg = 36; egg <= 288; egg += 36) EXPECT_TRUE(shown(egg, 170, 350)) << "egg at " << egg;
  // These three areas lie between and around the rows, so a single pixel that differs from the sky
  // means a piece is misplaced or too large.
  EXPECT_EQ(pic.count_unlike(60, 0, 110, 150, sky), 0);
  EXPECT_EQ(pic.count_unlike(250, 0, 480, 150, sky), 0);
  EXPECT_EQ(pic.count_unlike(0, 190, 480, 320, sky), 0);
}

TEST_F(Factory, AnImageMadeWithoutAParentGoesWhereTheCallerInsertsIt) {
  auto img = sprites.get_frame("apple");
  ASSERT_TRUE(img);
  EXPECT_EQ(img.pth, kMainPack + "items/apple.png");
  auto layer = d.engine.graphics.newGroup(d.stage());
  layer->insert(img.object);
  EXPECT_EQ(img.object->parent(), layer.get());
  EXPECT_FALSE(img.object->removed());
  // what nobody took is let go at the next world start
  auto lost = sprites.get_frame("bread");
  // The apple now belongs to a layer and survives the new index. The bread was never inserted, so
  // the same call removes it even though this test still holds a reference to it.
  sprites.init_index("dirozoz_uduzu");
  EXPECT_TRUE(lost.object->removed());
  EXPECT_FALSE(img.object->removed());
}
