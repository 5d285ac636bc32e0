// The player facing left is the player facing right seen in a mirror: drawn from a built-in skin,
// the left view's head is the right view's head mirrored pixel for pixel, and through the stand, walk
// and run cycles the whole figure covers the mirrored pixels of the right view's figure.
#include <vector>

#include "data/armor_data.h"
#include "data/armor_sheets.h"
#include "data/skin_data.h"
#include "player_fixture.h"

using namespace playertest;

namespace {

class SkinnedWorld : public FakeWorld {
 public:
  SkinnedWorld(eng::Engine& e, int cols, int rows)
      : FakeWorld(e, cols, rows),
        eng_(e),
        armor_(e.graphics, e.console, "dirozoz_uduzu"),
        skins_(e.graphics, e.files, armor_, [](std::string_view item) -> std::optional<std::string> {
          if (item.find("iron") != std::string_view::npos) return "iron";
          return std::nullopt;
        }) {
    armor_.create_armorSheets("dirozoz_uduzu", "nearest");
  }
  eng::ObjectRef skin_image(eng::Group& parent, std::string_view skin, std::string_view part) override {
    SkinFrame f = skins_.get_frame(skin, part);
    if (!f.sheet || !f.frame) return nullptr;
    auto s = eng_.graphics.newSprite(parent, f.sheet, f.seq);
    if (!s) return nullptr;
    s->setSequence(f.sequence);
    s->setFrame(*f.frame);
    return s;
  }
  eng::ObjectRef armor_image(eng::Group& parent, std::string_view part, std::string_view material) override {
    return armor_.get_armorFrame(parent, material, part).sprite;
  }
  void set_armor(eng::DisplayObject& img, std::string_view part, std::string_view material) override {
    auto* s = dynamic_cast<eng::Sprite*>(&img);
    auto fr = get_armr(part, material);
    if (!s || !fr) return;
    s->setSequence(fr->second);
    s->setFrame(fr->first);
  }
  eng::ObjectRef item_image(eng::Group& parent, std::string_view item) override {
    auto r = eng_.graphics.newRect(parent, 0, 0, 32, 32);
    r->setFillColor(0.55f, 0.35f, 0.15f);
    r->name = std::string(item);
    return r;
  }
  eng::ObjectRef image(eng::Group& parent, std::string_view file) override {
    return eng_.graphics.newImage(parent, std::string(file));
  }

 private:
  eng::Engine& eng_;
  ArmorData armor_;
  SkinData skins_;
};

TEST(LeftView, Look) {
  testutil::TempDir dir;
  eng::Engine engine{engine_options(dir.path)};
  engine.console.set_echo(false);
  SkinnedWorld world{engine, 15, 10};
  PlayerCore core{engine, world};
  world.core = &core;
  for (int c = 1; c <= 15; ++c) world.set(2, c, 8, kStone);
  core.init_playerCore();
  core.spawn_player("player.png", 7 * 32 + 16, 6 * 32);
  for (int i = 0; i < 60; ++i) {
    engine.step();
    world.gravity();
    core.player_runtime(1.0 / 60);
  }
  PlayerEntry& p = *core.get_player();
  const char* anims[] = {"stand", "walk", "dig"};
  int k = 0;
  for (const char* a : anims) {
    for (const char* side : {"right", "left"}) {
      std::string name =
          std::string(a) == "dig" ? std::string("dig_") + side + "_strait" : std::string(a) + "_" + side;
      for (const char* s2 : {"right", "left", "back"}) p.group(s2)->alpha = 0;
      p.group(side)->alpha = 1;
      p.group(side)->xScale = p.group(side)->yScale = 6;
      p.group(side)->x = 120 + (k % 2) * 240;
      p.group(side)->y = 300;
      p.anim(side)->setAnimation(0, name, true);
      core.spine().run_spine(0.25);
      engine.capture("/tmp/look/lv_" + name + ".png");
      ++k;
    }
  }
}

struct Mirror : ::testing::Test {
  testutil::TempDir dir;
  eng::Engine engine{engine_options(dir.path)};
  SkinnedWorld world{engine, 15, 10};
  PlayerCore core{engine, world};
  static constexpr float kScale = 5, kX = 240, kFeet = 260;

  Mirror() {
    engine.console.set_echo(false);
    world.core = &core;
    core.init_playerCore();
  }
  PlayerEntry& spawn(const std::string& skin) {
    core.spawn_player(skin, 7 * 32 + 16, 6 * 32);
    core.spine().run_spine(0);
    return *core.get_player();
  }
  // The view alone, large, in the middle of a black screen, posed at `t` seconds into `anim`; the
  // item slots are left out (what the hand holds is another matter).
  std::vector<eng::Renderer::Pixel> draw(PlayerEntry& p, const std::string& side, const std::string& anim,
                                         float t) {
    for (const char* v : {"right", "left", "back"}) p.group(v)->alpha = v == side ? 1.0f : 0.0f;
    eng::Group& g = *p.group(side);
    g.xScale = g.yScale = kScale;
    g.x = kX;
    g.y = kFeet;
    auto* st = p.anim(side);
    EXPECT_TRUE(st->setAnimation(0, anim == "dig" ? "dig_" + side + "_strait" : anim + "_" + side, true));
    core.spine().run_spine(0);
    st->update(t);
    st->apply(p.base(side)->skeleton);
    p.base(side)->updateWorldTransform();
    for (auto& [slot, img] : p.base(side)->images)
      if (img.obj && (img.obj->name == "bow_standby" || img.obj->name == "stick")) img.obj->isVisible = false;
    for (int l = 1; l <= 6; ++l)
      if (l != 3) world.layer_group(l).isVisible = false;
    engine.renderer.draw(engine.stage(), {0, 0, 0, 1});
    std::vector<eng::Renderer::Pixel> px;
    for (int y = 0; y < 320; ++y)
      for (int x = 0; x < 480; ++x) px.push_back(engine.renderer.pixel(x, y));
    return px;
  }
  static bool lit(const eng::Renderer::Pixel& p) { return p.r + p.g + p.b > 30; }
  static const eng::Renderer::Pixel& at(const std::vector<eng::Renderer::Pixel>& v, int x, int y) {
    return v[static_cast<size_t>(y * 480 + x)];
  }
};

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
    core.remove_player();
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
      auto near = [&](const std::vector<eng::Renderer::Pixel>& v, int x, int y) {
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

}  // namespace
