/*
 * Checks channel choice, timing, volumes and completion reports of the audio layer, mostly on a
 * back end that only records its plays, so no sound device is needed. Sounds are small WAV files
 * written into a temporary folder, loaded once per test and then played by handle. Time moves only
 * when a test passes an absolute millisecond count to update, which makes the ends of sounds
 * exact. The later tests open back ends directly, read lengths from file headers and try the real
 * mixer where a device opens.
 */
#include "engine/audio.h"
#include "console_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/console.h"
#include "test_util.h"

namespace {

using eng::Audio;
using eng::NullAudio;
using eng::PlayOptions;

// A silent WAV file of the given length (8 kHz, 8-bit mono: 8 bytes a millisecond).
std::string write_wav(const std::filesystem::path& dir, const std::string& name, int ms) {
  const std::uint32_t data = static_cast<std::uint32_t>(ms) * 8;
  std::string b = "RIFF";
  // Shifting out the low byte first gives the little-endian order WAV needs, whatever the byte
  // order of the host.
  auto u32 = [&b](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto u16 = [&b](std::uint16_t v) {
    b.push_back(static_cast<char>(v));
    b.push_back(static_cast<char>(v >> 8));
  };
  // The RIFF size leaves out its own 8 leading bytes: a 100 ms sound has 800 data bytes, so 836 is
  // written and the file is 844 bytes long.
  u32(36 + data);
  b += "WAVEfmt ";
  u32(16);
  // Format 1 is plain PCM; then come one channel, the sample rate, the bytes per second (equal to
  // the rate at one byte a sample), the bytes per frame and the bits per sample.
  u16(1);
  u16(1);
  u32(8000);
  u32(8000);
  u16(1);
  u16(8);
  b += "data";
  u32(data);
  // Eight-bit WAV samples are unsigned, so silence is the midpoint 128, not 0.
  b.append(data, static_cast<char>(128));
  const auto path = (dir / name).string();
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // caller loads it.
  std::ofstream(path, std::ios::binary) << b;
  return path;
}

struct AudioTest : ::testing::Test {
  testutil::TempDir dir;
  testutil::RecordingConsole console;
  // Member order matters: the console must exist before audio is given it, and null refers to the
  // back end that audio owns.
  Audio audio{std::make_unique<NullAudio>(), console};
  NullAudio& null = *audio.null_backend();
  eng::SoundRef click, loop;
  void SetUp() override {
    console.set_echo(false);
    click = audio.load(write_wav(dir.path, "click.wav", 100));
    loop = audio.load(write_wav(dir.path, "rain.wav", 1000));
    ASSERT_TRUE(click && loop);
    audio.reserve_channels({8, 9, 10, 17, 28, 30});
  }
  std::optional<int> free_play() { return audio.play(click); }
};

TEST_F(AudioTest, FreeChannelSoundsNeverTakeReservedOnes) {
  std::vector<int> got;
  while (auto c = free_play()) got.push_back(*c);
  ASSERT_EQ(got.size(), 26u);  // 32 channels less the 6 reserved
  for (int c : got) EXPECT_FALSE(audio.reserved(c)) << c;
  EXPECT_EQ(got.front(), 1);
  // Channels 1 to 7 fill indices 0 to 6, so index 7 is the first pick past the reserved run.
  EXPECT_EQ(got[7], 11);  // 8, 9 and 10 are skipped
  // Every free channel busy: no channel, nothing recorded for the refused play.
  const auto plays = null.plays().size();
  EXPECT_EQ(free_play(), std::nullopt);
  EXPECT_EQ(null.plays().size(), plays);
  // A reserved channel still plays when asked for by number.
  EXPECT_EQ(audio.play(loop, {.channel = 17}), 17);
}

TEST_F(AudioTest, ChannelsFreeUpWhenTheirSoundEnds) {
  EXPECT_EQ(free_play(), 1);
  EXPECT_EQ(free_play(), 2);
  // Both clicks began at time 0, so at 99 they still sound and at exactly 100 they are over; the
  // lowest free channel is then handed out again.
  audio.update(99);
  EXPECT_TRUE(audio.is_channel_active(1));
  audio.update(100);  // the click is 100 ms long
  EXPECT_FALSE(audio.is_channel_playing(1));
  EXPECT_EQ(free_play(), 1);
}

TEST_F(AudioTest, LoopsAndTheRecord) {
  audio.update(50);
  EXPECT_EQ(audio.play(loop, {.channel = 11, .loops = Audio::kForever, .fade_in_ms = 2000}), 11);
  // loops counts the repeats after the first play, so 2 means three plays: started at 50, the
  // sound ends at 3050.
  EXPECT_EQ(audio.play(loop, {.channel = 30, .loops = 2}), 30);
  audio.update(50 + 2999);
  EXPECT_TRUE(audio.is_channel_active(30));  // three plays of one second
  audio.update(50 + 3000);
  EXPECT_FALSE(audio.is_channel_active(30));
  audio.update(1e9);
  EXPECT_TRUE(audio.is_channel_active(11));
  ASSERT_EQ(null.plays().size(), 2u);
  const auto& p = null.plays()[0];
  EXPECT_EQ(p.time_ms, 50);
  EXPECT_EQ(p.channel, 11);
  EXPECT_EQ(p.file, (dir.path / "rain.wav").string());
  EXPECT_EQ(p.loops, -1);
  EXPECT_EQ(p.fade_in_ms, 2000);
  audio.stop_all();
  EXPECT_FALSE(audio.is_channel_active(11));
}

TEST_F(AudioTest, CompletionCallbacks) {
  std::vector<std::pair<int, bool>> done;
  auto note = [&](const eng::AudioDone& d) { done.emplace_back(d.channel, d.completed); };
  audio.play(click, {.channel = 5, .onComplete = note});
  audio.play(click, {.channel = 6, .onComplete = note});
  audio.play(click, {.channel = 7, .onComplete = note});
  audio.stop(6);
  audio.play(loop, {.channel = 7});  // cuts off what played there
  audio.update(200);
  // The two sounds cut short are reported first, in the order they were cut, and channel 5 follows
  // once update passes its end. The replacement on channel 7 lasts until 1000, so it is still
  // active at 200.
  EXPECT_EQ(done, (std::vector<std::pair<int, bool>>{{6, false}, {7, false}, {5, true}}));
  EXPECT_TRUE(audio.is_channel_active(7));
}

TEST_F(AudioTest, PlayingOnAChannelReplacesWhatPlaysThere) {
  audio.play(loop, {.channel = 17});
  audio.play(click, {.channel = 17});
  audio.update(100);
  EXPECT_FALSE(audio.is_channel_active(17));  // the click ended; the first sound was stopped
}

TEST_F(AudioTest, Volumes) {
  EXPECT_FLOAT_EQ(audio.volume(30), 1.0f);
  audio.set_volume(30, 0.5f);
  audio.set_master_volume(0.5f);
  EXPECT_FLOAT_EQ(audio.volume(30), 0.5f);
  EXPECT_FLOAT_EQ(audio.master_volume(), 0.5f);
  // What is heard is the channel's volume times the master's, 0.5 * 0.5 here, while each setting
  // reads back unchanged. Channel 1 was never set, so it is heard at 1 * 0.5. Values outside 0 to
  // 1 are clamped.
  EXPECT_FLOAT_EQ(null.heard_volume(30), 0.25f);
  EXPECT_FLOAT_EQ(null.heard_volume(1), 0.5f);
  audio.set_volume(30, 7.0f);
  EXPECT_FLOAT_EQ(audio.volume(30), 1.0f);
  audio.set_master_volume(-1.0f);
  EXPECT_FLOAT_EQ(audio.master_volume(), 0.0f);
  EXPECT_FLOAT_EQ(null.heard_volume(30), 0.0f);
}

TEST_F(AudioTest, MissingSoundsAndBadChannels) {
  EXPECT_EQ(audio.load((dir.path / "nope.ogg").string()), nullptr);
  EXPECT_TRUE(console.contains("nope.ogg"));
  EXPECT_EQ(audio.play(nullptr), std::nullopt);
  EXPECT_EQ(audio.play(nullptr, {.channel = 5}), std::nullopt);
  // Channels run from 1 to 32, so 0 and 33 lie just outside; a refused play must not reach the
  // back end's record either.
  EXPECT_EQ(audio.play(click, {.channel = 0}), std::nullopt);
  EXPECT_EQ(audio.play(click, {.channel = 33}), std::nullopt);
  audio.stop(99);
  audio.set_volume(-3, 0.5f);
  EXPECT_FALSE(audio.is_channel_active(0));
  EXPECT_TRUE(null.plays().empty());
}

TEST(AudioBackend, HeadlessUsesTheNullBackEnd) {
  testutil::RecordingConsole console;
  console.set_echo(false);
  auto backend = Audio::open_backend(true, console);
  EXPECT_EQ(backend->name(), "null");
}

TEST(AudioBackend, LengthsFromOggAndWavHeaders) {
  testutil::TempDir dir;
  // The pages of a two-second mono Vorbis stream at 44.1 kHz, as far as the length reader looks.
  auto page = [](std::uint8_t flags, std::uint64_t granule) {
    std::string p = "OggS";
    p.push_back(0);
    p.push_back(static_cast<char>(flags));
    // The granule position is a 64-bit little-endian count of samples; on the last page it gives
    // the stream's length.
    for (int i = 0; i < 8; ++i) p.push_back(static_cast<char>(granule >> (8 * i)));
    p.append(12, '\0');  // serial, sequence, checksum
    return p;
  };
  std::string ident = "\x01vorbis";
  ident.append(4, '\0');  // version
  ident.push_back(1);     // channels
  for (std::uint32_t rate = 44100, i = 0; i < 4; ++i) ident.push_back(static_cast<char>(rate >> (8 * i)));
  // 88200 samples at 44100 a second make 2000 ms. The filler and the tail keep the last page away
  // from both the first header and the end of the file.
  const std::string bytes = page(2, 0) + ident + std::string(200, 'x') + page(4, 88200) + "tail";
  const auto ogg = (dir.path / "a.ogg").string();
  std::ofstream(ogg, std::ios::binary) << bytes;
  EXPECT_NEAR(eng::sound_file_length_ms(ogg).value_or(-1), 2000.0, 1e-9);
  EXPECT_NEAR(eng::sound_file_length_ms(write_wav(dir.path, "b.wav", 250)).value_or(-1), 250.0, 1e-9);
  // Not a sound, or cut short: unknown, and the null back end counts such a sound as a second long.
  const auto junk = (dir.path / "c.ogg").string();
  std::ofstream(junk, std::ios::binary) << "OggS";
  EXPECT_EQ(eng::sound_file_length_ms(junk), std::nullopt);
  EXPECT_EQ(eng::sound_file_length_ms((dir.path / "none.wav").string()), std::nullopt);
  NullAudio null;
  EXPECT_DOUBLE_EQ(null.load(junk)->length_ms, 1000.0);
}

// The real mixer, where a sound device (the dummy one in tests) opens; otherwise the fallback is said.
TEST(AudioBackend, MixerPlaysStopsAndReportsActivity) {
  testutil::TempDir dir;
  testutil::RecordingConsole console;
  console.set_echo(false);
  auto backend = Audio::open_backend(false, console);
  if (backend->name() == "null") {
    EXPECT_TRUE(console.contains("no sound device"));
    GTEST_SKIP() << "no sound device";
  }
  Audio audio(std::move(backend), console);
  audio.reserve_channels({1, 2});
  const auto s = audio.load(write_wav(dir.path, "long.wav", 5000));
  ASSERT_TRUE(s);
  EXPECT_DOUBLE_EQ(s->length_ms, 5000.0);
  // With 1 and 2 reserved the first free channel is 3. Looping forever, the sound cannot end by
  // itself, so the later inactivity can only come from stop.
  EXPECT_EQ(audio.play(s, {.loops = Audio::kForever}), 3);
  EXPECT_TRUE(audio.is_channel_active(3));
  EXPECT_EQ(audio.free_channel(), 4);
  audio.set_volume(3, 0.5f);
  audio.stop(3);
  audio.update(1);
  EXPECT_FALSE(audio.is_channel_active(3));
  EXPECT_EQ(audio.load((dir.path / "none.ogg").string()), nullptr);
}

}  // namespace
