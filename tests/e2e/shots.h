// Reading the PNG shots a headless run wrote, as a player would see them: each is drawn as the whole
// 480 by 320 view and its points are read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/engine.h"
#include "test_util.h"

namespace testutil {

struct ShotReader {
  eng::Engine engine;
  explicit ShotReader(const std::filesystem::path& docs)
      : engine(eng::EngineOptions{.headless = true, .documents = docs, .resources = resources()}) {
    engine.console.set_echo(false);
  }
  // The brightness (r + g + b) of every point of the view, row by row; empty when the file does
  // not open as an image.
  std::vector<int> brightness(const std::filesystem::path& png) {
    engine.stage().clear();
    auto img = engine.graphics.newImage(engine.stage(), png.string(), eng::Dir::Documents);
    if (!img) return {};
    img->x = 240, img->y = 160;
    engine.renderer.draw(engine.stage(), {1, 0, 1, 1});
    std::vector<int> px(480 * 320);
    for (int y = 0; y < 320; ++y)
      for (int x = 0; x < 480; ++x) {
        auto p = engine.renderer.pixel(x, y);
        px[static_cast<size_t>(y * 480 + x)] = p.r + p.g + p.b;
      }
    return px;
  }
};

// Points whose brightness differs by more than 60.
inline int changed_points(const std::vector<int>& a, const std::vector<int>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += std::abs(a[i] - b[i]) > 60;
  return n;
}

// How many distinct brightness levels (in steps of 16) a shot shows: 1 for a flat screen.
inline size_t levels(const std::vector<int>& px) {
  std::set<int> seen;
  for (int v : px) seen.insert(v / 16);
  return seen.size();
}

}  // namespace testutil
