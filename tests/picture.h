// Reads back a saved picture (a shot) pixel by pixel, so a test can check what the player would see
// in it rather than only that a file was written. The picture is drawn 1:1 by a headless engine of
// its own; it must fit the 480 x 320 view.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>

#include "engine/engine.h"
#include "test_util.h"

namespace eng {

// Found by argument lookup, so a failing check prints the colour it met.
inline std::ostream& operator<<(std::ostream& os, const Renderer::Pixel& p) {
  return os << "rgba(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

}  // namespace eng

namespace testutil {

using Pixel = eng::Renderer::Pixel;

class Picture {
 public:
  explicit Picture(const std::filesystem::path& file)
      : engine_([&] {
          eng::EngineOptions o;
          o.headless = true;
          o.documents = file.parent_path();
          o.resources = resources();
          o.seed = 1;
          return o;
        }()) {
    engine_.console.set_echo(false);
    image_ = engine_.graphics.newImage(engine_.stage(), file.string());
    if (!image_) return;
    image_->anchorX = image_->anchorY = 0;
    engine_.renderer.draw(engine_.stage(), {1, 0, 1, 1});  // magenta shows where the picture ends
  }
  bool ok() const { return image_ != nullptr; }
  int width() const { return image_ ? static_cast<int>(image_->width()) : 0; }
  int height() const { return image_ ? static_cast<int>(image_->height()) : 0; }
  Pixel at(int x, int y) { return engine_.renderer.pixel(x, y); }
  // The pixels of the rectangle from (x0, y0) up to (x1, y1) that `test` holds for.
  template <class Test>
  int count(int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(at(x, y)) ? 1 : 0;
    return n;
  }
  // The pixels of the rectangle that differ clearly (by more than 24 in a channel) from `p`.
  int count_unlike(int x0, int y0, int x1, int y1, Pixel p) {
    return count(x0, y0, x1, y1, [&](Pixel q) { return !like(q, p); });
  }
  static bool like(Pixel a, Pixel b, int tolerance = 24) {
    auto near = [&](int u, int v) { return u - v <= tolerance && v - u <= tolerance; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b);
  }

 private:
  eng::Engine engine_;
  eng::ImageRef image_;
};

}  // namespace testutil
