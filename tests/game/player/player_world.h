// The running game's own player in a small carved area of a real world: the world starts small on a
// headless engine, a box of cells is emptied through the tile engine, and the tests lay out floors,
// steps, ladders and doors in it by the area's own cell numbers (column 1, row 1 at its top left).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/world_fixture.h"

namespace playertest {

using namespace zandri;

struct Area {
  worldtest::World w;
  int c0 = 0, r0 = 0;  // the map cell of the area's cell (1, 1), less one each way
  int cols = 0, rows = 0;

  // Starts the world and empties a box of `cols` by `rows` cells whose row `rows` lies a few rows
  // under the player's feet; `at_left_edge` puts the box against the map's left edge and `at_top`
  // against its top.
  explicit Area(int cols_ = 20, int rows_ = 14, bool at_left_edge = false, bool at_top = false)
      : cols(cols_), rows(rows_) {
    w.start();
    const auto at = *player().player_position();
    const Cell me = player().cell_of(at.x, at.y - 4);
    c0 = at_left_edge ? 0 : me.col - 4;
    r0 = at_top ? 0 : me.row - rows + 4;
    clear();
  }

  // Empties the box again (the main layer and every layer in front of it) without a player in it.
  void clear() {
    player().remove_player();
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= cols; ++c)
        for (int layer = 2; layer <= player().num_layers(); ++layer) set(layer, c, r, 0);
  }

  Player& player() { return w.player(); }
  PlayerCore& core() { return w.player().core; }
  PlayerEntry& p() { return *core().get_player(); }
  PlayerRecord& record() { return w.record(); }
  int id(const std::string& name) { return w.core().dt()->data.id(name).value(); }

  void set(int layer, int col, int row, int tile) {
    w.core().update_tile({.layer = layer, .tile = tile, .locX = c0 + col, .locY = r0 + row});
  }
  void set(int layer, int col, int row, const std::string& name) { set(layer, col, row, id(name)); }
  void fill_row(int layer, int row, const std::string& name) {
    for (int c = 1; c <= cols; ++c) set(layer, c, row, name);
  }
  std::optional<int> at(int layer, int col, int row) { return player().tile(layer, c0 + col, r0 + row); }
  // The area cell of a level point.
  Cell cell_of(double x, double y) {
    const Cell c = player().cell_of(x, y);
    return {c.col - c0, c.row - r0};
  }
  Cell here() { return cell_of(p().body.x, p().body.y); }
  eng::Point centre(int col, int row) { return player().cell_centre(c0 + col, r0 + row); }
  // The level x of an area column's left edge.
  double left_of(int col) { return centre(col, 1).x - 16; }

  void frame() { w.frames(1); }
  void frames(int n) { w.frames(n); }
  // Spawns the player at an area cell's centre, with the camera brought there first, and lets it
  // land.
  void spawn_at(int col, int row, int settle = 60) {
    player().remove_player();
    tiles().moveCameraTo({.locX = c0 + col, .locY = r0 + row});
    const eng::Point c = centre(col, row);
    player().spawn_player(player().skin_setting(), c.x, c.y);
    frames(settle);
  }
  // The health on record, which the display keeps in step.
  double health() { return record().player_health.value_or(0); }
  TileEngine& tiles() { return w.core().tile_e(); }
  // The real tile object drawn for an area cell, for the marks the block rules put on it.
  TileObj* object(int layer, int col, int row) { return tiles().getTileObj(c0 + col, r0 + row, layer); }
};

}  // namespace playertest
