// What the headless renderer keeps to draw faster must not change a pixel: a partly transparent
// image drawn whole by its pieces (the opaque ones copied, the mixed ones blended, the empty ones
// left out), and a group drawn from one image of its drawing (Graphics::cacheDrawing).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine_fixture.h"
#include "test_util.h"

namespace {

// The colours and alpha of the pixels from x0, y0 to x1, y1 of the last frame drawn.
std::vector<int> rgba(eng::Engine& e, int x0, int y0, int x1, int y1) {
  std::vector<int> px;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const auto p = e.renderer.pixel(x, y);
      px.insert(px.end(), {p.r, p.g, p.b, p.a});
    }
  return px;
}

// How many channels of two frames' pixels differ by more than two levels.
int differing(const std::vector<int>& x, const std::vector<int>& y) {
  int n = 0;
  for (size_t i = 0; i < x.size(); ++i) n += std::abs(x[i] - y[i]) > 2;
  return n;
}

struct RenderCache : ::testing::Test {
  testutil::TempDir dir;
  eng::Engine engine{testutil::headless_options(dir.path)};

  // 240 by 40 over a transparent ground: the top 13 rows empty; below them an opaque red block
  // 100 wide, a half-transparent green one 70 wide and an empty rest, each wide enough to be a piece
  // of its own. None of the edges lies on a piece's edge.
  std::string fixture() {
    auto g = engine.graphics.newGroup(engine.stage());
    engine.graphics.newRect(*g, 50, 26.5f, 100, 27)->setFillColor(1, 0, 0);
    auto half = engine.graphics.newRect(*g, 135, 26.5f, 70, 27);
    half->setFillColor(0, 1, 0);
    half->alpha = 0.5f;
    EXPECT_TRUE(engine.renderer.capture(*g, (dir.path / "blocks.png").string(), eng::Bounds{0, 0, 240, 40},
                                        {0, 0, 0, 0}));
    g->removeSelf();
    return "blocks.png";
  }

  // "solid.png": 64 by 64 of one opaque colour.
  bool solid(float r, float g, float b) {
    auto rect = engine.graphics.newRect(engine.stage(), 32, 32, 64, 64);
    rect->setFillColor(r, g, b);
    const bool ok = engine.renderer.capture(engine.stage(), (dir.path / "solid.png").string(),
                                            eng::Bounds{0, 0, 64, 64}, {0, 0, 0, 0});
    rect->removeSelf();
    return ok;
  }

  eng::Renderer::Pixel draw(int x, int y) {
    engine.renderer.draw(engine.stage(), engine.background);
    return engine.renderer.pixel(x, y);
  }

  // A frame with g drawn cached or not: the colours of every xstep-th pixel of every ystep-th row
  // from x0, y0 to x1, y1.
  std::vector<int> drawn(const eng::GroupRef& g, bool cached, int x0, int y0, int x1, int y1, int xstep,
                         int ystep) {
    if (cached)
      engine.graphics.cacheDrawing(g);
    else
      engine.graphics.uncacheDrawing(*g);
    engine.renderer.draw(engine.stage(), engine.background);
    std::vector<int> px;
    for (int y = y0; y < y1; y += ystep)
      for (int x = x0; x < x1; x += xstep) {
        const auto p = engine.renderer.pixel(x, y);
        px.insert(px.end(), {p.r, p.g, p.b});
      }
    return px;
  }
};

// Drawn at its own size over a grey ground, frame after frame: each block shows as one colour to
// its edges (the opaque one red, the half-transparent one one blend of green and the ground, the
// empty parts the ground), with no seam and no part blended twice.
TEST_F(RenderCache, EveryPixelIsTheBlendOfTheImage) {
  engine.background = {0.5f, 0.5f, 1, 1};
  const auto file = fixture();
  auto img = engine.graphics.newImage(engine.stage(), file, eng::Dir::Documents);
  ASSERT_TRUE(img);
  img->x = 240;  // 120 to 360
  img->y = 160;  // 140 to 180
  for (int frame = 0; frame < 3; ++frame) {
    const auto half = draw(255, 170);
    EXPECT_NEAR(half.g, 128 / 2 + 128 / 2, 3);  // the captured green (128 at alpha 128) over 128
    EXPECT_NEAR(half.b, 255 / 2, 3);
    int wrong = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 240; ++x) {
        const auto p = engine.renderer.pixel(120 + x, 140 + y);
        eng::Renderer::Pixel want{128, 128, 255, 255};
        if (y >= 13 && x < 100)
          want = {255, 0, 0, 255};
        else if (y >= 13 && x < 170)
          want = half;
        wrong += std::abs(p.r - want.r) > 2 || std::abs(p.g - want.g) > 2 || std::abs(p.b - want.b) > 2;
      }
    EXPECT_EQ(wrong, 0) << "frame " << frame;
  }
}

// Scaled and mirrored, the image comes to be drawn from a copy at that size: its blocks stay where
// they are, and the ground shows round it and through its empty parts.
TEST_F(RenderCache, ScaledAndMirroredCopiesKeepTheirBlocks) {
  engine.background = {0, 0, 1, 1};
  const auto file = fixture();
  auto img = engine.graphics.newImage(engine.stage(), file, eng::Dir::Documents);
  ASSERT_TRUE(img);
  img->x = 240;
  img->y = 160;
  struct Case {
    const char* name;
    float x_scale;
    int red_x, green_x, empty_x;  // a column inside each block
  };
  // Twice the size: 480 by 80 from 0, 120; the blocks' rows from 146 on.
  const Case cases[] = {{"scaled", 2, 100, 270, 420}, {"mirrored", -2, 380, 210, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    img->xScale = c.x_scale;
    img->yScale = 2;
    for (int frame = 0; frame < 20; ++frame) {
      SCOPED_TRACE(frame);
      const auto red = draw(c.red_x, 170);
      EXPECT_NEAR(red.r, 255, 2);
      EXPECT_NEAR(red.b, 0, 2);
      const auto green = engine.renderer.pixel(c.green_x, 170);
      EXPECT_NEAR(green.g, 64, 3);  // the captured green (128 at alpha 128) over blue
      EXPECT_NEAR(green.b, 128, 3);
      const auto empty = engine.renderer.pixel(c.empty_x, 170);
      EXPECT_NEAR(empty.b, 255, 2);
      EXPECT_NEAR(empty.r, 0, 2);
      const auto top = engine.renderer.pixel(c.red_x, 130);  // the empty rows
      EXPECT_NEAR(top.b, 255, 2);
      EXPECT_NEAR(top.r, 0, 2);
    }
  }
}

// A cached group of overlapping images, tinted and half-transparent, draws what the same group
// draws uncached, and follows each change at once: an alpha, a tint, a move, a hidden child, a new
// child, the group's own alpha.
TEST_F(RenderCache, ACachedGroupDrawsWhatTheGroupDraws) {
  engine.background = {0.2f, 0.3f, 0.4f, 1};
  const auto file = fixture();
  auto g = engine.graphics.newGroup(engine.stage());
  auto sky = engine.graphics.newRect(*g, 240, 160, 400, 200);
  sky->setFillColor(0.1f, 0.4f, 0.9f);
  auto a = engine.graphics.newImageRect(*g, file, 160, 80, eng::Dir::Documents);
  auto b = engine.graphics.newImageRect(*g, file, 120, 60, eng::Dir::Documents);
  ASSERT_TRUE(a && b);
  a->x = 200;
  a->y = 150;
  b->x = 260.4f;
  b->y = 170.6f;
  b->alpha = 0.6f;
  b->setFillColor(1, 0.5f, 0.25f);
  engine.graphics.cacheDrawing(g);

  // Every fourth pixel of the view.
  auto frame = [&](bool cached) { return drawn(g, cached, 0, 0, 480, 320, 4, 4); };
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"as made", [] {}},
      {"steady", [] {}},
      {"alpha", [&] { b->alpha = 0.3f; }},
      {"tint", [&] { a->setFillColor(0.2f, 1, 0.2f); }},
      {"moved", [&] { b->x -= 37.5f; }},
      {"hidden", [&] { a->isVisible = false; }},
      {"new child",
       [&] {
         auto c = engine.graphics.newCircle(*g, 120, 100, 30);
         c->setFillColor(1, 1, 0, 0.5f);
       }},
      {"group alpha", [&] { g->alpha = 0.5f; }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    c.apply();
    const auto with = frame(true);
    EXPECT_EQ(differing(with, frame(false)), 0);
    EXPECT_EQ(differing(with, frame(true)), 0) << "drawn again from the kept image";
  }
}

// An added image on an opaque ground moving through a cached group (only its old and new places
// drawn again), under an image drawn after the group that moves on its own: every frame shows what
// the uncached group shows, and the frame's own drawings land in the frame.
TEST_F(RenderCache, AnAddedImageMovingInTheKeptImageLeavesTheRestOfTheFrameAsItIs) {
  const auto file = fixture();
  auto g = engine.graphics.newGroup(engine.stage());
  engine.graphics.newRect(*g, 240, 160, 480, 320)->setFillColor(0.1f, 0.15f, 0.3f);
  auto glow = engine.graphics.newImageRect(*g, file, 90, 30, eng::Dir::Documents);
  auto over = engine.graphics.newImage(engine.stage(), file, eng::Dir::Documents);
  ASSERT_TRUE(glow && over);
  glow->blendMode = eng::BlendMode::Add;
  glow->y = 100;
  over->x = 260;
  over->y = 105;
  auto frame = [&](bool cached) { return drawn(g, cached, 100, 70, 420, 140, 3, 1); };
  for (int step = 0; step < 6; ++step) {
    SCOPED_TRACE(step);
    // The image over it moves on every other step, the cached group does not: the kept image has
    // no hole where it lay.
    glow->x = 180.0f + 31 * (step / 2 * 2);
    over->x = 260.0f - 23 * step;
    const auto uncached = frame(false);
    EXPECT_EQ(differing(frame(true), uncached), 0);
  }
}

// A cached group that covers its area with an opaque drawing stays opaque there however many
// partly transparent drawings lie over it (blending leaves the alpha short of full by a level or
// two): over a clear frame it shows fully opaque, and its colours are those of the group uncached
// once its drawings are steady (drawn from the copies baked at their alpha), to the level.
TEST_F(RenderCache, AGroupOverAnOpaqueGroundIsKeptOpaque) {
  // One opaque image, drawn as the ground and, faded, as the veils over it.
  ASSERT_TRUE(solid(0.3f, 0.5f, 0.9f));
  engine.background = {0, 0, 0, 0};
  auto g = engine.graphics.newGroup(engine.stage());
  auto ground = engine.graphics.newImageRect(*g, "solid.png", 480, 320, eng::Dir::Documents);
  ASSERT_TRUE(ground);
  ground->x = 240, ground->y = 160;
  ground->setFillColor(0.2f, 0.3f, 0.6f);
  for (float alpha : {0.7f, 0.45f, 0.2f}) {
    auto veil = engine.graphics.newImageRect(*g, "solid.png", 300, 200, eng::Dir::Documents);
    ASSERT_TRUE(veil);
    veil->x = 240, veil->y = 160;
    veil->alpha = alpha;
  }
  for (int frame = 0; frame < 12; ++frame) draw(240, 160);
  const auto uncached = draw(240, 160);
  engine.graphics.cacheDrawing(g);
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    const auto p = draw(240, 160), edge = draw(10, 10);
    EXPECT_EQ(p.a, 255);
    EXPECT_EQ(edge.a, 255);
    EXPECT_EQ(p.r, uncached.r);
    EXPECT_EQ(p.g, uncached.g);
    EXPECT_EQ(p.b, uncached.b);
  }
  // Covering the whole view, it leaves the frame's ground uncleared; gone, the ground shows again.
  engine.background = {0.5f, 0.25f, 0.75f, 1};
  g->isVisible = false;
  const auto ground_px = draw(10, 10);
  EXPECT_EQ(ground_px.r, 128);
  EXPECT_EQ(ground_px.g, 64);
  EXPECT_EQ(ground_px.b, 191);
}

// A cached group over an opaque ground of its own is drawn again only where something in it
// changed, came or went, over the kept images of the cached groups it holds (and not at all under
// the opaque part of one drawn after the change): after each change it shows what the same group
// made anew and drawn whole shows, to the bit.
TEST_F(RenderCache, AKeptImageDrawnAgainWhereItChangedIsTheGroupDrawnWhole) {
  const auto blocks = fixture();
  ASSERT_TRUE(solid(0.9f, 0.8f, 0.6f));
  struct State {
    float veil_alpha = 0.6f, glow_alpha = 0.8f, dot_alpha = 1, spot_x = 150, inner_x = 250, cover_x = 300;
    bool extra = false, first_spot = true, veil_in_front = false;
  };
  struct Scene {
    eng::Engine& e;
    eng::GroupRef g, inner, cover;
    eng::ImageRef veil, glow, dot, extra, spots[3];
    Scene(eng::Engine& engine, const std::string& blocks, const State& s) : e(engine) {
      auto image = [&](eng::Group& in, const std::string& file, float w, float h, float x, float y) {
        auto img = e.graphics.newImageRect(in, file, w, h, eng::Dir::Documents);
        EXPECT_TRUE(img);
        img->x = x, img->y = y;
        return img;
      };
      g = e.graphics.newGroup(e.stage());
      image(*g, "solid.png", 480, 320, 240, 160)->setFillColor(0.2f, 0.3f, 0.6f);
      inner = e.graphics.newGroup(*g);
      image(*inner, blocks, 120, 20, 0, 120);
      e.graphics.cacheDrawing(inner);
      dot = image(*g, "solid.png", 8, 6, 215, 123);  // over the inner group's opaque block
      veil = image(*g, "solid.png", 60, 40, 200, 150);
      veil->setFillColor(1, 0.5f, 0.25f);
      for (int i = 0; i < 3; ++i) spots[i] = image(*g, blocks, 30, 10, 0, 180);
      glow = image(*g, "solid.png", 20, 20, 300, 100);
      glow->blendMode = eng::BlendMode::Add;
      cover = e.graphics.newGroup(*g);
      image(*cover, "solid.png", 40, 40, 0, 100);
      e.graphics.cacheDrawing(cover);
      e.graphics.cacheDrawing(g);
      set(blocks, s);
    }
    ~Scene() { g->removeSelf(); }
    void set(const std::string& blocks, const State& s) {
      veil->alpha = s.veil_alpha;
      glow->alpha = s.glow_alpha;
      dot->alpha = s.dot_alpha;
      for (int i = 0; i < 3; ++i) {
        spots[i]->x = s.spot_x + 40 * static_cast<float>(i);
        spots[i]->alpha = 0.7f;
      }
      inner->x = s.inner_x;
      cover->x = s.cover_x;
      if (s.extra && !extra) {
        extra = e.graphics.newImageRect(*g, blocks, 40, 14, eng::Dir::Documents);
        extra->x = 140, extra->y = 90;
      }
      if (!s.first_spot && spots[0]->parent()) spots[0]->removeSelf();
      if (s.veil_in_front) veil->toFront();
    }
  };
  // The pixels of the view's middle with one scene shown, the other hidden.
  auto pixels = [&](const Scene& shown, const Scene* hidden) {
    if (hidden) hidden->g->isVisible = false;
    shown.g->isVisible = true;
    engine.renderer.draw(engine.stage(), engine.background);
    return rgba(engine, 120, 70, 345, 215);
  };
  State s;
  Scene kept(engine, blocks, s);
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"as made", [] {}},
      {"steady", [] {}},
      {"faded", [&] { s.veil_alpha = 0.35f, s.glow_alpha = 0.4f; }},
      {"moved", [&] { s.spot_x = 163; }},
      {"came", [&] { s.extra = true; }},
      {"went", [&] { s.first_spot = false; }},
      {"over the inner group", [&] { s.dot_alpha = 0.5f; }},
      {"within the inner group", [&] { s.inner_x = 270; }},
      {"under the cover", [&] { s.glow_alpha = 0.6f; }},
      {"uncovered", [&] { s.cover_x = 330; }},
      {"put in front", [&] { s.veil_in_front = true; }},
      {"after", [&] { s.glow_alpha = 0.9f; }},
  };
  for (const auto& [name, apply] : steps) {
    SCOPED_TRACE(name);
    apply();
    kept.set(blocks, s);
    const auto drawn_again = pixels(kept, nullptr);
    Scene anew(engine, blocks, s);
    const auto whole = pixels(anew, &kept);
    kept.g->isVisible = true;
    EXPECT_TRUE(drawn_again == whole);
  }
}

// A kept image drawn again in place leaves its own pixels behind the copy it is drawn from, and
// nothing it shows is lost when that copy goes: an inner cached group's copy dropped while the group
// around it stays the same for long, and a change drawn through SDL's blitter, which draws from the
// image, each show what the same groups made anew show.
TEST_F(RenderCache, WhatAKeptImageDrawnAgainInPlaceShowsOutlivesItsCopy) {
  const auto blocks = fixture();
  ASSERT_TRUE(solid(0.9f, 0.8f, 0.6f));
  struct State {
    float spot_x = 150, veil_alpha = 0.5f, mark_alpha = 0.5f;
  };
  // An outer cached group over an inner one with an opaque ground of its own: a spot in the inner
  // group, a veil over it and a mark away from it in the outer.
  struct Scene {
    eng::Engine& e;
    eng::GroupRef g, inner;
    eng::ImageRef spot, veil, mark;
    Scene(eng::Engine& engine, const std::string& blocks, const State& s) : e(engine) {
      g = e.graphics.newGroup(e.stage());
      inner = e.graphics.newGroup(*g);
      auto ground = e.graphics.newImageRect(*inner, "solid.png", 480, 320, eng::Dir::Documents);
      spot = e.graphics.newImageRect(*inner, blocks, 60, 20, eng::Dir::Documents);
      veil = e.graphics.newImageRect(*g, "solid.png", 200, 60, eng::Dir::Documents);
      mark = e.graphics.newImageRect(*g, "solid.png", 40, 20, eng::Dir::Documents);
      EXPECT_TRUE(ground && spot && veil && mark);
      ground->x = 240, ground->y = 160;
      ground->setFillColor(0.2f, 0.3f, 0.6f);
      spot->y = 150;
      veil->x = 200, veil->y = 150;
      mark->x = 330, mark->y = 120;
      e.graphics.cacheDrawing(inner);
      e.graphics.cacheDrawing(g);
      set(s);
    }
    ~Scene() { g->removeSelf(); }
    void set(const State& s) {
      spot->x = s.spot_x;
      veil->alpha = s.veil_alpha;
      mark->alpha = s.mark_alpha;
    }
  };
  auto pixels = [&](const Scene& shown, const Scene* hidden) {
    if (hidden) hidden->g->isVisible = false;
    shown.g->isVisible = true;
    engine.renderer.draw(engine.stage(), engine.background);
    return rgba(engine, 60, 100, 360, 200);
  };
  State s;
  Scene kept(engine, blocks, s);
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"as made", [] {}},
      {"moved in the inner group", [&] { s.spot_x = 171; }},
      {"the inner group's copy gone",
       [&] {
         for (int i = 0; i < 700; ++i) engine.renderer.draw(engine.stage(), engine.background);
         s.veil_alpha = 0.3f;
       }},
      {"moved again", [&] { s.spot_x = 190; }},
      {"through SDL's blitter",
       [&] {
         engine.renderer.setDirectDrawing(false);
         engine.renderer.draw(engine.stage(), engine.background);  // a frame with nothing changed
         s.mark_alpha = 0.8f;
       }},
  };
  for (const auto& [name, apply] : steps) {
    SCOPED_TRACE(name);
    apply();
    kept.set(s);
    const auto drawn_again = pixels(kept, nullptr);
    Scene anew(engine, blocks, s);
    const auto whole = pixels(anew, &kept);
    kept.g->isVisible = true;
    EXPECT_EQ(differing(drawn_again, whole), 0);
  }
}

// Through SDL's blitter a kept image cannot be drawn again in place: a cached group that changes
// each time it is drawn is drawn as it is until it stays the same, and every frame shows what the
// uncached group shows (to a level or two where it is drawn from its image).
TEST_F(RenderCache, AGroupThatKeepsChangingThroughSDLsBlitterShowsWhatItDraws) {
  const auto file = fixture();
  engine.renderer.setDirectDrawing(false);
  auto g = engine.graphics.newGroup(engine.stage());
  engine.graphics.newRect(*g, 240, 160, 480, 320)->setFillColor(0.1f, 0.2f, 0.5f);
  auto img = engine.graphics.newImage(*g, file, eng::Dir::Documents);
  ASSERT_TRUE(img);
  img->y = 150;
  for (int frame = 0; frame < 8; ++frame) {
    SCOPED_TRACE(frame);
    if (frame < 5) img->x = 150.0f + 7 * static_cast<float>(frame);
    const auto cached = drawn(g, true, 0, 100, 480, 200, 2, 2);
    const auto uncached = drawn(g, false, 0, 100, 480, 200, 2, 2);
    EXPECT_EQ(differing(cached, uncached), 0);
  }
}

// Turned and added drawings that stay the same are drawn from a kept copy of what they draw once
// they have stayed so for some frames: the same pixels as drawn the first time, wherever they move
// by whole pixels and whatever alpha the added one takes, as a new engine draws them at once.
TEST_F(RenderCache, TurnedAndAddedDrawingsDrawTheSameFromTheirKeptCopies) {
  const auto file = fixture();
  struct Scene {
    eng::Engine& e;
    eng::ImageRef turned, added;
    Scene(eng::Engine& engine, const std::string& file) : e(engine) {
      for (int i = 0; i < 6; ++i) {
        auto r = e.graphics.newRect(e.stage(), 40.0f + 80 * i, 160, 80, 320);
        r->setFillColor(static_cast<float>(i) / 5, 0.4f, 1 - static_cast<float>(i) / 5);
      }
      turned = e.graphics.newImage(e.stage(), file, eng::Dir::Documents);
      added = e.graphics.newImage(e.stage(), file, eng::Dir::Documents);
      EXPECT_TRUE(turned && added);
      turned->x = 170.3f, turned->y = 120.6f;
      turned->rotation = 25;
      turned->xScale = turned->yScale = 0.6f;
      turned->alpha = 0.8f;
      turned->setFillColor(0.6f, 0.65f, 0.8f);
      added->x = 300, added->y = 200;
      added->xScale = added->yScale = 0.4f;
      added->blendMode = eng::BlendMode::Add;
      added->alpha = 0.5f;
    }
    std::vector<int> frame() {
      e.renderer.draw(e.stage(), e.background);
      return rgba(e, 60, 60, 420, 260);
    }
  };
  Scene kept(engine, file);
  const auto first = kept.frame();
  for (int i = 0; i < 15; ++i) kept.frame();
  EXPECT_TRUE(kept.frame() == first) << "steady";
  kept.turned->x += 7, kept.turned->y -= 3;
  kept.added->x -= 11;
  kept.added->alpha = 0.3f;
  testutil::TempDir other_dir;
  eng::Engine other{testutil::headless_options(other_dir.path)};
  std::filesystem::copy_file(dir.path / file, other_dir.path / file);
  Scene fresh(other, file);
  fresh.turned->x += 7, fresh.turned->y -= 3;
  fresh.added->x -= 11;
  fresh.added->alpha = 0.3f;
  EXPECT_TRUE(kept.frame() == fresh.frame()) << "moved and faded";
}

// Turned images in one group that draw alike but for their place (raindrops) are drawn from the
// first one's kept copy at once: frame after frame, as they fall, they show what the same images
// each in a group of its own show, those that differ from the one before them in alpha, turn or
// mode, are hidden or lie off the view among them, and what is drawn over them after.
TEST_F(RenderCache, TurnedImagesAlikeButForTheirPlaceDrawAsEachAlone) {
  const auto file = fixture();
  engine.graphics.newRect(engine.stage(), 240, 160, 480, 320)->setFillColor(0.2f, 0.25f, 0.4f);
  struct Rain {
    eng::GroupRef g;
    std::vector<eng::ImageRef> drops;
    Rain(eng::Engine& e, const std::string& file, bool apart) {
      g = e.graphics.newGroup(e.stage());
      for (int i = 0; i < 30; ++i) {
        eng::Group& in = apart ? *e.graphics.newGroup(*g) : *g;
        auto d = e.graphics.newImage(in, file, eng::Dir::Documents);
        EXPECT_TRUE(d);
        d->rotation = i == 21 ? 40 : 25;
        d->xScale = d->yScale = 0.4f;
        d->alpha = i == 10 ? 0.5f : 0.8f;
        d->setFillColor(0.6f, 0.65f, 0.8f);
        d->blendMode = i >= 26 ? eng::BlendMode::Add : eng::BlendMode::Normal;
        d->isVisible = i != 15;
        drops.push_back(d);
      }
    }
    void fall(int frame) {
      for (size_t i = 0; i < drops.size(); ++i) {
        const float k = static_cast<float>(i);
        drops[i]->x = i == 20 ? -200 : 20 + 15.3f * k + 2.7f * static_cast<float>(frame);
        drops[i]->y = 40 + 7.9f * k + 5.1f * static_cast<float>(frame);
      }
    }
  };
  Rain together(engine, file, false), apart(engine, file, true);
  // Drawn after the rain: where its opaque block lies, what lies under it is left out.
  auto over = engine.graphics.newImage(engine.stage(), file, eng::Dir::Documents);
  ASSERT_TRUE(over);
  over->x = 240, over->y = 200;
  // The first frames, and those after the copies are kept.
  for (int frame = 0; frame < 14; ++frame) {
    SCOPED_TRACE(frame);
    together.fall(frame);
    apart.fall(frame);
    const bool looked = frame < 2 || frame >= 11;
    auto shown = [&](Rain& on, Rain& off) {
      on.g->isVisible = true;
      off.g->isVisible = false;
      engine.renderer.draw(engine.stage(), engine.background);
      return looked ? rgba(engine, 0, 0, 480, 320) : std::vector<int>{};
    };
    const auto alike = shown(together, apart);
    EXPECT_TRUE(alike == shown(apart, together));
  }
}

// A cached group's opaque pixels cover what is drawn before it, and the frame's ground is left
// out under them: as the group moves and goes, what lies under it and the ground show as they do
// with the group uncached.
TEST_F(RenderCache, WhatACachedGroupCoversShowsAgainWhenItMoves) {
  const auto file = fixture();
  engine.background = {0.2f, 0.3f, 0.4f, 1};
  auto under = engine.graphics.newImage(engine.stage(), file, eng::Dir::Documents);
  ASSERT_TRUE(under);
  under->x = 200, under->y = 150;
  auto g = engine.graphics.newGroup(engine.stage());
  engine.graphics.newRect(*g, 180, 150, 160, 60)->setFillColor(0.9f, 0.2f, 0.1f);
  auto frame = [&](bool cached) { return drawn(g, cached, 60, 100, 380, 220, 2, 2); };
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"as made", [] {}},
      {"steady", [] {}},
      {"moved", [&] { g->x += 90; }},
      {"hidden", [&] { g->isVisible = false; }},
      {"back", [&] { g->isVisible = true, g->x -= 150; }},
  };
  for (const auto& [name, apply] : steps) {
    SCOPED_TRACE(name);
    apply();
    const auto cached = frame(true), again = frame(true), uncached = frame(false);
    EXPECT_TRUE(cached == uncached);
    EXPECT_TRUE(again == uncached);
  }
}

// Steady, a cached group is drawn as one image (in a call for its opaque part and one for the rest)
// however many objects it holds.
TEST_F(RenderCache, ASteadyCachedGroupIsOneDrawing) {
  const auto file = fixture();
  auto g = engine.graphics.newGroup(engine.stage());
  for (int i = 0; i < 3; ++i) {
    engine.graphics.newRect(*g, 40.0f + 120 * i, 100, 50, 50)->alpha = 0.5f;
    auto img = engine.graphics.newImage(*g, file, eng::Dir::Documents);
    ASSERT_TRUE(img);
    img->x = 70.0f + 120 * i;
    img->y = 110;
  }
  engine.renderer.draw(engine.stage(), engine.background);
  const int uncached = engine.renderer.drawCalls();
  engine.graphics.cacheDrawing(g);
  for (int frame = 0; frame < 3; ++frame) engine.renderer.draw(engine.stage(), engine.background);
  EXPECT_LE(engine.renderer.drawCalls(), 2);
  EXPECT_GT(uncached, 2);
}

}  // namespace
