// The running world's player drawn from a real skin and the armour sheets: in each pose the visible
// view is drawn alone, large, at the middle of a black screen, captured to <name>.png in the test's output
// folder for a look at the figure, and read back point by point.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "game/world_fixture.h"
#include "test_util.h"

namespace {

struct Shots : ::testing::Test {
  worldtest::World w;
  std::filesystem::path out = testutil::test_output_path("shots");

  void SetUp() override {
    std::filesystem::create_directories(out);
    w.start();
    zandri::Player& pl = w.player();
    const zandri::MapPoint at = *pl.player_position();
    pl.remove_player();
    pl.spawn_player("steve.png", at.x, at.y);
    w.frames(60);
  }
  zandri::PlayerEntry& p() { return *w.player().core.get_player(); }
  // Captures the visible view; gives the brightness (r + g + b) of every point as drawn.
  std::vector<int> shot(const std::string& name) {
    eng::GroupRef view;
    for (const char* v : {"right", "left", "back"})
      if (p().group(v)->alpha > 0) view = p().group(v);
    EXPECT_TRUE(view);
    std::vector<int> px;
    if (!view) return px;
    const float x = view->x, y = view->y, sx = view->xScale, sy = view->yScale;
    view->x = 240;
    view->y = 260;
    view->xScale *= 4;
    view->yScale *= 4;
    eng::Renderer& r = w.engine().renderer;
    EXPECT_TRUE(r.capture(*view, (out / (name + ".png")).string()));
    for (int py = 0; py < 320; ++py)
      for (int px_ = 0; px_ < 480; ++px_) {
        auto q = r.pixel(px_, py);
        px.push_back(q.r + q.g + q.b);
      }
    view->x = x;
    view->y = y;
    view->xScale = sx;
    view->yScale = sy;
    return px;
  }
  // Points that differ between two drawings.
  static int figure(const std::vector<int>& a, const std::vector<int>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += std::abs(a[i] - b[i]) > 60;
    return n;
  }
};

}  // namespace

TEST_F(Shots, EveryViewDrawsTheSkin) {
  const std::vector<int> empty(480 * 320, 0);
  const auto stand = shot("stand_right");
  EXPECT_GT(figure(empty, stand), 200);
  worldtest::hold(w, "dirt");
  const auto held = shot("held_right");
  EXPECT_GT(figure(empty, held), 200);
  EXPECT_GT(figure(stand, held), 10) << "the dirt in the hand";
  w.player().set_dir("right");
  w.frames(30);
  const auto run = shot("run_right");
  EXPECT_GT(figure(empty, run), 200);
  EXPECT_GT(figure(held, run), 50) << "legs and arms moved";
  w.player().set_dir("left");
  w.frames(12);
  w.player().set_dir("none");
  w.frames(40);
  w.player().player_dig();
  w.frames(10);
  const auto dig = shot("dig_left");
  EXPECT_GT(figure(empty, dig), 200);
  w.core().update_armor("helmet", "iron_helmet", std::nullopt);
  w.core().update_armor("chestplate", "iron_chestplate", std::nullopt);
  w.frames(10);
  // The climb pose shows the back view (taken at once: off a ladder the next frame ends it).
  w.player().core.set_climb(p());
  w.player().core.spine().run_spine(0);
  const auto climb = shot("climb_back_armour");
  EXPECT_GT(figure(empty, climb), 200);
  EXPECT_GT(figure(dig, climb), 50) << "the back view in armour";
  EXPECT_FALSE(w.log->contains("Error creating image"));
}
