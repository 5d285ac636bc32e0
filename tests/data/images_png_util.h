// Reads the pixel size of a PNG file from its header.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

namespace testutil {

inline std::optional<std::pair<int, int>> png_size(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  // The signature and the first chunk's length and type fill bytes 0 to 15, so width starts at 16
  // and height at 20.
  unsigned char h[24];
  if (!in.read(reinterpret_cast<char*>(h), 24)) return std::nullopt;
  if (h[0] != 0x89 || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return std::nullopt;
  // PNG numbers are big-endian: bytes 0, 0, 1, 0 give 256.
  auto be = [&](int o) {
    return static_cast<int>((std::uint32_t(h[o]) << 24) | (std::uint32_t(h[o + 1]) << 16) |
                            (std::uint32_t(h[o + 2]) << 8) | std::uint32_t(h[o + 3]));
  };
  return std::pair{be(16), be(20)};
}

}  // namespace testutil
