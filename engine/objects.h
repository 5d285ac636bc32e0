// The kinds of display objects: images, image sheets and sprites, texts and shapes.
// They are made by the factories of eng::Graphics (graphics.h) inside a parent group.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display.h"

namespace eng {

class Texture;  // pixels loaded from a file or drawn from a text (texture.h, engine-internal)
using TextureRef = std::shared_ptr<Texture>;

enum class Filter { Nearest, Linear };

struct FrameRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const FrameRect&) const = default;
};

// An image cut into numbered frames (1-based in every call the game makes).
class ImageSheet {
 public:
  ImageSheet(TextureRef texture, std::vector<FrameRect> frames, float contentWidth, float contentHeight);
  size_t numFrames() const { return frames_.size(); }
  // The frame's rectangle in sheet content units (frame 1 is the first); nothing outside the table.
  const FrameRect* frame(int index) const;
  const TextureRef& texture() const { return texture_; }
  float contentWidth() const { return content_w_; }
  float contentHeight() const { return content_h_; }

 private:
  TextureRef texture_;
  std::vector<FrameRect> frames_;
  float content_w_, content_h_;
};

using SheetRef = std::shared_ptr<ImageSheet>;

// How an image sheet is cut: either a frame table, or a grid of equal frames read row by row.
struct SheetOptions {
  std::vector<FrameRect> frames;
  float width = 0, height = 0;  // grid frame size, when there is no frame table
  int numFrames = 0;            // grid: 0 means every whole frame that fits
  // The sheet's size in content units (frame rectangles are in these units); 0: the image's pixels.
  float sheetContentWidth = 0, sheetContentHeight = 0;
};

// An alpha mask from an image file: where the mask is white (and opaque) the masked object shows,
// where it is black or transparent, and all round outside the mask image, it is hidden.
class Mask {
 public:
  explicit Mask(TextureRef t) : texture_(std::move(t)) {}
  const TextureRef& texture() const { return texture_; }
  int width() const;  // pixels, drawn as points
  int height() const;
  // How much the mask lets through at a point in its pixels, measured from its centre: the pixel's
  // brightness times its opacity, 0..1; 0 outside the image.
  float coverage(float mx, float my) const;

 private:
  TextureRef texture_;
};

// A plain image, or a frame of a sheet at a given size. An image's mask (DisplayObject::setMask) is
// applied to its pixels.
class Image : public DisplayObject {
 public:
  Image(TextureRef texture, FrameRect source, float w, float h);
  float width() const override { return w_; }
  float height() const override { return h_; }
  void setSize(float w, float h) {
    w_ = w;
    h_ = h;
  }
  using DisplayObject::setFillColor;
  void setFillColor(Color c) override { tint = c; }
  Color tint;  // multiplies the pixels

  const TextureRef& texture() const { return texture_; }
  // The source rectangle in texture pixels.
  const FrameRect& source() const { return source_; }

  // The source pixels with the mask applied (remade when image, frame or mask placement change);
  // nothing without a mask.
  TextureRef maskedTexture() const;

 protected:
  TextureRef texture_;
  FrameRect source_;
  float w_, h_;

 private:
  struct MaskKey {
    const void* texture = nullptr;
    const void* mask = nullptr;
    float v[13] = {};
    bool operator==(const MaskKey&) const = default;
  };
  mutable MaskKey masked_key_;
  mutable TextureRef masked_;
};

using ImageRef = std::shared_ptr<Image>;

// A named frame sequence of a sprite: `start` and `count`, or an explicit frame list; `time` is the
// whole sequence's duration in ms (0: one frame per engine frame); `loopCount` 0 repeats for ever.
struct SequenceData {
  std::string name;
  int start = 1;
  int count = 1;
  std::vector<int> frames;
  double time = 0;
  int loopCount = 0;
  SheetRef sheet;  // the sheet of this sequence; nothing: the sprite's own
};

class Sprite : public Image {
 public:
  Sprite(SheetRef sheet, std::vector<SequenceData> sequences, double now);

  // Selects a sequence by name (frame 1 of it, paused); an unknown name changes nothing.
  void setSequence(const std::string& name);
  // Shows frame n (1-based) of the current sequence, clamped to the sequence.
  void setFrame(int n);
  void play();
  void pause();
  bool isPlaying() const { return playing_; }
  // The current frame's index in the current sequence (1-based).
  int frame() const { return frame_; }
  const std::string& sequence() const;
  int numFrames() const;  // of the current sequence
  const SheetRef& sheet() const;

  // Moves the animation to the engine time now (ms); called every frame by Graphics.
  void advance(double now);

 private:
  void show();  // updates texture and source from sheet and frame
  int sheet_frame() const;
  SheetRef sheet_;
  std::vector<SequenceData> sequences_;
  size_t seq_ = 0;
  int frame_ = 1;
  bool playing_ = false;
  double play_start_ = 0;  // time at which frame_start_ was shown
  int frame_start_ = 1;
  double now_ = 0;
};

using SpriteRef = std::shared_ptr<Sprite>;

enum class TextAlign { Left, Center, Right };

class Graphics;

// A text in a font file; drawn white and tinted by its fill colour.
class Text : public DisplayObject {
 public:
  float width() const override { return clip_ > 0 && w_ > clip_ ? clip_ : w_; }
  float height() const override { return h_; }
  using DisplayObject::setFillColor;
  void setFillColor(Color c) override { color = c; }
  Color color;

  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  const TextureRef& texture() const { return texture_; }
  // The font file the text is drawn in (the system font when it names none).
  const std::string& font() const;
  // Shows at most `width` points of the text, its end kept in view (0: all of it); the text's
  // width is the shown part's.
  void setClipWidth(float width) { clip_ = width; }
  float clipWidth() const { return clip_; }
  // The part of the drawn text that shows, in the texture's pixels from its left edge.
  float shownFrom() const { return clip_ > 0 && w_ > clip_ ? w_ - clip_ : 0; }

 protected:
  void release() override;

 private:
  friend class Graphics;
  Graphics* gfx_ = nullptr;
  float clip_ = 0;
  std::string text_, font_;
  float size_ = 12, wrap_ = 0;
  TextAlign align_ = TextAlign::Left;
  TextureRef texture_;
  float w_ = 0, h_ = 0;
};

using TextRef = std::shared_ptr<Text>;

// Shapes: a fill colour and an optional stroke (drawn centred on the outline).
class Shape : public DisplayObject {
 public:
  using DisplayObject::setFillColor;
  void setFillColor(Color c) override { fill = c; }
  void setStrokeColor(Color c) { stroke = c; }
  Color fill;
  Color stroke{1, 1, 1, 1};
  float strokeWidth = 0;
};

class Rect : public Shape {
 public:
  Rect(float w, float h, float radius = 0) : w_(w), h_(h), radius_(radius) {}
  float width() const override { return w_; }
  float height() const override { return h_; }
  float cornerRadius() const { return radius_; }
  void setSize(float w, float h) {
    w_ = w;
    h_ = h;
  }

 private:
  float w_, h_, radius_;
};

class Circle : public Shape {
 public:
  explicit Circle(float r) : r_(r) {}
  float width() const override { return 2 * r_; }
  float height() const override { return 2 * r_; }
  float radius() const { return r_; }

 private:
  float r_;
};

// A polyline; its points are local coordinates (the first point at the object's origin 0, 0).
class Line : public Shape {
 public:
  explicit Line(std::vector<Point> pts);
  void append(float px, float py) { pts_.push_back({px, py}); }
  const std::vector<Point>& points() const { return pts_; }
  float width() const override;
  float height() const override;
  Bounds contentBounds() const override;

 private:
  std::vector<Point> pts_;
};

using RectRef = std::shared_ptr<Rect>;
using CircleRef = std::shared_ptr<Circle>;
using LineRef = std::shared_ptr<Line>;

}  // namespace eng
