/*
 * Plays sounds on numbered channels through a back end that either drives SDL2_mixer or only keeps
 * track of times. Audio holds a slot per channel with its sound and completion callback, and asks
 * the back end to start, stop and set volumes. The back end does not report that a sound has
 * ended: update has to be called regularly, as it advances the clock, polls the channels and runs
 * the callbacks of finished sounds. The null back end has no device to ask, so it works out the
 * end from the length read out of the Ogg or WAV file.
 */
#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "engine/console.h"

namespace eng {

namespace {

// Joining the bytes by hand keeps the result independent of the machine's byte order and of
// alignment. Each byte is widened before its shift, as a top byte of 128 or more would not fit a
// signed int. Hex 44 AC 00 00 gives 44100.
std::uint32_t le32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

std::uint64_t le64(const unsigned char* p) {
  return std::uint64_t(le32(p)) | std::uint64_t(le32(p + 4)) << 32;
}

// The length is the last page's granule position, a running count of samples, over the rate in the
// identification header: 66150 samples at 44100 Hz give 1500 ms.
std::optional<double> ogg_length(const std::string& bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t id = bytes.find("\x01vorbis");
  if (id == std::string::npos || id + 16 > bytes.size()) return std::nullopt;
  const std::uint32_t rate = le32(b + id + 12);  // after the version and the channel count
  const std::size_t last = bytes.rfind("OggS");
  // The granule position fills bytes 6 to 13 of a page header, so 14 bytes must be present.
  if (rate == 0 || last == std::string::npos || last + 14 > bytes.size()) return std::nullopt;
  const std::uint64_t granule = le64(b + last + 6);
  // All bits set marks a page on which no packet ends, so it carries no position.
  if (granule == ~std::uint64_t{0}) return std::nullopt;
  return double(granule) * 1000.0 / rate;
}

// Walks the chunks that follow the 12-byte RIFF header. The fmt chunk has to come before the data
// chunk, or the length stays unknown. 88200 data bytes at 176400 bytes a second give 500 ms.
std::optional<double> wav_length(const std::string& bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  std::uint32_t byte_rate = 0;
  for (std::size_t pos = 12; pos + 8 <= bytes.size();) {
    const std::uint32_t size = le32(b + pos + 4);
    if (std::memcmp(b + pos, "fmt ", 4) == 0 && size >= 16 && pos + 24 <= bytes.size()) {
      byte_rate = le32(b + pos + 16);
    } else if (std::memcmp(b + pos, "data", 4) == 0) {
      if (byte_rate == 0) return std::nullopt;
      // A cut-off file can declare more data than it holds, so only the bytes present count.
      const std::size_t have = std::min<std::size_t>(size, bytes.size() - pos - 8);
      return double(have) * 1000.0 / byte_rate;
    }
    pos += 8 + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace

// The leading bytes choose the parser, not the file's extension. An empty result covers a file
// that cannot be opened as well as an unknown format, and each back end puts in its own default.
std::optional<double> sound_file_length_ms(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) return ogg_length(bytes);
  if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0)
    return wav_length(bytes);
  return std::nullopt;
}

// ---- null back end ----

SoundRef NullAudio::load(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  auto s = std::make_shared<Sound>();
  s->file = path;
  // A sound whose length cannot be read counts as one second long.
  s->length_ms = sound_file_length_ms(path).value_or(1000.0);
  return s;
}

// `loops` counts the repeats after the first play, and a negative value plays without end. A 500
// ms sound started at 1000 with 2 loops ends at 2500. The minimum of 1 ms keeps an empty sound
// active at the moment it starts.
bool NullAudio::play(int channel, const SoundRef& sound, int loops, int fade_in_ms, double now_ms) {
  if (!sound || channel < 0 || channel >= kSlots) return false;
  const double length = std::max(1.0, sound->length_ms);
  ends_at_[channel] = loops < 0 ? std::numeric_limits<double>::infinity() : now_ms + length * (loops + 1);
  plays_.push_back(Play{now_ms, channel, sound->file, loops, fade_in_ms});
  return true;
}

void NullAudio::stop(int channel) {
  if (channel >= 0 && channel < kSlots) ends_at_[channel] = 0;
}

bool NullAudio::playing(int channel, double now_ms) const {
  return channel >= 0 && channel < kSlots && ends_at_[channel] > now_ms;
}

void NullAudio::set_volume(int channel, float volume) {
  if (channel >= 0 && channel < kSlots) volume_[channel] = volume;
}

float NullAudio::heard_volume(int channel) const {
  return channel >= 0 && channel < kSlots ? volume_[channel] : 0.0f;
}

// ---- SDL2_mixer back end ----

namespace {

class MixerAudio : public AudioBackend {
 public:
  // Each failure undoes the steps before it, so a failed open leaves the audio subsystem as it
  // was. The constructor is private, so an object exists only with the device open and the
  // destructor has something to close.
  static std::unique_ptr<MixerAudio> open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      error = Mix_GetError();
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
    Mix_AllocateChannels(Audio::kChannels + 1);  // channel numbers are used as they are; 0 stays unused
    return std::unique_ptr<MixerAudio>(new MixerAudio());
  }
  ~MixerAudio() override {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::string_view name() const override { return "mixer"; }

  SoundRef load(const std::string& path) override {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return nullptr;
    auto s = std::make_shared<Sound>();
    s->file = path;
    s->length_ms = sound_file_length_ms(path).value_or(0.0);
    // The chunk is freed with the last reference to its data, and a slot in Audio holds one while
    // the sound plays.
    s->data = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
    return s;
  }

  bool play(int channel, const SoundRef& sound, int loops, int fade_in_ms, double) override {
    if (!sound || !sound->data) return false;
    auto* chunk = static_cast<Mix_Chunk*>(sound->data.get());
    const int got = fade_in_ms > 0 ? Mix_FadeInChannel(channel, chunk, loops, fade_in_ms)
                                   : Mix_PlayChannel(channel, chunk, loops);
    // The mixer answers -1 when it cannot start the sound.
    return got == channel;
  }
  void stop(int channel) override { Mix_HaltChannel(channel); }
  bool playing(int channel, double) const override { return Mix_Playing(channel) != 0; }
  void set_volume(int channel, float volume) override {
    // Maps 0 to 1 onto the mixer's whole steps, 0.5 becoming 64 of 128. The clamp also matters
    // because a negative value makes Mix_Volume only report the volume.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  }

 private:
  MixerAudio() = default;
};

}  // namespace

// ---- the game's audio ----

std::unique_ptr<AudioBackend> Audio::open_backend(bool headless, Console& console) {
  if (!headless) {
    std::string error;
    if (auto mixer = MixerAudio::open(error)) return mixer;
    console.print("audio: no sound device (" + error + "); sounds are not heard");
  }
  return std::make_unique<NullAudio>();
}

// A null back end pointer is replaced by the silent one, so the other methods use `backend_`
// without a check.
Audio::Audio(std::unique_ptr<AudioBackend> backend, Console& console)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudio>()), console_(console) {
  volume_.fill(1.0f);
  for (int c = 1; c <= kChannels; ++c) apply_volume(c);
}

// Stops what is still held without running any completion callback.
Audio::~Audio() {
  for (int c = 1; c <= kChannels; ++c)
    if (slots_[c].sound) backend_->stop(c);
}

SoundRef Audio::load(const std::string& path) {
  SoundRef s = backend_->load(path);
  if (!s) console_.print("audio: cannot load sound " + path);
  return s;
}

// Without a channel in the options, the sound takes a free unreserved one. A named channel may be
// reserved or busy, and its present sound is cut off. An invalid channel is refused before
// anything is stopped.
std::optional<int> Audio::play(const SoundRef& sound, PlayOptions options) {
  if (!sound) return std::nullopt;
  std::optional<int> channel = options.channel;
  Slot replaced;
  if (channel) {
    if (!valid(*channel)) return std::nullopt;
    backend_->stop(*channel);
    // The old slot is set aside here; its callback runs even if the new sound then fails to start,
    // and it finds the channel empty in that case.
    replaced = std::move(slots_[*channel]);
    slots_[*channel] = Slot{};
  } else {
    channel = free_channel();
    if (!channel) return std::nullopt;
  }
  const int loops = options.loops < 0 ? -1 : options.loops;
  const bool started = backend_->play(*channel, sound, loops, std::max(0, options.fade_in_ms), now_);
  if (started) slots_[*channel] = Slot{sound, std::move(options.onComplete)};
  // The sound that was cut off hears of it last, so its callback sees the channel's new state.
  if (replaced.sound && replaced.onComplete) replaced.onComplete(AudioDone{*channel, false});
  if (!started) return std::nullopt;
  return channel;
}

// The slot is emptied before the callback runs, so the callback can start a new sound on this same
// channel without having it wiped afterwards.
void Audio::end_slot(int channel, bool completed) {
  Slot ended = std::move(slots_[channel]);
  slots_[channel] = Slot{};
  if (ended.onComplete) ended.onComplete(AudioDone{channel, completed});
}

void Audio::stop(int channel) {
  if (!valid(channel)) return;
  backend_->stop(channel);
  if (slots_[channel].sound) end_slot(channel, false);
}

void Audio::stop_all() {
  for (int c = 1; c <= kChannels; ++c) stop(c);
}

void Audio::reserve_channels(std::initializer_list<int> channels) {
  reserve_channels(std::vector<int>(channels));
}

// Adds to the channels reserved earlier and skips invalid numbers.
void Audio::reserve_channels(const std::vector<int>& channels) {
  for (int c : channels)
    if (valid(c)) reserved_.insert(c);
}

std::optional<int> Audio::free_channel() const {
  for (int c = 1; c <= kChannels; ++c)
    if (!reserved(c) && !is_channel_active(c)) return c;
  return std::nullopt;
}

bool Audio::is_channel_active(int channel) const {
  return valid(channel) && slots_[channel].sound && backend_->playing(channel, now_);
}

bool Audio::is_channel_playing(int channel) const {
  // Channels are never paused, so an active channel is heard.
  return is_channel_active(channel);
}

void Audio::set_volume(int channel, float v) {
  if (!valid(channel)) return;
  // NaN is tested apart because clamp would let it through. The value stays with the channel, not
  // the sound, so later sounds there use it too.
  volume_[channel] = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
  apply_volume(channel);
}

float Audio::volume(int channel) const {
  return valid(channel) ? volume_[channel] : 0.0f;
}

void Audio::set_master_volume(float v) {
  master_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
  for (int c = 1; c <= kChannels; ++c) apply_volume(c);
}

// The back end gets only the product: a channel at 0.5 under a master of 0.5 is set to 0.25, while
// volume() still answers 0.5.
void Audio::apply_volume(int channel) {
  backend_->set_volume(channel, volume_[channel] * master_);
}

void Audio::update(double now_ms) {
  // The clock does not run backwards: after 500, a call with 400 leaves it at 500. Sounds started
  // between updates count from this stored time.
  if (now_ms > now_) now_ = now_ms;
  for (int c = 1; c <= kChannels; ++c)
    if (slots_[c].sound && !backend_->playing(c, now_)) end_slot(c, true);
}

}  // namespace eng
