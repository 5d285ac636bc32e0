// Audio: sounds played on numbered channels (1 to Audio::kChannels), over SDL2_mixer or over a null
// back end that plays nothing and records what played where (headless runs and tests).
//
// The channel picker is ours: a sound played without a channel takes the lowest channel that is
// neither reserved nor busy, so channels the game reserves anywhere in the range (8, 9, 10, 17...)
// are only ever used when asked for by number. Volumes are 0..1; a channel is heard at its own
// volume times the master volume.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Console;

// A loaded sound. `data` belongs to the back end that loaded it.
struct Sound {
  std::string file;
  double length_ms = 0;  // one play; 0 when unknown
  std::shared_ptr<void> data;
};
using SoundRef = std::shared_ptr<const Sound>;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string_view name() const = 0;
  // Nothing when the file is missing or cannot be decoded.
  virtual SoundRef load(const std::string& path) = 0;
  // `loops` extra plays after the first (-1: without end).
  virtual bool play(int channel, const SoundRef& sound, int loops, int fade_in_ms, double now_ms) = 0;
  virtual void stop(int channel) = 0;
  virtual bool playing(int channel, double now_ms) const = 0;
  virtual void set_volume(int channel, float volume) = 0;  // what is heard, master included
};

// Plays nothing; a sound "plays" for its length (read from the file's header) times its plays.
class NullAudio : public AudioBackend {
 public:
  struct Play {
    double time_ms;
    int channel;
    std::string file;
    int loops;
    int fade_in_ms;
  };
  std::string_view name() const override { return "null"; }
  SoundRef load(const std::string& path) override;
  bool play(int channel, const SoundRef& sound, int loops, int fade_in_ms, double now_ms) override;
  void stop(int channel) override;
  bool playing(int channel, double now_ms) const override;
  void set_volume(int channel, float volume) override;

  const std::vector<Play>& plays() const { return plays_; }
  void clear_plays() { plays_.clear(); }
  float heard_volume(int channel) const;

 private:
  static constexpr int kSlots = 64;
  std::array<double, kSlots> ends_at_{};  // 0: silent
  std::array<float, kSlots> volume_{};
  std::vector<Play> plays_;
};

// The length of one play of a sound file (Ogg Vorbis or WAV), from its header; nothing when unknown.
std::optional<double> sound_file_length_ms(const std::string& path);

struct AudioDone {
  int channel;
  bool completed;  // false when stopped or replaced before its end
};

struct PlayOptions {
  std::optional<int> channel;  // nothing: any free channel that is not reserved
  int loops = 0;               // extra plays after the first; -1: without end
  int fade_in_ms = 0;
  std::function<void(const AudioDone&)> onComplete;
};

class Audio {
 public:
  static constexpr int kChannels = 32;
  static constexpr int kForever = -1;

  // The mixer, or the null back end when headless or when no sound device opens (said on the console).
  static std::unique_ptr<AudioBackend> open_backend(bool headless, Console& console);

  Audio(std::unique_ptr<AudioBackend> backend, Console& console);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Nothing (and a console line) when the file is missing.
  SoundRef load(const std::string& path);

  // The channel the sound plays on; nothing when there is no sound, no free channel or the channel
  // number is out of range. Playing on a numbered channel first stops what plays there.
  std::optional<int> play(const SoundRef& sound, PlayOptions options = {});
  void stop(int channel);
  void stop_all();

  void reserve_channels(std::initializer_list<int> channels);
  void reserve_channels(const std::vector<int>& channels);
  bool reserved(int channel) const { return reserved_.count(channel) != 0; }
  // The lowest channel that is neither reserved nor busy.
  std::optional<int> free_channel() const;

  // A sound is assigned to the channel (playing or paused) / is being heard there.
  bool is_channel_active(int channel) const;
  bool is_channel_playing(int channel) const;

  void set_volume(int channel, float volume);
  float volume(int channel) const;
  void set_master_volume(float volume);
  float master_volume() const { return master_; }

  // Once a frame: notes the sounds that ended and calls their completion callbacks.
  void update(double now_ms);
  double now_ms() const { return now_; }

  AudioBackend& backend() { return *backend_; }
  // The null back end, when that is the one in use (tests read its record).
  NullAudio* null_backend() { return dynamic_cast<NullAudio*>(backend_.get()); }

 private:
  struct Slot {
    SoundRef sound;
    std::function<void(const AudioDone&)> onComplete;
  };
  static bool valid(int channel) { return channel >= 1 && channel <= kChannels; }
  void end_slot(int channel, bool completed);
  void apply_volume(int channel);

  std::unique_ptr<AudioBackend> backend_;
  Console& console_;
  std::array<Slot, kChannels + 1> slots_{};  // index 0 unused
  std::array<float, kChannels + 1> volume_{};
  std::set<int> reserved_;
  float master_ = 1;
  double now_ = 0;
};

}  // namespace eng
