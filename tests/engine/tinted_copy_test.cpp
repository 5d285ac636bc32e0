// The headless renderer draws tinted images from tinted copies, and opaque ones as plain copies:
// the pixels must come out as the tint, alpha and blend mode make them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine_fixture.h"
#include "test_util.h"

namespace {

struct TintedCopy : ::testing::Test {
  testutil::TempDir dir;
  eng::Engine engine{testutil::headless_options(dir.path)};

  // A 4 by 4 PNG of one colour (0..255 per channel, alpha included): an empty frame on that ground.
  std::string png(const std::string& name, int r, int g, int b, int a) {
    const eng::Group empty;
    EXPECT_TRUE(engine.renderer.capture(empty, (dir.path / name).string(), eng::Bounds{0, 0, 4, 4},
                                        {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}));
    return name;
  }

  eng::ImageRef image(const std::string& file, float x, float y) {
    auto img = engine.graphics.newImageRect(engine.stage(), file, 20, 20, eng::Dir::Documents);
    EXPECT_TRUE(img);
    img->x = x;
    img->y = y;
    return img;
  }

  eng::Renderer::Pixel at(int x, int y) {
    engine.renderer.draw(engine.stage(), engine.background);
    return engine.renderer.pixel(x, y);
  }
};

void expect_tinted_rgb(eng::Renderer::Pixel p, int r, int g, int b, int tol = 2) {
  EXPECT_NEAR(p.r, r, tol);
  EXPECT_NEAR(p.g, g, tol);
  EXPECT_NEAR(p.b, b, tol);
}

// Rgb3, object alpha, pixel alpha and blend mode over a grey ground, against the blend worked out
// by hand (screen is drawn as add headless).
TEST_F(TintedCopy, TintAlphaAndBlendModesGiveTheWorkedOutPixels) {
  engine.background = {0.5f, 0.5f, 0.5f, 1};
  const float ground = 128;
  struct Case {
    const char* name;
    int pixel_alpha;  // of the image's pixels
    eng::Color tint;
    float alpha;
    eng::BlendMode mode;
  };
  const Case cases[] = {
      {"tinted", 255, {1, 0.5f, 0.25f, 1}, 1, eng::BlendMode::Normal},
      {"tinted at half", 255, {1, 0.5f, 0.25f, 1}, 0.5f, eng::BlendMode::Normal},
      {"tinted, half-transparent pixels", 128, {0.25f, 1, 0.5f, 1}, 1, eng::BlendMode::Normal},
      {"both alphas", 128, {0.25f, 1, 0.5f, 1}, 0.5f, eng::BlendMode::Normal},
      {"add", 255, {0.5f, 0.25f, 0, 1}, 1, eng::BlendMode::Add},
      {"add at half", 255, {0.5f, 0.25f, 0, 1}, 0.5f, eng::BlendMode::Add},
      {"multiply", 255, {1, 0.5f, 0, 1}, 1, eng::BlendMode::Multiply},
      {"screen", 255, {0.5f, 0.25f, 0, 1}, 1, eng::BlendMode::Screen},
  };
  const auto file_opaque = png("opaque.png", 255, 255, 255, 255);
  const auto file_half = png("half.png", 255, 255, 255, 128);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto img = image(c.pixel_alpha == 255 ? file_opaque : file_half, 100, 100);
    img->setFillColor(c.tint.r, c.tint.g, c.tint.b);
    img->alpha = c.alpha;
    img->blendMode = c.mode;
    const float a = c.pixel_alpha / 255.0f * c.alpha;
    auto expect = [&](float tint) {
      const float s = 255 * tint;
      switch (c.mode) {
        case eng::BlendMode::Add:
        case eng::BlendMode::Screen:
          return std::min(255.0f, ground + s * a);
        case eng::BlendMode::Multiply:
          return s * ground / 255;
        default:
          return s * a + ground * (1 - a);
      }
    };
    auto p = at(100, 100);
    expect_tinted_rgb(p, static_cast<int>(std::lround(expect(c.tint.r))),
                      static_cast<int>(std::lround(expect(c.tint.g))),
                      static_cast<int>(std::lround(expect(c.tint.b))));
    img->removeSelf();
  }
}

// A tint changed between frames, many times over and back, draws the tint of the frame; so does an
// image of the same texture at another tint in the same frame.
TEST_F(TintedCopy, EachFrameShowsItsOwnTint) {
  const auto file = png("white.png", 255, 255, 255, 255);
  auto a = image(file, 100, 100);
  auto b = image(file, 200, 100);
  b->setFillColor(0, 0, 1);
  for (int step = 0; step <= 20; ++step) {
    const float v = static_cast<float>(step % 11) / 10;
    a->setFillColor(v, 1 - v, 0);
    SCOPED_TRACE(step);
    expect_tinted_rgb(at(100, 100), static_cast<int>(std::lround(v * 255)),
                      static_cast<int>(std::lround((1 - v) * 255)), 0);
    expect_tinted_rgb(engine.renderer.pixel(200, 100), 0, 0, 255);
  }
}

// More tints of one texture in one frame than it keeps copies of all draw in their colours.
TEST_F(TintedCopy, ManyTintsOfOneTextureInOneFrame) {
  const auto file = png("white.png", 255, 255, 255, 255);
  std::vector<eng::ImageRef> imgs;
  for (int i = 0; i < 40; ++i) {
    imgs.push_back(image(file, 10.0f + 10 * i, 100));
    imgs.back()->setSize(10, 10);
    imgs.back()->setFillColor(i / 40.0f, 1 - i / 40.0f, 0.5f);
  }
  for (int frame = 0; frame < 3; ++frame) {
    engine.renderer.draw(engine.stage(), engine.background);
    for (int i = 0; i < 40; i += 3) {
      SCOPED_TRACE(i);
      expect_tinted_rgb(engine.renderer.pixel(10 + 10 * i, 100),
                        static_cast<int>(std::lround(i / 40.0f * 255)),
                        static_cast<int>(std::lround((1 - i / 40.0f) * 255)), 128);
    }
  }
}

// An opaque image drawn as a plain copy still leaves what lies outside it, and is blended where
// its alpha is below one; a half-transparent one over it shows both.
TEST_F(TintedCopy, OpaqueImagesCoverOnlyTheirBox) {
  engine.background = {0, 0, 1, 1};
  auto sky = image(png("red.png", 255, 0, 0, 255), 100, 100);
  expect_tinted_rgb(at(100, 100), 255, 0, 0);
  expect_tinted_rgb(at(111, 100), 0, 0, 255);  // just outside its right edge
  sky->alpha = 0.5f;
  expect_tinted_rgb(at(100, 100), 128, 0, 127);
  sky->alpha = 1;
  auto cloud = image(png("cloud.png", 0, 255, 0, 128), 100, 100);
  expect_tinted_rgb(at(100, 100), 127, 128, 0);
  // Partly off the screen.
  cloud->removeSelf();
  sky->x = 2;
  sky->y = 2;
  expect_tinted_rgb(at(0, 0), 255, 0, 0);
  expect_tinted_rgb(at(12, 12), 0, 0, 255);
}

// An image drawn the same way frame after frame (scaled, at half alpha, tinted) keeps its pixels
// when it comes to be drawn from a copy made at that size and alpha, and changes at once when its
// alpha, size or tint does.
TEST_F(TintedCopy, ASteadyImageKeepsItsPixelsFrameAfterFrame) {
  engine.background = {0, 0, 0, 1};
  engine.graphics.setMagFilter(eng::Filter::Nearest);
  // 4 by 4, its left column red, the rest white.
  auto g = engine.graphics.newGroup(engine.stage());
  engine.graphics.newRect(*g, 2, 2, 4, 4);
  engine.graphics.newRect(*g, 0.5f, 2, 1, 4)->setFillColor(1, 0, 0);
  ASSERT_TRUE(engine.capture((dir.path / "edge.png").string(), eng::Bounds{0, 0, 4, 4}));
  g->removeSelf();
  auto img = image("edge.png", 100, 100);  // 20 by 20: x 90 to 110, the red column 90 to 95
  img->alpha = 0.5f;
  img->setFillColor(1, 1, 0.5f);
  for (int frame = 0; frame < 30; ++frame) {
    SCOPED_TRACE(frame);
    expect_tinted_rgb(at(92, 100), 128, 0, 0);
    expect_tinted_rgb(engine.renderer.pixel(97, 100), 128, 128, 64);
    expect_tinted_rgb(engine.renderer.pixel(111, 100), 0, 0, 0);
  }
  img->alpha = 1;
  expect_tinted_rgb(at(97, 100), 255, 255, 128);
  img->xScale = 2;  // 40 wide: x 80 to 120, the red column 80 to 90
  expect_tinted_rgb(at(88, 100), 255, 0, 0);
  expect_tinted_rgb(engine.renderer.pixel(115, 100), 255, 255, 128);
  img->setFillColor(0, 1, 0);
  expect_tinted_rgb(at(115, 100), 0, 255, 0);
  img->setFillColor(1, 1, 1);
  img->xScale = -2;  // mirrored: the red column 110 to 120
  for (int frame = 0; frame < 30; ++frame) {
    SCOPED_TRACE(frame);
    expect_tinted_rgb(at(112, 100), 255, 0, 0);
    expect_tinted_rgb(engine.renderer.pixel(105, 100), 255, 255, 255);
    expect_tinted_rgb(engine.renderer.pixel(81, 100), 255, 255, 255);
    expect_tinted_rgb(engine.renderer.pixel(121, 100), 0, 0, 0);
  }
}

// An image whose texture is dropped and another loaded draws the new pixels.
TEST_F(TintedCopy, ANewTextureDrawsItsOwnPixels) {
  auto first = image(png("one.png", 255, 0, 0, 255), 100, 100);
  expect_tinted_rgb(at(100, 100), 255, 0, 0);
  first->removeSelf();
  first.reset();
  engine.graphics.purgeCache();
  auto second = image(png("two.png", 0, 255, 0, 255), 100, 100);
  expect_tinted_rgb(at(100, 100), 0, 255, 0);
}

}  // namespace
