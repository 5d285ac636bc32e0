// Snow cover: while it snows, grass and dirt under the open sky turn into snowy grass; in clear
// weather snowy grass turns back, and bare dirt beside grass grows grass. Once a second over the cells
// in view, and at once for a grass or snow tile when it is drawn. Only the main layer is changed.
#pragma once

#include <optional>
#include <string>

#include "engine/random.h"
#include "libs/tile_engine/engine.h"

namespace zandri {

class SnowCover {
 public:
  static constexpr int kLayer = 2;
  static constexpr TileId kDirt = 30, kGrass = 91, kSnowGrass = 92;
  static constexpr int kOpenCells = 5;  // empty cells above that make the open sky

  SnowCover(TileEngine& tiles, eng::Random& random) : tiles_(tiles), random_(random) {}

  void init_cover() {}
  // Once a second with the weather: cells of the last render window change with chance 1 in 5.
  void check_blocks(const std::string& weather);
  // A tile object just drawn at (col, row), of tile id `id`, while the weather is `weather`.
  void direct_check(int col, int row, const std::string& weather, TileId id);

  // The five cells above (col, row) on the main layer are empty or outside the map.
  bool open_sky(int col, int row) const;

 private:
  struct Cover {
    TileId tile;
    TileId other;  // the candidate that is not dirt
  };
  static std::optional<Cover> cover_for(const std::string& weather);
  TileId at(int col, int row) const;
  bool fogged(int col, int row) const;
  void change(int col, int row, TileId tile);

  TileEngine& tiles_;
  eng::Random& random_;
};

}  // namespace zandri
