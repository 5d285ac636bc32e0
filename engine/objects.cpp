/*
 * Works out which pixels a display object shows, at what size and under which mask, and the bounds
 * of lines. Texture keeps its surface in RGBA32, which lets the mask code read four bytes a pixel,
 * and makes the renderer's copy on demand. A Sprite is an Image whose texture, source and size are
 * rewritten by show() whenever its sequence or frame is set. Its clock is the time last given to
 * advance(), so play() and setFrame() count from there.
 */
#include "engine/objects.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics.h"
#include "engine/texture.h"

namespace eng {

// ---- Texture ----

Texture::Texture(SDL_Surface* surface, Filter filter) : filter_(filter) {
  // The texture takes over the surface: it is kept as it is, or freed once converted. A null
  // surface or a failed conversion leaves surface_ null, and upload then returns null.
  if (!surface) return;
  if (surface->format->format == SDL_PIXELFORMAT_RGBA32) {
    surface_ = surface;
  } else {
    surface_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
  }
}

Texture::~Texture() {
  drop_upload();
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* Texture::upload(SDL_Renderer* renderer, const std::weak_ptr<void>& alive) {
  if (!surface_ || !renderer) return nullptr;
  // The renderer's address alone is not enough, since a new renderer may be created where an old
  // one was; alive_ expires with the renderer that made the upload.
  if (texture_ && renderer_ == renderer && !alive_.expired()) return texture_;
  drop_upload();
  texture_ = SDL_CreateTextureFromSurface(renderer, surface_);
  if (!texture_) return nullptr;
  renderer_ = renderer;
  alive_ = alive;
  SDL_SetTextureScaleMode(texture_, filter_ == Filter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  return texture_;
}

void Texture::drop_upload() {
  // SDL destroys a renderer's textures along with it, so after alive_ has expired the pointer is
  // only forgotten; destroying it again would be a double free.
  if (texture_ && !alive_.expired()) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  renderer_ = nullptr;
}

// ---- ImageSheet ----

ImageSheet::ImageSheet(TextureRef texture, std::vector<FrameRect> frames, float contentWidth,
                       float contentHeight)
    : texture_(std::move(texture)),
      frames_(std::move(frames)),
      content_w_(contentWidth),
      content_h_(contentHeight) {}

const FrameRect* ImageSheet::frame(int index) const {
  if (index < 1 || index > static_cast<int>(frames_.size())) return nullptr;
  return &frames_[static_cast<size_t>(index - 1)];
}

// ---- Image ----

Image::Image(TextureRef texture, FrameRect source, float w, float h)
    : texture_(std::move(texture)), source_(source), w_(w), h_(h) {}

// ---- Masks ----

int Mask::width() const {
  return texture_ ? texture_->width() : 0;
}
int Mask::height() const {
  return texture_ ? texture_->height() : 0;
}

float Mask::coverage(float mx, float my) const {
  SDL_Surface* m = texture_ ? texture_->surface() : nullptr;
  if (!m) return 0;
  // The mask's centre is 0, 0: in a mask 100 wide, mx -50 is column 0 and mx 50 is column 100,
  // already outside. Floor is needed because a cast would round -0.5 up to column 0.
  int px = static_cast<int>(std::floor(mx + m->w / 2.0f)),
      py = static_cast<int>(std::floor(my + m->h / 2.0f));
  if (px < 0 || py < 0 || px >= m->w || py >= m->h) return 0;
  const Uint8* p = static_cast<const Uint8*>(m->pixels) + py * m->pitch + px * 4;
  return (p[0] + p[1] + p[2]) / (3.0f * 255.0f) * (p[3] / 255.0f);
}

Affine DisplayObject::maskTransform() const {
  float rad = maskRotation * 3.14159265358979f / 180.0f;
  return Affine{std::cos(rad) * maskScaleX,
                std::sin(rad) * maskScaleX,
                -std::sin(rad) * maskScaleY,
                std::cos(rad) * maskScaleY,
                maskX,
                maskY};
}

float DisplayObject::maskCoverage(float cx, float cy) const {
  if (!mask_) return 1;
  Point q = (contentTransform() * maskTransform()).inverse().apply(cx, cy);
  return mask_->coverage(q.x, q.y);
}

TextureRef Image::maskedTexture() const {
  const MaskRef& mask = this->mask();
  if (!mask || !mask->texture() || !texture_) return nullptr;
  // Holds what the result depends on; a new input to the loop below must be added here, or an
  // outdated picture is returned. Tint is absent because the copied colours are untinted.
  MaskKey key{texture_.get(),
              mask.get(),
              {source_.x, source_.y, source_.width, source_.height, w_, h_, anchorX, anchorY, maskX, maskY,
               maskScaleX, maskScaleY, maskRotation}};
  if (masked_ && key == masked_key_) return masked_;
  SDL_Surface* src = texture_->surface();
  int sx = static_cast<int>(std::floor(source_.x)), sy = static_cast<int>(std::floor(source_.y));
  // One output pixel per source pixel, whatever the drawn size, and at least one, since a source
  // may be narrower than half a pixel.
  int ow = std::max(1, static_cast<int>(std::lround(source_.width)));
  int oh = std::max(1, static_cast<int>(std::lround(source_.height)));
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return nullptr;
  // From the image's local coordinates to the mask's pixels.
  Affine to_mask = maskTransform().inverse();
  Bounds box = localBox();
  auto* sp = static_cast<const Uint8*>(src->pixels);
  auto* op = static_cast<Uint8*>(out->pixels);
  for (int j = 0; j < oh; ++j) {
    for (int i = 0; i < ow; ++i) {
      Uint8* o = op + j * out->pitch + i * 4;
      int tx = sx + i, ty = sy + j;
      // A source reaching past the texture gives transparent pixels there instead of reading
      // outside the surface.
      if (tx < 0 || ty < 0 || tx >= src->w || ty >= src->h) {
        o[0] = o[1] = o[2] = o[3] = 0;
        continue;
      }
      const Uint8* t = sp + ty * src->pitch + tx * 4;
      // The mask is sampled at pixel centres: for 4 columns over a box from -16 to 16, the first
      // is at -12 and the last at 12.
      float lx = box.xMin + (i + 0.5f) / ow * box.width();
      float ly = box.yMin + (j + 0.5f) / oh * box.height();
      Point q = to_mask.apply(lx, ly);
      float cover = mask->coverage(q.x, q.y);
      o[0] = t[0];
      o[1] = t[1];
      o[2] = t[2];
      o[3] = static_cast<Uint8>(std::lround(t[3] * cover));
    }
  }
  masked_ = std::make_shared<Texture>(out, texture_->filter());
  masked_key_ = key;
  return masked_;
}

// ---- Sprite ----

namespace {
// Scales a frame from sheet content units to texture pixels. With a texture 512 wide and a content
// width of 256, x 32 becomes 64; a content size of 0 leaves the values alone.
FrameRect to_pixels(const ImageSheet& s, const FrameRect& f) {
  float sx = s.contentWidth() > 0 && s.texture() ? s.texture()->width() / s.contentWidth() : 1;
  float sy = s.contentHeight() > 0 && s.texture() ? s.texture()->height() / s.contentHeight() : 1;
  return {f.x * sx, f.y * sy, f.width * sx, f.height * sy};
}
}  // namespace

Sprite::Sprite(SheetRef sheet, std::vector<SequenceData> sequences, double now)
    : Image(nullptr, {}, 0, 0), sheet_(std::move(sheet)), sequences_(std::move(sequences)), now_(now) {
  // Keeps sequences_ from ever being empty, which the other methods rely on when they read
  // sequences_[seq_].
  if (sequences_.empty()) {
    SequenceData all;
    all.name = "default";
    all.start = 1;
    all.count = sheet_ ? static_cast<int>(sheet_->numFrames()) : 1;
    sequences_.push_back(all);
  }
  show();
}

const std::string& Sprite::sequence() const {
  return sequences_[seq_].name;
}

int Sprite::numFrames() const {
  const auto& s = sequences_[seq_];
  // A frame list takes precedence over count. The result is at least 1 for a start and count
  // sequence, as advance divides by it and setFrame clamps to it.
  return s.frames.empty() ? std::max(1, s.count) : static_cast<int>(s.frames.size());
}

const SheetRef& Sprite::sheet() const {
  const auto& s = sequences_[seq_];
  return s.sheet ? s.sheet : sheet_;
}

// Turns the position in the sequence into a sheet frame: start 5 at frame 3 gives 7, while the
// list 4, 9 at frame 2 gives 9.
int Sprite::sheet_frame() const {
  const auto& s = sequences_[seq_];
  if (!s.frames.empty()) return s.frames[static_cast<size_t>(frame_ - 1)];
  return s.start + frame_ - 1;
}

void Sprite::show() {
  const SheetRef& sh = sheet();
  if (!sh) return;
  const FrameRect* f = sh->frame(sheet_frame());
  // A frame outside the sheet leaves the previous picture and size in place.
  if (!f) return;
  texture_ = sh->texture();
  source_ = to_pixels(*sh, *f);
  w_ = f->width;
  h_ = f->height;
}

void Sprite::setSequence(const std::string& name) {
  if (removed_) return;
  for (size_t i = 0; i < sequences_.size(); ++i) {
    if (sequences_[i].name == name) {
      seq_ = i;
      frame_ = 1;
      playing_ = false;
      show();
      return;
    }
  }
}

// Restarting the clock lets a playing sprite go on from frame n; otherwise the next advance would
// count from the old start and jump away. Whether it plays is not changed.
void Sprite::setFrame(int n) {
  if (removed_) return;
  frame_ = std::clamp(n, 1, numFrames());
  frame_start_ = frame_;
  play_start_ = now_;
  show();
}

void Sprite::play() {
  // A repeated call while playing is ignored, so the game may call this every frame without
  // holding the animation at its start.
  if (removed_ || playing_) return;
  playing_ = true;
  frame_start_ = frame_;
  play_start_ = now_;
}

void Sprite::pause() {
  playing_ = false;
}

void Sprite::advance(double now) {
  now_ = now;
  if (!playing_ || removed_) return;
  const auto& s = sequences_[seq_];
  int n = numFrames();
  double per = s.time > 0 ? s.time / n : 1000.0 / 60.0;
  // Steps are counted from the start of play, so a slow engine frame skips pictures instead of
  // slowing the animation. The small addition keeps a rounding error from losing a step at an
  // exact multiple.
  long steps = static_cast<long>(std::floor((now - play_start_) / per + 1e-6));
  long pos = (frame_start_ - 1) + steps;  // frames shown since the sequence's first frame
  // With 4 frames in 400 ms, started at frame 3, 250 ms make 2 steps and pos 4: a loopCount of 1
  // stops on frame 4, and endless looping shows frame 1.
  if (s.loopCount > 0 && pos >= static_cast<long>(n) * s.loopCount) {
    frame_ = n;
    playing_ = false;
  } else {
    frame_ = static_cast<int>(pos % n) + 1;
  }
  show();
}

// ---- Text ----

void Text::setText(const std::string& text) {
  if (removed_ || text == text_) return;
  text_ = text;
  if (gfx_) gfx_->render_text(*this);
}

const std::string& Text::font() const {
  return font_.empty() ? kSystemFont : font_;
}

void Text::release() {
  gfx_ = nullptr;  // a kept handle never reaches fonts that may be gone
  DisplayObject::release();
}

// ---- Line ----

Line::Line(std::vector<Point> pts) : pts_(std::move(pts)) {
  anchorX = 0;
  anchorY = 0;
}

// Starts from the first point, not from zero, so a line from 10, 10 to 20, 30 measures 10 by 20
// and is not stretched to the origin.
static Bounds points_box(const std::vector<Point>& pts) {
  if (pts.empty()) return {};
  Bounds b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (auto& p : pts) {
    b.xMin = std::min(b.xMin, p.x);
    b.yMin = std::min(b.yMin, p.y);
    b.xMax = std::max(b.xMax, p.x);
    b.yMax = std::max(b.yMax, p.y);
  }
  return b;
}

float Line::width() const {
  return points_box(pts_).width();
}
float Line::height() const {
  return points_box(pts_).height();
}

// Transforms each point before taking the box, which fits a turned line more closely than its
// turned local box would. Stroke width is not counted.
Bounds Line::contentBounds() const {
  Affine m = contentTransform();
  Bounds r;
  bool first = true;
  for (auto& p : pts_) {
    Point q = m.apply(p.x, p.y);
    if (first) {
      r = {q.x, q.y, q.x, q.y};
      first = false;
    }
    r.xMin = std::min(r.xMin, q.x);
    r.yMin = std::min(r.yMin, q.y);
    r.xMax = std::max(r.xMax, q.x);
    r.yMax = std::max(r.yMax, q.y);
  }
  // A line without points gets an empty box at its own origin.
  if (first) {
    Point q = m.apply(0, 0);
    r = {q.x, q.y, q.x, q.y};
  }
  return r;
}

}  // namespace eng
