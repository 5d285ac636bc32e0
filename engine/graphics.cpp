/*
 * Makes display objects and the textures and fonts they draw with. The image, mask and sheet
 * factories that take a file go through `texture`, which resolves the path and loads each path and
 * filter pair once; a failed load becomes a null result. `textures_` owns what it caches, while
 * `all_textures_` only watches, so it can also count drawn texts, which the cache does not hold.
 * Sprites are watched the same way and move only when `advanceSprites` is called, whose time also
 * becomes the starting time of sprites made afterwards.
 */
#include "engine/graphics.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/console.h"
#include "engine/files.h"
#include "engine/texture.h"

namespace eng {

Graphics::Graphics(Files& files, Console& console) : files_(files), console_(console) {
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  // A failed start of SDL_ttf is not fatal: `font` then returns null, and texts keep a size but
  // get no texture.
  ttf_ = TTF_Init() == 0;
  if (!ttf_) console_.print(std::string("Fonts unavailable: ") + TTF_GetError());
}

Graphics::~Graphics() {
  // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  fonts_.clear();
  if (ttf_) TTF_Quit();
}

void Graphics::setMagFilter(const std::string& name) {
  filter_ = name == "nearest" ? Filter::Nearest : Filter::Linear;
}

std::string Graphics::resolve(const std::string& file, Dir dir) const {
  fs::path p(file);
  if (p.is_absolute()) return p.string();
  return (dir == Dir::Documents ? files_.doc(file) : files_.res(file)).string();
}

// Sweeps out dead entries on each addition; otherwise the list would grow with every text drawn
// again.
void Graphics::track(const TextureRef& t) {
  all_textures_.erase(
      std::remove_if(all_textures_.begin(), all_textures_.end(), [](auto& w) { return w.expired(); }),
      all_textures_.end());
  all_textures_.push_back(t);
}

std::vector<TextureRef> Graphics::liveTextures() {
  std::vector<TextureRef> out;
  for (auto& w : all_textures_)
    if (auto t = w.lock()) out.push_back(t);
  return out;
}

size_t Graphics::textureBytes() const {
  size_t bytes = 0;
  // A live 256 by 128 texture counts as 256 * 128 * 4 = 131072 bytes.
  for (auto& w : all_textures_)
    if (auto t = w.lock()) bytes += static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) * 4;
  return bytes;
}

TextureRef Graphics::texture(const std::string& file, Dir dir) {
  std::string path = resolve(file, dir);
  // The filter is given to a texture when it is made, so it is part of the key. After
  // `setMagFilter` changes it, the same file loads again as a second texture, and objects holding
  // the first keep it.
  std::string key = path + (filter_ == Filter::Nearest ? "|n" : "|l");
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  SDL_Surface* s = IMG_Load(path.c_str());
  // Failures are not remembered, so a file that appears later is found on the next request.
  if (!s) return nullptr;
  auto t = std::make_shared<Texture>(s, filter_);
  if (!t->surface()) return nullptr;
  textures_[key] = t;
  track(t);
  return t;
}

std::optional<std::pair<int, int>> Graphics::imageSize(const std::string& file, Dir dir) {
  if (auto t = texture(file, dir)) return std::pair{t->width(), t->height()};
  return std::nullopt;
}

void Graphics::cacheDrawing(const GroupRef& group) {
  // Keys are bare addresses that do not keep a group alive, so entries of dead groups are dropped
  // here. A null group does only this sweep.
  std::erase_if(cached_, [](const auto& kv) { return kv.second.expired(); });
  if (group) cached_[group.get()] = group;
}

void Graphics::uncacheDrawing(const Group& group) {
  cached_.erase(&group);
}

bool Graphics::cachesDrawing(const Group& group) const {
  const auto it = cached_.find(&group);
  // A group made where a cached one was is not that one.
  return it != cached_.end() && it->second.lock().get() == &group;
}

void Graphics::purgeCache() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of 1 means the cache is the last owner. The next request for such a file reads it
    // from disk again.
    if (it->second.use_count() == 1)
      it = textures_.erase(it);
    else
      ++it;
  }
}

GroupRef Graphics::newGroup(Group& parent) {
  auto g = std::make_shared<Group>();
  parent.insert(g);
  return g;
}

ImageRef Graphics::newImage(Group& parent, const std::string& file, Dir dir) {
  auto t = texture(file, dir);
  if (!t) return nullptr;
  float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
  auto img = std::make_shared<Image>(t, FrameRect{0, 0, w, h}, w, h);
  parent.insert(img);
  return img;
}

ImageRef Graphics::newImageRect(Group& parent, const std::string& file, float w, float h, Dir dir) {
  auto img = newImage(parent, file, dir);
  if (img) img->setSize(w, h);
  return img;
}

ImageRef Graphics::newImage(Group& parent, const SheetRef& sheet, int frame) {
  if (!sheet) return nullptr;
  const FrameRect* f = sheet->frame(frame);
  if (!f) return nullptr;
  // The frame's size here is in the sheet's content units, which differ from pixels when the sheet
  // declares its own content size.
  return newImageRect(parent, sheet, frame, f->width, f->height);
}

ImageRef Graphics::newImageRect(Group& parent, const SheetRef& sheet, int frame, float w, float h) {
  if (!sheet) return nullptr;
  const FrameRect* f = sheet->frame(frame);
  if (!f) return nullptr;
  const auto& t = sheet->texture();
  // Scales the frame from content units to texture pixels. With a texture 2048 wide and a content
  // width of 1024, `sx` is 2, so a frame at x 100 and 50 wide reads pixels from 200, 100 wide. The
  // drawn size stays `w` by `h`.
  float sx = sheet->contentWidth() > 0 ? t->width() / sheet->contentWidth() : 1;
  float sy = sheet->contentHeight() > 0 ? t->height() / sheet->contentHeight() : 1;
  auto img = std::make_shared<Image>(t, FrameRect{f->x * sx, f->y * sy, f->width * sx, f->height * sy}, w, h);
  parent.insert(img);
  return img;
}

MaskRef Graphics::newMask(const std::string& file, Dir dir) {
  auto t = texture(file, dir);
  if (!t) return nullptr;
  return std::make_shared<Mask>(t);
}

// Frames come from the explicit list if there is one, else from a grid of `width` by `height`
// cells, else the whole sheet is one frame. A sheet therefore has at least one frame.
SheetRef Graphics::newImageSheet(const std::string& file, const SheetOptions& o, Dir dir) {
  auto t = texture(file, dir);
  if (!t) return nullptr;
  float cw = o.sheetContentWidth > 0 ? o.sheetContentWidth : static_cast<float>(t->width());
  float ch = o.sheetContentHeight > 0 ? o.sheetContentHeight : static_cast<float>(t->height());
  std::vector<FrameRect> frames = o.frames;
  if (frames.empty() && o.width > 0 && o.height > 0) {
    // The small addition keeps a quotient that rounding left just under a whole number from losing
    // a column or row.
    int cols = static_cast<int>(std::floor(cw / o.width + 1e-4f));
    int rows = static_cast<int>(std::floor(ch / o.height + 1e-4f));
    int n = o.numFrames > 0 ? std::min(o.numFrames, cols * rows) : cols * rows;
    // Cells run left to right, then down. A 1024 by 512 sheet with 256 by 128 cells has 4 columns
    // and 4 rows; i = 6 is column 2, row 1, at (512, 128). `numFrames` can only shorten the 16.
    for (int i = 0; i < n; ++i)
      frames.push_back({(i % cols) * o.width, static_cast<float>(i / cols) * o.height, o.width, o.height});
  }
  if (frames.empty()) frames.push_back({0, 0, cw, ch});
  return std::make_shared<ImageSheet>(t, std::move(frames), cw, ch);
}

SpriteRef Graphics::newSprite(Group& parent, const SheetRef& sheet, std::vector<SequenceData> sequences) {
  if (!sheet) return nullptr;
  auto s = std::make_shared<Sprite>(sheet, std::move(sequences), now_);
  sprites_.push_back(s);
  parent.insert(s);
  return s;
}

void Graphics::advanceSprites(double now) {
  now_ = now;
  // Strong references are gathered first and advanced after the erase. A sprite added to
  // `sprites_` while others advance cannot upset the walk, and waits for the next call.
  std::vector<SpriteRef> live;
  sprites_.erase(std::remove_if(sprites_.begin(), sprites_.end(),
                                [&](auto& w) {
                                  auto s = w.lock();
                                  // A sprite taken off the display is forgotten for good, even if
                                  // somebody still holds it.
                                  if (!s || s->removed()) return true;
                                  live.push_back(s);
                                  return false;
                                }),
                 sprites_.end());
  for (auto& s : live) s->advance(now);
}

// Fonts are cached by path and size, because SDL_ttf opens a face at one size. A missing font
// falls back to the system font by one more call with an empty name; if that fails too the result
// is null, so the recursion cannot go on.
TTF_Font* Graphics::font(const std::string& file, int size) {
  if (!ttf_) return nullptr;
  std::string path = resolve(file.empty() ? kSystemFont : file, Dir::Resources);
  auto key = std::make_pair(path, size);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(path.c_str(), size);
  if (!f) {
    console_.print("Font not found: " + path);
    if (file != kSystemFont && !file.empty()) return font("", size);
    return nullptr;
  }
  fonts_[key] = f;
  return f;
}

TextRef Graphics::newText(Group& parent, const TextOptions& o) {
  auto t = std::make_shared<Text>();
  t->gfx_ = this;
  t->font_ = o.font;
  t->size_ = o.fontSize;
  t->wrap_ = o.width;
  t->align_ = o.align;
  t->text_ = o.text;
  t->x = o.x;
  t->y = o.y;
  render_text(*t);
  parent.insert(t);
  return t;
}

// Redraws the text into a fresh texture and updates its size. The size is set before the early
// returns, so an empty or failed text still has the height of one line and its wrap width.
void Graphics::render_text(Text& t) {
  t.texture_.reset();
  // Fonts open at whole sizes of at least 1: 12.5 becomes 13, and 0.3 becomes 1.
  TTF_Font* f = font(t.font_, std::max(1, static_cast<int>(std::lround(t.size_))));
  int line_h = f ? TTF_FontLineSkip(f) : static_cast<int>(t.size_);
  t.w_ = t.wrap_;
  t.h_ = static_cast<float>(line_h);
  if (!f || t.text_.empty()) return;
  TTF_SetFontWrappedAlign(f, t.align_ == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                             : t.align_ == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_LEFT);
  SDL_Color white{255, 255, 255, 255};
  // A wrap width of 0 makes SDL_ttf break lines only at newlines.
  SDL_Surface* s =
      TTF_RenderUTF8_Blended_Wrapped(f, t.text_.c_str(), white, static_cast<Uint32>(std::max(0.0f, t.wrap_)));
  if (!s) return;
  auto tex = std::make_shared<Texture>(s, Filter::Linear);
  if (!tex->surface()) return;
  track(tex);
  t.texture_ = tex;
  t.w_ = t.wrap_ > 0 ? t.wrap_ : static_cast<float>(tex->width());
  t.h_ = static_cast<float>(tex->height());
}

}  // namespace eng

namespace eng {

RectRef Graphics::newRect(Group& parent, float x, float y, float w, float h) {
  return newRoundedRect(parent, x, y, w, h, 0);
}

RectRef Graphics::newRoundedRect(Group& parent, float x, float y, float w, float h, float radius) {
  auto r = std::make_shared<Rect>(w, h, std::max(0.0f, radius));
  r->x = x;
  r->y = y;
  parent.insert(r);
  return r;
}

CircleRef Graphics::newCircle(Group& parent, float x, float y, float radius) {
  auto c = std::make_shared<Circle>(std::max(0.0f, radius));
  c->x = x;
  c->y = y;
  parent.insert(c);
  return c;
}

LineRef Graphics::newLine(Group& parent, std::vector<Point> points) {
  // Copied before the loop, which turns the first point into (0, 0). Points (10, 20) and (30, 50)
  // become (0, 0) and (20, 30) in an object at (10, 20), so the line looks the same but moves by
  // its x and y.
  Point origin = points.empty() ? Point{} : points.front();
  for (auto& p : points) {
    p.x -= origin.x;
    p.y -= origin.y;
  }
  auto l = std::make_shared<Line>(std::move(points));
  l->x = origin.x;
  l->y = origin.y;
  l->strokeWidth = 1;
  parent.insert(l);
  return l;
}

}  // namespace eng
