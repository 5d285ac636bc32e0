// The seeded terrain generator of the built-in worlds: a side view of hills, mountains, oceans,
// lakes, forests, deserts and snow fields over layers of soil and rock with caves, ore veins, lava
// at the bottom, fog below the surface and underground rooms that hold the loot chests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assetgen/map_blocks.h"
#include "libs/tile_engine/tile_map.h"

namespace assetgen::maps {

using zandri::TileId;

enum class Biome { Plains, Forest, Hills, Mountains, Desert, Snow, Ocean, Jungle, Swamp };

struct BiomeSpan {
  Biome biome;
  int weight;  // how often the biome is picked for a stretch of land
};

struct ChestCell {
  int col, row;
};

struct WorldSpec {
  std::string name;
  int width = 0, height = 0;
  std::uint64_t seed = 1;
  int surface = 60;    // mean surface row
  int sea_level = 70;  // open cells from this row down fill with water
  double relief = 1;   // scales every biome's hills
  std::vector<BiomeSpan> biomes;
  int stretch_min = 60, stretch_max = 160;  // length of a biome stretch in columns
  double caves = 1;                         // cave worms per 10 columns
  double trees = 1;                         // scales every biome's tree density
  int lakes = 0;                            // surface lakes
  std::vector<ChestCell> chests;
};

// Six layers of width x height cells: 1 back wall, 2 main, 3 to 5 left empty, 6 foreground and fog.
class Terrain {
 public:
  static constexpr int kLayers = 6;
  Terrain(int width, int height);
  int width() const { return w_; }
  int height() const { return h_; }
  bool inside(int col, int row) const { return col >= 1 && col <= w_ && row >= 1 && row <= h_; }
  TileId get(int layer, int col, int row) const;
  void set(int layer, int col, int row, TileId id);  // outside: nothing
  // The layer's ids in row-major order: entry width * (row - 1) + col - 1.
  const std::vector<TileId>& layer(int layer) const { return cells_[static_cast<size_t>(layer - 1)]; }
  bool layer_empty(int layer) const;

 private:
  int w_, h_;
  std::vector<std::vector<TileId>> cells_;
};

Terrain generate_world(const WorldSpec& spec, const BlockIds& ids);

}  // namespace assetgen::maps
