// Headless, images drawn whole and upright at their kept copy's size are written straight into the
// target instead of through SDL's blitter. The picture must be the same to the last bit, alpha
// included: each scene is drawn both ways and the two captures compared.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine_fixture.h"
#include "test_util.h"

namespace {

struct DirectDraw : ::testing::Test {
  testutil::TempDir dir;
  eng::Engine engine{testutil::headless_options(dir.path)};

  // 96 by 48 over a transparent ground: columns of every alpha from clear to opaque in a spread of
  // colours, an opaque block wide enough to be copied as a piece of its own, and empty rows.
  std::string fixture() {
    auto g = engine.graphics.newGroup(engine.stage());
    for (int i = 0; i < 48; ++i) {
      auto r = engine.graphics.newRect(*g, 1.0f + 2 * i, 20, 2, 24);
      r->setFillColor(static_cast<float>(i % 5) / 4, static_cast<float>(i % 3) / 2, 1 - i / 47.0f);
      r->alpha = i / 47.0f;
    }
    engine.graphics.newRect(*g, 70, 40, 52, 16)->setFillColor(0.9f, 0.6f, 0.1f);
    EXPECT_TRUE(engine.renderer.capture(*g, (dir.path / "columns.png").string(), eng::Bounds{0, 0, 96, 48},
                                        {0, 0, 0, 0}));
    g->removeSelf();
    return "columns.png";
  }

  // A ground of many colours and alphas for the images to blend with (drawn by SDL).
  void ground() {
    for (int i = 0; i < 12; ++i) {
      auto r = engine.graphics.newRect(engine.stage(), 20.0f + 40 * i, 160, 40, 320);
      r->setFillColor(static_cast<float>(i % 4) / 3, static_cast<float>(i % 3) / 2,
                      static_cast<float>(i) / 11, i % 2 ? 1.0f : 0.6f);
    }
  }

  std::string capture(bool direct, const std::string& name) {
    engine.renderer.setDirectDrawing(direct);
    const auto file = dir.path / (name + (direct ? "_direct.png" : "_sdl.png"));
    EXPECT_TRUE(
        engine.renderer.capture(engine.stage(), file.string(), std::nullopt, {0.3f, 0.2f, 0.1f, 0.8f}));
    return eng::Files::read(file).value_or("");
  }
};

TEST_F(DirectDraw, ImagesDrawnDirectlyMatchSdlsBlitToTheBit) {
  const auto file = fixture();
  ground();
  struct Case {
    const char* name;
    std::function<void(eng::Image&)> set;
  };
  const Case cases[] = {
      {"own size", [](eng::Image&) {}},
      {"off the left and top", [](eng::Image& i) { i.x = 20, i.y = 10; }},
      {"off the right and bottom", [](eng::Image& i) { i.x = 470, i.y = 310; }},
      {"tinted", [](eng::Image& i) { i.setFillColor(0.5f, 1, 0.25f); }},
      {"scaled", [](eng::Image& i) { i.xScale = 2.5f, i.yScale = 1.5f; }},
      {"mirrored", [](eng::Image& i) { i.xScale = -2; }},
      {"faded", [](eng::Image& i) { i.alpha = 0.45f; }},
      {"faded and tinted off the edge",
       [](eng::Image& i) { i.alpha = 0.7f, i.x = -30, i.setFillColor(0.3f, 0.3f, 0.9f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two images over each other and a rectangle SDL draws over both, so the order of the direct
    // writes and SDL's queued drawing shows too.
    auto a = engine.graphics.newImage(engine.stage(), file, eng::Dir::Documents);
    auto b = engine.graphics.newImage(engine.stage(), file, eng::Dir::Documents);
    ASSERT_TRUE(a && b);
    a->x = 200, a->y = 150;
    b->x = 230.4f, b->y = 166.6f;
    c.set(*b);
    auto over = engine.graphics.newRect(engine.stage(), 240, 170, 30, 30);
    over->setFillColor(1, 1, 1, 0.5f);
    // The first frames, then a steady drawing that is drawn from a copy at its size and alpha.
    for (int frame : {0, 1, 12}) {
      SCOPED_TRACE(frame);
      while (frame-- > 1) engine.renderer.draw(engine.stage());
      const std::string sdl = capture(false, c.name), direct = capture(true, c.name);
      ASSERT_FALSE(sdl.empty());
      EXPECT_TRUE(sdl == direct);
    }
    a->removeSelf();
    b->removeSelf();
    over->removeSelf();
  }
}

// An added image (screen is drawn as add) puts on each pixel under it its texel's colour times the
// texel's alpha times its own, each product rounded down, up to full, and leaves the ground's
// alpha: over a ground of many colours, at its own size (drawn as it is, then from its kept copy)
// and three times as large and mirrored, partly under an opaque cover.
TEST_F(DirectDraw, AddedImagesAddTheirTexelsAtTheirAlpha) {
  const auto file = fixture();
  ground();
  SDL_Surface* loaded = IMG_Load((dir.path / file).string().c_str());
  ASSERT_TRUE(loaded);
  SDL_Surface* texels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_TRUE(texels);
  auto texel = [&](int u, int v) {
    return static_cast<const Uint32*>(texels->pixels)[v * texels->pitch / 4 + u];
  };
  const int alpha = 153;
  struct Case {
    const char* name;
    eng::BlendMode mode;
    float scale;
    std::vector<int> frames;
  };
  const Case cases[] = {{"own size", eng::BlendMode::Add, 1, {0, 1, 12}},
                        {"three times, mirrored", eng::BlendMode::Screen, -3, {0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int w = 96 * 3, h = 48 * 3, x0 = 240 - w / 2, y0 = 160 - h / 2;
    engine.renderer.draw(engine.stage());
    std::vector<eng::Renderer::Pixel> under;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) under.push_back(engine.renderer.pixel(x, y));
    auto img = engine.graphics.newImage(engine.stage(), file, eng::Dir::Documents);
    // Over the top left quarter of the largest drawing, from the middle of a row.
    auto cover = engine.graphics.newRect(engine.stage(), x0 + w / 4.0f, y0 + h / 4.0f, w / 2.0f, h / 2.0f);
    ASSERT_TRUE(img && cover);
    img->x = 240, img->y = 160;
    img->xScale = c.scale, img->yScale = std::abs(c.scale);
    img->alpha = static_cast<float>(alpha) / 255;
    img->blendMode = c.mode;
    const int drawn_w = 96 * static_cast<int>(std::abs(c.scale)),
              drawn_h = 48 * static_cast<int>(std::abs(c.scale));
    const int left = 240 - drawn_w / 2, top = 160 - drawn_h / 2;
    for (int frame : c.frames) {
      SCOPED_TRACE(frame);
      while (frame-- > 1) engine.renderer.draw(engine.stage());
      engine.renderer.draw(engine.stage());
      int wrong = 0;
      for (int y = top; y < top + drawn_h; ++y)
        for (int x = left; x < left + drawn_w; ++x) {
          if (x < 240 && y < 160) continue;  // under the cover
          const int k = static_cast<int>(std::abs(c.scale));
          const int u = c.scale < 0 ? 95 - (x - left) / k : (x - left) / k, v = (y - top) / k;
          const Uint32 t = texel(u, v), a = (t >> 24) * alpha / 255;
          const auto g = under[static_cast<size_t>((y - y0) * w + (x - x0))];
          const auto p = engine.renderer.pixel(x, y);
          auto grown = [&](int ground, int shift) {
            return std::min<int>(255, ground + static_cast<int>(((t >> shift) & 0xff) * a / 255));
          };
          wrong += p.r != grown(g.r, 16) || p.g != grown(g.g, 8) || p.b != grown(g.b, 0) || p.a != g.a;
        }
      EXPECT_EQ(wrong, 0);
    }
    img->removeSelf();
    cover->removeSelf();
  }
  SDL_FreeSurface(texels);
}

// Drawn into an offscreen target (a masked or cached group), an image goes through SDL as before, and
// the layer that comes of it is written directly: the same picture.
TEST_F(DirectDraw, LayersOfGroupsMatchToo) {
  const auto file = fixture();
  ground();
  auto g = engine.graphics.newGroup(engine.stage());
  for (int i = 0; i < 3; ++i) {
    auto img = engine.graphics.newImage(*g, file, eng::Dir::Documents);
    ASSERT_TRUE(img);
    img->x = 100.0f + 110 * i, img->y = 100.0f + 40 * i;
  }
  engine.graphics.cacheDrawing(g);
  EXPECT_TRUE(capture(false, "cached") == capture(true, "cached"));
  engine.graphics.uncacheDrawing(*g);
  g->setMask(engine.graphics.newMask(file, eng::Dir::Documents));
  g->maskX = 240, g->maskY = 160;
  g->maskScaleX = g->maskScaleY = 4;
  EXPECT_TRUE(capture(false, "masked") == capture(true, "masked"));
}

// What opaque drawings later in the frame cover is left out of the direct drawings under them: the
// picture stays the same where covers of every kind lie over them, steady and as they move.
TEST_F(DirectDraw, CoveredPixelsLeftOutLeaveThePictureAsItIs) {
  const auto file = fixture();
  ground();
  // An opaque image of its own.
  const auto solid = dir.path / "solid.png";
  {
    auto g = engine.graphics.newGroup(engine.stage());
    engine.graphics.newRect(*g, 16, 8, 32, 16)->setFillColor(0.2f, 0.7f, 0.3f);
    ASSERT_TRUE(engine.renderer.capture(*g, solid.string(), eng::Bounds{0, 0, 32, 16}));
    g->removeSelf();
  }
  auto under = engine.graphics.newGroup(engine.stage());
  for (int i = 0; i < 4; ++i) {
    auto img = engine.graphics.newImage(*under, file, eng::Dir::Documents);
    ASSERT_TRUE(img);
    img->x = 150.0f + 30 * i, img->y = 150.0f + 9 * i;
    if (i == 1) img->setFillColor(0.4f, 0.8f, 1);
    if (i == 2) img->xScale = img->yScale = 1.5f;
  }
  auto covers = engine.graphics.newGroup(engine.stage());
  auto opaque = engine.graphics.newImage(*covers, solid.filename().string(), eng::Dir::Documents);
  auto scaled = engine.graphics.newImage(*covers, solid.filename().string(), eng::Dir::Documents);
  auto faded = engine.graphics.newImage(*covers, solid.filename().string(), eng::Dir::Documents);
  auto mirrored = engine.graphics.newImage(*covers, solid.filename().string(), eng::Dir::Documents);
  auto partly = engine.graphics.newImage(*covers, file, eng::Dir::Documents);  // covers by its opaque block
  ASSERT_TRUE(opaque && scaled && faded && mirrored && partly);
  opaque->x = 180.3f, opaque->y = 160.6f;
  scaled->x = 230, scaled->y = 175, scaled->xScale = 2.2f, scaled->yScale = 1.7f;
  faded->x = 150, faded->y = 150, faded->alpha = 0.5f;
  mirrored->x = 260, mirrored->y = 150, mirrored->xScale = -1.5f;
  partly->x = 210, partly->y = 170, partly->yScale = 1.25f;
  // The first frame, then steady (drawn from copies at their sizes), then with the covers moved
  // by less than a pixel and by more, and one of them hidden.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"first", [] {}},
      {"steady",
       [&] {
         for (int i = 0; i < 12; ++i) engine.renderer.draw(engine.stage());
       }},
      {"moved",
       [&] {
         opaque->x += 0.4f;
         partly->x -= 3;
         covers->y += 1.5f;
       }},
      {"hidden", [&] { scaled->isVisible = false; }},
  };
  for (const auto& [name, apply] : steps) {
    SCOPED_TRACE(name);
    apply();
    const std::string sdl = capture(false, "covered"), direct = capture(true, "covered");
    ASSERT_FALSE(sdl.empty());
    EXPECT_TRUE(sdl == direct);
  }
}

}  // namespace
