// The world processes inside a running world: a small carved area of a real world (the real core,
// content, tile engine and block rules) and the processes module the core made. Tests drive the
// processes' own steps directly, without stepping frames, so every count is exact.
#pragma once

#include <gtest/gtest.h>

#include "game/player/player_world.h"
#include "game/processes/world_processes.h"

namespace processtest {

using namespace zandri;

struct Land : playertest::Area {
  // The back wall of the box is emptied too, so nothing there burns or stands in a tree's way.
  Land() : playertest::Area(24, 14) {
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= cols; ++c) set(1, c, r, 0);
  }

  WorldProcessesModule& pm() {
    auto* p = w.core().processes();
    EXPECT_NE(p, nullptr);
    return *p;
  }
  int col(int c) const { return c0 + c; }
  int row(int r) const { return r0 + r; }
  int tile(int layer, int c, int r) { return at(layer, c, r).value_or(-1); }
  std::string name(int layer, int c, int r) { return w.core().dt()->data.name_or_none(tile(layer, c, r)); }
  // The fluid record of an area cell.
  const FluidRecord* fluid(int c, int r) { return pm().fluids.record(col(c), row(r)); }
  void flow(int passes) {
    for (int i = 0; i < passes; ++i) pm().fluids.meta_flow();
  }
  void seconds(int n, const std::string& weather = "clear") {
    for (int i = 0; i < n; ++i) {
      pm().trees.grow_trees();
      pm().crops.grow_farms();
      pm().fire.stoke_fire(weather);
    }
  }
};

}  // namespace processtest
