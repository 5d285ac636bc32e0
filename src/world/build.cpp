/*
 * Generates blocks of noise cells and turns them into images inside one terrain group.
 * `build_world` must come first, since it makes that group and the first block, from which
 * `on_frame` works out where further ones start. Moving the group with the keys changes its
 * bounds, and those decide whether another block is added.
 */
#include "world/build.h"

#include <cstdio>

namespace zandri {

TerrainHarness::~TerrainHarness() {
  // The stage was given the group too, so dropping `terrain_` alone need not take it off the
  // screen.
  if (terrain_) terrain_->removeSelf();
}

// Noise of 0.1 gives dirt at row 47 and nothing at row 48; 0.2 gives stone and 0.3 coal ore at any
// row.
std::optional<std::string> TerrainHarness::block_for(double n, int r) {
  if (n <= 0.15) {
    if (r < kDirtDepth) return "dirt";
    return std::nullopt;
  }
  if (n >= 0.3) return "coal_ore";
  return "stone";
}

TerrainHarness::Block TerrainHarness::generate_chunk(int c0, int r0) {
  Block b{{}, c0, r0};
  b.cells.reserve(33 * 33);
  // Both ends are included, hence 33 by 33 cells. Noise is sampled at absolute columns and rows,
  // so the pattern continues from block to block.
  for (int c = c0; c <= c0 + 32; ++c)
    for (int r = r0; r <= r0 + 32; ++r) {
      const double n = noise_.perlin(c / 10.0, r / 10.0, 0.3);
      // Cells are 32 units apart from a 1-based origin: column 3, row 2 lies at (64, 32).
      const float x = 32.0f * (c - 1), y = 32.0f * (r - 1);
      char line[128];
      std::snprintf(line, sizeof line, "%g %g %g %d %d", x, y, n, r, c);
      if (s_.console) s_.console->print(line);
      b.cells.push_back({x, y, n, r});
    }
  return b;
}

void TerrainHarness::render_chunk(const std::vector<Cell>& cells) {
  for (const Cell& cell : cells) {
    auto name = block_for(cell.n, cell.r);
    if (!name || !s_.graphics || !terrain_) continue;
    auto img = s_.graphics->newImage(
        *terrain_, "textures/packs/dirozoz_uduzu/assets/varnstead/textures/blocks/" + *name + ".png");
    if (!img) continue;
    img->x = cell.x;
    img->y = cell.y;
    images_.push_back(img);
  }
  // Cleared even when no image was made; otherwise `on_frame` would add no more blocks.
  pending_ = false;
}

void TerrainHarness::build_world() {
  terrain_ = std::make_shared<eng::Group>();
  terrain_->name = "terrain";
  terrain_->y = s_.content_height / 2;
  terrain_->xScale = terrain_->yScale = 0.25f;
  if (s_.stage) s_.stage->insert(terrain_);
  blocks_.push_back(generate_chunk(1, 1));
  render_chunk(blocks_.back().cells);
  if (s_.console) s_.console->print(std::to_string(images_.size()));
}

void TerrainHarness::on_frame() {
  // The count is fixed before the loop, so blocks appended during this frame are not visited until
  // the next.
  const size_t n = blocks_.size();
  for (size_t i = 0; i < n; ++i) {
    if (!terrain_) return;
    if (terrain_->contentBounds().xMax < s_.screen.right && !pending_) {
      pending_ = true;
      // Copied out before `push_back`, which may move the stored blocks.
      const int c0 = blocks_[i].c0 + 32;
      blocks_.push_back(generate_chunk(c0, 1));
      render_chunk(blocks_.back().cells);
      if (s_.console) s_.console->print("generating chunk " + std::to_string(blocks_.size()));
    }
  }
}

// The keys move the terrain, not a camera: "d" lowers its x by 5, which draws its right edge
// towards the point where `on_frame` adds a block.
bool TerrainHarness::on_key(const std::string& name, const std::string& phase) {
  if (phase != "down" || !terrain_) return true;
  if (name == "w") terrain_->y += 5;
  if (name == "s") terrain_->y -= 5;
  if (name == "a") terrain_->x += 5;
  if (name == "d") terrain_->x -= 5;
  return true;
}

}  // namespace zandri
