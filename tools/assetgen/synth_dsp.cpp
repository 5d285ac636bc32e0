/*
 * Builds mono sounds as float buffers at kRate and finishes them. The generators start from
 * silence of the wanted length and fill it from recursive sines, a delay line, or noise and pulses
 * run through filters. Those that take a Noise advance its random state, so changing the order or
 * number of draws changes every later sound made from it. Curves steer values over a sound's
 * length, filters carry their history from sample to sample, and mix layers one buffer onto
 * another. The finishing functions then work on a whole buffer.
 */
#include "assetgen/synth_dsp.h"

#include <algorithm>
#include <cmath>

namespace assetgen::synth {

int samples_for(double seconds) {
  // Rounds to the nearest sample, so 0.001 s gives 22, and a negative time counts as 0.
  return std::max(0, static_cast<int>(std::lround(seconds * kRate)));
}
Buf silence(double seconds) {
  return Buf(static_cast<size_t>(samples_for(seconds)), 0.0f);
}
double seconds_of(const Buf& b) {
  return static_cast<double>(b.size()) / kRate;
}

// Needs at least one point, with times in rising order. The first segment whose end reaches u is
// used: with (0, 100) and (0.5, 200), u = 0.25 gives k = 0.5 and the value 150. Two points at the
// same time make a step.
double Curve::at(double u) const {
  if (pts_.size() == 1 || u <= pts_.front().first) return pts_.front().second;
  if (u >= pts_.back().first) return pts_.back().second;
  for (size_t i = 1; i < pts_.size(); ++i) {
    const auto& [u1, v1] = pts_[i];
    if (u <= u1) {
      const auto& [u0, v0] = pts_[i - 1];
      const double k = u1 > u0 ? (u - u0) / (u1 - u0) : 1.0;
      return v0 + (v1 - v0) * k;
    }
  }
  return pts_.back().second;
}

float Noise::pink() {
  const float w = white();
  b0_ = 0.99765f * b0_ + w * 0.0990460f;
  b1_ = 0.96300f * b1_ + w * 0.2965164f;
  b2_ = 0.57000f * b2_ + w * 1.0526913f;
  return (b0_ + b1_ + b2_ + w * 0.1848f) * 0.25f;
}

void Biquad::set(double freq, double q) {
  // Half the rate is 11025 Hz; above it sin(w0) turns negative and the output would grow without
  // end, so the limit is 9922.5 Hz. The floor on q avoids a division by zero.
  freq = std::clamp(freq, 10.0, kRate * 0.45);
  q = std::max(q, 0.05);
  const double w0 = 2 * kPi * freq / kRate;
  const double cw = std::cos(w0), alpha = std::sin(w0) / (2 * q);
  double b0 = 0, b1 = 0, b2 = 0;
  switch (kind_) {
    case Kind::Lowpass:
      b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
      break;
    case Kind::Highpass:
      b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
      break;
    case Kind::Bandpass:
      b0 = alpha, b1 = 0, b2 = -alpha;
      break;
  }
  const double a0 = 1 + alpha;
  // Scaling by a0 here lets run() leave y unscaled. The sample history is not touched, so a sweep
  // goes on without a restart.
  b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0;
  a1_ = -2 * cw / a0, a2_ = (1 - alpha) / a0;
}

float Biquad::run(float x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_, x1_ = x;
  y2_ = y1_, y1_ = y;
  return static_cast<float>(y);
}

void OnePole::set(double freq) {
  freq = std::clamp(freq, 1.0, kRate * 0.45);
  // The share of the gap to the input that run() closes per sample, about 0.0017 at 6 Hz.
  a_ = 1.0 - std::exp(-2 * kPi * freq / kRate);
}

// With attack 0.01 and decay 0.05, t = 0.005 gives 0.5 and t = 0.06 gives 1/e, about 0.37.
double env_ad(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return attack > 0 ? t / attack : 1.0;
  return std::exp(-(t - attack) / std::max(decay, 1e-4));
}

void mix(Buf& dst, const Buf& src, double at, double gain) {
  const size_t off = static_cast<size_t>(samples_for(at));
  if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[off + i] += static_cast<float>(src[i] * gain);
}

Buf sequence(const std::vector<Buf>& parts, double gap) {
  Buf out;
  double at = 0;
  for (const Buf& p : parts) {
    mix(out, p, at);
    // A negative gap overlaps neighbours, since mix adds rather than overwrites.
    at += seconds_of(p) + gap;
  }
  return out;
}

Buf modes(const std::vector<Mode>& m, double seconds) {
  Buf out = silence(seconds);
  for (const Mode& mode : m) {
    // Modes from 10584 Hz up are left out, as beyond half the rate they would fold back to false
    // lower pitches.
    if (mode.freq >= kRate * 0.48) continue;
    // A recursive sine: s[n] = 2 cos(w) s[n-1] - s[n-2].
    const double w = 2 * kPi * mode.freq / kRate, k = 2 * std::cos(w);
    const double damp = std::exp(-1.0 / (mode.decay * kRate));
    // These starting values make the first output sin(w) and the next sin(2w), so no sine is
    // computed inside the loop.
    double s1 = 0, s2 = -std::sin(w), g = mode.amp;
    for (float& o : out) {
      const double s0 = k * s1 - s2;
      s2 = s1, s1 = s0;
      o += static_cast<float>(s0 * g);
      g *= damp;
    }
  }
  // A short onset ramp keeps the strike free of a click.
  const int ramp = std::min<int>(samples_for(0.001), static_cast<int>(out.size()));
  for (int i = 0; i < ramp; ++i) out[static_cast<size_t>(i)] *= static_cast<float>(i) / ramp;
  return out;
}

Buf noise_burst(Noise& n, double centre, double q, double attack, double decay, double seconds) {
  Buf out = silence(seconds);
  Biquad bp(Biquad::Kind::Bandpass, centre, q);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    out[i] = static_cast<float>(bp.run(n.white()) * env_ad(t, attack, decay));
  }
  return out;
}

Buf grains(Noise& n, const Grains& g) {
  Buf out = silence(g.spread + g.grain * 4 + 0.02);
  const int len = std::max(2, samples_for(g.grain));
  for (int k = 0; k < g.count; ++k) {
    const double start = n.rng().unit() * g.spread;
    // Each grain gets 0.3 to 1.0 of the density at its start; the lower bound on spread avoids 0/0
    // when all grains start together.
    const double loud = g.density.at(start / std::max(g.spread, 1e-6)) * (0.3 + 0.7 * n.rng().unit());
    const double centre = g.centre * (1.0 + g.jitter * (n.rng().unit() * 2 - 1));
    Biquad bp(Biquad::Kind::Bandpass, centre, g.q);
    // Three grain lengths leave room for the filter to ring on after the noise stops.
    Buf one(static_cast<size_t>(len) * 3);
    for (size_t i = 0; i < one.size(); ++i) {
      // A grain: a quick rise and a decay over its length; the filter rings on a little.
      const double t = static_cast<double>(i) / len;
      const double e = i < static_cast<size_t>(len) ? std::sin(kPi * t) : 0.0;
      // Noise is drawn even where e is 0; skipping it would shift the random numbers of all later
      // grains.
      one[i] = static_cast<float>(bp.run(static_cast<float>(n.white() * e)));
    }
    mix(out, one, start, loud);
  }
  return out;
}

Buf pluck(Noise& n, double freq, double seconds, double damping) {
  Buf out = silence(seconds);
  // The line holds one period in whole samples, so the pitch is approximate: 220 Hz needs 100.2
  // and gets 100.
  const int period = std::max(2, static_cast<int>(std::lround(kRate / freq)));
  std::vector<float> line(static_cast<size_t>(period));
  // A soft excitation: noise smoothed once, so the string starts bright but not harsh.
  float prev = 0;
  for (float& v : line) v = prev = 0.5f * (prev + n.white());
  size_t at = 0;
  for (float& o : out) {
    const size_t next = (at + 1) % line.size();
    const float v = line[at];
    // Averaging with the neighbour wears down the high partials first on each trip round the line,
    // and damping below 1 makes the rest fade too.
    line[at] = static_cast<float>(damping * 0.5 * (v + line[next]));
    o = v;
    at = next;
  }
  return out;
}

namespace {
// A saw wave with the discontinuity smoothed (polyBLEP), so high notes do not alias badly.
double blep(double t, double dt) {
  // Acts only within one step of the jump. At phase 0 it gives -1, and just before 1 nearly +1, so
  // subtracting it from the saw brings both sides of the jump to about 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
}  // namespace

Buf voice(Noise& n, const Voice& v) {
  Buf out = silence(v.seconds);
  std::vector<Biquad> filters;
  for (const Formant& f : v.formants) filters.emplace_back(Biquad::Kind::Bandpass, f.freq.at(0), f.q);
  OnePole wander(6.0);
  double phase = 0;
  const size_t total = out.size();
  for (size_t i = 0; i < total; ++i) {
    const double t = static_cast<double>(i) / kRate, u = t / std::max(v.seconds, 1e-6);
    double f0 = v.pitch.at(u);
    if (v.vibrato_depth > 0) f0 *= 1.0 + v.vibrato_depth * std::sin(2 * kPi * v.vibrato_rate * t);
    // The 6 Hz filter leaves little of the noise's swing, hence the factor 4.
    if (v.jitter > 0) f0 *= 1.0 + v.jitter * 4 * wander.run(n.white());
    const double dt = f0 / kRate;
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
    const double saw = 2.0 * phase - 1.0 - blep(phase, dt);
    const double src = saw * (1.0 - v.breath) + n.white() * v.breath;
    double y = 0;
    if (filters.empty()) {
      y = src;
    } else {
      // Coefficients follow the formant curves every 16 samples, about 0.7 ms, to spare the
      // trigonometry. The filters run side by side on the same source and their outputs are
      // summed; filters[k] belongs to formants[k].
      if (i % 16 == 0)
        for (size_t k = 0; k < filters.size(); ++k) filters[k].set(v.formants[k].freq.at(u), v.formants[k].q);
      for (size_t k = 0; k < filters.size(); ++k)
        y += filters[k].run(static_cast<float>(src)) * v.formants[k].gain;
    }
    double amp = v.loudness.at(u);
    if (v.tremolo_depth > 0)
      amp *= 1.0 - v.tremolo_depth * 0.5 * (1.0 - std::cos(2 * kPi * v.tremolo_rate * t));
    // Attack and release multiply, so they may overlap in a short sound. A zero length never
    // passes its test, so nothing is divided by zero.
    if (t < v.attack) amp *= t / v.attack;
    const double left = v.seconds - t;
    if (left < v.release) amp *= std::max(0.0, left / v.release);
    out[i] = static_cast<float>(y * amp);
  }
  return out;
}

Buf piano_note(double freq, double held, double release) {
  const double total = held + release;
  Buf out = silence(total);
  constexpr double kInharmonic = 0.00035;
  for (int h = 1; h <= 8; ++h) {
    // Partials are stretched upward as in a stiff string: the eighth of 220 Hz lies near 1780 Hz,
    // not 1760. As fh rises with h, the first one too high ends the loop.
    const double fh = freq * h * std::sqrt(1.0 + kInharmonic * h * h);
    if (fh >= kRate * 0.45) break;
    const double amp = (h == 1 ? 1.0 : 0.55 / std::pow(h, 1.25)) * (h == 2 ? 1.3 : 1.0);
    // Higher partials and higher notes die away sooner.
    const double decay = 2.6 * std::pow(220.0 / freq, 0.45) / (1.0 + 0.55 * (h - 1));
    const double w = 2 * kPi * fh / kRate, k = 2 * std::cos(w);
    const double damp = std::exp(-1.0 / (decay * kRate));
    double s1 = 0, s2 = -std::sin(w), g = amp;
    // A partial that has died away (below -100 dB) is not computed further.
    for (size_t i = 0; i < out.size() && g > 1e-5; ++i) {
      const double s0 = k * s1 - s2;
      s2 = s1, s1 = s0;
      out[i] += static_cast<float>(s0 * g);
      g *= damp;
    }
  }
  // The hammer: a soft onset; the damper: a smooth fall after the key is let go.
  const size_t onset = static_cast<size_t>(samples_for(0.004));
  const size_t off = static_cast<size_t>(samples_for(held));
  for (size_t i = 0; i < out.size(); ++i) {
    double e = i < onset ? static_cast<double>(i) / onset : 1.0;
    if (i >= off) {
      const double r = static_cast<double>(i - off) / std::max<size_t>(1, out.size() - off);
      e *= 0.5 * (1.0 + std::cos(kPi * std::min(1.0, r)));
    }
    // The partial amplitudes add up to about 1.76 at most, so 0.3 keeps the peak under 0.53.
    out[i] = static_cast<float>(out[i] * e * 0.3);
  }
  return out;
}

// Both rates must be positive, because the loop ends only when at moves past seconds. Each gap is
// 0.85 to 1.15 of a period, so 20 pulses a second come 42.5 to 57.5 ms apart.
Buf creak(Noise& n, double seconds, double rate_from, double rate_to, const std::vector<double>& body) {
  Buf pulses = silence(seconds);
  double at = 0;
  while (true) {
    const double u = at / seconds;
    const double rate = rate_from + (rate_to - rate_from) * u;
    at += (1.0 / rate) * (0.85 + 0.3 * n.rng().unit());
    if (at >= seconds) break;
    const size_t i = static_cast<size_t>(samples_for(at));
    // A time just short of the end can round up to one past the last sample.
    if (i < pulses.size()) pulses[i] += static_cast<float>(0.6 + 0.4 * n.rng().unit());
  }
  Buf out = silence(seconds);
  std::vector<Biquad> res;
  for (double f : body) res.emplace_back(Biquad::Kind::Bandpass, f, 12);
  for (size_t i = 0; i < out.size(); ++i) {
    double y = 0;
    for (auto& r : res) y += r.run(pulses[i]);
    const double u = static_cast<double>(i) / out.size();
    // The swell is back at zero by u = 0.87, and the rest is silent.
    out[i] = static_cast<float>(y * std::sin(kPi * std::min(1.0, u * 1.15)));
  }
  return out;
}

void highpass_dc(Buf& b) {
  // A one-pole DC blocker at about 20 Hz.
  const double r = std::exp(-2 * kPi * 20.0 / kRate);
  double x1 = 0, y1 = 0;
  for (float& s : b) {
    const double y = s - x1 + r * y1;
    // x1 must take the input before s is overwritten with the output.
    x1 = s, y1 = y;
    s = static_cast<float>(y);
  }
}

void normalise(Buf& b, double peak) {
  float m = 0;
  for (float s : b) m = std::max(m, std::fabs(s));
  // A silent or empty buffer stays as it is, as there is no peak to divide by.
  if (m <= 0) return;
  const float k = static_cast<float>(peak / m);
  for (float& s : b) s *= k;
}

void fade(Buf& b, double in_seconds, double out_seconds) {
  const size_t in = std::min(b.size(), static_cast<size_t>(samples_for(in_seconds)));
  const size_t out = std::min(b.size(), static_cast<size_t>(samples_for(out_seconds)));
  // The gain starts at 0, so the very first sample becomes exactly 0, as does the last one below.
  for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(0.5 * (1 - std::cos(kPi * i / in)));
  for (size_t i = 0; i < out; ++i)
    b[b.size() - 1 - i] *= static_cast<float>(0.5 * (1 - std::cos(kPi * i / out)));
}

// A buffer that is quiet throughout still keeps up to its first 0.03 s.
void trim_tail(Buf& b, double threshold) {
  size_t end = b.size();
  while (end > 0 && std::fabs(b[end - 1]) < threshold) --end;
  // Keep a little room after the last audible sample for the fade.
  b.resize(std::min(b.size(), end + static_cast<size_t>(samples_for(0.03))));
}

// The source should last seconds + crossfade, or the blend stops early; crossfade must not exceed
// seconds, as out holds only len samples.
Buf make_loop(const Buf& longer, double seconds, double crossfade) {
  const size_t len = static_cast<size_t>(samples_for(seconds));
  const size_t x = static_cast<size_t>(samples_for(crossfade));
  Buf out(longer.begin(), longer.begin() + static_cast<long>(std::min(len, longer.size())));
  out.resize(len, 0.0f);
  for (size_t i = 0; i < x && len + i < longer.size(); ++i) {
    // At i = 0 the output is longer[len], the sample that follows the loop's last one. The squares
    // of sine and cosine add to 1, which holds the level of noise-like sound steady.
    const double th = 0.5 * kPi * static_cast<double>(i) / x;
    out[i] = static_cast<float>(out[i] * std::sin(th) + longer[len + i] * std::cos(th));
  }
  return out;
}

}  // namespace assetgen::synth
