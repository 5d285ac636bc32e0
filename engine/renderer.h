// The renderer: draws the display tree with SDL2's renderer, in a window scaled with letterboxing to
// the 480 by 320 content area, or headless into a 480 by 320 software surface. The drawing code is
// the same for both.
//
// Blend modes: normal, add and multiply are SDL's own. Screen (1 - (1 - s)(1 - d)) is a custom blend
// mode where the renderer supports one; the software renderer (headless) does not, so there screen
// is drawn as add, which matches it on dark backgrounds and saturates sooner on bright ones.
//
// Masked groups (and other masked objects but images, whose pixels are masked directly) are drawn
// into an offscreen target, read back under the mask and drawn again as one layer; this works the
// same with the software renderer headless and in a window.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/display.h"

namespace eng {

class Graphics;
class Console;

constexpr int kContentWidth = 480;
constexpr int kContentHeight = 320;

// Where the content area lies in the window.
struct ContentMetrics {
  float width = kContentWidth, height = kContentHeight;
  // The visible area in content points; SDL's letterbox keeps the bars outside it, so the origin is 0, 0.
  float screenOriginX = 0, screenOriginY = 0;
  float actualWidth = kContentWidth, actualHeight = kContentHeight;
};

class Renderer {
 public:
  // headless: a software renderer over a 480 by 320 surface; otherwise a resizable window.
  Renderer(bool headless, Graphics& graphics, Console& console, const std::string& title = "Zandri");
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  bool ok() const;
  bool headless() const { return headless_; }
  ContentMetrics metrics() const { return {}; }

  // Draws the tree (into the window's back buffer or the headless surface).
  // An overlay is drawn over the root.
  void draw(const Group& root, Color background = {0, 0, 0, 1}, const Group* overlay = nullptr);
  // Consecutive objects with the same texture and blend mode are drawn in one call (on by default).
  void setBatching(bool on);
  // Headless, images drawn whole, upright and at their kept copy's size are written straight into
  // the target instead of through SDL's blitter: the same pixels, drawn faster (on by default).
  void setDirectDrawing(bool on);
  // Draw calls made by the last draw.
  int drawCalls() const;
  // Shows the drawn frame in the window (nothing headless).
  void present();

  // Draws the tree and writes the content rectangle (or the whole view) as PNG, or as JPEG when the
  // file name ends in ".jpg"/".jpeg". False when the file could not be written.
  bool capture(const Group& root, const std::string& path, std::optional<Bounds> rect = std::nullopt,
               Color background = {0, 0, 0, 1}, const Group* overlay = nullptr);
  // The colour of one drawn content pixel of the last draw (tests); 0..255 per channel.
  struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
  };
  Pixel pixel(int x, int y);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool headless_;
};

}  // namespace eng
