/*
 * Plays effects, loops and music on numbered channels of the engine's audio, reading the settings
 * switches afresh at each request to play. Loaded sounds sit in one map by field name, and a
 * failed load leaves no entry, so the playing methods take a null sound as nothing to do. One-shot
 * effects pass through playAudio, whose completion callback reports the channel that came free.
 * The rain loop is the part with state: rain_wanted_ and rain_channel_ let the callbacks move it
 * to another channel when a sound takes its own. playRainLoop and stopRainLoop clear that state
 * before they stop channels, so that their own stops do not restart the rain.
 */
#include "libs/sound_lib.h"

#include <algorithm>

#include "engine/files.h"
#include "engine/random.h"

namespace zandri {

namespace {
bool is_rain_channel(int channel) {
  const auto& r = sound_channels::rain;
  return std::find(r.begin(), r.end(), channel) != r.end();
}
}  // namespace

SoundLib::SoundLib(eng::Audio& audio, const eng::Files& files, eng::Random& random, eng::Json& settings,
                   std::string extension)
    : audio_(audio),
      files_(files),
      random_(random),
      settings_(settings),
      extension_(extension.empty() ? std::string(".ogg") : std::move(extension)),
      self_(std::make_shared<SoundLib*>(this)) {
  audio_.reserve_channels(std::vector<int>(sound_channels::reserved.begin(), sound_channels::reserved.end()));
  // The lookups and writes below need an object, so settings of another kind are replaced by an
  // empty table.
  if (!settings_.is_object()) settings_ = eng::Json::object();
  auto number = [this](const char* key) -> std::optional<double> {
    auto it = settings_.find(key);
    if (it == settings_.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
  };
  // The two volumes are filled as a pair: when musicVol is missing or not a number, effectsVol
  // becomes 0.5 too, whatever it held.
  if (!number("musicVol")) {
    settings_["musicVol"] = 0.5;
    settings_["effectsVol"] = 0.5;
  }
  if (!number("masterVol")) settings_["masterVol"] = 0.5;
  if (auto it = settings_.find("music"); it == settings_.end() || !it->is_string() || switch_off("music"))
    settings_["music"] = "on";
  // Read again after the defaults are in, so a volume filled in just above is the one applied.
  audio_.set_volume(sound_channels::music, static_cast<float>(number("musicVol").value_or(0.5)));
  audio_.set_master_volume(static_cast<float>(number("masterVol").value_or(0.5)));
}

bool SoundLib::switch_off(const char* key) const {
  auto it = settings_.find(key);
  return it != settings_.end() && it->is_string() && it->get<std::string>() == "off";
}

SoundLib::~SoundLib() = default;

// ---- loading ----

void SoundLib::load(std::string_view field, std::string_view file) {
  // With the default extension, "misc/click2" becomes "audio/misc/click2.ogg" below the resource
  // directory.
  const std::string path = files_.res("audio/" + std::string(file) + extension_).string();
  if (eng::SoundRef s = audio_.load(path)) sounds_[std::string(field)] = std::move(s);
}

void SoundLib::load_click() {
  if (sounds_.count("buttonSound")) return;
  for (const SoundFile& f : kClickFiles) load(f.field, f.file);
}

void SoundLib::load_sounds() {
  // The guard is one sound standing for the whole list: if "chicken" itself failed to load, the
  // next call goes through every file again.
  if (sounds_.count("chicken")) return;
  for (const SoundFile& f : kSoundFiles) load(f.field, f.file);
}

eng::SoundRef SoundLib::sound(std::string_view field) const {
  const auto it = sounds_.find(field);
  return it == sounds_.end() ? nullptr : it->second;
}

// A known group gives three entries even when its sounds are not loaded; those entries are null
// and playAudio drops them.
std::optional<std::array<eng::SoundRef, 3>> SoundLib::soundTableConv(std::string_view group) const {
  for (const auto& [name, fields] : kGroups)
    if (name == group)
      return std::array<eng::SoundRef, 3>{sound(fields[0]), sound(fields[1]), sound(fields[2])};
  return std::nullopt;
}

std::array<eng::SoundRef, 2> SoundLib::miniTable() const {
  return {sound("miniSong1"), sound("miniSong2")};
}

// ---- playing ----

void SoundLib::play_rndm(std::string_view group) {
  if (effects_off()) return;
  const auto sounds = soundTableConv(group);
  // The roll counts from 1, so rolls 1, 2 and 3 pick entries 0, 1 and 2.
  if (!sounds) return;
  // A new material sound cuts off the one before on the material channel.
  playAudio((*sounds)[static_cast<size_t>(random_.roll(3) - 1)], sound_channels::material);
}

void SoundLib::playAudio(const eng::SoundRef& sound, std::optional<int> channel) {
  if (effects_off() || !sound) return;
  eng::PlayOptions options;
  options.channel = channel;
  // A sound on a rain channel may have pushed the rain off every rain channel: when it ends, the
  // rain comes back there.
  std::weak_ptr<SoundLib*> self = self_;
  // The callback is set for every channel, since without a requested one the engine picks it;
  // rain_channel_freed sorts out the channels that do not concern the rain.
  options.onComplete = [self](const eng::AudioDone& done) {
    if (auto lib = self.lock()) (*lib)->rain_channel_freed(done.channel);
  };
  audio_.play(sound, std::move(options));
}

void SoundLib::playRandomPlace(const eng::SoundRef& sound) {
  if (effects_off() || !sound) return;
  // The channel is emptied first, so a quick run of pickups restarts the sound instead of meeting
  // a busy channel.
  audio_.stop(sound_channels::pickup);
  playAudio(sound, sound_channels::pickup);
}

void SoundLib::playFire() {
  if (effects_off()) return;
  const eng::SoundRef fire = sound("fire");
  if (!fire) return;
  // Each call adds one endless loop on the first idle fire channel: with 8 busy it takes 9. With
  // all three busy nothing is started, so at most three fires sound together.
  for (int c : sound_channels::fire) {
    if (audio_.is_channel_active(c)) continue;
    eng::PlayOptions options;
    options.channel = c;
    options.loops = eng::Audio::kForever;
    audio_.play(fire, std::move(options));
    return;
  }
}

// Starts the rain on the first idle rain channel and silences the other two. A call while it
// already rains on 11 therefore moves the loop to 12 if that is idle, with a fresh fade-in. With
// all three channels busy nothing changes.
void SoundLib::playRainLoop() {
  if (effects_off() || !sound("rain")) return;
  const auto& ch = sound_channels::rain;
  for (size_t i = 0; i < ch.size(); ++i) {
    if (audio_.is_channel_active(ch[i])) continue;
    // Stopping the other two must not bring the rain back on them: the rain is not wanted until it
    // has started on its new channel.
    rain_wanted_ = false;
    rain_channel_.reset();
    for (size_t j = 0; j < ch.size(); ++j)
      if (j != i) audio_.stop(ch[j]);
    start_rain(ch[i], kRainFadeInMs);
    // start_rain leaves the channel empty when the engine refuses the sound, and then the rain
    // does not count as wanted either.
    rain_wanted_ = rain_channel_.has_value();
    return;
  }
}

void SoundLib::start_rain(int channel, int fade_in_ms) {
  const eng::SoundRef rain = sound("rain");
  if (!rain) return;
  eng::PlayOptions options;
  options.channel = channel;
  options.loops = eng::Audio::kForever;
  options.fade_in_ms = fade_in_ms;
  std::weak_ptr<SoundLib*> self = self_;
  options.onComplete = [self](const eng::AudioDone& done) {
    if (auto lib = self.lock()) (*lib)->rain_cut_off(done);
  };
  // Set before playing: a sound cut off there hears of it during the call and must see the rain placed.
  rain_channel_ = channel;
  if (!audio_.play(rain, std::move(options))) rain_channel_.reset();
}

// The rain loop left its channel. When another sound took the channel (a chest on 12, a mob's hurt
// sound on 13), the rain goes on at once on a free rain channel, or, with none free, comes back when
// one frees. A plain stop of the channel ends the rain.
void SoundLib::rain_cut_off(const eng::AudioDone& done) {
  // Completions that are not about the current rain are ignored: the rain was ended on purpose, or
  // the loop has already been placed on another channel.
  if (!rain_wanted_ || rain_channel_ != done.channel) return;
  rain_channel_.reset();
  // An idle channel at this point means a plain stop; an active one means another sound has taken
  // it over.
  if (!audio_.is_channel_active(done.channel)) {
    rain_wanted_ = false;
    return;
  }
  // rain_wanted_ stays set here, so the rain can still return through rain_channel_freed once
  // effects are on again.
  if (effects_off()) return;
  // If a chest sound takes 12 while 11 is idle, the rain goes on at 11 with the short 500 ms fade.
  for (int c : sound_channels::rain) {
    if (audio_.is_channel_active(c)) continue;
    start_rain(c, kRainResumeFadeMs);
    return;
  }
}

// Brings back rain that is wanted but has no channel. The freed channel is just the trigger: the
// search starts at the first rain channel, so the loop may settle on a different idle one.
void SoundLib::rain_channel_freed(int channel) {
  if (!rain_wanted_ || rain_channel_ || effects_off() || !is_rain_channel(channel)) return;
  for (int c : sound_channels::rain) {
    if (audio_.is_channel_active(c)) continue;
    start_rain(c, kRainResumeFadeMs);
    return;
  }
}

void SoundLib::lightningStrike() {
  if (effects_off()) return;
  // The roll comes first, so a random number is used up on every call even while thunder is still
  // sounding; one value in ten lets it strike.
  if (random_.roll(10) == 5 && !audio_.is_channel_active(sound_channels::thunder))
    playAudio(sound("lightning"), sound_channels::thunder);
}

void SoundLib::run_music() {
  if (switch_off("music")) {
    if (audio_.is_channel_playing(sound_channels::music)) audio_.stop(sound_channels::music);
    return;
  }
  if (audio_.is_channel_playing(sound_channels::music)) return;
  // Four values of 1000 (21 to 24) start a track, a chance of 0.4 percent a call. At one call a
  // second that is a silence of about 250 seconds on average between tracks.
  const int n = random_.roll(1000);
  if (n < 21 || n > 24) return;
  const eng::SoundRef track = miniTable()[static_cast<size_t>(random_.roll(2) - 1)];
  if (!track) return;
  eng::PlayOptions options;
  options.channel = sound_channels::music;
  audio_.play(track, std::move(options));
}

// ---- stopping and volumes ----

void SoundLib::stopAudio(int channel) {
  audio_.stop(channel);
}

void SoundLib::stopFireChannels() {
  for (int c : sound_channels::fire) audio_.stop(c);
}

void SoundLib::stopRainLoop() {
  // Cleared before the stops, because their completion callbacks would otherwise see wanted rain
  // and start it on a channel that is already free.
  rain_wanted_ = false;
  rain_channel_.reset();
  for (int c : sound_channels::rain) audio_.stop(c);
}

// Material sounds, thunder and music keep playing. Through stopRainLoop, channels 12 and 13 are
// silenced too, whatever plays there.
void SoundLib::stop_efx() {
  stopRainLoop();
  stopFireChannels();
  audio_.stop(sound_channels::pickup);
}

// The `music` setting is left alone, so run_music may start a new track later.
void SoundLib::stop_music() {
  if (audio_.is_channel_playing(sound_channels::music)) audio_.stop(sound_channels::music);
}

void SoundLib::kill_sounds() {
  stopRainLoop();
  audio_.stop(sound_channels::pickup);
  stopFireChannels();
  audio_.stop(sound_channels::music);
}

// The volume goes to the engine as given: it is not clamped here and not stored in the settings.
void SoundLib::update_volume(double volume, std::optional<int> channel) {
  if (channel)
    audio_.set_volume(*channel, static_cast<float>(volume));
  else
    audio_.set_master_volume(static_cast<float>(volume));
}

}  // namespace zandri
