// The player facing left is the player facing right seen in a mirror: drawn from a built-in skin,
// the left view's head is the right view's head mirrored pixel for pixel, and through the stand, walk
// and run cycles the whole figure covers the mirrored pixels of the right view's figure. The player
// is the running world's own, each view drawn alone, large, on a black screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/world_fixture.h"
#include "test_util.h"

namespace {

using zandri::PlayerEntry;
using Pixel = eng::Renderer::Pixel;

struct Mirror : ::testing::Test {
  worldtest::World w;
  static constexpr float kScale = 5, kX = 240, kFeet = 260;

  void SetUp() override { w.start(); }
  // The world's player again, in a skin.
  PlayerEntry& spawn(const std::string& skin) {
    zandri::Player& pl = w.player();
    const zandri::MapPoint at = *pl.player_position();
    pl.remove_player();
    pl.spawn_player(skin, at.x, at.y);
    pl.core.spine().run_spine(0);
    return *pl.core.get_player();
  }
  // The view alone, large, in the middle of a black screen, posed at `t` seconds into `anim`; the
  // item slots are left out (what the hand holds is another matter). With a path, the drawing is
  // also written there.
  std::vector<Pixel> draw(PlayerEntry& p, const std::string& side, const std::string& anim, float t,
                          const std::filesystem::path& file = {}) {
    for (const char* v : {"right", "left", "back"}) p.group(v)->alpha = v == side ? 1.0f : 0.0f;
    eng::Group& g = *p.group(side);
    const float x = g.x, y = g.y, sx = g.xScale, sy = g.yScale;
    g.xScale = g.yScale = kScale;
    g.x = kX;
    g.y = kFeet;
    auto* st = p.anim(side);
    EXPECT_TRUE(st->setAnimation(0, anim == "dig" ? "dig_" + side + "_strait" : anim + "_" + side, true));
    w.player().core.spine().run_spine(0);
    st->update(t);
    st->apply(p.base(side)->skeleton);
    p.base(side)->updateWorldTransform();
    for (auto& [slot, img] : p.base(side)->images)
      if (img.obj && (img.obj->name == "bow_standby" || img.obj->name == "stick")) img.obj->isVisible = false;
    eng::Renderer& r = w.engine().renderer;
    if (file.empty()) {
      r.draw(g, {0, 0, 0, 1});
    } else {
      EXPECT_TRUE(r.capture(g, file.string()));
    }
    std::vector<Pixel> px;
    for (int py = 0; py < 320; ++py)
      for (int px_ = 0; px_ < 480; ++px_) px.push_back(r.pixel(px_, py));
    g.x = x;
    g.y = y;
    g.xScale = sx;
    g.yScale = sy;
    return px;
  }
  static bool lit(const Pixel& p) { return p.r + p.g + p.b > 30; }
  static const Pixel& at(const std::vector<Pixel>& v, int x, int y) {
    return v[static_cast<size_t>(y * 480 + x)];
  }
};

}  // namespace

// Every pose of both side views draws the figure; the drawings are kept for a look.
TEST_F(Mirror, EveryPoseDrawsTheFigure) {
  PlayerEntry& p = spawn("player.png");
  const auto out = testutil::test_output_path("shots");
  std::filesystem::create_directories(out);
  for (const char* a : {"stand", "walk", "dig"})
    for (const char* side : {"right", "left"}) {
      SCOPED_TRACE(std::string(a) + " " + side);
      const auto px = draw(p, side, a, 0.25f, out / ("lv_" + std::string(a) + "_" + side + ".png"));
      int lit_px = 0;
      for (const Pixel& q : px) lit_px += lit(q);
      EXPECT_GT(lit_px, 2000);
    }
}

TEST_F(Mirror, HeadIsTheMirroredProfile) {
  for (const char* skin : {"player.png", "steve.png", "missy.png"}) {
    SCOPED_TRACE(skin);
    PlayerEntry& p = spawn(skin);
    const auto r = draw(p, "right", "stand", 0), l = draw(p, "left", "stand", 0);
    // The head spans 8 view units above the shoulders (22 to 30 above the feet).
    int lit_px = 0, wrong = 0;
    for (int y = static_cast<int>(kFeet - 30 * kScale) + 2; y < static_cast<int>(kFeet - 22 * kScale) - 2;
         ++y)
      for (int x = static_cast<int>(kX - 4 * kScale) + 2; x < static_cast<int>(kX + 4 * kScale) - 2; ++x) {
        const auto& a = at(r, x, y);
        const auto& b = at(l, static_cast<int>(2 * kX) - 1 - x, y);
        lit_px += lit(a);
        wrong += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
      }
    EXPECT_GT(lit_px, 500);
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(Mirror, CyclesCoverTheMirroredFigure) {
  PlayerEntry& p = spawn("player.png");
  for (const char* anim : {"stand", "walk", "run", "jump", "dig"})
    for (float t : {0.0f, 0.15f, 0.3f}) {
      SCOPED_TRACE(std::string(anim) + " at " + std::to_string(t));
      const auto r = draw(p, "right", anim, t), l = draw(p, "left", anim, t);
      int lit_px = 0, wrong = 0;
      // A pixel of either figure with no pixel of the other's mirror image within one pixel of it
      // (edges of turned parts round either way).
      auto near = [&](const std::vector<Pixel>& v, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (lit(at(v, x + dx, y + dy))) return true;
        return false;
      };
      for (int y = 1; y < 319; ++y)
        for (int x = 2; x < 478; ++x) {
          const int mx = static_cast<int>(2 * kX) - 1 - x;
          const bool a = lit(at(r, x, y)), b = lit(at(l, mx, y));
          lit_px += a;
          wrong += (a && !near(l, mx, y)) || (b && !near(r, x, y));
        }
      EXPECT_GT(lit_px, 2000);
      EXPECT_LT(wrong, 20) << "the silhouettes differ in " << wrong << " of " << lit_px;
    }
}
