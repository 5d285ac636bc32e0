// Ogg Vorbis encoding of mono sample buffers for the generated sounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Encodes mono samples (-1..1) at `rate` Hz as an Ogg Vorbis file and returns its bytes. The stream's
// serial number is given, so the same samples always give the same bytes. Throws on an encoder error.
std::string encode_ogg_vorbis(const std::vector<float>& samples, int rate, std::uint32_t serial,
                              float quality = 0.4f);

}  // namespace assetgen
