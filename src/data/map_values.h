// The values every part of the game speaks in about the map: a cell, a point in map pixels and a
// colour, with the one rule that joins cells and pixels (a cell is 32 map pixels square, columns and
// rows counted from 1).
#pragma once

#include <array>
#include <cmath>

namespace zandri {

// A colour {r, g, b} of fractions from 0 to 1.
using Rgb3 = std::array<double, 3>;

// A cell by column and row (counted from 1), or an offset {dcol, drow} between cells.
struct Cell {
  int col = 0;
  int row = 0;
  bool operator==(const Cell&) const = default;
};

// A point in map pixels.
struct MapPoint {
  double x = 0;
  double y = 0;
  bool operator==(const MapPoint&) const = default;
};

inline constexpr int kCellSize = 32;

// The cell a map point lies in.
inline Cell cell_at(MapPoint p) {
  return {static_cast<int>(std::floor(p.x / kCellSize)) + 1,
          static_cast<int>(std::floor(p.y / kCellSize)) + 1};
}

// The centre of a cell in map pixels.
inline MapPoint cell_centre(Cell c) {
  return {(c.col - 1) * double{kCellSize} + kCellSize / 2.0,
          (c.row - 1) * double{kCellSize} + kCellSize / 2.0};
}

}  // namespace zandri
