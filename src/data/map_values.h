// The values every part of the game speaks in about the map: a cell, a point in map pixels and a
// colour, with the one rule that joins cells and pixels (a cell is 32 map pixels square, columns and
// rows counted from 1, cell c spanning ((c - 1) * 32, c * 32]); and the reads, writes, drops and
// placings that the modules hand each other.
#pragma once

#include <array>
#include <cmath>
#include <optional>
#include <string>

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

// The cell a map point lies in: cell c holds the points above (c - 1) * 32 up to c * 32.
inline Cell cell_at(double x, double y) {
  return {static_cast<int>(std::ceil(x / kCellSize)), static_cast<int>(std::ceil(y / kCellSize))};
}
inline Cell cell_at(MapPoint p) {
  return cell_at(p.x, p.y);
}

// The centre of a cell in map pixels.
inline MapPoint cell_centre(int col, int row) {
  return {col * double{kCellSize} - kCellSize / 2.0, row * double{kCellSize} - kCellSize / 2.0};
}
inline MapPoint cell_centre(Cell c) {
  return cell_centre(c.col, c.row);
}

// The columns and rows last drawn.
struct CellBounds {
  int left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const CellBounds&) const = default;
};

// What a tile read gives: the id (0 for an empty cell), the cell, the layer and the map width.
struct TileRead {
  int tile = 0;
  int col = 0, row = 0;
  int layer = 0;
  int width = 0;
  bool operator==(const TileRead&) const = default;
};

// A tile write: 0 clears the cell, no id redraws it from the map; by cell or by position. A removal
// also carries two marks of the removed block.
struct TileWriteSpec {
  int layer = 2;
  std::optional<int> tile;
  std::optional<int> locX, locY;
  std::optional<double> levelPosX, levelPosY;
  std::optional<Rgb3> color;
  bool no_bgBlock = false;  // removal: no back-wall copy is left
  bool stair_msk = false;   // removal: the removed tile was drawn as a stair
};

// Items dropped into the world, by cell or by position.
struct DropSpec {
  std::string name;
  std::optional<int> locX, locY;
  std::optional<double> levelPosX, levelPosY;
  bool pop = false;
  bool collide = false;
  bool isMob = false;
  std::optional<std::string> clr;  // a sheep's wool colour (a dye name)
  std::optional<Rgb3> color;
  std::optional<int> numberOf;
  std::optional<int> uses;
  bool stair_msk = false;
};

// A container drop: chest and furnace contents, a dead player's inventory.
struct ContainerDrop {
  std::string name;
  std::optional<int> num;
  std::optional<int> uses;
  std::optional<Rgb3> color;
  bool collide = false;
};

// What the placing of an item takes.
struct PlaceSpec {
  std::string name;
  int locX = 0, locY = 0;
  std::optional<double> posX, posY;
  int layer = 2;
  bool noSound = false;
  bool from_tap = true;  // the tap action asked for it (bed halves and trees use no item)
};

// A live mob as the other modules see it (the fields of its display group).
struct MobInfo {
  int id = 0;
  std::string name;  // the kind
  std::string fur;   // "full" or "sheared"
  std::string tame;  // "wild" or "tame"
};

// A fluid at a cell and its flow direction ("left", "right", "down", ...).
struct FluidInfo {
  std::string name;
  std::string flow;
  bool source = false;
};

}  // namespace zandri
