/*
 * Draws small scenes through a headless engine and reads single pixels back, so the expected
 * colours follow from arithmetic on tint, alpha, blend mode and mask. Test images are drawn and
 * captured by the engine itself into a temporary documents folder, then loaded again as textures.
 * Sampling redraws the stage, so a test can change a property and read again with no call in
 * between; sprite animation instead moves on with engine steps. A derived fixture prepares a
 * masked group for the tests of layers, nesting and touch. Shapes are placed by their centre, and
 * the sample points rely on that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "engine_fixture.h"
#include "test_util.h"

namespace {

struct RenderFixture : ::testing::Test {
  // Declared before the engine: its path goes into the engine's options, and the folder outlives
  // the engine on teardown.
  testutil::TempDir dir;
  eng::Engine engine{testutil::headless_options(dir.path)};

  // A w by h PNG in the documents folder, drawn by the engine itself: white, with its left column red.
  std::string make_png(const std::string& name, int w, int h) {
    // A temporary group holds both shapes, so one removeSelf after the capture leaves the stage as
    // it was.
    auto g = engine.graphics.newGroup(engine.stage());
    auto white =
        engine.graphics.newRect(*g, w / 2.0f, h / 2.0f, static_cast<float>(w), static_cast<float>(h));
    // Added after the white one, so it lies on top. Centred at 0.5 with width 1, it covers x from
    // 0 to 1, exactly one pixel column.
    auto red = engine.graphics.newRect(*g, 0.5f, h / 2.0f, 1, static_cast<float>(h));
    red->setFillColor(1, 0, 0);
    std::string path = (dir.path / name).string();
    // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that returns
    // a value. The bare name is returned, so callers must load it with Dir::Documents.
    EXPECT_TRUE(engine.capture(path, eng::Bounds{0, 0, static_cast<float>(w), static_cast<float>(h)}));
    g->removeSelf();
    return name;
  }

  // Renders the whole stage before reading, so the pixel reflects the current properties and
  // background. After a call, drawCalls() tells about this draw.
  eng::Renderer::Pixel at(int x, int y) {
    engine.renderer.draw(engine.stage(), engine.background);
    return engine.renderer.pixel(x, y);
  }
};

// The tolerance absorbs rounding: half of 255 is 127.5 and may come out as 127 or 128.
void expect_rgb(eng::Renderer::Pixel p, int r, int g, int b, int tol = 3) {
  EXPECT_NEAR(p.r, r, tol);
  EXPECT_NEAR(p.g, g, tol);
  EXPECT_NEAR(p.b, b, tol);
}

TEST_F(RenderFixture, ImagesComeFromTheCacheAndMissingFilesGiveNothing) {
  auto file = make_png("tile.png", 8, 4);
  auto a = engine.graphics.newImage(engine.stage(), file, eng::Dir::Documents);
  auto b = engine.graphics.newImageRect(engine.stage(), file, 32, 32, eng::Dir::Documents);
  ASSERT_TRUE(a && b);
  // The same texture object serves both images, though one is shown at 8 by 4 and the other at 32
  // by 32: size belongs to the image, not to the texture.
  EXPECT_EQ(a->texture(), b->texture());
  EXPECT_EQ(a->width(), 8);
  EXPECT_EQ(a->height(), 4);
  EXPECT_EQ(b->width(), 32);
  EXPECT_EQ(engine.graphics.newImage(engine.stage(), "no/such.png"), nullptr);
  // Counts a and b: the group used by make_png is gone, and the image that failed to load added
  // nothing.
  EXPECT_EQ(engine.stage().numChildren(), 2u);
}

TEST_F(RenderFixture, TintAlphaAndBlendModesColourThePixels) {
  auto file = make_png("white.png", 4, 4);
  engine.background = {0, 0, 1, 1};
  auto g = engine.graphics.newGroup(engine.stage());
  g->alpha = 0.5f;  // multiplied down the tree
  auto img = engine.graphics.newImageRect(*g, file, 40, 40, eng::Dir::Documents);
  ASSERT_TRUE(img);
  img->x = 100;
  img->y = 100;
  img->setFillColor(1, 1, 0);
  // White times the yellow tint at the group's alpha 0.5 gives 0.5 * 255 in red and green; the
  // blue ground keeps the other half.
  expect_rgb(at(110, 100), 128, 128, 127);  // yellow at half over blue
  // The image spans x 80 to 120, so each of its 4 pixels is 10 wide and the red column ends at 90.
  // At 81 the sample is left of that column's centre, clear of any blend with white.
  expect_rgb(at(81, 100), 128, 0, 127);     // the red column, tinted

  img->alpha = 0.5f;
  // Group and image alpha multiply to 0.25: 64 of yellow, and 0.75 * 255 = 191 of blue left.
  expect_rgb(at(110, 100), 64, 64, 191);

  // Additive, multiplying and screen blending of shapes over a grey ground.
  g->removeSelf();
  engine.background = {0.5f, 0.5f, 0.5f, 1};
  auto add = engine.graphics.newRect(engine.stage(), 20, 20, 10, 10);
  add->setFillColor(0.5f, 0, 0);
  add->blendMode = eng::BlendMode::Add;
  auto mul = engine.graphics.newRect(engine.stage(), 40, 20, 10, 10);
  mul->setFillColor(1, 0.5f, 0);
  mul->blendMode = eng::BlendMode::Multiply;
  auto scr = engine.graphics.newRect(engine.stage(), 60, 20, 10, 10);
  scr->setFillColor(0.5f, 0, 0);
  scr->blendMode = eng::BlendMode::Screen;
  // 0.5 + 0.5 fills red to 255; green and blue add nothing to the grey.
  expect_rgb(at(20, 20), 255, 128, 128);
  // Multiplied per channel: 0.5 * 1, 0.5 * 0.5 and 0.5 * 0 give 128, 64 and 0.
  expect_rgb(at(40, 20), 128, 64, 0);
  auto s = at(60, 20);
  // Screen gives 1 - 0.5 * 0.5 = 0.75, about 191, and add gives 255, so a lower bound accepts
  // both.
  EXPECT_GE(s.r, 190);  // brighter, as screen makes it (add where the renderer has no screen)
  EXPECT_NEAR(s.g, 128, 3);
}

TEST_F(RenderFixture, RotatedAndScaledObjectsCoverTheirBounds) {
  auto r = engine.graphics.newRect(engine.stage(), 240, 160, 100, 10);
  r->rotation = 90;
  r->setFillColor(0, 1, 0);
  engine.background = {0, 0, 0, 1};
  // Turned by 90 degrees, the bar covers x 235 to 245 and y 110 to 210. This point is inside only
  // when turned, and 280, 160 only when not.
  expect_rgb(at(240, 200), 0, 255, 0);
  expect_rgb(at(280, 160), 0, 0, 0);
  auto c = engine.graphics.newCircle(engine.stage(), 100, 100, 20);
  c->setFillColor(1, 0, 0);
  c->strokeWidth = 4;
  c->setStrokeColor({0, 0, 1, 1});
  c->isVisible = true;
  expect_rgb(at(100, 100), 255, 0, 0);
  // 20 to the right of the centre is the circle's rim, where the stroke lies over the fill.
  expect_rgb(at(120, 100), 0, 0, 255);
  c->isVisible = false;
  expect_rgb(at(100, 100), 0, 0, 0);
}

TEST_F(RenderFixture, SheetsAndSpritesPlaySequencesOnTheClock) {
  auto file = make_png("strip.png", 16, 4);  // four 4-pixel frames
  eng::SheetOptions o;
  o.width = 4;
  o.height = 4;
  auto sheet = engine.graphics.newImageSheet(file, o, eng::Dir::Documents);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->numFrames(), 4u);
  // Four frames in 400 ms last 100 ms each, and the loop count 0 repeats without end.
  eng::SequenceData run{"run", 1, 4, {}, 400, 0, nullptr};
  // Lists its sheet frames itself: first 3, then 1, over 200 ms and for one loop.
  eng::SequenceData once{"once", 0, 0, {3, 1}, 200, 1, nullptr};
  auto s = engine.graphics.newSprite(engine.stage(), sheet, {run, once});
  ASSERT_TRUE(s);
  EXPECT_EQ(s->sequence(), "run");
  EXPECT_EQ(s->frame(), 1);
  s->play();
  for (int i = 0; i < 6; ++i) engine.step();  // 100 ms
  EXPECT_EQ(s->frame(), 2);
  // Frame 2 starts one frame width into the strip: (2 - 1) * 4.
  EXPECT_EQ(s->source().x, 4);
  for (int i = 0; i < 18; ++i) engine.step();  // 400 ms: wrapped round
  EXPECT_EQ(s->frame(), 1);

  s->setSequence("once");
  // Changing the sequence stops playback and goes to its first frame, so play() must be called
  // again.
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->source().x, 8);  // sheet frame 3
  s->play();
  // 30 steps are 500 ms, well past the 200 ms of the single loop.
  for (int i = 0; i < 30; ++i) engine.step();
  EXPECT_FALSE(s->isPlaying());  // one loop, ending on its last frame
  // frame() counts within the sequence, not the sheet: the second entry is sheet frame 1, whose
  // source starts at x 0.
  EXPECT_EQ(s->frame(), 2);
  EXPECT_EQ(s->source().x, 0);
  // An index past the end of the two-frame sequence leaves the sprite on its last frame.
  s->setFrame(9);
  EXPECT_EQ(s->frame(), 2);

  // A frame table in content units of a sheet drawn at half its pixels.
  eng::SheetOptions t;
  t.frames = {{0, 0, 2, 2}, {6, 0, 2, 2}};
  // The 16-pixel strip is declared 8 units wide, so a unit is 2 pixels. Frame 2 at x 6 and width 2
  // is thus read from pixel 12 with width 4, while the image stays 2 units wide.
  t.sheetContentWidth = 8;
  t.sheetContentHeight = 2;
  auto half = engine.graphics.newImageSheet(file, t, eng::Dir::Documents);
  auto img = engine.graphics.newImage(engine.stage(), half, 2);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width(), 2);
  EXPECT_EQ(img->source().x, 12);
  EXPECT_EQ(img->source().width, 4);
  // The table has two frames, so index 3 gives no image.
  EXPECT_EQ(engine.graphics.newImage(engine.stage(), half, 3), nullptr);
}

TEST_F(RenderFixture, TextsHaveASizeAndDrawInTheirColour) {
  engine.background = {0, 0, 0, 1};
  eng::TextOptions o;
  // Latin and Cyrillic letters in one string, so the text needs more than ASCII.
  o.text = "Zandri Ёж";
  o.fontSize = 30;
  o.x = 240;
  o.y = 160;
  auto t = engine.graphics.newText(engine.stage(), o);
  ASSERT_TRUE(t->texture());
  // Loose lower bounds, as the exact size depends on the font.
  EXPECT_GT(t->width(), 60);
  EXPECT_GT(t->height(), 20);
  t->setFillColor(0, 1, 0);
  // One draw serves the whole scan below; at() would render again for each pixel.
  engine.renderer.draw(engine.stage(), engine.background);
  eng::Bounds b = t->contentBounds();
  int lit = 0;
  // Walks the row through the text's middle and counts clearly green pixels; faint edge pixels
  // fall below the limit.
  for (int x = static_cast<int>(b.xMin); x < b.xMax; ++x) {
    auto p = engine.renderer.pixel(x, 160);
    if (p.g > 128 && p.r < 30) ++lit;
  }
  EXPECT_GT(lit, 5);
  // Saved first, because setText changes the same object.
  float w = t->width();
  t->setText("Z");
  EXPECT_LT(t->width(), w);
  // A wrapped text keeps its width and grows in height.
  o.text = "one two three four five six seven";
  o.width = 80;
  auto wrapped = engine.graphics.newText(engine.stage(), o);
  EXPECT_EQ(wrapped->width(), 80);
  // t now holds the single line "Z" at the same font size, so this asks for more than two lines'
  // height.
  EXPECT_GT(wrapped->height(), 2 * t->height());
}

}  // namespace

namespace {

TEST_F(RenderFixture, ImagesOfOneTextureAreDrawnInOneCallInTheirOrder) {
  auto a = make_png("a.png", 4, 4);
  engine.renderer.draw(engine.stage());
  for (int i = 0; i < 10; ++i) {
    auto img = engine.graphics.newImageRect(engine.stage(), a, 32, 32, eng::Dir::Documents);
    // Side by side from x 0 to 320, without overlap.
    img->x = 16 + 32.0f * i;
    img->y = 16;
  }
  engine.renderer.draw(engine.stage());
  EXPECT_EQ(engine.renderer.drawCalls(), 1);
  // A shape between two images splits the batch, so it stays over the first and under the second.
  auto r = engine.graphics.newRect(engine.stage(), 32, 16, 8, 8);
  r->setFillColor(0, 0, 1);
  auto top = engine.graphics.newImageRect(engine.stage(), a, 4, 4, eng::Dir::Documents);
  top->x = 34;
  top->y = 16;
  // The blue shape covers x 28 to 36 and the small image 32 to 36. So 30 shows the shape over the
  // first image, and 34 the small image above it, right of its red column.
  expect_rgb(at(30, 16), 0, 0, 255);
  expect_rgb(at(34, 16), 255, 255, 255);
  // Ten images, the shape and the last image: three runs, counted in the draw made by the last
  // at().
  EXPECT_EQ(engine.renderer.drawCalls(), 3);
  engine.renderer.setBatching(false);
  engine.renderer.draw(engine.stage());
  // Without batching the same scene takes one call per object: 10 + 1 + 1.
  EXPECT_EQ(engine.renderer.drawCalls(), 12);
}

}  // namespace

namespace {

TEST_F(RenderFixture, MasksHideWhereBlackAndMoveTurnAndMirrorWithTheirImage) {
  // The mask: white on its left half, black on its right half.
  auto g = engine.graphics.newGroup(engine.stage());
  engine.graphics.newRect(*g, 2, 4, 4, 8);
  std::string mask_file = (dir.path / "mask.png").string();
  ASSERT_TRUE(engine.capture(mask_file, eng::Bounds{0, 0, 8, 8}));
  g->removeSelf();
  auto image = make_png("img.png", 8, 8);

  auto mask = engine.graphics.newMask(mask_file);
  ASSERT_TRUE(mask);
  EXPECT_EQ(engine.graphics.newMask("none.png"), nullptr);
  auto img = engine.graphics.newImageRect(engine.stage(), image, 40, 40, eng::Dir::Documents);
  img->x = 100;
  img->y = 100;
  img->setMask(mask);
  // Tests green, which is full in the image's white part and zero in its red column, so the sample
  // points must stay off that column.
  auto shown = [&](int x, int y) { return at(x, y).g > 128; };
  // Unscaled, the 8-point mask covers only the middle of the 40-point image.
  EXPECT_TRUE(shown(98, 100));
  EXPECT_FALSE(shown(90, 100));
  // 8 * 5 = 40 covers the image exactly, with the white half over x 80 to 100.
  img->maskScaleX = img->maskScaleY = 5;
  EXPECT_TRUE(shown(90, 100));
  EXPECT_FALSE(shown(110, 100));
  img->maskScaleX = -5;  // mirrored
  EXPECT_FALSE(shown(90, 100));
  EXPECT_TRUE(shown(110, 100));
  // The image's half turn cancels the mirroring on screen, so the left side shows again.
  img->rotation = 180;  // the mask turns with the image
  EXPECT_TRUE(shown(90, 100));
  EXPECT_FALSE(shown(110, 100));
  img->maskRotation = 180;
  EXPECT_FALSE(shown(90, 100));
  img->x = 300;  // and moves with it
  EXPECT_TRUE(shown(310, 100));
  EXPECT_FALSE(shown(290, 100));
  // The image is turned by 180 degrees, so +20 moves the mask left on screen, to x 260 to 300, and
  // 310 falls outside it.
  img->maskX = 20;  // the mask's own offset, in the image's turned coordinates
  EXPECT_FALSE(shown(310, 100));
}

}  // namespace

namespace {

TEST_F(RenderFixture, MagnificationFilterIsFixedPerTextureAtLoad) {
  auto file = make_png("two.png", 2, 1);  // a red and a white pixel
  engine.graphics.setMagFilter("nearest");
  auto sharp = engine.graphics.newImageRect(engine.stage(), file, 40, 20, eng::Dir::Documents);
  engine.graphics.setMagFilter("linear");
  auto soft = engine.graphics.newImageRect(engine.stage(), file, 40, 20, eng::Dir::Documents);
  // One file under two filters needs two textures: sharing the cached one would give the second
  // image the first one's filter.
  EXPECT_NE(sharp->texture(), soft->texture());
  sharp->x = 100;
  sharp->y = 100;
  soft->x = 200;
  soft->y = 100;
  // Each source pixel is 20 wide, with centres at x 90 and 110. Near 97 a linear filter mixes in
  // over a third of white, so green lands around 96.
  auto a = at(97, 100), b = at(197, 100);
  // Just left of the middle: nearest shows the red pixel, linear a blend with the white one.
  expect_rgb(a, 255, 0, 0);
  EXPECT_GT(b.g, 30);
  EXPECT_LT(b.g, 225);
}

}  // namespace

namespace {

// State shared by the group tests: SetUp leaves g masked on the stage, and a fatal failure there
// keeps the test body from running.
struct GroupMask : RenderFixture {
  eng::MaskRef mask;
  eng::GroupRef g;
  // A group at 100, 100 holding a white 40 by 40 square, masked by an 8-point mask that is white
  // on its left half, scaled to cover the square.
  void SetUp() override {
    auto m = engine.graphics.newGroup(engine.stage());
    engine.graphics.newRect(*m, 2, 4, 4, 8);
    std::string file = (dir.path / "half.png").string();
    ASSERT_TRUE(engine.capture(file, eng::Bounds{0, 0, 8, 8}));
    // The drawing must leave the stage once captured, or it would show in the tests' own scenes.
    m->removeSelf();
    mask = engine.graphics.newMask(file);
    ASSERT_TRUE(mask);
    g = engine.graphics.newGroup(engine.stage());
    g->x = g->y = 100;
    // Placed in the group's coordinates, so on the stage it covers 80 to 120 both ways, with x 80
    // to 100 let through by the mask.
    engine.graphics.newRect(*g, 0, 0, 40, 40);
    g->setMask(mask);
    g->maskScaleX = g->maskScaleY = 5;
    // Blue has no green, so shown() can tell the white square from the ground.
    engine.background = {0, 0, 1, 1};
  }
  bool shown(int x, int y) { return at(x, y).g > 128; }
};

TEST_F(GroupMask, TheMaskFollowsTheGroupsTransform) {
  struct Case {
    const char* what;
    float xScale, yScale, rotation, maskX, maskScaleX, maskRotation;
    // Stage points that must show the square, and points that must not.
    std::vector<std::pair<int, int>> in, out;
  };
  const std::vector<Case> cases = {
      {"plain", 1, 1, 0, 0, 5, 0, {{85, 100}, {98, 115}}, {{102, 100}, {115, 85}, {125, 100}}},
      {"scaled", 2, 2, 0, 0, 5, 0, {{65, 100}, {98, 130}}, {{102, 100}, {135, 100}}},
      {"mirrored by the group", -1, 1, 0, 0, 5, 0, {{115, 100}}, {{85, 100}}},
      {"mirrored by the mask", 1, 1, 0, 0, -5, 0, {{115, 100}}, {{85, 100}}},
      {"turned by the group", 1, 1, 90, 0, 5, 0, {{100, 85}, {115, 98}}, {{100, 115}, {85, 102}}},
      {"turned by the mask", 1, 1, 0, 0, 5, 180, {{115, 100}}, {{85, 100}}},
      {"mask moved in the group's turned frame",
       1,
       1,
       180,
       15,
       5,
       0,
       {{90, 100}, {102, 100}},
       {{83, 100}, {110, 100}}},
  };
  // Each pass sets all six varied properties, so no case inherits a value from the one before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g->xScale = c.xScale;
    g->yScale = c.yScale;
    g->rotation = c.rotation;
    // In the last case the mask spans -5 to 35 in the group's frame, white up to 15. The half turn
    // puts that white part at x 85 to 105 on the stage: 90 and 102 show, while 83 is under black
    // and 110 beyond the mask.
    g->maskX = c.maskX;
    g->maskScaleX = c.maskScaleX;
    g->maskRotation = c.maskRotation;
    for (auto [x, y] : c.in) EXPECT_TRUE(shown(x, y)) << x << "," << y;
    for (auto [x, y] : c.out) EXPECT_FALSE(shown(x, y)) << x << "," << y;
  }
}

TEST_F(GroupMask, AlphaAndBlendModeApplyToTheLayer) {
  g->alpha = 0.5f;
  expect_rgb(at(90, 100), 128, 128, 255);
  expect_rgb(at(110, 100), 0, 0, 255);
  // Half-transparent children keep their colour (the layer is not darkened by its own alpha).
  g->alpha = 1;
  // Cast to the concrete type, because a fill colour is set on it below.
  auto kid = std::dynamic_pointer_cast<eng::Rect>(g->children()[0]);
  kid->alpha = 0.5f;
  // Applying the child's alpha a second time with the layer would give about 64, 64, 191 instead.
  expect_rgb(at(90, 100), 128, 128, 255);
  kid->alpha = 1;
  kid->setFillColor(1, 0, 0);
  g->blendMode = eng::BlendMode::Add;
  // Red added to the blue ground gives magenta; where the mask hides the layer, nothing is added.
  expect_rgb(at(90, 100), 255, 0, 255);
  expect_rgb(at(110, 100), 0, 0, 255);
}

TEST_F(GroupMask, NestedMasksBothApply) {
  auto inner = engine.graphics.newGroup(*g);
  auto red = engine.graphics.newRect(*inner, 0, 0, 40, 40);
  red->setFillColor(1, 0, 0);
  inner->setMask(mask);
  inner->maskScaleX = inner->maskScaleY = 5;
  inner->maskRotation = 90;  // its top half
  // Top left: red through both; bottom left: the outer square only; right: nothing.
  expect_rgb(at(90, 90), 255, 0, 0);
  expect_rgb(at(90, 110), 255, 255, 255);
  expect_rgb(at(110, 90), 0, 0, 255);
  expect_rgb(at(110, 110), 0, 0, 255);
}

TEST_F(GroupMask, TouchesWhereTheMaskHidesMissTheChildren) {
  int touched = 0;
  // The comma expression counts the event, then returns true.
  g->children()[0]->addEventListener("touch", [&](eng::Event&) { return ++touched, true; });
  engine.touch("began", 90, 100);
  engine.touch("ended", 90, 100);
  EXPECT_EQ(touched, 2);
  // Still inside the square's bounds, but under the black half, so the count stays at 2.
  engine.touch("began", 110, 100);
  engine.touch("ended", 110, 100);
  EXPECT_EQ(touched, 2);
}

TEST_F(GroupMask, ARemovedMaskedGroupDrawsNothingAndItsHandleIsSafe) {
  EXPECT_TRUE(shown(90, 100));
  g->removeSelf();
  EXPECT_FALSE(shown(90, 100));
  EXPECT_TRUE(g->removed());
  // Removal leaves the mask on the object, which g keeps alive, so its properties can still be
  // read and set.
  EXPECT_TRUE(g->mask());
  g->maskX = 5;
  g->setMask(nullptr);
  // With no mask set, coverage is full.
  EXPECT_FLOAT_EQ(g->maskCoverage(90, 100), 1);
  engine.touch("began", 90, 100);
  engine.touch("ended", 90, 100);
  EXPECT_FALSE(shown(90, 100));
}

TEST_F(RenderFixture, TextureBytesCountTheLiveTextures) {
  const size_t before = engine.graphics.textureBytes();
  auto file = make_png("bytes.png", 8, 4);
  {
    auto img = engine.graphics.newImage(engine.stage(), file, eng::Dir::Documents);
    // Four bytes for each of the 8 by 4 pixels, 128 in all. Writing the PNG beforehand adds
    // nothing to the count.
    EXPECT_EQ(engine.graphics.textureBytes(), before + 8 * 4 * 4);
    img->removeSelf();
  }
  // By now the image is off the stage and its handle has gone with the block, so the cache can let
  // the texture go.
  engine.graphics.purgeCache();
  EXPECT_EQ(engine.graphics.textureBytes(), before);
}

}  // namespace
