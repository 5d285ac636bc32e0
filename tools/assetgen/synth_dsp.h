// A small synthesiser for the game's sounds: mono float buffers at one rate, noise, oscillators,
// filters, envelopes, struck modes, plucked strings, a formant voice and a piano-like tone, with the
// finishing steps every sound goes through (fades, levels, seamless loops).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "assetgen/assetgen.h"

namespace assetgen::synth {

inline constexpr int kRate = 22050;
inline constexpr double kPi = 3.14159265358979323846;

using Buf = std::vector<float>;

int samples_for(double seconds);
Buf silence(double seconds);
double seconds_of(const Buf& b);

// A curve through (time fraction 0..1, value) points, linear between them, flat outside.
class Curve {
 public:
  Curve(double constant = 0) : pts_{{0.0, constant}} {}
  Curve(std::initializer_list<std::pair<double, double>> pts) : pts_(pts) {}
  double at(double u) const;

 private:
  std::vector<std::pair<double, double>> pts_;
};

// White noise in -1..1 from the generator's own deterministic random numbers.
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : rng_(seed) {}
  float white() { return static_cast<float>(rng_.unit() * 2.0 - 1.0); }
  // Pink-ish noise (Paul Kellet's economy filter over white noise).
  float pink();
  Rng& rng() { return rng_; }

 private:
  Rng rng_;
  float b0_ = 0, b1_ = 0, b2_ = 0;
};

// A second-order filter section; coefficients may be changed while it runs.
class Biquad {
 public:
  enum class Kind { Lowpass, Highpass, Bandpass };
  Biquad(Kind kind, double freq, double q) : kind_(kind) { set(freq, q); }
  void set(double freq, double q);
  float run(float x);

 private:
  Kind kind_;
  double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole low-pass (a gentle slope, cheap to sweep).
class OnePole {
 public:
  explicit OnePole(double freq) { set(freq); }
  void set(double freq);
  float run(float x) { return z_ = static_cast<float>(z_ + a_ * (x - z_)); }

 private:
  double a_ = 0;
  float z_ = 0;
};

// Exponential attack-decay envelope at time t seconds (peak 1 at the end of the attack).
double env_ad(double t, double attack, double decay);

// Adds `src` into `dst` starting at `at` seconds, scaled; `dst` grows when needed.
void mix(Buf& dst, const Buf& src, double at, double gain = 1.0);
// Joins buffers one after another with the given gap (seconds) between them.
Buf sequence(const std::vector<Buf>& parts, double gap);

// Damped sine modes struck at once: frequencies (Hz), decay times (s, to 1/e) and amplitudes.
struct Mode {
  double freq, decay, amp;
};
Buf modes(const std::vector<Mode>& m, double seconds);

// A burst of filtered noise: band centre and Q, attack and decay (s), total length.
Buf noise_burst(Noise& n, double centre, double q, double attack, double decay, double seconds);

// Many short noise grains scattered over `spread` seconds: crunches, gravel, sand.
struct Grains {
  int count = 40;
  double spread = 0.2;            // the grains start within this time
  double grain = 0.004;           // length of one grain (s)
  double centre = 1500, q = 0.8;  // band of every grain
  double jitter = 0.3;            // random spread of the band centre (fraction)
  Curve density = Curve(1.0);     // relative loudness over the spread
};
Buf grains(Noise& n, const Grains& g);

// A plucked string (Karplus-Strong) at the given pitch.
Buf pluck(Noise& n, double freq, double seconds, double damping = 0.996);

// A voiced sound through formant filters: animal calls, groans, hums.
struct Formant {
  Curve freq;
  double q = 4;
  double gain = 1;
};
struct Voice {
  double seconds = 0.5;
  Curve pitch = Curve(200);                    // Hz over the sound
  double vibrato_rate = 0, vibrato_depth = 0;  // Hz, fraction of the pitch
  double tremolo_rate = 0, tremolo_depth = 0;  // Hz, 0..1
  double jitter = 0;                           // random pitch wander, fraction of the pitch
  double breath = 0.05;                        // share of noise in the source
  std::vector<Formant> formants;
  double attack = 0.02, release = 0.08;
  Curve loudness = Curve(1.0);
};
Buf voice(Noise& n, const Voice& v);

// A piano-like note: inharmonic partials with their own decays, a soft hammer and a damper release.
Buf piano_note(double freq, double held, double release = 0.35);

// A creak: a stick-slip pulse train at a changing rate through wood resonances.
Buf creak(Noise& n, double seconds, double rate_from, double rate_to, const std::vector<double>& body);

// Finishing steps.
void highpass_dc(Buf& b);  // removes any offset below ~20 Hz
void normalise(Buf& b, double peak);
void fade(Buf& b, double in_seconds, double out_seconds);  // raised-cosine ends
void trim_tail(Buf& b, double threshold);                  // drops a silent tail
// A seamless loop of `seconds` from a longer buffer: the part past the end is cross-faded into the
// start (equal power), so the last sample runs on into the first.
Buf make_loop(const Buf& longer, double seconds, double crossfade);

}  // namespace assetgen::synth
