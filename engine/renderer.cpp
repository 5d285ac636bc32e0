#include "engine/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <span>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <vector>

#include "engine/console.h"
#include "engine/graphics.h"
#include "engine/objects.h"
#include "engine/texture.h"

namespace eng {

namespace {

// v from 0 to 1 as a byte, rounded half up as std::lround rounds it, without a call: the part
// below the whole number is exact.
Uint8 to_byte(float v) {
  if (!(v > 0)) return 0;  // NaN too
  const float x = std::min(v, 1.0f) * 255.0f;
  const int whole = static_cast<int>(x);
  return static_cast<Uint8>(whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

constexpr float kPi = 3.14159265358979f;

// The pixel format of the software renderer's target and of the copies it draws from: SDL's
// software blitters have fast paths for it, tinted and blended ones included.
constexpr Uint32 kSoftwareFormat = SDL_PIXELFORMAT_ARGB8888;

}  // namespace

struct Renderer::Impl {
  Graphics& gfx;
  Console& console;
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // headless target
  SDL_Renderer* sdl = nullptr;
  SDL_Texture* capture_target = nullptr;  // window: 480 by 320 for captures
  bool video = false;
  bool screen_supported = true;
  SDL_BlendMode screen_mode = SDL_BLENDMODE_ADD;
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  // Shapes are drawn textured with one white pixel: the software renderer blends only textured
  // triangles.
  std::shared_ptr<Texture> white;
  std::shared_ptr<int> alive = std::make_shared<int>(0);  // textures test it before freeing uploads

  // The software renderer blits colour-modulated textures pixel by pixel through a slow generic
  // path. There every texture is drawn from a copy in kSoftwareFormat with its tint already applied,
  // one copy per texture and tint colour, made on first use and dropped with the texture (or when
  // the texture has had more tints since). The alpha is still given with the vertices.
  bool software = false;
  // A rectangle of a copy's pixels that are all opaque or not all alike; the rest of the copy is
  // wholly transparent. Drawn whole and upright at full alpha, a copy's opaque pieces are plain
  // copies and only its other pieces are blended, which is the same picture: blending a pixel of
  // full alpha gives that pixel, one of no alpha leaves what is under it.
  struct Piece {
    int x = 0, y = 0, w = 0, h = 0;
    bool opaque = false;
  };
  // The runs of a copy's rows that are not wholly transparent: opaque runs, which are copied, and
  // the runs between, which are blended (a short opaque or transparent stretch among mixed pixels
  // goes with them, as blending it gives the same pixels). Row y's runs are runs[first[y]] up to
  // runs[first[y + 1]].
  struct Span {
    int x0 = 0, x1 = 0;
    bool opaque = false;
  };
  struct Spans {
    std::vector<Span> runs;
    std::vector<int> first;
  };
  static constexpr int kShortRun = 8;
  static Spans spans_of(const SDL_Surface* px) {
    Spans out;
    out.first.reserve(static_cast<size_t>(px->h) + 1);
    for (int y = 0; y < px->h; ++y) {
      out.first.push_back(static_cast<int>(out.runs.size()));
      const auto* r = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(px->pixels) + y * px->pitch);
      const size_t row_start = out.runs.size();
      for (int x = 0; x < px->w;) {
        const Uint32 a = r[x] >> 24;
        int e = x + 1;
        if (a == 0 || a == 255) {
          while (e < px->w && (r[e] >> 24) == a) ++e;
        } else {
          while (e < px->w && (r[e] >> 24) != 0 && (r[e] >> 24) != 255) ++e;
        }
        const bool long_run = e - x >= kShortRun;
        if (a == 0 && long_run) {
          x = e;
          continue;
        }
        const bool opaque = a == 255 && long_run;
        if (out.runs.size() > row_start && !out.runs.back().opaque && !opaque && out.runs.back().x1 == x)
          out.runs.back().x1 = e;  // mixed pixels and short stretches are blended together
        else
          out.runs.push_back({x, e, opaque});
        x = e;
      }
      // A short transparent stretch at the row's end is left out.
      while (out.runs.size() > row_start && !out.runs.back().opaque) {
        Span& b = out.runs.back();
        while (b.x1 > b.x0 && (r[b.x1 - 1] >> 24) == 0) --b.x1;
        while (b.x0 < b.x1 && (r[b.x0] >> 24) == 0) ++b.x0;
        if (b.x1 > b.x0) break;
        out.runs.pop_back();
      }
    }
    out.first.push_back(static_cast<int>(out.runs.size()));
    return out;
  }

  // One copy: a tint (and for a baked copy an alpha and a drawn size) applied to a texture.
  struct Copy {
    Uint32 rgba = 0;
    int w = 0, h = 0;            // 0: the texture's own size, the alpha left to the blit
    SDL_Surface* px = nullptr;   // its pixels, which the headless target is drawn from directly
    SDL_Texture* tex = nullptr;  // made from px the first time SDL draws the copy
    bool opaque = false;         // every pixel has full alpha
    std::uint64_t used = 0;
    std::vector<Piece> pieces;
    Spans spans;           // of a copy that is not opaque
    bool nearest = false;  // the texture's filter, for the SDL texture
  };
  // A drawing of a texture at a tint, alpha and size not baked yet: when it is asked for in
  // kSteadyFrames frames, with no more than kLapseFrames between two of them, it gets a baked copy.
  struct Wish {
    Uint32 rgba = 0;
    int w = 0, h = 0;
    int frames = 0;
    std::uint64_t last = 0;
  };
  // A turned, skewed or added drawing of a texture that stays the same, baked: the pixels it puts
  // on the screen placed on whole pixels, each with the alpha it is drawn at (an added drawing's
  // own alpha is applied as it is drawn). Until it is asked for in kSteadyFrames frames, with no
  // more than kLapseFrames between two of them, it has no pixels.
  struct Turned {
    std::array<std::uint64_t, 14> key{};  // the transform but for its place, box, source, tint, alpha
    int x0 = 0, y0 = 0;                   // the copy's top left corner from the drawing's place
    Copy copy;
    int frames = 0;
    std::uint64_t last = 0;
    bool too_large = false;  // drawn as it is each time
  };
  struct Copies {
    std::weak_ptr<Texture> owner;
    std::vector<Copy> list;
    std::vector<Wish> wishes;
    std::vector<Turned> turned;
    std::optional<bool> whole_opaque;  // every pixel of the texture has full alpha (once looked at)
  };
  std::map<const Texture*, Copies> copies;
  std::vector<SDL_Texture*> frame_copies;  // copies of this frame's masked layers
  std::uint64_t frame = 0;
  static constexpr size_t kCopiesPerTexture = 16;
  static constexpr int kSteadyFrames = 10;
  static constexpr std::uint64_t kLapseFrames = 4;
  static constexpr std::uint64_t kIdleFrames = 600;  // a copy not drawn for this long is dropped
  static constexpr int kLargestBake = 2048;
  static constexpr size_t kTurnedPerTexture = 64;
  static constexpr int kLargestTurned = 128 * 128;  // pixels

  // What a texture is drawn from on the software renderer: a kept copy, or (for a texture of this
  // frame only) an uploaded one.
  struct Source {
    Copy* copy = nullptr;
    SDL_Texture* tex = nullptr;
    bool opaque = false;
    bool baked = false;  // the alpha and the size are in the copy
  };
  static Source of(Copy* c, bool baked) { return c ? Source{c, nullptr, c->opaque, baked} : Source{}; }

  // The SDL texture of a copy, made on first use; nothing when it cannot be made.
  SDL_Texture* texture_of(Copy& c) {
    if (!c.tex && c.px) {
      c.tex = SDL_CreateTextureFromSurface(sdl, c.px);
      if (c.tex) SDL_SetTextureScaleMode(c.tex, c.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    return c.tex;
  }
  SDL_Texture* texture_of(const Source& s) { return s.copy ? texture_of(*s.copy) : s.tex; }
  static void free_copy(Copy& c) {
    if (c.tex) SDL_DestroyTexture(c.tex);
    if (c.px) SDL_FreeSurface(c.px);
    c.tex = nullptr;
    c.px = nullptr;
  }

  // The pieces of a copy, cut in bands of kPieceRows rows and runs of kPieceCols columns that are
  // all transparent, all opaque or mixed; an opaque or transparent run narrower than kPieceRun
  // goes with the mixed ones round it, as every piece drawn costs a call. A piece goes on down
  // while the bands below have the same run at the same place.
  static constexpr int kPieceRows = 8, kPieceCols = 16, kPieceRun = 64;
  static std::vector<Piece> pieces_of(const SDL_Surface* px) {
    enum Kind { kClear, kOpaque, kMixed };
    struct Run {
      int x0, x1;
      Kind kind;
    };
    std::vector<Piece> done, open, next;
    std::vector<Run> runs;
    for (int y0 = 0; y0 < px->h; y0 += kPieceRows) {
      const int y1 = std::min(px->h, y0 + kPieceRows);
      runs.clear();
      for (int x0 = 0; x0 < px->w; x0 += kPieceCols) {
        const int x1 = std::min(px->w, x0 + kPieceCols);
        bool all_clear = true, all_opaque = true;
        for (int j = y0; j < y1; ++j) {
          const auto* row =
              reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(px->pixels) + j * px->pitch);
          for (int i = x0; i < x1; ++i) {
            const Uint32 a = row[i] >> 24;
            all_clear = all_clear && a == 0;
            all_opaque = all_opaque && a == 255;
          }
        }
        const Kind kind = all_clear ? kClear : all_opaque ? kOpaque : kMixed;
        if (!runs.empty() && runs.back().kind == kind)
          runs.back().x1 = x1;
        else
          runs.push_back({x0, x1, kind});
      }
      // Narrow runs become mixed, and mixed neighbours one run.
      std::vector<Run> merged;
      for (Run r : runs) {
        if (r.kind != kMixed && r.x1 - r.x0 < kPieceRun && !(runs.size() == 1)) r.kind = kMixed;
        if (!merged.empty() && merged.back().kind == r.kind)
          merged.back().x1 = r.x1;
        else
          merged.push_back(r);
      }
      next.clear();
      for (const Run& r : merged) {
        if (r.kind == kClear) continue;
        const bool opaque = r.kind == kOpaque;
        auto above = std::find_if(open.begin(), open.end(), [&](const Piece& p) {
          return p.x == r.x0 && p.w == r.x1 - r.x0 && p.opaque == opaque && p.y + p.h == y0;
        });
        if (above != open.end()) {
          above->h += y1 - y0;
          next.push_back(*above);
          open.erase(above);
        } else {
          next.push_back({r.x0, y0, r.x1 - r.x0, y1 - y0, opaque});
        }
      }
      done.insert(done.end(), open.begin(), open.end());
      std::swap(open, next);
    }
    done.insert(done.end(), open.begin(), open.end());
    return done;
  }

  // t's pixels in kSoftwareFormat, each colour channel multiplied by the tint's and the alpha by its
  // alpha as SDL modulates them, at w by h (0: its own size; a negative w: mirrored); nothing when
  // it cannot be made.
  SDL_Surface* make_copy(const Texture& t, SDL_Color tint, int w, int h, bool& opaque,
                         std::vector<Piece>* pieces = nullptr, Spans* spans = nullptr) {
    const bool mirror = w < 0;
    w = std::abs(w);
    SDL_Surface* px = t.surface() ? SDL_ConvertSurfaceFormat(t.surface(), kSoftwareFormat, 0) : nullptr;
    if (!px) return nullptr;
    opaque = true;
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    for (int j = 0; j < px->h; ++j) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(px->pixels) + j * px->pitch);
      for (int i = 0; i < px->w; ++i) {
        const Uint32 p = row[i];
        const Uint32 a = (p >> 24) * tint.a / 255;
        opaque = opaque && a == 255;
        if (plain) continue;
        const Uint32 r = ((p >> 16) & 0xff) * tint.r / 255, g = ((p >> 8) & 0xff) * tint.g / 255,
                     b = (p & 0xff) * tint.b / 255;
        row[i] = (a << 24) | (r << 16) | (g << 8) | b;
      }
    }
    if (w > 0 && h > 0 && (w != px->w || h != px->h)) {
      SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kSoftwareFormat);
      const bool ok = scaled && (t.filter() == Filter::Nearest
                                     ? SDL_SoftStretch(px, nullptr, scaled, nullptr)
                                     : SDL_SoftStretchLinear(px, nullptr, scaled, nullptr)) == 0;
      SDL_FreeSurface(px);
      if (!ok) {
        if (scaled) SDL_FreeSurface(scaled);
        return nullptr;
      }
      px = scaled;
    }
    if (mirror)
      for (int j = 0; j < px->h; ++j) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(px->pixels) + j * px->pitch);
        std::reverse(row, row + px->w);
      }
    if (pieces && !opaque) *pieces = pieces_of(px);
    if (spans && !opaque) *spans = spans_of(px);
    return px;
  }

  static Uint32 key(SDL_Color c) {
    return (Uint32{c.a} << 24) | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b;
  }

  // The copy of t to draw at tint col on the software renderer. owner: the texture's owner, empty
  // for a texture that lives for this frame only. w, h: the size it is drawn at whole and upright
  // (0 when it is not): a drawing that stays the same gets a copy at that size and alpha, which is
  // blitted without scaling or modulation.
  Source source(const Texture& t, const std::shared_ptr<Texture>& owner, SDL_Color col, int w, int h) {
    SDL_Color tint = col;
    tint.a = 255;
    Source s;
    if (!owner) {
      if (SDL_Surface* px = make_copy(t, tint, 0, 0, s.opaque)) {
        s.tex = SDL_CreateTextureFromSurface(sdl, px);
        SDL_FreeSurface(px);
      }
      if (s.tex) frame_copies.push_back(s.tex);
      return s;
    }
    Copies& c = copies_of(t, owner);
    // A mirrored drawing is baked too: SDL draws flipped copies through a slow path.
    const bool bakes = w != 0 && h > 0 && std::abs(w) <= kLargestBake && h <= kLargestBake &&
                       (col.a != 255 || w != t.width() || h != t.height());
    if (bakes) {
      const Uint32 k = key(col);
      if (Copy* baked = find(c, k, w, h)) return of(baked, true);
      auto wish = std::find_if(c.wishes.begin(), c.wishes.end(),
                               [&](const Wish& x) { return x.rgba == k && x.w == w && x.h == h; });
      // A cached group is drawn again only now and then, never steadily: its drawings are baked at
      // once, or SDL would draw them scaled through its slow paths each time.
      if (in_scratch) {
        if (Copy* baked = add(c, t, col, w, h)) return of(baked, true);
      } else if (wish == c.wishes.end()) {
        c.wishes.push_back({k, w, h, 1, frame});
      } else if (wish->last != frame) {
        wish->last = frame;
        if (++wish->frames >= kSteadyFrames) {
          c.wishes.erase(wish);
          if (Copy* baked = add(c, t, col, w, h)) return of(baked, true);
        }
      }
    }
    const Uint32 k = key(tint);
    Copy* plain = find(c, k, 0, 0);
    if (!plain) plain = add(c, t, tint, 0, 0);
    return of(plain, false);
  }

  // The kept copies of t, whose owner is owner.
  Copies& copies_of(const Texture& t, const std::shared_ptr<Texture>& owner) {
    Copies& c = copies[&t];
    if (c.owner.lock() != owner) {
      // A texture made where a dropped one was.
      flush();
      drop(c);
      c.owner = owner;
    }
    return c;
  }

  Copy* find(Copies& c, Uint32 k, int w, int h) {
    for (Copy& x : c.list)
      if (x.rgba == k && x.w == w && x.h == h) {
        x.used = frame;
        return &x;
      }
    return nullptr;
  }

  Copy* add(Copies& c, const Texture& t, SDL_Color col, int w, int h) {
    // Copies are dropped only between batches, never while one of them waits to be drawn.
    flush();
    if (c.list.size() >= kCopiesPerTexture) {
      auto oldest = std::min_element(c.list.begin(), c.list.end(),
                                     [](const Copy& a, const Copy& b) { return a.used < b.used; });
      // All of them drawn this frame: rather than remake copies every frame, this drawing is
      // modulated by SDL.
      if (oldest->used == frame) return nullptr;
      free_copy(*oldest);
      c.list.erase(oldest);
    }
    Copy x{key(col), w, h};
    x.used = frame;
    x.nearest = t.filter() == Filter::Nearest;
    x.px = make_copy(t, col, w, h, x.opaque, &x.pieces, &x.spans);
    if (!x.px) return nullptr;
    c.list.push_back(x);
    return &c.list.back();
  }

  static void drop(Copies& c) {
    for (Copy& x : c.list) free_copy(x);
    c.list.clear();
    c.wishes.clear();
    for (Turned& k : c.turned) free_copy(k.copy);
    c.turned.clear();
    c.whole_opaque.reset();
  }

  // After a frame: the copies of textures that are gone or not drawn for long, the wishes that
  // lapsed, and the copies of this frame's layers.
  void sweep() {
    for (auto it = copies.begin(); it != copies.end();) {
      Copies& c = it->second;
      if (c.owner.expired()) {
        drop(c);
        it = copies.erase(it);
        continue;
      }
      std::erase_if(c.list, [&](Copy& x) {
        if (x.used + kIdleFrames >= frame) return false;
        free_copy(x);
        return true;
      });
      std::erase_if(c.wishes, [&](const Wish& x) { return x.last + kLapseFrames < frame; });
      std::erase_if(c.turned, [&](Turned& k) {
        if (k.copy.px ? k.copy.used + kIdleFrames >= frame : k.last + kLapseFrames >= frame) return false;
        free_copy(k.copy);
        return true;
      });
      ++it;
    }
    for (SDL_Texture* t : frame_copies) SDL_DestroyTexture(t);
    frame_copies.clear();
    std::erase_if(cached, [&](const auto& kv) {
      return kv.second.owner.expired() || kv.second.used + kIdleFrames < frame;
    });
  }

  void drop_copies() {
    for (auto& [_, c] : copies) drop(c);
    copies.clear();
    for (SDL_Texture* t : frame_copies) SDL_DestroyTexture(t);
    frame_copies.clear();
  }

  Impl(Graphics& g, Console& c) : gfx(g), console(c) {}

  SDL_BlendMode mode(BlendMode m) const {
    switch (m) {
      case BlendMode::Add:
        return SDL_BLENDMODE_ADD;
      case BlendMode::Multiply:
        return SDL_BLENDMODE_MUL;
      case BlendMode::Screen:
        return screen_supported ? screen_mode : SDL_BLENDMODE_ADD;
      default:
        return SDL_BLENDMODE_BLEND;
    }
  }

  // Geometry is gathered while texture and blend mode stay the same, and drawn in one call.
  SDL_Texture* batch_tex = nullptr;
  BlendMode batch_mode = BlendMode::Normal;
  bool batch_copy = false;  // opaque pixels drawn without blending
  bool batching = true;
  int calls = 0;

  void begin(SDL_Texture* tex, BlendMode m, bool copy = false) {
    if (!tex) tex = white_pixel();
    if (tex != batch_tex || m != batch_mode || copy != batch_copy) flush();
    batch_tex = tex;
    batch_mode = m;
    batch_copy = copy;
  }

  SDL_Texture* white_pixel() {
    if (!white) return nullptr;
    if (!software) return white->upload(sdl, alive);
    return texture_of(source(*white, white, SDL_Color{255, 255, 255, 255}, 0, 0));
  }

  void end_object() {
    if (!batching) flush();
  }

  void flush() {
    if (verts.empty() || !batch_tex) {
      verts.clear();
      idx.clear();
      return;
    }
    SDL_Texture* tex = batch_tex;
    BlendMode m = batch_mode;
    if (batch_copy) {
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    } else if (SDL_SetTextureBlendMode(tex, mode(m)) != 0 && m == BlendMode::Screen) {
      screen_supported = false;
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
    }
    // The software renderer draws some quads as rectangle fills, with the draw blend mode.
    SDL_SetRenderDrawBlendMode(sdl, batch_copy ? SDL_BLENDMODE_NONE : mode(m));
    SDL_RenderGeometry(sdl, tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                       static_cast<int>(idx.size()));
    ++calls;
    verts.clear();
    idx.clear();
  }

  SDL_Color color(Color c, float alpha) const {
    return SDL_Color{to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a * alpha)};
  }

  // Quads and polygons with a blend mode other than normal are drawn as fans round their centre:
  // the software renderer turns two triangles that make a rectangle into a rectangle copy, which
  // ignores add and multiply.
  bool fan = false;

  void quad(const Affine& m, Bounds box, SDL_Color col, float u0, float v0, float u1, float v1) {
    int base = static_cast<int>(verts.size());
    Point p[4] = {m.apply(box.xMin, box.yMin), m.apply(box.xMax, box.yMin), m.apply(box.xMax, box.yMax),
                  m.apply(box.xMin, box.yMax)};
    snap(m, p);
    float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) verts.push_back(SDL_Vertex{{p[i].x, p[i].y}, col, {us[i], vs[i]}});
    if (!fan) {
      for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
      return;
    }
    Point c = m.apply((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
    verts.push_back(SDL_Vertex{{c.x, c.y}, col, {(u0 + u1) / 2, (v0 + v1) / 2}});
    for (int i = 0; i < 4; ++i) {
      idx.push_back(base + 4);
      idx.push_back(base + i);
      idx.push_back(base + (i + 1) % 4);
    }
  }

  // An upright quad (no rotation or skew) gets its edges on whole pixels, each edge rounded on its
  // own: quads that meet or overlap in the scene then meet or overlap on the screen too, at any scale
  // and camera position, instead of leaving a pixel column of background between neighbouring
  // tiles where the rasteriser rounds two fractional edges apart.
  static bool upright(const Affine& m) { return m.b == 0 && m.c == 0; }
  static float whole(float v) { return std::floor(v + 0.5f); }
  static void snap(const Affine& m, Point* p) {
    if (!upright(m)) return;
    const float x0 = whole(p[0].x), x1 = whole(p[2].x), y0 = whole(p[0].y), y1 = whole(p[2].y);
    p[0] = {x0, y0};
    p[1] = {x1, y0};
    p[2] = {x1, y1};
    p[3] = {x0, y1};
  }

  // Whether a box drawn at m lies wholly outside the content area (grown by pad on every side):
  // such an object is not sent to SDL at all.
  static bool outside(const Affine& m, Bounds box, float pad = 0) {
    const Point p[4] = {m.apply(box.xMin, box.yMin), m.apply(box.xMax, box.yMin), m.apply(box.xMax, box.yMax),
                        m.apply(box.xMin, box.yMax)};
    const Bounds b = extent(p);
    return b.xMax < -pad || b.yMax < -pad || b.xMin > kContentWidth + pad || b.yMin > kContentHeight + pad;
  }
  // The box round four points.
  static Bounds extent(const Point (&p)[4]) {
    Bounds b{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const Point& q : p) {
      b.xMin = std::min(b.xMin, q.x);
      b.xMax = std::max(b.xMax, q.x);
      b.yMin = std::min(b.yMin, q.y);
      b.yMax = std::max(b.yMax, q.y);
    }
    return b;
  }

  // A filled convex polygon (local points) as a fan.
  void polygon(const Affine& m, const std::vector<Point>& pts, SDL_Color col) {
    if (pts.size() < 3) return;
    int base = static_cast<int>(verts.size());
    for (auto& q : pts) {
      Point p = m.apply(q.x, q.y);
      verts.push_back(SDL_Vertex{{p.x, p.y}, col, {0.5f, 0.5f}});
    }
    int n = static_cast<int>(pts.size());
    if (!fan) {
      for (int i = 1; i + 1 < n; ++i) {
        idx.push_back(base);
        idx.push_back(base + i);
        idx.push_back(base + i + 1);
      }
      return;
    }
    Point c{0, 0};
    for (auto& q : pts) c = {c.x + q.x / n, c.y + q.y / n};
    Point cc = m.apply(c.x, c.y);
    verts.push_back(SDL_Vertex{{cc.x, cc.y}, col, {0.5f, 0.5f}});
    for (int i = 0; i < n; ++i) {
      idx.push_back(base + n);
      idx.push_back(base + i);
      idx.push_back(base + (i + 1) % n);
    }
  }

  // A band of the given width centred on a closed or open outline.
  void outline(const Affine& m, const std::vector<Point>& pts, float w, SDL_Color col, bool closed) {
    size_t n = pts.size();
    if (n < 2 || w <= 0) return;
    size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
      Point a = pts[i], b = pts[(i + 1) % n];
      float dx = b.x - a.x, dy = b.y - a.y;
      float len = std::sqrt(dx * dx + dy * dy);
      if (len <= 0) continue;
      // Extend each segment by half the width so that joins have no gaps.
      float ux = dx / len, uy = dy / len, nx = -uy * w / 2, ny = ux * w / 2;
      float ex = ux * w / 2, ey = uy * w / 2;
      std::vector<Point> q = {{a.x - ex + nx, a.y - ey + ny},
                              {b.x + ex + nx, b.y + ey + ny},
                              {b.x + ex - nx, b.y + ey - ny},
                              {a.x - ex - nx, a.y - ey - ny}};
      polygon(m, q, col);
    }
  }

  static std::vector<Point> rounded_rect(Bounds b, float r) {
    std::vector<Point> pts;
    r = std::min({r, b.width() / 2, b.height() / 2});
    if (r <= 0) return {{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMax, b.yMax}, {b.xMin, b.yMax}};
    const int steps = 8;
    struct Corner {
      float cx, cy, start;
    } corners[4] = {{b.xMax - r, b.yMin + r, -90},
                    {b.xMax - r, b.yMax - r, 0},
                    {b.xMin + r, b.yMax - r, 90},
                    {b.xMin + r, b.yMin + r, 180}};
    for (auto& c : corners)
      for (int i = 0; i <= steps; ++i) {
        float a = (c.start + 90.0f * i / steps) * kPi / 180.0f;
        pts.push_back({c.cx + r * std::cos(a), c.cy + r * std::sin(a)});
      }
    return pts;
  }

  static std::vector<Point> circle(float r) {
    std::vector<Point> pts;
    int steps = std::clamp(static_cast<int>(r * 1.5f), 12, 96);
    for (int i = 0; i < steps; ++i) {
      float a = 2 * kPi * i / steps;
      pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
  }

  // A copy of w by h pixels drawn whole at x0, y0 by its pieces: the opaque ones copied, the others
  // blended.
  void draw_pieces(SDL_Texture* tex, const std::vector<Piece>& pieces, float x0, float y0, float w, float h) {
    const SDL_Color white{255, 255, 255, 255};
    for (const bool opaque : {true, false}) {
      for (const Piece& p : pieces) {
        if (p.opaque != opaque) continue;
        const Bounds b{x0 + static_cast<float>(p.x), y0 + static_cast<float>(p.y),
                       x0 + static_cast<float>(p.x + p.w), y0 + static_cast<float>(p.y + p.h)};
        if (outside(Affine{}, b)) continue;
        begin(tex, BlendMode::Normal, opaque);
        quad(Affine{}, b, white, static_cast<float>(p.x) / w, static_cast<float>(p.y) / h,
             static_cast<float>(p.x + p.w) / w, static_cast<float>(p.y + p.h) / h);
        end_object();
      }
    }
  }

  // What later drawings of the frame cover. Before a frame is drawn headless, each opaque image
  // drawn upright at full alpha in the normal mode marks the pixels it covers with its place in the
  // drawing order (each drawn object that is not a group, a masked or cached group counted as one);
  // a direct drawing then leaves out the pixels that a drawing after it will cover, since nothing
  // of them can show. Off when the frame has more drawn objects than a mark can count.
  std::vector<std::uint16_t> cover;  // per pixel: the last object that covers it (0: none)
  std::vector<std::pair<const Texture*, bool>> opaque_textures;  // scratch: opacity of this frame's
  int leaf = 0;                                                  // the objects drawn so far
  std::vector<std::uint16_t> row_least;  // per row: its earliest mark (a row wholly covered from it on)
  std::vector<std::uint16_t> row_last;   // per row: its latest mark (nothing covers it after that)
  bool occluding = false;
  bool covered_any = false;
  // The frame's first drawing covers the whole view opaque: the view's ground is not cleared. Its
  // marks are left at 0, as no drawing comes before it to be covered.
  bool ground_covered = false;
  static constexpr int kMostLeaves = 32767;  // compared as signed 16-bit numbers

  // Whether every pixel of t has full alpha, looked up once per frame and texture.
  bool opaque_texture(const Texture& t) {
    for (const auto& [tex, opaque] : opaque_textures)
      if (tex == &t) return opaque;
    bool opaque = false;
    if (const auto it = copies.find(&t); it != copies.end()) {
      for (const Copy& x : it->second.list)
        if (x.w == 0 && x.h == 0 && (x.rgba >> 24) == 255) {
          opaque = x.opaque;
          break;
        }
    }
    opaque_textures.emplace_back(&t, opaque);
    return opaque;
  }

  // The marks of o and what it holds (as draw walks it).
  void find_cover(const DisplayObject& o, const Affine& parent, float parent_alpha) {
    if (!o.isVisible || o.removed()) return;
    const float a = parent_alpha * o.alpha;
    if (a <= 0) return;
    const auto g = dynamic_cast<const Group*>(&o);
    const auto img = g ? nullptr : dynamic_cast<const Image*>(&o);
    if (o.mask() && !img) {
      ++leaf;
      return;
    }
    if (!g) {
      ++leaf;
      // Only an upright image drawn in the normal mode covers what is under it: one turned under an
      // upright parent is passed over before its place is worked out (the falling raindrops).
      if (!img || img->mask() || o.blendMode != BlendMode::Normal || leaf > kMostLeaves || !img->texture() ||
          (upright(parent) && std::fabs(o.rotation) >= 1e-3f))
        return;
    }
    const Affine m = parent * o.localTransform();
    if (g && gfx.cachesAnyDrawing() && a >= 1 && gfx.cachesDrawing(*g) && !refresh_cached(*g, m).live) {
      ++leaf;
      mark_cached(*g, m);
      return;
    }
    if (g) {
      for (const auto& c : g->children()) find_cover(*c, m, a);
      return;
    }
    if (!upright(m) || m.a <= 0 || m.d <= 0) return;
    const Texture& t = *img->texture();
    const SDL_Color col = color(img->tint, a);
    const Bounds box = o.localBox();
    Point p[4] = {m.apply(box.xMin, box.yMin), m.apply(box.xMax, box.yMin), m.apply(box.xMax, box.yMax),
                  m.apply(box.xMin, box.yMax)};
    snap(m, p);
    const int x0 = static_cast<int>(p[0].x), y0 = static_cast<int>(p[0].y);
    const int w = static_cast<int>(p[2].x) - x0, h = static_cast<int>(p[2].y) - y0;
    if (col.a == 255 && opaque_texture(t)) {
      mark(x0, y0, w, h);
      return;
    }
    // A partly transparent image drawn whole from a copy of its drawn size covers its opaque runs
    // (the copy it is drawn from this frame: a copy at its size and alpha, or at its own size).
    const FrameRect& src = img->source();
    if (src.x != 0 || src.y != 0 || src.width != t.width() || src.height != t.height()) return;
    const auto it = copies.find(&t);
    if (it == copies.end() || it->second.owner.lock() != img->texture()) return;
    Copy* from = nullptr;
    for (Copy& x : it->second.list)
      if ((x.rgba == key(col) && x.w == w && x.h == h) ||
          (col.a == 255 && x.w == 0 && w == t.width() && h == t.height() &&
           (x.rgba & 0xffffff) == (key(col) & 0xffffff)))
        from = &x;
    if (!from) return;
    from->used = frame;  // kept through the frame: no copy made for another drawing takes its place
    // An opaque copy at the drawn size (its plain copy may be gone by now) covers all it is drawn on.
    if (from->opaque) {
      mark(x0, y0, w, h);
      return;
    }
    const Spans& sp = from->spans;
    const int j0 = std::max(0, -y0), j1 = std::min(h, kContentHeight - y0);
    for (int j = j0; j < j1 && j + 1 < static_cast<int>(sp.first.size()); ++j)
      for (int k = sp.first[j]; k < sp.first[j + 1]; ++k)
        if (sp.runs[k].opaque) mark(x0 + sp.runs[k].x0, y0 + j, sp.runs[k].x1 - sp.runs[k].x0, 1);
  }

  // Marks the pixels of a rectangle as covered by the object counted last.
  void mark(int x, int y, int w, int h) {
    const int x0 = std::max(x, 0), x1 = std::min(x + w, kContentWidth);
    const int y0 = std::max(y, 0), y1 = std::min(y + h, kContentHeight);
    if (x0 >= x1 || y0 >= y1) return;
    covered_any = true;
    if (leaf == 1 && x0 == 0 && y0 == 0 && x1 == kContentWidth && y1 == kContentHeight) {
      ground_covered = true;
      return;
    }
    const auto me = static_cast<std::uint16_t>(leaf);
    for (int j = y0; j < y1; ++j) std::fill_n(cover.begin() + j * kContentWidth + x0, x1 - x0, me);
    std::fill(row_last.begin() + y0, row_last.begin() + y1, me);  // each mark is later than those before
  }

  void find_cover(const Group& root, const Group* overlay) {
    occluding = false;
    if (!direct_target()) return;
    cover.assign(static_cast<size_t>(kContentWidth) * kContentHeight, 0);
    row_last.assign(kContentHeight, 0);
    opaque_textures.clear();
    leaf = 0;
    covered_any = false;
    ground_covered = false;
    find_cover(root, Affine{}, 1.0f);
    if (overlay) find_cover(*overlay, Affine{}, 1.0f);
    occluding = covered_any && leaf <= kMostLeaves;
    leaf = 0;
    if (!occluding) return;
    row_least.resize(kContentHeight);
    for (int y = 0; y < kContentHeight; ++y) {
      const auto* r = cover.data() + y * kContentWidth;
      row_least[static_cast<size_t>(y)] = *std::min_element(r, r + kContentWidth);
    }
  }

  // Whether a later drawing covers all of row y.
  bool row_covered(int y) const {
    return occluding && row_least[static_cast<size_t>(y)] > static_cast<std::uint16_t>(leaf);
  }
  // Whether no later drawing covers any of row y.
  bool row_open(int y) const {
    return !occluding || row_last[static_cast<size_t>(y)] <= static_cast<std::uint16_t>(leaf);
  }

  // Drawing straight into the headless target: a copy drawn whole, upright and at its own size in
  // the normal mode is written there by the loops below instead of SDL's blitter, with the same
  // pixels. Not while drawing into an offscreen target, which SDL keeps to itself.
  bool direct = true;
  bool direct_target() const { return software && surface && depth == 0 && direct; }
  SDL_Rect clip{0, 0, kContentWidth, kContentHeight};  // where direct drawings may write
  std::vector<int> columns;    // an upright drawing's texel columns (see upright_rows)
  std::vector<Uint32> texels;  // and the texels of one of its rows

  static Uint32* row(const SDL_Surface* px, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(px->pixels) + y * px->pitch);
  }

  // n source pixels over n target pixels as SDL blends them: a pixel of no alpha leaves the target,
  // one of full alpha replaces it, and the others give each channel (alpha included, its source
  // value taken as full) as s * a / 256 + d * (255 - a) / 256, each part rounded down.
  static void blend_row(Uint32* to, const Uint32* from, int n) {
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time, each channel in a 16-bit lane.
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    const __m128i alpha_bits = _mm_set1_epi32(static_cast<int>(0xff000000u)), opaque = _mm_set1_epi32(255);
    for (; i + 4 <= n; i += 4) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
      const __m128i a = _mm_srli_epi32(s, 24);
      const __m128i a16 = _mm_packs_epi32(a, a);
      const __m128i a_pairs = _mm_unpacklo_epi16(a16, a16);
      const __m128i a_lo = _mm_unpacklo_epi32(a_pairs, a_pairs), a_hi = _mm_unpackhi_epi32(a_pairs, a_pairs);
      const __m128i s_full = _mm_or_si128(s, alpha_bits);  // the source's alpha counts as full
      auto mix = [&](__m128i sc, __m128i dc, __m128i al) {
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sc, al), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(dc, _mm_sub_epi16(full, al)), 8));
      };
      const __m128i lo = mix(_mm_unpacklo_epi8(s_full, zero), _mm_unpacklo_epi8(d, zero), a_lo);
      const __m128i hi = mix(_mm_unpackhi_epi8(s_full, zero), _mm_unpackhi_epi8(d, zero), a_hi);
      const __m128i mixed = _mm_packus_epi16(lo, hi);
      const __m128i none = _mm_cmpeq_epi32(a, zero), all = _mm_cmpeq_epi32(a, opaque);
      const __m128i kept = _mm_or_si128(_mm_and_si128(none, d), _mm_and_si128(all, s));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                       _mm_or_si128(kept, _mm_andnot_si128(_mm_or_si128(none, all), mixed)));
    }
#endif
    for (; i < n; ++i) {
      const Uint32 p = from[i], q = to[i], a = p >> 24, na = 255 - a;
      const Uint32 r = ((((p >> 16) & 0xff) * a) >> 8) + ((((q >> 16) & 0xff) * na) >> 8);
      const Uint32 g = ((((p >> 8) & 0xff) * a) >> 8) + ((((q >> 8) & 0xff) * na) >> 8);
      const Uint32 b = (((p & 0xff) * a) >> 8) + (((q & 0xff) * na) >> 8);
      const Uint32 al = ((255 * a) >> 8) + (((q >> 24) * na) >> 8);
      const Uint32 mixed = (al << 24) | (r << 16) | (g << 8) | b;
      to[i] = a == 0 ? q : a == 255 ? p : mixed;
    }
  }

  // The end of the run of marks from x on (before end) that are all later than me (covered) or all
  // not, eight at a time where the processor can.
  static int run_end(const std::uint16_t* marks, int x, int end, std::uint16_t me, bool covered) {
#if defined(__SSE2__)
    const __m128i limit = _mm_set1_epi16(static_cast<short>(me));
    for (; x + 8 <= end; x += 8) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(marks + x));
      const int later = _mm_movemask_epi8(_mm_cmpgt_epi16(v, limit));  // two bits a mark
      const int same = covered ? later : ~later & 0xffff;
      if (same != 0xffff) return x + std::countr_one(static_cast<unsigned>(same)) / 2;
    }
#endif
    while (x < end && (marks[x] > me) == covered) ++x;
    return x;
  }

  // The target's rows from y0 to y1 (and their cover marks) between x0 and x1 within the clip, and
  // the rows of `from` drawn there with its top left corner at x0, y0, asked for at once before a
  // drawing of few rows: the target and the larger copies are larger than the nearer caches, and a
  // small drawing (or one clipped small) that fetched its rows one by one would spend most of its
  // time waiting for them.
  static constexpr int kFetchedRows = 64;
  void fetch_rows(int x0, int y0, int x1, int y1, const SDL_Surface* from = nullptr) {
    const int cx0 = std::clamp(x0, clip.x, clip.x + clip.w - 1);
    const int cx1 = std::clamp(x1 - 1, clip.x, clip.x + clip.w - 1);
    for (int y = std::max(y0, clip.y); y < std::min(y1, clip.y + clip.h); ++y) {
      __builtin_prefetch(row(surface, y) + cx0, 1);
      __builtin_prefetch(row(surface, y) + cx1, 1);
      if (occluding) {
        __builtin_prefetch(cover.data() + y * kContentWidth + cx0);
        __builtin_prefetch(cover.data() + y * kContentWidth + cx1);
      }
      if (from && cx0 >= x0 && cx1 < x1) {
        __builtin_prefetch(row(from, y - y0) + (cx0 - x0));
        __builtin_prefetch(row(from, y - y0) + (cx1 - x0));
      }
    }
  }
  bool few_rows(int y0, int h) const {
    return std::min(y0 + h, clip.y + clip.h) - std::max(y0, clip.y) <= kFetchedRows;
  }

  // Each channel of each target pixel grows by the source pixel's times its alpha times alpha, up
  // to full; the target's alpha stays.
  static Uint32 added(Uint32 q, Uint32 from, Uint32 a) {
    auto grow = [&](int shift) {
      return std::min<Uint32>(255, ((q >> shift) & 0xff) + ((from >> shift) & 0xff) * a / 255) << shift;
    };
    return (q & 0xff000000u) | grow(16) | grow(8) | grow(0);
  }
  static void add_row(Uint32* to, const Uint32* from, int n, Uint32 alpha) {
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time, each channel in a 16-bit lane: x / 255 rounded down is x * 0x8081 >> 23
    // for every x up to 255 * 255, and the saturated byte sum is the sum up to full. A pixel of no
    // alpha adds nothing.
    const __m128i zero = _mm_setzero_si128(), by255 = _mm_set1_epi16(static_cast<short>(0x8081));
    const __m128i at = _mm_set1_epi16(static_cast<short>(alpha)), colour = _mm_set1_epi32(0x00ffffff);
    auto div255 = [&](__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, by255), 7); };
    auto grow = [&](__m128i f) {  // two pixels
      __m128i a = div255(_mm_mullo_epi16(f, at));
      a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(a, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
      return div255(_mm_mullo_epi16(f, a));
    };
    for (; i + 4 <= n; i += 4) {
      const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
      const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
      const __m128i v = _mm_packus_epi16(grow(_mm_unpacklo_epi8(f, zero)), grow(_mm_unpackhi_epi8(f, zero)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_adds_epu8(q, _mm_and_si128(v, colour)));
    }
#endif
    for (; i < n; ++i)
      if (const Uint32 a = (from[i] >> 24) * alpha / 255; a != 0) to[i] = added(to[i], from[i], a);
  }

  // draw(from_x, to_x) for each run of row y between x0 and x1 that no later drawing covers.
  template <class F>
  void open_runs(int y, int x0, int x1, F&& draw) const {
    if (row_covered(y)) return;
    if (row_open(y)) {
      draw(x0, x1);
      return;
    }
    const std::uint16_t* marks = cover.data() + y * kContentWidth;
    const auto me = static_cast<std::uint16_t>(leaf);
    for (int x = x0; x < x1;) {
      const int start = run_end(marks, x, x1, me, true);
      x = run_end(marks, start, x1, me, false);
      if (x > start) draw(start, x);
    }
  }

  // Copy c drawn whole with its top left corner at x0, y0, straight into the headless target: its
  // opaque runs copied, its mixed ones blended, its empty ones left out; or, with add_alpha, each of
  // its pixels added at that alpha.
  void blit(const Copy& c, int x0, int y0, std::optional<Uint32> add_alpha = std::nullopt) {
    if (add_alpha == 0u) return;
    flush();
    SDL_RenderFlush(sdl);
    ++calls;
    const SDL_Surface* px = c.px;
    if (few_rows(y0, px->h)) fetch_rows(x0, y0, x0 + px->w, y0 + px->h, px);
    auto put = [&](int sx, int sy, int w, int h, bool opaque) {
      const int cx0 = std::max(x0 + sx, clip.x), cy0 = std::max(y0 + sy, clip.y);
      const int cx1 = std::min(x0 + sx + w, clip.x + clip.w), cy1 = std::min(y0 + sy + h, clip.y + clip.h);
      if (cx0 >= cx1 || cy0 >= cy1) return;
      auto draw = [&](int y, int from_x, int to_x) {
        const Uint32* from = row(px, y - y0) + (from_x - x0);
        Uint32* to = row(surface, y) + from_x;
        if (add_alpha)
          add_row(to, from, to_x - from_x, *add_alpha);
        else if (opaque)
          std::memcpy(to, from, static_cast<size_t>(to_x - from_x) * 4);
        else
          blend_row(to, from, to_x - from_x);
      };
      for (int y = cy0; y < cy1; ++y)
        open_runs(y, cx0, cx1, [&](int from_x, int to_x) { draw(y, from_x, to_x); });
    };
    if (c.opaque) {
      put(0, 0, px->w, px->h, true);
      return;
    }
    const int j0 = std::max(0, clip.y - y0), j1 = std::min(px->h, clip.y + clip.h - y0);
    for (int j = j0; j < j1 && j + 1 < static_cast<int>(c.spans.first.size()); ++j) {
      if (row_covered(y0 + j)) continue;
      for (int k = c.spans.first[j]; k < c.spans.first[j + 1]; ++k) {
        const Span& r = c.spans.runs[k];
        put(r.x0, j, r.x1 - r.x0, 1, r.opaque);
      }
    }
  }

  // The texels part src of px covers: columns x0 up to x1 and rows y0 up to y1, at least one each.
  struct TexelArea {
    int x0, y0, x1, y1;
  };
  static TexelArea texel_area(const SDL_Surface* px, FrameRect src) {
    const int x0 = std::clamp(static_cast<int>(src.x), 0, px->w - 1);
    const int y0 = std::clamp(static_cast<int>(src.y), 0, px->h - 1);
    return {x0, y0, std::clamp(static_cast<int>(std::ceil(src.x + src.width)), x0 + 1, px->w),
            std::clamp(static_cast<int>(std::ceil(src.y + src.height)), y0 + 1, px->h)};
  }
  static bool upright_quad(const Point (&p)[4]) {
    return p[3].x == p[0].x && p[1].y == p[0].y;
  }
  // For an upright quad p (see each_pixel), the texel column of part src of px under each of the
  // columns cx0..cx1 into us (-1 where the quad does not reach: only at either end, as s goes with
  // the column alone), then each_row(y, texel row, its index) for each row from cy0 to cy1 that
  // the quad reaches and skip does not pass over. s and t are found as each_pixel finds them.
  template <class Skip, class Row>
  static void upright_rows(const Point (&p)[4], float det, const SDL_Surface* px, FrameRect src, int cx0,
                           int cy0, int cx1, int cy1, std::vector<int>& us, Skip skip, Row each_row) {
    const float ex = p[1].x - p[0].x, ey = p[1].y - p[0].y, fx = p[3].x - p[0].x, fy = p[3].y - p[0].y;
    const auto [sx0, sy0, sx1, sy1] = texel_area(px, src);
    const float ds = fy / det;
    us.assign(static_cast<size_t>(std::max(0, cx1 - cx0)), -1);
    const float qx = static_cast<float>(cx0) + 0.5f - p[0].x;
    float s = (qx * fy - (static_cast<float>(cy0) + 0.5f - p[0].y) * fx) / det;
    for (size_t k = 0; k < us.size(); ++k, s += ds)
      if (s >= 0 && s < 1) us[k] = std::min(sx1 - 1, sx0 + static_cast<int>(s * src.width));
    for (int y = cy0; y < cy1; ++y) {
      if (skip(y)) continue;
      const float qy = static_cast<float>(y) + 0.5f - p[0].y;
      const float t = (ex * qy - ey * qx) / det;
      if (t < 0 || t >= 1) continue;
      const int v = std::min(sy1 - 1, sy0 + static_cast<int>(t * src.height));
      each_row(y, row(px, v), v);
    }
  }

  // The pixels of columns cx0..cx1 and rows cy0..cy1 whose centres lie in the quad p (p0 + s (p1 -
  // p0) + t (p3 - p0), s and t from 0 to 1 across part src of px, of determinant det): put(x, y,
  // from) for each with px's pixel under it, unfiltered as SDL's triangles sample. The rows skip
  // passes over are left out.
  template <class Skip, class Put>
  static void each_pixel(const Point (&p)[4], float det, const SDL_Surface* px, FrameRect src, int cx0,
                         int cy0, int cx1, int cy1, Skip skip, Put put) {
    const float ex = p[1].x - p[0].x, ey = p[1].y - p[0].y, fx = p[3].x - p[0].x, fy = p[3].y - p[0].y;
    const auto [sx0, sy0, sx1, sy1] = texel_area(px, src);
    // s and t at a pixel centre, and their steps along a row.
    const float ds = fy / det, dt = -ey / det;
    if (upright_quad(p) && cx1 > cx0) {
      std::vector<int> us;
      upright_rows(p, det, px, src, cx0, cy0, cx1, cy1, us, skip, [&](int y, const Uint32* from, int) {
        for (int x = cx0; x < cx1; ++x)
          if (const int u = us[static_cast<size_t>(x - cx0)]; u >= 0) put(x, y, from[u]);
      });
      return;
    }
    for (int y = cy0; y < cy1; ++y) {
      if (skip(y)) continue;
      const float qx = static_cast<float>(cx0) + 0.5f - p[0].x, qy = static_cast<float>(y) + 0.5f - p[0].y;
      float s = (qx * fy - qy * fx) / det, t = (ex * qy - ey * qx) / det;
      for (int x = cx0; x < cx1; ++x, s += ds, t += dt) {
        if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
        const int u = std::min(sx1 - 1, sx0 + static_cast<int>(s * src.width));
        const int v = std::min(sy1 - 1, sy0 + static_cast<int>(t * src.height));
        put(x, y, row(px, v)[u]);
      }
    }
  }
  // The corners of box at m (snapped where upright) and the quad's determinant.
  static float corners(const Affine& m, Bounds box, Point (&p)[4]) {
    p[0] = m.apply(box.xMin, box.yMin);
    p[1] = m.apply(box.xMax, box.yMin);
    p[2] = m.apply(box.xMax, box.yMax);
    p[3] = m.apply(box.xMin, box.yMax);
    snap(m, p);
    return (p[1].x - p[0].x) * (p[3].y - p[0].y) - (p[1].y - p[0].y) * (p[3].x - p[0].x);
  }

  // A drawing of part src of copy c over box at m, straight into the headless target: each target
  // pixel whose centre lies in the drawn quad takes the copy's pixel under it (see each_pixel) at
  // alpha `alpha`, blended as SDL blends (see blend_row) or added (see added). m has no place of its
  // own: the drawing is placed at the whole pixel ox, oy. An upright quad has its edges on whole
  // pixels, as quad() puts them. Pixels a later drawing covers are left out.
  void draw_quad(const Affine& m, int ox, int oy, const Copy& c, Bounds box, FrameRect src, Uint32 alpha,
                 bool add) {
    Point p[4];
    const float det = corners(m, box, p);
    if (std::fabs(det) < 1e-6f || alpha == 0) return;
    const auto [x0, y0, x1, y1] = extent(p);
    // Columns and rows from the place.
    const int cx0 = std::max(clip.x - ox, static_cast<int>(std::floor(x0))),
              cx1 = std::min(clip.x + clip.w - ox, static_cast<int>(std::ceil(x1)));
    const int cy0 = std::max(clip.y - oy, static_cast<int>(std::floor(y0))),
              cy1 = std::min(clip.y + clip.h - oy, static_cast<int>(std::ceil(y1)));
    if (cx0 >= cx1 || cy0 >= cy1) return;
    flush();
    SDL_RenderFlush(sdl);
    ++calls;
    if (cy1 - cy0 <= kFetchedRows) fetch_rows(cx0 + ox, cy0 + oy, cx1 + ox, cy1 + oy);
    if (upright_quad(p)) {
      // Row by row: the row's texels gathered (with the alpha, for a blended drawing), then drawn
      // where no later drawing covers them, as blit draws a copy's rows.
      upright_rows(
          p, det, c.px, src, cx0, cy0, cx1, cy1, columns, [&](int y) { return row_covered(y + oy); },
          [&, k0 = -1, k1 = -1](int y, const Uint32* from, int v) mutable {
            if (k0 < 0) {  // the columns the quad reaches, once they are known
              k0 = 0;
              k1 = static_cast<int>(columns.size());
              while (k0 < k1 && columns[static_cast<size_t>(k0)] < 0) ++k0;
              while (k1 > k0 && columns[static_cast<size_t>(k1 - 1)] < 0) --k1;
              texels.resize(columns.size());
            }
            // Of a copy that is not opaque, only the columns between the first and the last texel of
            // the row that are not wholly transparent (see Spans): the rest draws nothing.
            int a = k0, b = k1;
            if (!c.opaque && static_cast<size_t>(v) + 1 < c.spans.first.size()) {
              const int r0 = c.spans.first[static_cast<size_t>(v)],
                        r1 = c.spans.first[static_cast<size_t>(v) + 1];
              if (r0 == r1) return;
              const int u0 = c.spans.runs[static_cast<size_t>(r0)].x0,
                        u1 = c.spans.runs[static_cast<size_t>(r1) - 1].x1;
              auto in = [&](int k) {
                const int u = columns[static_cast<size_t>(k)];
                return u >= u0 && u < u1;
              };
              while (a < b && !in(a)) ++a;
              while (b > a && !in(b - 1)) --b;
            }
            for (int k = a; k < b; ++k) {
              const Uint32 f = from[columns[static_cast<size_t>(k)]];
              texels[static_cast<size_t>(k)] = add ? f : (((f >> 24) * alpha / 255) << 24) | (f & 0xffffff);
            }
            const int ty = y + oy, base = cx0 + ox;
            open_runs(ty, base + a, base + b, [&](int r0, int r1) {
              Uint32* to = row(surface, ty) + r0;
              const Uint32* t = texels.data() + (r0 - base);
              if (add)
                add_row(to, t, r1 - r0, alpha);
              else
                blend_row(to, t, r1 - r0);
            });
          });
      return;
    }
    const auto me = static_cast<std::uint16_t>(leaf);
    const std::uint16_t* marks = occluding ? cover.data() : nullptr;
    each_pixel(
        p, det, c.px, src, cx0, cy0, cx1, cy1, [&](int y) { return row_covered(y + oy); },
        [&](int x, int y, Uint32 from) {
          x += ox;
          y += oy;
          if (marks && marks[y * kContentWidth + x] > me) return;
          const Uint32 a = (from >> 24) * alpha / 255;
          if (a == 0) return;
          Uint32* to = row(surface, y) + x;
          if (add) {
            *to = added(*to, from, a);
          } else {
            const Uint32 full = (a << 24) | (from & 0xffffff);
            blend_row(to, &full, 1);
          }
        });
  }

  // The baked copy of a turned or added drawing of texture t (from its plain copy `plain` at m, which
  // has no place of its own) once it has stayed the same for kSteadyFrames frames; nothing before,
  // and nothing for a drawing too large to keep. It draws what draw_quad draws, to the bit.
  Turned* turned(const Texture& t, const Copy& plain, const Affine& m, Bounds box, FrameRect src,
                 SDL_Color tint, Uint32 alpha, bool add) {
    const auto it = copies.find(&t);
    if (it == copies.end()) return nullptr;
    Copies& c = it->second;
    const std::array<std::uint64_t, 14> k = {
        bits(m.a),       bits(m.b),        bits(m.c),      bits(m.d),           bits(box.xMin),
        bits(box.yMin),  bits(box.xMax),   bits(box.yMax), bits(src.x),         bits(src.y),
        bits(src.width), bits(src.height), key(tint),      add ? 0x100u : alpha};
    auto found = std::find_if(c.turned.begin(), c.turned.end(), [&](const Turned& x) { return x.key == k; });
    if (found == c.turned.end()) {
      if (c.turned.size() >= kTurnedPerTexture) {
        auto oldest =
            std::min_element(c.turned.begin(), c.turned.end(), [](const Turned& a, const Turned& b) {
              return std::max(a.last, a.copy.used) < std::max(b.last, b.copy.used);
            });
        if (std::max(oldest->last, oldest->copy.used) == frame) return nullptr;
        free_copy(oldest->copy);
        c.turned.erase(oldest);
      }
      c.turned.push_back(Turned{k});
      c.turned.back().frames = 1;
      c.turned.back().last = frame;
      return nullptr;
    }
    Turned& x = *found;
    if (x.copy.px) {
      x.copy.used = frame;
      return &x;
    }
    if (x.too_large || x.last == frame) return nullptr;
    x.frames = x.last + kLapseFrames < frame ? 1 : x.frames + 1;
    x.last = frame;
    if (x.frames < kSteadyFrames) return nullptr;
    Point p[4];
    const float det = corners(m, box, p);
    const auto [x0, y0, x1, y1] = extent(p);
    const int bx0 = static_cast<int>(std::floor(x0)), by0 = static_cast<int>(std::floor(y0));
    const int w = static_cast<int>(std::ceil(x1)) - bx0, h = static_cast<int>(std::ceil(y1)) - by0;
    x.too_large = std::fabs(det) < 1e-6f || w <= 0 || h <= 0 || w > kLargestTurned / std::max(h, 1);
    if (x.too_large) return nullptr;
    SDL_Surface* px = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kSoftwareFormat);
    if (!px) {
      x.too_large = true;
      return nullptr;
    }
    SDL_FillRect(px, nullptr, 0);
    for (Point& q : p) {
      q.x -= static_cast<float>(bx0);
      q.y -= static_cast<float>(by0);
    }
    int opaque_pixels = 0;
    each_pixel(
        p, det, plain.px, src, 0, 0, w, h, [](int) { return false; },
        [&](int i, int j, Uint32 from) {
          const Uint32 a = add ? from >> 24 : (from >> 24) * alpha / 255;
          if (a != 0) row(px, j)[i] = (a << 24) | (from & 0xffffff);
          opaque_pixels += a == 255;
        });
    const bool opaque = opaque_pixels == w * h;
    x.copy.px = px;
    x.copy.w = w;
    x.copy.h = h;
    x.copy.opaque = opaque;
    x.copy.used = frame;
    if (!opaque) x.copy.spans = spans_of(px);
    x.x0 = bx0;
    x.y0 = by0;
    return &x;
  }

  // owner: the texture's shared owner; empty for a layer of this frame.
  void draw_texture(const Affine& m, Texture* t, const std::shared_ptr<Texture>& owner, Bounds box,
                    FrameRect src, Color tint, float alpha, BlendMode bm) {
    if (!t) return;
    SDL_Color col = color(tint, alpha);
    SDL_Texture* tex = nullptr;
    bool copy = false;
    const float tw = static_cast<float>(t->width()), th = static_cast<float>(t->height());
    if (software) {
      // Rotated, skewed or added drawings are put straight into the headless target too, placed
      // on whole pixels: one that stays the same is drawn from a baked copy of what it draws.
      if (direct_target() && (!upright(m) || bm == BlendMode::Add || bm == BlendMode::Screen)) {
        SDL_Color tinted = col;
        tinted.a = 255;
        const Source s = source(*t, owner, tinted, 0, 0);
        if (s.copy && s.copy->px) {
          const bool add = bm != BlendMode::Normal;
          if (!(std::fabs(m.tx) < 1e6f && std::fabs(m.ty) < 1e6f)) return;
          Affine at = m;
          at.tx = at.ty = 0;
          const int ox = static_cast<int>(whole(m.tx)), oy = static_cast<int>(whole(m.ty));
          if (const Turned* k = owner ? turned(*t, *s.copy, at, box, src, tinted, col.a, add) : nullptr) {
            blit(k->copy, ox + k->x0, oy + k->y0, add ? std::optional<Uint32>{col.a} : std::nullopt);
            last_turned = Repeat{k, add ? std::optional<Uint32>{col.a} : std::nullopt};
            return;
          }
          draw_quad(at, ox, oy, *s.copy, box, src, col.a, add);
          return;
        }
      }
      // The whole texture upright in the normal mode can be drawn from a copy at its drawn size,
      // mirrored in the copy where the drawing is.
      int w = 0, h = 0;
      float x0 = 0, y0 = 0;
      if (bm == BlendMode::Normal && upright(m) && m.a != 0 && m.d > 0 && src.x == 0 && src.y == 0 &&
          src.width == tw && src.height == th) {
        const Point p0 = m.apply(box.xMin, box.yMin), p1 = m.apply(box.xMax, box.yMax);
        w = static_cast<int>(whole(p1.x) - whole(p0.x));
        h = static_cast<int>(whole(p1.y) - whole(p0.y));
        x0 = std::min(whole(p0.x), whole(p1.x));
        y0 = whole(p0.y);
      }
      const Source s = source(*t, owner, col, w, h);
      const bool whole_size = s.baked || (w == t->width() && h == t->height());
      if (s.copy && s.copy->px && w != 0 && whole_size && (s.baked || col.a == 255) &&
          bm == BlendMode::Normal && direct_target()) {
        blit(*s.copy, static_cast<int>(x0), static_cast<int>(y0));
        return;
      }
      tex = texture_of(s);
      if (!tex) {
        tex = t->upload(sdl, alive);
        if (!tex) return;
        begin(tex, bm);
        quad(m, box, col, src.x / tw, src.y / th, (src.x + src.width) / tw, (src.y + src.height) / th);
        end_object();
        return;
      }
      col.r = col.g = col.b = 255;
      if (s.baked) col.a = 255;
      // An opaque image drawn in the normal mode covers what is under it: a plain copy.
      copy = s.opaque && col.a == 255 && bm == BlendMode::Normal;
      if (!s.opaque && s.copy && w != 0 && whole_size && col.a == 255 && bm == BlendMode::Normal) {
        draw_pieces(tex, s.copy->pieces, x0, y0, static_cast<float>(std::abs(w)), static_cast<float>(h));
        return;
      }
      if (s.baked && w < 0) {
        if (!tex) return;
        begin(tex, bm, copy);
        const float aw = static_cast<float>(-w), ah = static_cast<float>(h);
        quad(Affine{}, Bounds{x0, y0, x0 + aw, y0 + ah}, col, 0, 0, 1, 1);
        end_object();
        return;
      }
    } else {
      tex = t->upload(sdl, alive);
    }
    if (!tex) return;
    begin(tex, bm, copy);
    quad(m, box, col, src.x / tw, src.y / th, (src.x + src.width) / tw, (src.y + src.height) / th);
    end_object();
  }

  void draw(const DisplayObject& o, const Affine& parent, float parent_alpha) {
    if (!o.isVisible || o.removed()) return;
    float a = parent_alpha * o.alpha;
    if (a <= 0) return;
    Affine m = parent * o.localTransform();
    if (o.mask() && !dynamic_cast<const Image*>(&o)) {
      if (depth == 0) ++leaf;
      draw_masked(o, m, a);
      return;
    }
    // At a lower alpha the group's children show through each other, which one image of them
    // does not: such a group is drawn as it is.
    if (software && gfx.cachesAnyDrawing() && a >= 1)
      if (auto g = dynamic_cast<const Group*>(&o);
          g && gfx.cachesDrawing(*g) && !refresh_cached(*g, m).live) {
        if (depth == 0) ++leaf;
        draw_cached(*g, m);
        return;
      }
    draw_body(o, m, a, o.blendMode);
  }

  // The last drawing drawn from a baked turned copy (see draw_texture), as it was drawn.
  struct Repeat {
    const Turned* k = nullptr;
    std::optional<Uint32> add_alpha;
  };
  Repeat last_turned;
  // Whether image `now` draws as image `was` before it in the same group drew, but for its place:
  // the same texture, part of it, size, turn, scale, tint, alpha and mode (the falling raindrops).
  static bool same_but_place(const Image& was, const Image& now) {
    return now.texture() == was.texture() && now.isVisible && !now.removed() && !now.mask() && !was.mask() &&
           now.alpha == was.alpha && now.blendMode == was.blendMode && now.rotation == was.rotation &&
           now.xScale == was.xScale && now.yScale == was.yScale && now.anchorX == was.anchorX &&
           now.anchorY == was.anchorY && now.width() == was.width() && now.height() == was.height() &&
           now.tint == was.tint && now.source() == was.source();
  }
  // A group's children, each drawn as draw draws it. An image that draws as the one before it did
  // but for its place, which was drawn from a baked turned copy, is drawn from that copy at once,
  // its place found from the turn of the one before it.
  void draw_children(const Group& g, const Affine& m, float a) {
    const Image* before = nullptr;  // drawn from last_turned, with local transform `local`
    Affine local;
    for (auto& c : g.children()) {
      const auto img = dynamic_cast<const Image*>(c.get());
      if (before && img && same_but_place(*before, *img)) {
        Affine at = local;
        at.tx = img->x;
        at.ty = img->y;
        const Affine to = m * at;
        if (depth == 0) ++leaf;
        fan = img->blendMode != BlendMode::Normal;
        if (outside(to, img->localBox())) continue;
        if (!(std::fabs(to.tx) < 1e6f && std::fabs(to.ty) < 1e6f)) continue;
        const Turned& k = *last_turned.k;
        blit(k.copy, static_cast<int>(whole(to.tx)) + k.x0, static_cast<int>(whole(to.ty)) + k.y0,
             last_turned.add_alpha);
        continue;
      }
      last_turned = {};
      draw(*c, m, a);
      before = img && last_turned.k ? img : nullptr;
      if (before) local = img->localTransform();
    }
    last_turned = {};
  }

  // The object itself (a group: its children) at transform m, alpha a and blend mode bm.
  void draw_body(const DisplayObject& o, const Affine& m, float a, BlendMode bm) {
    fan = bm != BlendMode::Normal;
    if (auto g = dynamic_cast<const Group*>(&o)) {
      draw_children(*g, m, a);
      return;
    }
    if (depth == 0) ++leaf;
    Bounds box = o.localBox();
    if (auto img = dynamic_cast<const Image*>(&o)) {
      if (outside(m, box)) return;
      if (img->mask()) {
        auto t = img->maskedTexture();
        if (!t) return;
        FrameRect all{0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())};
        draw_texture(m, t.get(), t, box, all, img->tint, a, bm);
      } else {
        draw_texture(m, img->texture().get(), img->texture(), box, img->source(), img->tint, a, bm);
      }
    } else if (auto txt = dynamic_cast<const Text*>(&o)) {
      const auto& owner = txt->texture();
      Texture* t = owner.get();
      if (!t) return;
      float tw = static_cast<float>(t->width()), th = static_cast<float>(t->height());
      // A clipped text shows its last pixels only, from its left edge on.
      const float from = std::min(tw, txt->shownFrom());
      Bounds tb{box.xMin, box.yMin, box.xMin + tw - from, box.yMin + th};
      if (outside(m, tb)) return;
      draw_texture(m, t, owner, tb, {from, 0, tw - from, th}, txt->color, a, bm);
    } else if (auto r = dynamic_cast<const Rect*>(&o)) {
      if (outside(m, box, r->strokeWidth)) return;
      auto pts = rounded_rect(box, r->cornerRadius());
      // A plain rectangle's fill meets its neighbours on whole pixels, as a quad does.
      if (pts.size() == 4 && upright(m) && r->strokeWidth <= 0) {
        Point p[4] = {m.apply(box.xMin, box.yMin), m.apply(box.xMax, box.yMin), m.apply(box.xMax, box.yMax),
                      m.apply(box.xMin, box.yMax)};
        snap(m, p);
        shape(Affine{}, *r, {p[0], p[1], p[2], p[3]}, a, true, bm);
        return;
      }
      shape(m, *r, pts, a, true, bm);
    } else if (auto c = dynamic_cast<const Circle*>(&o)) {
      const float rad = c->radius() + c->strokeWidth;
      if (outside(m, Bounds{-rad, -rad, rad, rad})) return;
      auto pts = circle(c->radius());
      shape(m, *c, pts, a, true, bm);
    } else if (auto l = dynamic_cast<const Line*>(&o)) {
      begin(nullptr, bm);
      outline(m, l->points(), l->strokeWidth, color(l->stroke, a), false);
      end_object();
    }
  }

  void shape(const Affine& m, const Shape& s, const std::vector<Point>& pts, float a, bool closed,
             BlendMode bm) {
    begin(nullptr, bm);
    polygon(m, pts, color(s.fill, a));
    if (s.strokeWidth > 0) outline(m, pts, s.strokeWidth, color(s.stroke, a), closed);
    end_object();
  }

  // Masked objects other than images (groups above all) are drawn opaque-alpha into an offscreen
  // target of the content's size, then the part under the mask is read back, multiplied by the mask
  // and drawn as one layer with the object's alpha and blend mode. Nested masked groups take a
  // target each.
  std::vector<SDL_Texture*> targets;
  size_t depth = 0;
  std::vector<Uint8> unpremultiplied;            // by alpha and value: the value divided by the alpha
  std::vector<std::unique_ptr<Texture>> layers;  // this frame's composited layers

  // The pixels of rectangle r of o drawn at m alone, at full alpha in the normal mode, into an
  // offscreen target of the content's size, as RGBA32 with straight alpha; nothing when the target
  // cannot be made or read.
  SDL_Surface* draw_offscreen(const DisplayObject& o, const Affine& m, SDL_Rect r, const char* what,
                              bool only_r = false) {
    flush();
    if (targets.size() <= depth) {
      SDL_Texture* t = SDL_CreateTexture(sdl, software ? kSoftwareFormat : Uint32{SDL_PIXELFORMAT_RGBA32},
                                         SDL_TEXTUREACCESS_TARGET, kContentWidth, kContentHeight);
      if (!t) {
        console.print(std::string("Cannot draw ") + what + ": " + SDL_GetError());
        return nullptr;
      }
      targets.push_back(t);
    }
    SDL_Texture* prev = SDL_GetRenderTarget(sdl);
    if (SDL_SetRenderTarget(sdl, targets[depth]) != 0) return nullptr;
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
    SDL_RenderClear(sdl);
    // Only what is read back needs drawing.
    if (only_r) SDL_RenderSetClipRect(sdl, &r);
    batch_tex = nullptr;
    ++depth;
    draw_body(o, m, 1.0f, BlendMode::Normal);
    flush();
    --depth;
    if (only_r) SDL_RenderSetClipRect(sdl, nullptr);
    SDL_Surface* px = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_RGBA32);
    bool read = px && SDL_RenderReadPixels(sdl, &r, SDL_PIXELFORMAT_RGBA32, px->pixels, px->pitch) == 0;
    SDL_SetRenderTarget(sdl, prev);
    batch_tex = nullptr;
    if (!read) {
      if (px) SDL_FreeSurface(px);
      return nullptr;
    }
    unpremultiply(px);
    return px;
  }

  // Drawn over transparent black, the colours are multiplied by their alpha: divide them out.
  void unpremultiply(SDL_Surface* px) {
    const SDL_Rect r{0, 0, px->w, px->h};
    if (unpremultiplied.empty()) {
      unpremultiplied.resize(256 * 256);
      for (int alpha = 1; alpha < 256; ++alpha)
        for (int v = 0; v < 256; ++v)
          unpremultiplied[alpha * 256 + v] = static_cast<Uint8>(
              std::min(255.0f, std::round(static_cast<float>(v) * 255.0f / static_cast<float>(alpha))));
    }
    for (int j = 0; j < r.h; ++j) {
      auto* row = static_cast<Uint8*>(px->pixels) + j * px->pitch;
      for (int i = 0; i < r.w; ++i) {
        Uint8* p = row + i * 4;
        if (p[3] == 0 || p[3] == 255) continue;
        const Uint8* divided = unpremultiplied.data() + p[3] * 256;
        for (int k = 0; k < 3; ++k) p[k] = divided[p[k]];
      }
    }
  }

  // Headless, with direct drawing on, a cached group is drawn into a scratch image of the target's
  // size and format by the drawings the target gets: the target's pixels are those of the scratch
  // image while the group is drawn, so SDL's drawings and the direct ones both land there. What SDL
  // would draw through its slow offscreen paths is drawn as a frame draws it: added and rotated
  // images directly, scaled or half-transparent ones from copies baked at once. Then as
  // draw_offscreen gives it (RGBA32, straight alpha); nothing when that cannot be done.
  SDL_Surface* scratch = nullptr;
  bool in_scratch = false;  // a cached group inside another is drawn offscreen
  // Draws (with `draw`) into the scratch image, or into image `into` of the target's size and
  // format, in place of the target, the target's marks left aside; false when that cannot be done.
  template <class F>
  bool in_scratch_image(F&& draw, SDL_Surface* into = nullptr) {
    if (in_scratch || !direct_target() || SDL_MUSTLOCK(surface)) return false;
    if (!scratch && !into)
      scratch = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, surface->format->format);
    if (!into) into = scratch;
    if (!into || into->format->format != surface->format->format || into->pitch != surface->pitch ||
        into->h != surface->h)
      return false;
    flush();
    SDL_RenderFlush(sdl);
    void* const kept_pixels = surface->pixels;
    const bool kept_occluding = occluding;
    const int kept_leaf = leaf;
    surface->pixels = into->pixels;
    in_scratch = true;
    occluding = false;  // the marks are the target's
    draw();
    flush();
    SDL_RenderFlush(sdl);
    SDL_RenderSetClipRect(sdl, nullptr);
    clip = SDL_Rect{0, 0, kContentWidth, kContentHeight};
    surface->pixels = kept_pixels;
    in_scratch = false;
    occluding = kept_occluding;
    leaf = kept_leaf;
    batch_tex = nullptr;
    return true;
  }
  // Within in_scratch_image: rectangle r of the image drawn in cleared and drawn by `draw`, which
  // draws nothing outside it.
  template <class F>
  void draw_scratch_part(SDL_Rect r, F&& draw) {
    clip = r;
    if (r.h <= kFetchedRows) fetch_rows(r.x, r.y, r.x + r.w, r.y + r.h);
    for (int j = r.y; j < r.y + r.h; ++j) std::memset(row(surface, j) + r.x, 0, static_cast<size_t>(r.w) * 4);
    SDL_RenderSetClipRect(sdl, &r);
    batch_tex = nullptr;
    draw();
    flush();
    SDL_RenderFlush(sdl);
  }
  SDL_Surface* draw_in_scratch(const Group& g, const Affine& m, SDL_Rect r, bool straight) {
    SDL_Surface* px = nullptr;
    const bool drawn = in_scratch_image([&] {
      px = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_RGBA32);
      if (px) draw_scratch_part(r, [&] { draw_body(g, m, 1.0f, BlendMode::Normal); });
    });
    if (drawn && px &&
        SDL_ConvertPixels(r.w, r.h, scratch->format->format, row(scratch, r.y) + r.x, scratch->pitch,
                          SDL_PIXELFORMAT_RGBA32, px->pixels, px->pitch) == 0) {
      if (straight) unpremultiply(px);
      return px;
    }
    if (px) SDL_FreeSurface(px);
    return nullptr;
  }
  // Rectangle r of a cached group drawn alone (only_r: nothing outside it is drawn). Over a ground
  // of its own (see opaque_ground) every pixel of it is opaque, and kept so: blending over an opaque
  // pixel, the blender leaves its alpha short of full by a level or two (see blend_row), and the
  // image would otherwise be blended, not copied, each frame. Its colours are then those the
  // drawings give over the opaque frame, not divided by that short alpha.
  SDL_Surface* draw_group_image(const Group& g, const Affine& m, SDL_Rect r, bool only_r) {
    const bool ground = opaque_ground(g, m, r);
    SDL_Surface* px = draw_in_scratch(g, m, r, !ground);
    if (!px) px = draw_offscreen(g, m, r, "a cached group", only_r);
    if (px && ground) make_opaque(px, SDL_Rect{0, 0, px->w, px->h});
    return px;
  }
  static void make_opaque(SDL_Surface* px, SDL_Rect r) {
    for (int y = r.y; y < r.y + r.h; ++y) {
      Uint32* p = row(px, y);
      for (int x = r.x; x < r.x + r.w; ++x) p[x] |= 0xff000000u;
    }
  }
  // Whether the first drawing of o (at m and alpha a) is an image that covers all of rectangle r
  // with opaque pixels: one upright, in the normal mode, untinted in alpha and of an opaque texture.
  // An object drawn at no alpha is passed over; nothing is looked at past the first drawing.
  std::optional<bool> ground_of(const DisplayObject& o, const Affine& parent, float parent_alpha,
                                SDL_Rect r) {
    if (!o.isVisible || o.removed()) return std::nullopt;
    const float a = parent_alpha * o.alpha;
    if (a <= 0) return std::nullopt;
    if (o.mask()) return false;
    const Affine m = parent * o.localTransform();
    if (const auto g = dynamic_cast<const Group*>(&o)) {
      for (const auto& c : g->children())
        if (auto found = ground_of(*c, m, a, r)) return found;
      return std::nullopt;
    }
    const auto img = dynamic_cast<const Image*>(&o);
    if (!img || !img->texture() || a < 1 || img->tint.a < 1 || o.blendMode != BlendMode::Normal ||
        !upright(m))
      return false;
    Point p[4];
    corners(m, o.localBox(), p);
    const auto [x0, y0, x1, y1] = extent(p);
    if (x0 > static_cast<float>(r.x) || y0 > static_cast<float>(r.y) || x1 < static_cast<float>(r.x + r.w) ||
        y1 < static_cast<float>(r.y + r.h))
      return false;
    const FrameRect& src = img->source();
    const Texture& t = *img->texture();
    if (src.x != 0 || src.y != 0 || src.width != static_cast<float>(t.width()) ||
        src.height != static_cast<float>(t.height()))
      return false;
    Copies& c = copies_of(t, img->texture());
    if (!c.whole_opaque) {
      bool opaque = false;
      if (SDL_Surface* px = make_copy(t, SDL_Color{255, 255, 255, 255}, 0, 0, opaque)) SDL_FreeSurface(px);
      c.whole_opaque = opaque;
    }
    return *c.whole_opaque;
  }
  bool opaque_ground(const Group& g, const Affine& m, SDL_Rect r) {
    for (const auto& c : g.children())
      if (auto found = ground_of(*c, m, 1.0f, r)) return *found;
    return false;
  }

  // One drawn object's words in what a cached group shows, where on the screen it can draw (for
  // what is not a group), and how it is drawn: at m and alpha a. A cached group within the one
  // looked at is drawn from its own kept image, and what it holds through that image.
  struct Shown {
    size_t from = 0, to = 0;
    SDL_Rect box{};
    bool placed = false;
    const DisplayObject* obj = nullptr;
    bool group = false;
    bool kept = false;         // a cached group drawn from its kept image
    bool within_kept = false;  // drawn as part of such a group's image
    Affine m{};
    float a = 1;
    size_t end = 0;  // of a group: the end of the words of what it holds
  };

  // Groups whose drawing is kept as one image (Graphics::cacheDrawing), by group: the image and
  // what it shows.
  struct Cached {
    std::weak_ptr<const DisplayObject> owner;
    std::vector<std::uint64_t> shows;
    std::vector<Shown> parts;
    std::shared_ptr<Texture> image;
    std::uint64_t used = 0;
    int made = 0;
    std::uint64_t checked = 0;  // the frame the image was last brought up to date in
    std::uint64_t changed = 0;  // the frame what it shows last changed in
    // Changing each time it is drawn through SDL's blitter, where its image cannot be drawn again in
    // place, the group is drawn as it is (it has no image) until it stays the same once.
    bool live = false;
    // Where the image lags the plain copy it is drawn from: drawn again in place (see
    // redraw_in_place), it is brought up to date only where its own pixels are read.
    std::vector<SDL_Rect> stale;
  };
  std::map<const Group*, Cached> cached;

  static std::uint64_t bits(float v) {
    return std::bit_cast<std::uint32_t>(v);
  }
  static std::uint64_t bytes(Color c, float alpha) {
    return (std::uint64_t{to_byte(c.r)} << 24) | (std::uint64_t{to_byte(c.g)} << 16) |
           (std::uint64_t{to_byte(c.b)} << 8) | to_byte(c.a * alpha);
  }

  // What drawing o at m and alpha a puts on the screen, as far as it can change: each drawn
  // object's identity, kind, place (on whole pixels where it is drawn upright, as it is snapped),
  // colour and alpha as drawn, image, source and blend mode, mask and outline.
  // Each object's words are one part of out_parts.
  void what_shows(const DisplayObject& o, const Affine& parent, float parent_alpha,
                  std::vector<std::uint64_t>& out, std::vector<Shown>& out_parts, bool within_kept = false) {
    if (!o.isVisible || o.removed()) return;
    const float a = parent_alpha * o.alpha;
    if (a <= 0) return;
    const Affine m = parent * o.localTransform();
    const size_t from = out.size();
    out.push_back(reinterpret_cast<std::uintptr_t>(&o));
    out.push_back(static_cast<std::uint64_t>(o.blendMode));
    if (o.mask()) {
      out.push_back(reinterpret_cast<std::uintptr_t>(o.mask().get()));
      for (float v : {o.maskX, o.maskY, o.maskScaleX, o.maskScaleY, o.maskRotation}) out.push_back(bits(v));
    }
    if (auto g = dynamic_cast<const Group*>(&o)) {
      out.push_back(g->numChildren());
      // As draw draws it: from its image at full alpha, and not masked.
      const bool kept = !o.mask() && a >= 1 && gfx.cachesDrawing(*g);
      const size_t at = out_parts.size();
      out_parts.push_back({from, out.size(), {}, false, &o, true, kept, within_kept, m, a});
      for (const auto& c : g->children()) what_shows(*c, m, a, out, out_parts, within_kept || kept);
      out_parts[at].end = out.size();
      return;
    }
    const Bounds box = o.localBox();
    float pad = 2;  // past the box: a pixel or two of filtering and rounding
    if (upright(m)) {
      Point p[4] = {m.apply(box.xMin, box.yMin), m.apply(box.xMax, box.yMin), m.apply(box.xMax, box.yMax),
                    m.apply(box.xMin, box.yMax)};
      snap(m, p);
      for (float v : {p[0].x, p[0].y, p[2].x, p[2].y}) out.push_back(bits(v));
    } else {
      for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty, box.xMin, box.yMin, box.xMax, box.yMax})
        out.push_back(bits(v));
    }
    if (auto img = dynamic_cast<const Image*>(&o)) {
      out.push_back(reinterpret_cast<std::uintptr_t>(img->texture().get()));
      const FrameRect& src = img->source();
      for (float v : {src.x, src.y, src.width, src.height}) out.push_back(bits(v));
      out.push_back(bytes(img->tint, a));
    } else if (auto txt = dynamic_cast<const Text*>(&o)) {
      out.push_back(reinterpret_cast<std::uintptr_t>(txt->texture().get()));
      out.push_back(bits(txt->shownFrom()));
      out.push_back(bytes(txt->color, a));
    } else if (auto sh = dynamic_cast<const Shape*>(&o)) {
      out.push_back(bytes(sh->fill, a));
      out.push_back(bytes(sh->stroke, a));
      out.push_back(bits(sh->strokeWidth));
      pad += sh->strokeWidth * std::max({std::fabs(m.a), std::fabs(m.b), std::fabs(m.c), std::fabs(m.d)});
      if (auto r = dynamic_cast<const Rect*>(&o)) out.push_back(bits(r->cornerRadius()));
      if (auto l = dynamic_cast<const Line*>(&o))
        for (const Point& q : l->points()) {
          out.push_back(bits(q.x));
          out.push_back(bits(q.y));
        }
    }
    // Where it draws: its box as placed, grown by the pad.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Point& q : {m.apply(box.xMin, box.yMin), m.apply(box.xMax, box.yMin),
                           m.apply(box.xMax, box.yMax), m.apply(box.xMin, box.yMax)}) {
      x0 = std::min(x0, q.x);
      y0 = std::min(y0, q.y);
      x1 = std::max(x1, q.x);
      y1 = std::max(y1, q.y);
    }
    Shown part{from, out.size(), {}, false, &o, false, false, within_kept, m, a};
    if (std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1) && x1 - x0 < 1e6f &&
        y1 - y0 < 1e6f) {
      const float l = std::clamp(std::floor(x0 - pad), -1e6f, 1e6f),
                  t = std::clamp(std::floor(y0 - pad), -1e6f, 1e6f);
      const float r = std::clamp(std::ceil(x1 + pad), -1e6f, 1e6f),
                  b = std::clamp(std::ceil(y1 + pad), -1e6f, 1e6f);
      part.box = SDL_Rect{static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l),
                          static_cast<int>(b - t)};
      part.placed = true;
    }
    out_parts.push_back(part);
  }

  // The places on the screen that changed between what c showed and what shows now: the old and the
  // new place of each drawn object that changed, came or went (rectangles that lie close together
  // merged); nothing where that cannot be told (an object whose place is not known changed, a
  // group's mask or mode changed, or objects changed their order): the whole group is drawn again.
  std::vector<std::pair<const DisplayObject*, size_t>> shown_before;  // scratch
  std::vector<char> still_shown;                                      // scratch
  // A place to draw again, and the last object drawn that changed in it (its index in what shows
  // now; kNotKnown for one that went).
  struct Place {
    SDL_Rect r{};
    size_t last = 0;
  };
  static constexpr size_t kNotKnown = std::numeric_limits<size_t>::max();
  std::optional<std::vector<Place>> changed_rects(const Cached& c, const std::vector<std::uint64_t>& shows,
                                                  const std::vector<Shown>& parts) {
    // Where an object was: most often next after the one before it.
    bool sorted = false;
    auto was_at = [&](const DisplayObject* o, size_t guess) -> std::optional<size_t> {
      if (guess < c.parts.size() && c.parts[guess].obj == o) return guess;
      if (!sorted) {
        shown_before.clear();
        for (size_t i = 0; i < c.parts.size(); ++i) shown_before.emplace_back(c.parts[i].obj, i);
        std::sort(shown_before.begin(), shown_before.end());
        sorted = true;
      }
      const auto it = std::lower_bound(shown_before.begin(), shown_before.end(), std::pair{o, size_t{0}});
      if (it == shown_before.end() || it->first != o) return std::nullopt;
      return it->second;
    };
    still_shown.assign(c.parts.size(), 0);
    std::vector<Place> out;
    std::optional<size_t> last;
    auto words = [](const std::vector<std::uint64_t>& v, const Shown& p, size_t leave_out = 0) {
      return std::span<const std::uint64_t>(v.data() + p.from, p.to - p.from - leave_out);
    };
    for (size_t n = 0; n < parts.size(); ++n) {
      const Shown& now = parts[n];
      const std::optional<size_t> at = was_at(now.obj, last ? *last + 1 : 0);
      if (!at) {
        // Come since: a group draws nothing itself.
        if (now.group) continue;
        if (!now.placed) return std::nullopt;
        add_rect(out, {now.box, n});
        continue;
      }
      const size_t i = *at;
      if (last && i < *last) return std::nullopt;
      last = i;
      still_shown[i] = 1;
      const Shown& was = c.parts[i];
      if (was.to > c.shows.size() || was.group != now.group) return std::nullopt;
      // A group's last word is the count of what it holds, which is looked at one by one.
      const size_t count = now.group ? 1 : 0;
      if (std::ranges::equal(words(c.shows, was, count), words(shows, now, count))) continue;
      if (now.group || !was.placed || !now.placed) return std::nullopt;
      add_rect(out, {was.box, n});
      add_rect(out, {now.box, n});
    }
    for (size_t i = 0; i < c.parts.size(); ++i) {
      const Shown& gone = c.parts[i];
      if (still_shown[i] || gone.group) continue;
      if (!gone.placed) return std::nullopt;
      add_rect(out, {gone.box, kNotKnown});
    }
    return out;
  }
  // Place b (within the view) added to the list ps, merged with those it lies close to.
  static void add_rect(std::vector<Place>& ps, Place b) {
    static constexpr int kCloseEnough = 256;  // pixels of a merged rectangle that neither covers
    const SDL_Rect view{0, 0, kContentWidth, kContentHeight};
    if (!SDL_IntersectRect(&b.r, &view, &b.r)) return;
    auto area = [](const SDL_Rect& r) { return r.w * r.h; };
    for (bool merged = true; merged;) {
      merged = false;
      for (auto it = ps.begin(); it != ps.end(); ++it) {
        SDL_Rect u;
        SDL_UnionRect(&it->r, &b.r, &u);
        if (area(u) > area(it->r) + area(b.r) + kCloseEnough) continue;
        b = {u, std::max(it->last, b.last)};
        ps.erase(it);
        merged = true;
        break;
      }
    }
    ps.push_back(b);
  }

  // Whether the kept image of a cached group in g drawn after part `last` covers all of r with
  // opaque pixels: nothing drawn before it shows there.
  bool covered_after(const std::vector<Shown>& parts, size_t last, SDL_Rect r) {
    if (last == kNotKnown) return false;
    for (size_t k = last + 1; k < parts.size(); ++k) {
      const Shown& p = parts[k];
      if (!p.kept || p.within_kept) continue;
      const auto kept = cached.find(static_cast<const Group*>(p.obj));
      const Copy* x = kept == cached.end() || kept->second.live ? nullptr : kept_copy(kept->second);
      if (!x || !x->px) continue;
      if (x->opaque) return true;
      bool all = true;
      for (int y = r.y; all && y < r.y + r.h && y + 1 < static_cast<int>(x->spans.first.size()); ++y) {
        bool row_covered = false;
        for (int j = x->spans.first[y]; !row_covered && j < x->spans.first[y + 1]; ++j) {
          const Span& run = x->spans.runs[j];
          row_covered = run.opaque && run.x0 <= r.x && run.x1 >= r.x + r.w;
        }
        all = row_covered;
      }
      if (all) return true;
    }
    return false;
  }

  // The copy a kept image is drawn from (see draw_cached), where it has been made; with `only`, where
  // the image has no other copy either (which drawing the image again in place would leave behind).
  Copy* kept_copy(const Cached& c, bool only = false) {
    const auto it = c.image ? copies.find(c.image.get()) : copies.end();
    if (it == copies.end() || (only && it->second.list.size() != 1)) return nullptr;
    return find(it->second, key(SDL_Color{255, 255, 255, 255}), 0, 0);
  }

  // c's kept image brought up to date with its plain copy (see Cached::stale); false, with the image
  // dropped, where that cannot be done.
  bool sync_kept(Cached& c) {
    if (c.stale.empty()) return true;
    const Copy* copy = kept_copy(c);
    SDL_Surface* kept = c.image ? c.image->surface() : nullptr;
    bool ok = copy && copy->px && kept;
    for (const SDL_Rect& r : c.stale)
      ok = ok && SDL_ConvertPixels(r.w, r.h, kSoftwareFormat, row(copy->px, r.y) + r.x, copy->px->pitch,
                                   SDL_PIXELFORMAT_RGBA32, row(kept, r.y) + r.x, kept->pitch) == 0;
    c.stale.clear();
    if (!ok) c.image.reset();
    return ok;
  }

  // The kept image `was` of g with rectangle r drawn again; nothing when that cannot be done.
  SDL_Surface* redraw_part(const Group& g, const Affine& m, const Texture& was, SDL_Rect r) {
    SDL_Surface* old = was.surface();
    if (!old || old->format->format != SDL_PIXELFORMAT_RGBA32 || old->w != kContentWidth ||
        old->h != kContentHeight)
      return nullptr;
    SDL_Surface* part = draw_group_image(g, m, r, true);
    if (!part) return nullptr;
    SDL_Surface* px = SDL_DuplicateSurface(old);
    if (px)
      for (int j = 0; j < r.h; ++j)
        std::memcpy(static_cast<Uint8*>(px->pixels) + (r.y + j) * px->pitch + r.x * 4,
                    static_cast<const Uint8*>(part->pixels) + j * part->pitch, static_cast<size_t>(r.w) * 4);
    SDL_FreeSurface(part);
    return px;
  }

  // Places of c's kept image drawn again, where that image is opaque all over (see
  // draw_group_image) and g can be drawn object by object (it holds no masked group): each as
  // draw_group_image draws it, by the objects that reach into it, the cached groups within from
  // their kept images. They are drawn in the copy the image is drawn from, and the image itself
  // is left behind there (see Cached::stale). False, with nothing changed, where that cannot be
  // done.
  bool redraw_in_place(const Group& g, const Affine& m, Cached& c, const std::vector<Shown>& parts,
                       const std::vector<Place>& places) {
    SDL_Surface* kept = c.image ? c.image->surface() : nullptr;
    if (!kept || kept->format->format != SDL_PIXELFORMAT_RGBA32 || kept->w != kContentWidth ||
        kept->h != kContentHeight)
      return false;
    for (const Shown& p : parts)
      if (p.group && !p.within_kept &&
          (p.obj->mask() || (p.kept && refresh_cached(*static_cast<const Group*>(p.obj), p.m).live)))
        return false;
    Copy* const copy = kept_copy(c, true);
    if (!copy || !copy->px || !copy->opaque || copy->px->w != kContentWidth || copy->px->h != kContentHeight)
      return false;
    Copy& plain = *copy;
    if (!opaque_ground(g, m, SDL_Rect{0, 0, kContentWidth, kContentHeight})) return false;
    const bool drawn = in_scratch_image(
        [&] {
          for (const Place& place : places) {
            const SDL_Rect& r = place.r;
            // Under the opaque part of a kept image drawn after it, a change does not show.
            if (covered_after(parts, place.last, r)) continue;
            draw_scratch_part(r, [&] {
              for (const Shown& p : parts) {
                if (p.within_kept) continue;
                if (p.kept)
                  draw_cached(*static_cast<const Group*>(p.obj), p.m);
                else if (!p.group && (!p.placed || SDL_HasIntersection(&p.box, &r)))
                  draw_body(*p.obj, p.m, p.a, p.obj->blendMode);
              }
            });
            make_opaque(plain.px, r);
            c.stale.push_back(r);
          }
        },
        plain.px);
    if (!drawn) return false;
    // What SDL drew the copy from, made again when it is next asked for.
    if (plain.tex) SDL_DestroyTexture(plain.tex);
    plain.tex = nullptr;
    c.image->drop_upload();
    // However many places come, the image is brought up to date at most once a view's worth.
    if (c.stale.size() > kMostStale) {
      SDL_Rect all{0, 0, 0, 0};
      for (const SDL_Rect& r : c.stale) SDL_UnionRect(&all, &r, &all);
      c.stale = {all};
    }
    return true;
  }
  static constexpr size_t kMostStale = 64;

  // A cached group's kept image, made again when what the group shows has changed (once a frame):
  // only where something changed, while that is less than half the view. `seen`: what it shows, as
  // the cached group around it found while looking at what that one shows.
  Cached& refresh_cached(const Group& g, const Affine& m,
                         std::optional<std::span<const std::uint64_t>> seen = std::nullopt) {
    Cached& c = cached[&g];
    if (c.owner.lock().get() != &g) c = Cached{g.weak_from_this()};
    c.used = frame;
    if (c.checked == frame) return c;
    const std::uint64_t looked = c.checked;  // when it was last brought up to date
    c.checked = frame;
    // A plain copy dropped (not drawn for long) takes what the image lacked with it.
    if (!c.stale.empty() && !kept_copy(c)) {
      c.stale.clear();
      c.image.reset();
    }
    if (seen && c.image && !c.live && std::ranges::equal(*seen, c.shows)) return c;
    std::vector<std::uint64_t> shows;
    std::vector<Shown> parts;
    shows.reserve(c.shows.size());
    parts.reserve(c.parts.size());
    for (const auto& child : g.children()) what_shows(*child, m, 1.0f, shows, parts);
    // The cached groups within are brought up to date first, each on its own: g is drawn from their
    // images.
    for (const Shown& p : parts)
      if (p.kept && !p.within_kept)
        refresh_cached(*static_cast<const Group*>(p.obj), p.m, std::span(shows).subspan(p.to, p.end - p.to));
    auto keep = [&] {
      c.changed = frame;
      c.shows = std::move(shows);
      c.parts = std::move(parts);
    };
    if (c.live) {
      if (c.shows != shows) {
        keep();
        return c;
      }
      c.live = false;
    }
    if (!c.image || c.shows != shows) {
      static constexpr int kHalfView = kContentWidth * kContentHeight / 2;
      std::optional<std::vector<Place>> rects = c.image ? changed_rects(c, shows, parts) : std::nullopt;
      int area = 0;
      SDL_Rect all{0, 0, 0, 0};
      for (const Place& p : rects.value_or(std::vector<Place>{})) {
        area += p.r.w * p.r.h;
        SDL_UnionRect(&all, &p.r, &all);
      }
      if (rects && area > kHalfView) rects.reset();
      if (!rects || !rects->empty()) {
        if (!rects || !redraw_in_place(g, m, c, parts, *rects)) {
          if (!sync_kept(c)) rects.reset();
          if (c.image && c.changed == looked && !direct_target()) {
            c.live = true;
            c.image.reset();
            keep();
            return c;
          }
          // The moon on its way: only its old and new places are drawn again.
          SDL_Surface* px =
              c.image && rects && all.w * all.h <= kHalfView ? redraw_part(g, m, *c.image, all) : nullptr;
          if (!px) px = draw_group_image(g, m, SDL_Rect{0, 0, kContentWidth, kContentHeight}, false);
          c.image = px ? std::make_shared<Texture>(px, Filter::Nearest) : nullptr;
        }
        ++c.made;
      }
      keep();
    }
    return c;
  }

  // The marks of a cached group: its image's opaque pixels, which it is drawn from whole (see
  // draw_cached), brought up to date first.
  void mark_cached(const Group& g, const Affine& m) {
    Cached& c = refresh_cached(g, m);
    if (!c.image) return;
    const Source s = source(*c.image, c.image, SDL_Color{255, 255, 255, 255}, 0, 0);
    if (!s.copy || !s.copy->px) return;
    s.copy->used = frame;
    if (s.copy->opaque) {
      mark(0, 0, kContentWidth, kContentHeight);
      return;
    }
    const Spans& sp = s.copy->spans;
    for (int j = 0; j < kContentHeight && j + 1 < static_cast<int>(sp.first.size()); ++j)
      for (int k = sp.first[j]; k < sp.first[j + 1]; ++k)
        if (sp.runs[k].opaque) mark(sp.runs[k].x0, j, sp.runs[k].x1 - sp.runs[k].x0, 1);
  }

  // A cached group at full alpha: drawn from its kept image.
  void draw_cached(const Group& g, const Affine& m) {
    Cached& c = refresh_cached(g, m);
    if (!c.image) return;
    fan = false;
    draw_texture(Affine{}, c.image.get(), c.image, Bounds{0, 0, kContentWidth, kContentHeight},
                 {0, 0, kContentWidth, kContentHeight}, Color{}, 1, BlendMode::Normal);
  }

  void draw_masked(const DisplayObject& o, const Affine& m, float a) {
    const Mask& mask = *o.mask();
    if (mask.width() <= 0 || mask.height() <= 0) return;
    Affine to_content = m * o.maskTransform();
    float hw = mask.width() / 2.0f, hh = mask.height() / 2.0f;
    Point c[4] = {to_content.apply(-hw, -hh), to_content.apply(hw, -hh), to_content.apply(hw, hh),
                  to_content.apply(-hw, hh)};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    SDL_Rect r;
    r.x = std::clamp(static_cast<int>(std::floor(x0)), 0, kContentWidth);
    r.y = std::clamp(static_cast<int>(std::floor(y0)), 0, kContentHeight);
    r.w = std::clamp(static_cast<int>(std::ceil(x1)), 0, kContentWidth) - r.x;
    r.h = std::clamp(static_cast<int>(std::ceil(y1)), 0, kContentHeight) - r.y;
    if (r.w <= 0 || r.h <= 0) return;

    SDL_Surface* px = draw_offscreen(o, m, r, "a masked group");
    if (!px) return;
    // Multiply the alpha by the mask.
    Affine to_mask = to_content.inverse();
    for (int j = 0; j < r.h; ++j) {
      auto* row = static_cast<Uint8*>(px->pixels) + j * px->pitch;
      for (int i = 0; i < r.w; ++i) {
        Uint8* p = row + i * 4;
        if (p[3] == 0) continue;
        Point q = to_mask.apply(r.x + i + 0.5f, r.y + j + 0.5f);
        float cover = mask.coverage(q.x, q.y);
        p[3] = static_cast<Uint8>(std::lround(p[3] * cover));
      }
    }
    layers.push_back(std::make_unique<Texture>(px, Filter::Nearest));
    Texture* layer = layers.back().get();
    Bounds box{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.w),
               static_cast<float>(r.y + r.h)};
    fan = o.blendMode != BlendMode::Normal;
    draw_texture(Affine{}, layer, nullptr, box, {0, 0, static_cast<float>(r.w), static_cast<float>(r.h)},
                 Color{}, a, o.blendMode);
  }

  // The frame's ground. SDL clears a surface with stores that pass the caches by, so every drawing
  // after it would fetch its rows from memory: the headless target is cleared with plain stores
  // instead, and only where no opaque drawing of the frame covers it.
  void clear(Color bg) {
    if (!direct_target() || SDL_MUSTLOCK(surface)) {
      SDL_RenderClear(sdl);
      return;
    }
    SDL_RenderFlush(sdl);
    const bool marked = occluding && surface->w == kContentWidth && surface->h == kContentHeight;
    if (marked && ground_covered) return;
    const Uint32 c = SDL_MapRGBA(surface->format, to_byte(bg.r), to_byte(bg.g), to_byte(bg.b), to_byte(bg.a));
    for (int y = 0; y < surface->h; ++y) {
      Uint32* r = row(surface, y);
      if (!marked || row_last[static_cast<size_t>(y)] == 0) {
        std::fill_n(r, surface->w, c);
        continue;
      }
      if (row_least[static_cast<size_t>(y)] > 0) continue;
      const std::uint16_t* marks = cover.data() + y * kContentWidth;
      for (int x = 0; x < kContentWidth;) {
        const int start = run_end(marks, x, kContentWidth, 0, true);
        x = run_end(marks, start, kContentWidth, 0, false);
        std::fill(r + start, r + x, c);
      }
    }
  }

  void draw_tree(const Group& root, Color bg, const Group* overlay) {
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, to_byte(bg.r), to_byte(bg.g), to_byte(bg.b), to_byte(bg.a));
    calls = 0;
    batch_tex = nullptr;
    layers.clear();
    ++frame;
    find_cover(root, overlay);
    clear(bg);
    draw(root, Affine{}, 1.0f);
    if (overlay) draw(*overlay, Affine{}, 1.0f);
    flush();
    sweep();
  }
};

Renderer::Renderer(bool headless, Graphics& graphics, Console& console, const std::string& title)
    : impl_(std::make_unique<Impl>(graphics, console)), headless_(headless) {
  auto& I = *impl_;
  if (headless) {
    I.surface = SDL_CreateRGBSurfaceWithFormat(0, kContentWidth, kContentHeight, 32, kSoftwareFormat);
    if (I.surface) I.sdl = SDL_CreateSoftwareRenderer(I.surface);
  } else {
    I.video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (I.video) {
      I.window =
          SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kContentWidth * 2,
                           kContentHeight * 2, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    }
    if (I.window) {
      I.sdl = SDL_CreateRenderer(
          I.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
      if (!I.sdl)
        I.sdl = SDL_CreateRenderer(I.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (I.sdl) {
      SDL_RenderSetLogicalSize(I.sdl, kContentWidth, kContentHeight);
      I.capture_target = SDL_CreateTexture(I.sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                           kContentWidth, kContentHeight);
    }
  }
  if (!I.sdl) {
    console.print(std::string("Cannot create the renderer: ") + SDL_GetError());
    return;
  }
  SDL_RendererInfo info;
  I.software = SDL_GetRendererInfo(I.sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  I.screen_mode = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR,
                                             SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                             SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
  I.screen_supported = !headless;
  SDL_Surface* px = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
  if (px) {
    SDL_FillRect(px, nullptr, SDL_MapRGBA(px->format, 255, 255, 255, 255));
    I.white = std::make_shared<Texture>(px, Filter::Nearest);
  }
}

Renderer::~Renderer() {
  auto& I = *impl_;
  for (auto& t : I.gfx.liveTextures()) t->drop_upload();
  I.drop_copies();
  I.layers.clear();
  for (auto* t : I.targets) SDL_DestroyTexture(t);
  I.white.reset();
  I.alive.reset();
  if (I.capture_target) SDL_DestroyTexture(I.capture_target);
  if (I.sdl) SDL_DestroyRenderer(I.sdl);
  if (I.window) SDL_DestroyWindow(I.window);
  if (I.surface) SDL_FreeSurface(I.surface);
  if (I.scratch) SDL_FreeSurface(I.scratch);
  if (I.video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Renderer::setBatching(bool on) {
  impl_->batching = on;
}

void Renderer::setDirectDrawing(bool on) {
  impl_->direct = on;
}

int Renderer::drawCalls() const {
  return impl_->calls;
}

bool Renderer::ok() const {
  return impl_->sdl != nullptr;
}

void Renderer::draw(const Group& root, Color background, const Group* overlay) {
  if (!impl_->sdl) return;
  impl_->draw_tree(root, background, overlay);
}

void Renderer::present() {
  if (impl_->sdl && impl_->window) SDL_RenderPresent(impl_->sdl);
}

Renderer::Pixel Renderer::pixel(int x, int y) {
  auto& I = *impl_;
  if (!I.surface || x < 0 || y < 0 || x >= I.surface->w || y >= I.surface->h) return {};
  SDL_Rect r{x, y, 1, 1};
  Uint8 px[4] = {0, 0, 0, 0};
  SDL_RenderReadPixels(I.sdl, &r, SDL_PIXELFORMAT_RGBA32, px, 4);
  return {px[0], px[1], px[2], px[3]};
}

bool Renderer::capture(const Group& root, const std::string& path, std::optional<Bounds> rect,
                       Color background, const Group* overlay) {
  auto& I = *impl_;
  if (!I.sdl) return false;
  Bounds b = rect.value_or(Bounds{0, 0, kContentWidth, kContentHeight});
  int x0 = std::clamp(static_cast<int>(std::floor(b.xMin)), 0, kContentWidth);
  int y0 = std::clamp(static_cast<int>(std::floor(b.yMin)), 0, kContentHeight);
  int x1 = std::clamp(static_cast<int>(std::ceil(b.xMax)), 0, kContentWidth);
  int y1 = std::clamp(static_cast<int>(std::ceil(b.yMax)), 0, kContentHeight);
  if (x1 <= x0 || y1 <= y0) return false;
  if (I.window) {
    if (!I.capture_target || SDL_SetRenderTarget(I.sdl, I.capture_target) != 0) return false;
  }
  I.draw_tree(root, background, overlay);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, x1 - x0, y1 - y0, 32, SDL_PIXELFORMAT_RGBA32);
  bool okay = false;
  if (out) {
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    okay = SDL_RenderReadPixels(I.sdl, &r, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) == 0;
    if (okay) {
      std::string lower = path;
      std::transform(lower.begin(), lower.end(), lower.begin(),
                     [](unsigned char c) { return std::tolower(c); });
      bool jpg = lower.ends_with(".jpg") || lower.ends_with(".jpeg");
      okay = (jpg ? IMG_SaveJPG(out, path.c_str(), 90) : IMG_SavePNG(out, path.c_str())) == 0;
    }
    SDL_FreeSurface(out);
  }
  if (I.window) SDL_SetRenderTarget(I.sdl, nullptr);
  if (!okay) I.console.print("Cannot write the capture " + path);
  return okay;
}

}  // namespace eng
