// The one cell rule: cell c holds the map points above (c - 1) * 32 up to c * 32, as the tile engine
// reads the map, and a cell's centre lies back inside it.
#include <gtest/gtest.h>

#include "data/map_values.h"

namespace zandri {
namespace {

struct PointCase {
  double x, y;
  Cell cell;
};

TEST(CellRule, PointsOnAndBesideCellEdgesFallInTheCellTheMapReads) {
  const PointCase cases[] = {
      {16, 16, {1, 1}}, {32, 32, {1, 1}},    {32.5, 32.01, {2, 2}}, {64, 0.5, {2, 1}},
      {0, 0, {0, 0}},   {-0.5, -31, {0, 0}}, {-32.5, 96, {-1, 3}},  {3200, 4096, {100, 128}},
  };
  for (const auto& c : cases) EXPECT_EQ(cell_at(c.x, c.y), c.cell) << c.x << "," << c.y;
}

TEST(CellRule, CentreOfACellLiesInIt) {
  for (const Cell c : {Cell{1, 1}, Cell{2, 7}, Cell{0, -3}, Cell{128, 64}}) {
    const MapPoint p = cell_centre(c);
    EXPECT_EQ(p, (MapPoint{c.col * 32.0 - 16, c.row * 32.0 - 16}));
    EXPECT_EQ(cell_at(p), c);
  }
}

}  // namespace
}  // namespace zandri
