/*
 * Holds the pixel operations behind Canvas, the text hash, and the writers that turn pictures,
 * JSON and raw bytes into files under one output folder. A picture is painted pixel by pixel in
 * memory, copied into an SDL surface and encoded by SDL_image. Each writer gets its target from
 * path(), which creates the parent folders first, throws if the write is reported as failed, and
 * raises the file count only after success.
 */
#include "assetgen/assetgen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace assetgen {

Canvas::Canvas(int w, int h, Rgba fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}

Rgba Canvas::get(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0, 0};
  return px_[static_cast<size_t>(y) * w_ + x];
}

void Canvas::set(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  px_[static_cast<size_t>(y) * w_ + x] = c;
}

void Canvas::blend(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  Rgba& d = px_[static_cast<size_t>(y) * w_ + x];
  const int sa = c.a, da = d.a;
  // Colours are stored unmultiplied, so each is weighted by its alpha and divided by the result's
  // alpha. Value 200 at alpha 128 over an opaque 100 gives oa 255 and (25600 + 12700) / 255 = 150.
  // The zero check below keeps that division defined.
  const int oa = sa + da * (255 - sa) / 255;
  if (oa == 0) {
    d = {0, 0, 0, 0};
    return;
  }
  auto mix = [&](int s, int dd) {
    return static_cast<std::uint8_t>((s * sa + dd * da * (255 - sa) / 255) / oa);
  };
  d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), static_cast<std::uint8_t>(oa)};
}

void Canvas::fill_rect(int x, int y, int w, int h, Rgba c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) set(i, j, c);
}

void Canvas::blit(const Canvas& src, int dx, int dy) {
  for (int j = 0; j < src.height(); ++j)
    for (int i = 0; i < src.width(); ++i) blend(dx + i, dy + j, src.get(i, j));
}

Canvas Canvas::scaled(int w, int h) const {
  Canvas out(w, h);
  // Integer division picks the source pixel: from 4 to 8 wide, column 5 reads 5 * 4 / 8 = 2.
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.set(i, j, get(i * w_ / std::max(1, w), j * h_ / std::max(1, h)));
  return out;
}

std::uint64_t hash_name(std::string_view s) {
  std::uint64_t h = 1469598103934665603ull;
  // Reading bytes as unsigned gives text beyond ASCII the same hash whether or not char is signed.
  for (unsigned char ch : s) {
    h ^= ch;
    h *= 1099511628211ull;
  }
  return h;
}

std::filesystem::path Context::path(std::string_view relative) const {
  std::filesystem::path p = out_ / std::filesystem::path(relative);
  std::filesystem::create_directories(p.parent_path());
  return p;
}

namespace {
SDL_Surface* to_surface(const Canvas& c) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.width(), c.height(), 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) throw std::runtime_error(SDL_GetError());
  for (int y = 0; y < c.height(); ++y) {
    // Rows are found by pitch, since SDL may pad them beyond four bytes a pixel.
    auto* row = static_cast<std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    for (int x = 0; x < c.width(); ++x) {
      Rgba p = c.get(x, y);
      row[x * 4 + 0] = p.r;
      row[x * 4 + 1] = p.g;
      row[x * 4 + 2] = p.b;
      row[x * 4 + 3] = p.a;
    }
  }
  return s;
}
}  // namespace

void Context::write_png(std::string_view relative, const Canvas& c) const {
  SDL_Surface* s = to_surface(c);
  int rc = IMG_SavePNG(s, path(relative).string().c_str());
  // The surface is released before the result is tested, so a failed save does not leak it.
  SDL_FreeSurface(s);
  if (rc != 0) throw std::runtime_error("cannot write " + std::string(relative) + ": " + IMG_GetError());
  ++written_;
}

void Context::write_jpg(std::string_view relative, const Canvas& c, int quality) const {
  SDL_Surface* s = to_surface(c);
  int rc = IMG_SaveJPG(s, path(relative).string().c_str(), quality);
  SDL_FreeSurface(s);
  if (rc != 0) throw std::runtime_error("cannot write " + std::string(relative) + ": " + IMG_GetError());
  ++written_;
}

void Context::write_json(std::string_view relative, const nlohmann::json& j) const {
  write_bytes(relative, j.dump());
}

void Context::write_bytes(std::string_view relative, std::string_view data) const {
  std::ofstream out(path(relative), std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  // A failed open also leaves the stream in a failed state, so this one test covers both opening
  // and writing.
  if (!out) throw std::runtime_error("cannot write " + std::string(relative));
  ++written_;
}

}  // namespace assetgen
