#include "assetgen/synth_music.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace assetgen::synth {

namespace {

struct Chord {
  int root;  // MIDI note of the root in the bass octave
  bool minor;
};

double midi_hz(int note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Rendered notes are reused: the pieces repeat pitches and lengths a lot.
class NoteCache {
 public:
  const Buf& get(int note, double held) {
    const auto key = std::make_pair(note, static_cast<int>(std::lround(held * 1000)));
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(key, piano_note(midi_hz(note), held)).first;
    return it->second;
  }

 private:
  std::map<std::pair<int, int>, Buf> cache_;
};

struct Score {
  int beats_per_bar;
  double beat;  // seconds
  std::vector<Chord> bars;
  std::vector<int> scale;  // pitch classes of the key
  std::uint64_t seed;
};

bool in_scale(const Score& s, int note) {
  return std::find(s.scale.begin(), s.scale.end(), ((note % 12) + 12) % 12) != s.scale.end();
}

std::vector<int> chord_tones(const Chord& c) {
  return {c.root % 12, (c.root + (c.minor ? 3 : 4)) % 12, (c.root + 7) % 12};
}

bool is_chord_tone(const Chord& c, int note) {
  const auto t = chord_tones(c);
  return std::find(t.begin(), t.end(), ((note % 12) + 12) % 12) != t.end();
}

// The nearest chord tone to `near` within the melody's range.
int nearest_chord_tone(const Chord& c, int near) {
  int best = near, dist = 99;
  for (int n = 67; n <= 84; ++n) {
    if (!is_chord_tone(c, n)) continue;
    if (std::abs(n - near) < dist) dist = std::abs(n - near), best = n;
  }
  return best;
}

// One scale step up or down from `from`.
int scale_step(const Score& s, int from, int dir) {
  int n = from + dir;
  while (!in_scale(s, n)) n += dir;
  return std::clamp(n, 65, 86);
}

Buf render(const Score& s) {
  NoteCache notes;
  Rng rng(s.seed);
  Buf out;
  const double bar_len = s.beats_per_bar * s.beat;
  // Rhythms of one bar of melody, in beats.
  const std::vector<std::vector<double>> rhythms4 = {{2, 1, 1}, {1, 1, 2},    {1.5, 0.5, 2},
                                                     {3, 1},    {1, 1, 1, 1}, {2, 2}};
  const std::vector<std::vector<double>> rhythms3 = {{2, 1}, {1, 1, 1}, {1.5, 0.5, 1}, {3}, {1, 2}};
  const auto& rhythms = s.beats_per_bar == 4 ? rhythms4 : rhythms3;
  int melody = nearest_chord_tone(s.bars.front(), 76);
  for (size_t b = 0; b < s.bars.size(); ++b) {
    const Chord& c = s.bars[b];
    const double t0 = b * bar_len;
    const bool last = b + 1 == s.bars.size();
    // Left hand: a broken chord in eighths, each note left to ring like a held pedal.
    const int third = c.minor ? 15 : 16;
    const std::vector<int> figure4 = {0, 7, 12, third, 19, 12, third, 7};
    const std::vector<int> figure3 = {0, 7, 12, third, 12, 7};
    const auto& figure = s.beats_per_bar == 4 ? figure4 : figure3;
    if (last) {
      for (int off : {0, 7, 12, third})
        mix(out, notes.get(c.root + off, bar_len * 0.9), t0 + off * 0.01, 0.45);
    } else {
      for (size_t k = 0; k < figure.size(); ++k)
        mix(out, notes.get(c.root + figure[k], s.beat * 1.5), t0 + k * s.beat / 2, k == 0 ? 0.55 : 0.4);
    }
    // Right hand: a simple tune that moves by steps and lands on the chord.
    if (last) {
      melody = nearest_chord_tone(c, melody);
      mix(out, notes.get(melody, bar_len * 0.9), t0, 0.8);
      continue;
    }
    // Every fourth bar closes its phrase with a long note.
    const auto& rhythm =
        (b % 4 == 3) ? rhythms[3]
                     : rhythms[static_cast<size_t>(rng.range(0, static_cast<int>(rhythms.size()) - 1))];
    double at = t0;
    for (size_t k = 0; k < rhythm.size(); ++k) {
      if (k == 0) {
        melody = nearest_chord_tone(c, melody + rng.range(-2, 2));
      } else {
        int dir = rng.range(0, 1) ? 1 : -1;
        if (melody > 81) dir = -1;
        if (melody < 70) dir = 1;
        melody = scale_step(s, melody, dir);
        if (rng.range(1, 3) == 1) melody = scale_step(s, melody, dir);
      }
      const double len = rhythm[k] * s.beat;
      mix(out, notes.get(melody, len * 0.95), at, 0.75 + 0.1 * rng.unit());
      at += len;
    }
  }
  return out;
}

}  // namespace

void add_room(Buf& b, double wet) {
  const double delays[] = {0.0297, 0.0371, 0.0411, 0.0437};
  Buf tail = b;
  tail.resize(b.size() + static_cast<size_t>(samples_for(1.5)), 0.0f);
  Buf sum(tail.size(), 0.0f);
  for (double d : delays) {
    const size_t n = static_cast<size_t>(samples_for(d));
    std::vector<float> line(n, 0.0f);
    size_t at = 0;
    float damp = 0;
    for (size_t i = 0; i < tail.size(); ++i) {
      const float y = line[at];
      damp = 0.6f * y + 0.4f * damp;  // softer highs in the tail
      line[at] = tail[i] + 0.78f * damp;
      at = (at + 1) % n;
      sum[i] += y * 0.25f;
    }
  }
  for (double d : {0.005, 0.0017}) {
    const size_t n = static_cast<size_t>(samples_for(d));
    std::vector<float> line(n, 0.0f);
    size_t at = 0;
    for (float& s : sum) {
      const float delayed = line[at];
      const float y = -0.5f * s + delayed;
      line[at] = s + 0.5f * y;
      at = (at + 1) % n;
      s = y;
    }
  }
  b.resize(tail.size(), 0.0f);
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(b[i] + wet * sum[i]);
}

Buf calm_piece(int which) {
  Score s;
  if (which == 1) {
    // C major, four beats a bar: five phrases of four bars and a closing bar.
    const Chord C{48, false}, Am{45, true}, F{41, false}, G{43, false}, Em{40, true}, Dm{50, true};
    s.beats_per_bar = 4;
    s.beat = 60.0 / 68.0;
    s.bars = {C, Am, F, G, C, Em, F, G, Am, F, C, G, F, G, C, C, C, Am, Dm, G, C};
    s.scale = {0, 2, 4, 5, 7, 9, 11};
    s.seed = 0x51A0C0DEull;
  } else {
    // A minor, three beats a bar.
    const Chord Am{45, true}, F{41, false}, C{48, false}, G{43, false}, Dm{50, true}, E{40, false};
    s.beats_per_bar = 3;
    s.beat = 60.0 / 62.0;
    s.bars = {Am, F, C, G, Am, Dm, E, E, F, G, C, Am, Dm, E, Am, Am, F, G, C, Am, Dm, E, Am};
    s.scale = {9, 11, 0, 2, 4, 5, 7};
    s.seed = 0x7E22A11Full;
  }
  Buf out = render(s);
  add_room(out, 0.35);
  highpass_dc(out);
  normalise(out, 0.6);
  trim_tail(out, 0.0005);
  fade(out, 0.05, 2.5);
  return out;
}

}  // namespace assetgen::synth
