// The crack and the dropped item drawn by the engine in a running world: what a player sees of a dig.
#include <gtest/gtest.h>

#include <cmath>

#include "../routines/rules_area.h"

namespace {

using rulestest::Area;
using namespace zandri;

struct Shot {
  Area& a;
  void draw() { a.engine.renderer.draw(a.engine.stage(), a.engine.background); }
  eng::Renderer::Pixel at(double x, double y) {
    return a.engine.renderer.pixel(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
  }
  static int diff(eng::Renderer::Pixel p, eng::Renderer::Pixel q) {
    return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
  }
};

TEST(RenderedDig, TheCrackShowsOverTheCellOnlyAndTheDropAppearsSmall) {
  Area a;
  a.core().equipped = "none";  // the bare hand digs dirt and drops it
  a.set(2, 4, 4, "dirt");
  a.set(2, 5, 4, "stone");  // an opaque neighbour: the sky behind an empty cell moves
  a.frames(2);
  TileObj* cell = a.object(2, 4, 4);
  ASSERT_TRUE(cell && cell->obj);
  const eng::Bounds b = cell->obj->contentBounds();
  ASSERT_GT(b.width(), 8);
  Shot s{a};
  s.draw();
  // Every pixel of the cell and of the cell beside it, a pixel in from the edges.
  const int w = static_cast<int>(b.width()) - 2;
  std::vector<eng::Renderer::Pixel> before, beside;
  for (int i = 1; i <= w; ++i)
    for (int j = 1; j <= w; ++j) {
      before.push_back(s.at(b.xMin + i, b.yMin + j));
      beside.push_back(s.at(b.xMin + b.width() + i, b.yMin + j));
    }
  a.rules().destroy(a.col(4), a.row(4), 0, 0, 2);
  const int per_stage = static_cast<int>(a.rules().breaking().dig().stage_ms / (1000.0 / 60)) + 2;
  for (int i = 0; i < 5 * per_stage && a.rules().dig_stage() < 5; ++i)
    a.frames(1);  // a crack across the cell
  ASSERT_EQ(a.rules().dig_stage(), 5);
  // The dig's crumbs fly about the cell on the crack's own layer: the crack alone is looked at.
  eng::Group* layer = a.tiles().layer_group(a.rules().block_effects().particle_layer());
  ASSERT_TRUE(layer);
  ASSERT_EQ(a.rules().breaking().localGroup()->parent(), layer);
  std::vector<eng::DisplayObject*> crumbs;
  for (const auto& child : layer->children())
    if (child.get() != a.rules().breaking().localGroup().get() && child->isVisible) {
      child->isVisible = false;
      crumbs.push_back(child.get());
    }
  const eng::Bounds crack = a.rules().breaking().break_tbl()[4]->contentBounds();
  EXPECT_NEAR(crack.xMin, b.xMin, 1);
  EXPECT_NEAR(crack.yMin, b.yMin, 1);
  EXPECT_NEAR(crack.width(), b.width(), 1);
  s.draw();
  int changed = 0, changed_beside = 0;
  std::size_t k = 0;
  for (int i = 1; i <= w; ++i)
    for (int j = 1; j <= w; ++j, ++k) {
      changed += Shot::diff(s.at(b.xMin + i, b.yMin + j), before[k]) > 12;
      changed_beside += Shot::diff(s.at(b.xMin + b.width() + i, b.yMin + j), beside[k]) > 12;
    }
  EXPECT_GT(changed, 0) << "the crack is not drawn over the cell";
  EXPECT_EQ(changed_beside, 0) << "the crack spills into the next cell";

  for (eng::DisplayObject* c : crumbs) c->isVisible = true;
  a.frames(6 * per_stage);
  EXPECT_EQ(a.at(2, 4, 4), 0);
  ASSERT_EQ(a.drops().size(), 1u);
  auto d = a.drops()[0];
  ASSERT_TRUE(d->img);
  const eng::Bounds item = d->img->contentBounds();
  EXPECT_NEAR(item.width() / b.width(), 0.4, 0.05);  // drawn at 0.4 of a tile
  EXPECT_NE(d->img->parent(), nullptr);
}

}  // namespace
