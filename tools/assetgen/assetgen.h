// The asset generator's shared frame: an output folder and writers for the kinds of files the game reads.
// Generators are files gen_<name>.cpp that define `void gen_<name>(assetgen::Context&)`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// An RGBA pixel buffer, row by row from the top.
class Canvas {
 public:
  Canvas(int w, int h, Rgba fill = {0, 0, 0, 0});
  int width() const { return w_; }
  int height() const { return h_; }
  Rgba get(int x, int y) const;
  void set(int x, int y, Rgba c);    // outside the canvas: nothing
  void blend(int x, int y, Rgba c);  // source-over
  void fill_rect(int x, int y, int w, int h, Rgba c);
  void blit(const Canvas& src, int dx, int dy);  // source-over
  // Nearest-neighbour scaling to a new size.
  Canvas scaled(int w, int h) const;
  const std::vector<Rgba>& pixels() const { return px_; }

 private:
  int w_, h_;
  std::vector<Rgba> px_;
};

// A small deterministic generator for art and terrain (the same on every machine, unlike std distributions).
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : s_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  std::uint64_t next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return s_;
  }
  int range(int lo, int hi) { return hi <= lo ? lo : lo + static_cast<int>(next() % (hi - lo + 1)); }
  double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }

 private:
  std::uint64_t s_;
};

// Stable hash of a text, to seed per-item art.
std::uint64_t hash_name(std::string_view s);

class Context {
 public:
  explicit Context(std::filesystem::path out) : out_(std::move(out)) {}
  const std::filesystem::path& out() const { return out_; }
  std::filesystem::path path(std::string_view relative) const;  // creates the parent folders
  void write_png(std::string_view relative, const Canvas& c) const;
  void write_jpg(std::string_view relative, const Canvas& c, int quality = 90) const;
  void write_json(std::string_view relative, const nlohmann::json& j) const;
  void write_bytes(std::string_view relative, std::string_view data) const;
  int files_written() const { return written_; }

 private:
  std::filesystem::path out_;
  mutable int written_ = 0;
};

}  // namespace assetgen
