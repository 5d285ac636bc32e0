// Every sound the game loads exists among the generated resources as a sound Ogg Vorbis stream, and
// the mixer decodes it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/console.h"
#include "libs/sound_lib.h"
#include "test_util.h"

namespace {

using zandri::SoundLib;

std::vector<zandri::SoundFile> every_file() {
  std::vector<zandri::SoundFile> all(SoundLib::kClickFiles.begin(), SoundLib::kClickFiles.end());
  all.insert(all.end(), SoundLib::kSoundFiles.begin(), SoundLib::kSoundFiles.end());
  return all;
}

// The file name is relative to the audio folder and has no extension: "ambient/rain" becomes
// audio/ambient/rain.ogg under the resources.
std::string path_of(const zandri::SoundFile& f) {
  return (testutil::resources() / "audio" / (std::string(f.file) + ".ogg")).string();
}

// A file that cannot be opened gives an empty string, which the caller reports as missing.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The Ogg page checksum takes the highest bit first, starts at zero and has no final inversion, so
// the common reflected CRC-32 of zlib cannot replace it.
std::uint32_t ogg_crc(const unsigned char* p, size_t n) {
  std::uint32_t crc = 0;
  for (size_t i = 0; i < n; ++i) {
    crc ^= static_cast<std::uint32_t>(p[i]) << 24;
    for (int k = 0; k < 8; ++k) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

// Reads a little-endian number of up to eight bytes, starting from the last: 0x22 0x56 gives 0x56,
// then 0x5622, which is 22050.
std::uint64_t le(const unsigned char* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

// What a walk over the stream's pages finds: a fault, or the header fields and the length.
struct OggStream {
  // Empty means the walk succeeded; the other fields are meaningful only then.
  std::string fault;
  int channels = 0;
  std::uint32_t rate = 0;
  std::uint64_t samples = 0;
};

OggStream walk_ogg(const std::string& bytes) {
  OggStream s;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  // The last entry is the packet still being gathered. It lives outside the page loop, so a packet
  // may continue from one page to the next.
  std::vector<std::string> packets(1);
  size_t pos = 0;
  std::uint32_t serial = 0, seq = 0;
  bool eos = false;
  for (int page = 0; pos < bytes.size(); ++page) {
    if (eos) return s.fault = "data after the end of the stream", s;
    // The fixed page header is 27 bytes. Its size is tested first, which keeps the header reads
    // here and below inside the buffer.
    if (pos + 27 > bytes.size() || bytes.compare(pos, 4, "OggS") != 0 || b[pos + 4] != 0)
      return s.fault = "no page header at " + std::to_string(pos), s;
    const int type = b[pos + 5];
    const std::uint32_t page_serial = static_cast<std::uint32_t>(le(b + pos + 14, 4));
    const std::uint32_t page_seq = static_cast<std::uint32_t>(le(b + pos + 18, 4));
    const int segments = b[pos + 26];
    if (pos + 27 + segments > bytes.size()) return s.fault = "cut segment table", s;
    size_t body = 0;
    // Each table byte is the length of one segment, so their sum is the size of the page body.
    for (int i = 0; i < segments; ++i) body += b[pos + 27 + i];
    const size_t len = 27 + segments + body;
    if (pos + len > bytes.size()) return s.fault = "cut page", s;
    std::string copy = bytes.substr(pos, len);
    // The checksum is computed with its own four bytes set to zero, hence the work on a copy of
    // the page.
    copy[22] = copy[23] = copy[24] = copy[25] = 0;
    if (ogg_crc(reinterpret_cast<const unsigned char*>(copy.data()), len) != le(b + pos + 22, 4))
      return s.fault = "bad checksum on page " + std::to_string(page), s;
    if (page == 0) {
      if (!(type & 2)) return s.fault = "first page does not begin the stream", s;
      // The first page fixes the serial and the starting number; every later page must repeat the
      // serial and count up by one.
      serial = page_serial;
    } else if (page_serial != serial || page_seq != seq + 1) {
      return s.fault = "page out of sequence", s;
    }
    seq = page_seq;
    size_t at = pos + 27 + segments;
    for (int i = 0; i < segments; ++i) {
      const int n = b[pos + 27 + i];
      packets.back().append(bytes, at, static_cast<size_t>(n));
      at += static_cast<size_t>(n);
      // A segment shorter than 255 bytes ends its packet: 600 bytes are stored as 255, 255 and 90,
      // and 510 bytes as 255, 255 and 0.
      if (n < 255) packets.emplace_back();
    }
    if (type & 4) eos = true;
    // Overwritten on each page, so the position of the last page remains, which is the length of
    // the stream in samples.
    s.samples = le(b + pos + 6, 8);
    pos += len;
  }
  if (!eos) return s.fault = "no end-of-stream page", s;
  // Makes sure the three header packets read below exist; the count includes the open entry at the
  // back.
  if (packets.size() < 4) return s.fault = "too few packets", s;
  const std::string& id = packets[0];
  if (id.size() < 30 || id.compare(0, 7, "\x01vorbis") != 0 ||
      le(reinterpret_cast<const unsigned char*>(id.data()) + 7, 4) != 0)
    return s.fault = "no identification header", s;
  s.channels = static_cast<unsigned char>(id[11]);
  s.rate = static_cast<std::uint32_t>(le(reinterpret_cast<const unsigned char*>(id.data()) + 12, 4));
  if (packets[1].compare(0, 7, "\x03vorbis") != 0) return s.fault = "no comment header", s;
  if (packets[2].compare(0, 7, "\x05vorbis") != 0) return s.fault = "no setup header", s;
  return s;
}

TEST(SoundFiles, EveryLoadedSoundIsAWholeVorbisStreamOfAFittingLength) {
  for (const auto& f : every_file()) {
    SCOPED_TRACE(std::string(f.file));
    const std::string bytes = read_file(path_of(f));
    ASSERT_FALSE(bytes.empty()) << "missing " << path_of(f);
    const OggStream s = walk_ogg(bytes);
    ASSERT_EQ(s.fault, "");
    EXPECT_EQ(s.channels, 1);
    EXPECT_EQ(s.rate, 22050u);
    // At 22050 samples a second, 44100 samples make 2 seconds.
    const double seconds = static_cast<double>(s.samples) / s.rate;
    const std::string file(f.file);
    if (file.rfind("background/", 0) == 0) {
      EXPECT_GE(seconds, 60.0);  // a calm piece of a minute or more
    } else if (file == "ambient/rain" || file == "ambient/fire") {
      EXPECT_GE(seconds, 2.0);  // long enough that the loop does not drone
      EXPECT_LE(seconds, 10.0);
    } else {
      EXPECT_GE(seconds, 0.02);
      EXPECT_LE(seconds, 6.0);  // effects are short; the fuse and the thunder are the longest
    }
  }
}

// The click and the other sounds are checked together, so a name may not recur across the two
// lists either.
TEST(SoundFiles, NoTwoFieldsShareAFile) {
  std::set<std::string_view> files, fields;
  for (const auto& f : every_file()) {
    EXPECT_TRUE(files.insert(f.file).second) << f.file;
    EXPECT_TRUE(fields.insert(f.field).second) << f.field;
  }
}

// The real mixer decodes each file whole (the dummy sound device in tests).
TEST(SoundFiles, TheMixerDecodesEverySound) {
  eng::Console console;
  console.set_echo(false);
  auto backend = eng::Audio::open_backend(false, console);
  // Without a device the real decoder would not run, so the test is skipped rather than passed.
  // The name is read before the back end is moved into the audio object.
  if (backend->name() == "null") GTEST_SKIP() << "no sound device";
  eng::Audio audio(std::move(backend), console);
  for (const auto& f : every_file()) {
    const eng::SoundRef s = audio.load(path_of(f));
    ASSERT_TRUE(s) << f.file;
    EXPECT_GT(s->length_ms, 0.0) << f.file;
  }
}

}  // namespace
