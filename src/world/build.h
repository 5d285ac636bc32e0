// The developer terrain harness: blocks of dirt, stone and coal ore chosen by noise, added to the
// right while the terrain does not fill the screen, panned with the keys w, a, s and d. It runs
// instead of the game when the configuration switch `random_gen` is on.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/display.h"
#include "engine/graphics.h"
#include "engine/random.h"
#include "libs/tile_engine/engine.h"
#include "world/perlin.h"

namespace zandri {

class TerrainHarness {
 public:
  static constexpr int kDirtDepth = 48;  // rows from here down get no dirt
  struct Cell {
    float x, y;
    double n;
    int r;
  };
  struct Block {
    std::vector<Cell> cells;
    int c0, r0;
  };
  struct Services {
    eng::Random* random = nullptr;
    eng::Console* console = nullptr;
    eng::Group* stage = nullptr;
    ScreenRect screen;
    float content_height = 320;
    eng::Graphics* graphics = nullptr;  // loads the block images at their own size
  };

  explicit TerrainHarness(Services s) : s_(std::move(s)), noise_(*s_.random) {}
  ~TerrainHarness();

  // Starts the harness: the terrain group and the first block. The start script then sends every
  // frame to `on_frame` and every key to `on_key`.
  void build_world();
  Block generate_chunk(int c0 = 1, int r0 = 1);
  void render_chunk(const std::vector<Cell>& cells);
  void on_frame();
  // Pans on a key's "down" phase; every key event is reported as handled.
  bool on_key(const std::string& name, const std::string& phase);

  // The block name drawn for a noise value at a row, or nothing.
  static std::optional<std::string> block_for(double n, int r);

  const Perlin& noise() const { return noise_; }
  const std::vector<Block>& blocks() const { return blocks_; }
  const std::vector<eng::ObjectRef>& images() const { return images_; }
  eng::Group* terrain() const { return terrain_.get(); }

 private:
  Services s_;
  Perlin noise_;
  eng::GroupRef terrain_;
  std::vector<Block> blocks_;
  std::vector<eng::ObjectRef> images_;
  bool pending_ = false;
};

}  // namespace zandri
