/*
 * Turns grass and dirt to snowy grass while it snows and back to grass in clear weather, some
 * tiles at a time by chance. check_blocks goes over the culling bounds, while direct_check looks
 * at one tile; both take their pair of tiles from cover_for, ask for open sky and write through
 * change. Rain and storm have no pair, so nothing changes then.
 */
#include "game/environment/snow_cover.h"

#include "libs/tile_engine/tile_map.h"

namespace zandri {

std::optional<SnowCover::Cover> SnowCover::cover_for(const std::string& weather) {
  if (weather == "snow") return Cover{kSnowGrass, kGrass};
  if (weather == "clear") return Cover{kGrass, kSnowGrass};
  return std::nullopt;
}

TileId SnowCover::at(int col, int row) const {
  auto t = tiles_.getTileAt(col, row, kLayer);
  return t ? t->tile : 0;
}

bool SnowCover::open_sky(int col, int row) const {
  // Rows grow downward, so this looks at the kOpenCells cells above the tile; one filled cell is
  // enough to block it.
  for (int r = row - 1; r >= row - kOpenCells; --r)
    if (at(col, r) > 0) return false;
  return true;
}

bool SnowCover::fogged(int col, int row) const {
  if (tiles_.game_mode == "sandbox") return false;
  const int last = tiles_.get_layers();
  if (last <= kLayer) return false;
  auto t = tiles_.getTileAt(col, row, last);
  return t && t->tile == kFogTile;
}

void SnowCover::change(int col, int row, TileId tile) {
  // The tile engine refuses to draw under fog but always clears: a fogged cell is left as it is, or
  // it would lose its tile.
  if (fogged(col, row)) return;
  TileWriteSpec clear;
  clear.layer = kLayer;
  clear.tile = 0;
  clear.locX = col;
  clear.locY = row;
  tiles_.update_t(clear);
  TileWriteSpec put = clear;
  put.tile = tile;
  tiles_.update_t(put);
}

void SnowCover::check_blocks(const std::string& weather) {
  const auto cover = cover_for(weather);
  if (!cover) return;
  const auto b = tiles_.getCullingBounds();
  if (!b) return;
  for (int c = b->left; c <= b->right; ++c) {
    for (int r = b->top; r <= b->bottom; ++r) {
      const TileId id = at(c, r);
      if (id <= 0 || (id != kDirt && id != cover->other)) continue;
      const bool open = open_sky(c, r);
      if (random_.range(1, 5) != 5 || !open) continue;
      // Dirt greens only with grass on its left or right, so grass spreads sideways from where it
      // already grows.
      if (weather == "clear" && id == kDirt && at(c - 1, r) != kGrass && at(c + 1, r) != kGrass) continue;
      change(c, r, cover->tile);
    }
  }
}

void SnowCover::direct_check(int col, int row, const std::string& weather, TileId id) {
  if (random_.range(1, 2) != 2) return;
  if (at(col, row) != id) return;
  const auto cover = cover_for(weather);
  if (!cover || (id != kDirt && id != cover->other) || !open_sky(col, row)) return;
  // Dirt is left to check_blocks, which looks at its neighbours.
  if (weather == "clear" && id == kDirt) return;
  change(col, row, cover->tile);
}

}  // namespace zandri
