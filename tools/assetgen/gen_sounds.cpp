// Every sound file of the game, synthesised: material sounds, clicks, objects, the player, ambient loops,
// thunder, each mob kind's calls and two calm piano pieces. Written as mono Ogg Vorbis at 22050 Hz under
// "audio/" with the ".ogg" extension of the desktop and Android platforms.
//
// The list of files comes from the sound library itself, so a sound the game loads cannot be missing
// here: a file without a recipe stops the generator.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "assetgen/assetgen.h"
#include "assetgen/ogg_vorbis.h"
#include "assetgen/synth_dsp.h"
#include "assetgen/synth_music.h"
#include "libs/sound_lib.h"

using namespace assetgen::synth;
using assetgen::hash_name;
using Kind = Biquad::Kind;

namespace {

enum class Shape { OneShot, Loop, Music };

struct Made {
  Buf buf;
  Shape shape = Shape::OneShot;
};

// ---- materials: digging, breaking and placing ----

Buf ground(Noise& n, double pitch) {
  // Dirt and grass: a dull thud under a short crunch.
  Grains g;
  g.count = 45;
  g.spread = 0.16;
  g.grain = 0.005;
  g.centre = 1100 * pitch;
  g.q = 0.9;
  g.density = Curve{{0, 1}, {0.4, 0.7}, {1, 0.1}};
  Buf out = grains(n, g);
  Buf thud = noise_burst(n, 260 * pitch, 0.8, 0.004, 0.045, 0.15);
  mix(out, thud, 0, 2.2);
  return out;
}

Buf stone(Noise& n, double pitch) {
  // A hard knock with a bright crack and a little gravel after it.
  Buf out = modes({{820 * pitch, 0.035, 0.6}, {1530 * pitch, 0.025, 0.45}, {2650 * pitch, 0.018, 0.3}}, 0.2);
  mix(out, noise_burst(n, 2400 * pitch, 0.7, 0.001, 0.02, 0.1), 0, 1.6);
  Grains g;
  g.count = 14;
  g.spread = 0.12;
  g.grain = 0.003;
  g.centre = 3000 * pitch;
  g.density = Curve{{0, 1}, {1, 0.2}};
  mix(out, grains(n, g), 0.02, 0.5);
  return out;
}

Buf wood(Noise& n, double pitch) {
  // A hollow knock.
  Buf out = modes({{210 * pitch, 0.07, 0.8},
                   {470 * pitch, 0.045, 0.55},
                   {790 * pitch, 0.03, 0.35},
                   {1280 * pitch, 0.02, 0.2}},
                  0.25);
  mix(out, noise_burst(n, 1500 * pitch, 1.2, 0.001, 0.008, 0.05), 0, 0.9);
  return out;
}

Buf cloth(Noise& n, double pitch) {
  // A soft, muffled rustle.
  Buf out = silence(0.3);
  OnePole lp1(800 * pitch), lp2(800 * pitch), rustle(25);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double am = 0.6 + 0.4 * std::fabs(rustle.run(n.white()) * 8);
    out[i] = static_cast<float>(lp2.run(lp1.run(n.white())) * env_ad(t, 0.03, 0.07) * am);
  }
  return out;
}

Buf sand(Noise& n, double pitch) {
  // Fine grains pouring: a grainy hiss.
  Grains g;
  g.count = 160;
  g.spread = 0.24;
  g.grain = 0.0025;
  g.centre = 3800 * pitch;
  g.q = 0.7;
  g.jitter = 0.4;
  g.density = Curve{{0, 0.6}, {0.25, 1}, {1, 0.1}};
  Buf out = grains(n, g);
  mix(out, noise_burst(n, 500 * pitch, 0.7, 0.01, 0.05, 0.15), 0, 0.8);
  return out;
}

Buf snow(Noise& n, double pitch) {
  // Packed snow: a soft, squeaky crunch.
  Grains g;
  g.count = 70;
  g.spread = 0.22;
  g.grain = 0.006;
  g.centre = 1900 * pitch;
  g.q = 1.6;
  g.jitter = 0.25;
  g.density = Curve{{0, 0.7}, {0.3, 1}, {1, 0.15}};
  Buf out = grains(n, g);
  OnePole soft(3500);
  for (float& s : out) s = soft.run(s);
  return out;
}

Buf explosion(Noise& n, double pitch, double length) {
  // A crack, a falling low boom and a long rumble.
  Buf out = silence(length);
  Biquad lp(Kind::Lowpass, 3000, 0.7), lp2(Kind::Lowpass, 3000, 0.7);
  double boom_phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate, u = t / length;
    if (i % 16 == 0) {
      const double cut = 150 + 2800 * std::exp(-t * 4.0);
      lp.set(cut * pitch, 0.7);
      lp2.set(cut * pitch, 0.7);
    }
    const double rumble = lp2.run(lp.run(n.white())) * env_ad(t, 0.004, 0.45 * length) * 1.6;
    boom_phase += 2 * kPi * (35 + 40 * std::exp(-t * 6)) * pitch / kRate;
    const double boom = std::sin(boom_phase) * env_ad(t, 0.006, 0.25) * 0.9;
    out[i] = static_cast<float>((rumble + boom) * (1.0 - 0.3 * u));
  }
  Biquad hp(Kind::Highpass, 1800, 0.7);
  Buf crack = silence(0.06);
  for (size_t i = 0; i < crack.size(); ++i)
    crack[i] = static_cast<float>(hp.run(n.white()) * env_ad(static_cast<double>(i) / kRate, 0.001, 0.015));
  mix(out, crack, 0, 0.9);
  return out;
}

Buf glass(Noise& n) {
  // A crack and bright shards tinkling down.
  Biquad hp(Kind::Highpass, 3000, 0.7);
  Buf out = silence(0.7);
  for (size_t i = 0; i < static_cast<size_t>(samples_for(0.05)); ++i)
    out[i] = static_cast<float>(hp.run(n.white()) * env_ad(static_cast<double>(i) / kRate, 0.001, 0.012));
  for (int k = 0; k < 28; ++k) {
    const double at = std::pow(n.rng().unit(), 1.8) * 0.45;
    const double f = 2200 + n.rng().unit() * 5000;
    Buf shard = modes({{f, 0.03 + n.rng().unit() * 0.06, 0.25}, {f * 1.47, 0.02, 0.12}}, 0.2);
    mix(out, shard, at, 1.0 - at);
  }
  return out;
}

// ---- objects ----

Buf knock(Noise& n, double pitch, double weight) {
  Buf out =
      modes({{140 * pitch, 0.05 * weight, 0.8}, {330 * pitch, 0.04, 0.5}, {610 * pitch, 0.025, 0.3}}, 0.25);
  mix(out, noise_burst(n, 900 * pitch, 1.0, 0.001, 0.01, 0.05), 0, 0.6);
  return out;
}

Buf latch(Noise& n) {
  Buf out = modes({{2900, 0.012, 0.5}, {4300, 0.008, 0.3}}, 0.06);
  mix(out, noise_burst(n, 3500, 1.5, 0.0005, 0.004, 0.02), 0, 0.4);
  return out;
}

Buf scrape(Noise& n, double seconds, double centre) {
  // Stone sliding on stone: a grinding band of noise that wobbles.
  Buf out = silence(seconds);
  Biquad bp(Kind::Bandpass, centre, 3);
  OnePole wob(8);
  for (size_t i = 0; i < out.size(); ++i) {
    const double u = static_cast<double>(i) / out.size();
    const double w = 0.6 + 0.4 * std::tanh(wob.run(n.white()) * 20);
    out[i] = static_cast<float>(bp.run(n.white()) * w * std::sin(kPi * u));
  }
  return out;
}

Buf metal(double f, double decay) {
  // An anvil-like ring: inharmonic partials of a struck bar.
  return modes({{f, decay, 0.6},
                {f * 2.76, decay * 0.7, 0.4},
                {f * 5.40, decay * 0.5, 0.25},
                {f * 8.93, decay * 0.35, 0.15}},
               decay * 4 + 0.05);
}

// ---- voices ----

Voice base_voice(double seconds, Curve pitch, std::vector<Formant> formants) {
  Voice v;
  v.seconds = seconds;
  v.pitch = std::move(pitch);
  v.formants = std::move(formants);
  return v;
}

Buf hiss(Noise& n, double seconds, double centre, Curve loud) {
  Buf out = silence(seconds);
  Biquad bp(Kind::Bandpass, centre, 0.9), hp(Kind::Highpass, centre * 0.6, 0.7);
  for (size_t i = 0; i < out.size(); ++i) {
    const double u = static_cast<double>(i) / out.size();
    out[i] = static_cast<float>(hp.run(bp.run(n.white())) * loud.at(u));
  }
  return out;
}

Buf chitter(Noise& n, double seconds, double rate, double centre) {
  // Fast clicks of mouthparts.
  Buf out = silence(seconds);
  for (double at = 0; at < seconds - 0.02; at += (1.0 / rate) * (0.6 + 0.8 * n.rng().unit()))
    mix(out, modes({{centre * (0.9 + 0.2 * n.rng().unit()), 0.004, 0.5}}, 0.015), at,
        0.5 + 0.5 * n.rng().unit());
  return out;
}

// ---- ambient loops ----

Buf rain_loop(Noise& n) {
  const double len = 6.0, extra = 0.8;
  Buf out = silence(len + extra);
  // The wash of rain: pink noise with the lows and the harshest highs taken off.
  Biquad hp(Kind::Highpass, 350, 0.7), lp(Kind::Lowpass, 5200, 0.7);
  OnePole gust(0.4);
  for (size_t i = 0; i < out.size(); ++i) {
    const double g = 0.8 + 0.2 * std::tanh(gust.run(n.white()) * 40);
    out[i] = static_cast<float>(lp.run(hp.run(n.pink())) * 0.9 * g);
  }
  // Drops: many small ticks and some fuller drops.
  const double total = len + extra;
  for (int k = 0; k < static_cast<int>(total * 260); ++k) {
    const double at = n.rng().unit() * (total - 0.01);
    mix(out, modes({{2500 + n.rng().unit() * 4500, 0.002 + 0.002 * n.rng().unit(), 0.5}}, 0.01), at,
        0.05 + 0.15 * n.rng().unit());
  }
  for (int k = 0; k < static_cast<int>(total * 7); ++k) {
    const double at = n.rng().unit() * (total - 0.05);
    const double f = 900 + n.rng().unit() * 1400;
    Buf d = silence(0.025);
    double ph = 0;
    for (size_t i = 0; i < d.size(); ++i) {
      const double u = static_cast<double>(i) / d.size();
      ph += 2 * kPi * f * (1 + 0.6 * u) / kRate;
      d[i] = static_cast<float>(std::sin(ph) * std::sin(kPi * u) * (1 - u));
    }
    mix(out, d, at, 0.12 + 0.12 * n.rng().unit());
  }
  return make_loop(out, len, extra);
}

Buf fire_loop(Noise& n) {
  const double len = 5.0, extra = 0.6;
  const double total = len + extra;
  Buf out = silence(total);
  // The roar: low noise swelling slowly.
  Biquad lp(Kind::Lowpass, 420, 0.8);
  OnePole breath(1.5);
  for (size_t i = 0; i < out.size(); ++i) {
    const double a = 0.7 + 0.3 * std::tanh(breath.run(n.white()) * 30);
    out[i] = static_cast<float>(lp.run(n.white()) * 1.3 * a);
  }
  // Crackles and the odd snap.
  for (int k = 0; k < static_cast<int>(total * 14); ++k) {
    const double at = n.rng().unit() * (total - 0.02);
    const double f = 1500 + n.rng().unit() * 3000;
    mix(out, noise_burst(n, f, 2.0, 0.0005, 0.002 + 0.006 * n.rng().unit(), 0.02), at,
        0.4 + 0.9 * n.rng().unit());
  }
  for (int k = 0; k < static_cast<int>(total * 1.5); ++k) {
    const double at = n.rng().unit() * (total - 0.05);
    mix(out, noise_burst(n, 900 + n.rng().unit() * 900, 1.2, 0.0005, 0.012, 0.05), at, 1.2);
  }
  return make_loop(out, len, extra);
}

Buf thunder(Noise& n) {
  const double len = 5.5;
  Buf out = silence(len);
  Biquad lp(Kind::Lowpass, 220, 0.9), lp2(Kind::Lowpass, 220, 0.9);
  // The rolls of thunder: a few swells that fade one after another.
  const std::vector<std::pair<double, double>> rolls = {
      {0.05, 1.0}, {0.7, 0.8}, {1.6, 0.9}, {2.8, 0.55}, {3.9, 0.35}};
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double a = 0;
    for (auto [at, amp] : rolls) a += amp * env_ad(t - at, 0.15, 0.6);
    out[i] = static_cast<float>(lp2.run(lp.run(n.white())) * a * 3.0);
  }
  Biquad bp(Kind::Bandpass, 1800, 0.6);
  Buf crack = silence(0.3);
  for (size_t i = 0; i < crack.size(); ++i)
    crack[i] = static_cast<float>(bp.run(n.white()) * env_ad(static_cast<double>(i) / kRate, 0.002, 0.06));
  mix(out, crack, 0, 0.8);
  return out;
}

// ---- the recipes, by file below "audio/" ----

using Recipe = std::function<Made(Noise&)>;

Made one(Buf b) {
  return {std::move(b), Shape::OneShot};
}

std::map<std::string, Recipe> recipes() {
  std::map<std::string, Recipe> r;
  const double pitches[] = {1.0, 0.9, 1.12};
  for (int k = 1; k <= 3; ++k) {
    const double p = pitches[k - 1];
    const std::string s = std::to_string(k);
    r["blocks/grass" + s] = [p](Noise& n) { return one(ground(n, p)); };
    r["blocks/stone" + s] = [p](Noise& n) { return one(stone(n, p)); };
    r["blocks/wood" + s] = [p](Noise& n) { return one(wood(n, p)); };
    r["blocks/cloth" + s] = [p](Noise& n) { return one(cloth(n, p)); };
    r["blocks/sand" + s] = [p](Noise& n) { return one(sand(n, p)); };
    r["blocks/snow" + s] = [p](Noise& n) { return one(snow(n, p)); };
    r["blocks/explode" + s] = [p, k](Noise& n) { return one(explosion(n, p, 1.6 + 0.2 * k)); };
    // The pick-up: a short rising pop, higher for each of the three.
    r["player/collect" + s] = [k](Noise&) {
      const double f = 520 + 90 * k;
      Buf out = silence(0.14);
      double ph = 0;
      for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        ph += 2 * kPi * f * (1 + std::min(1.0, t / 0.05)) / kRate;
        out[i] = static_cast<float>((std::sin(ph) + 0.3 * std::sin(2 * ph)) * env_ad(t, 0.004, 0.035));
      }
      return one(out);
    };
  }
  r["blocks/glass1"] = [](Noise& n) { return one(glass(n)); };

  // Clicks: the button click and the softer tick of the world-scale button.
  r["misc/click2"] = [](Noise& n) {
    Buf out = modes({{1400, 0.012, 0.7}, {2800, 0.006, 0.3}}, 0.06);
    mix(out, noise_burst(n, 2500, 1.0, 0.0005, 0.002, 0.01), 0, 0.3);
    return one(out);
  };
  r["misc/click1"] = [](Noise&) { return one(modes({{2200, 0.008, 0.7}, {3300, 0.004, 0.2}}, 0.04)); };
  r["misc/fuse"] = [](Noise& n) {
    // A sputtering hiss for the four seconds of the fuse.
    Buf out = hiss(n, 3.8, 4200, Curve{{0, 0.5}, {0.05, 1}, {0.9, 0.9}, {1, 0.3}});
    OnePole sputter(30);
    for (float& s : out)
      s = static_cast<float>(s * (0.6 + 0.4 * std::tanh(std::fabs(sputter.run(n.white())) * 30)));
    for (int k = 0; k < 50; ++k)
      mix(out, noise_burst(n, 3000 + n.rng().unit() * 3000, 2, 0.0005, 0.004, 0.02), n.rng().unit() * 3.7,
          0.8);
    return one(out);
  };
  r["misc/ignite"] = [](Noise& n) {
    // Flint struck on steel, and the flame catching.
    Buf out = scrape(n, 0.07, 3500);
    mix(out, modes({{3800, 0.01, 0.4}, {5200, 0.008, 0.3}}, 0.04), 0.05, 0.8);
    Buf whoosh = silence(0.4);
    OnePole lp(600);
    for (size_t i = 0; i < whoosh.size(); ++i) {
      const double u = static_cast<double>(i) / whoosh.size();
      whoosh[i] = static_cast<float>(lp.run(n.white()) * std::sin(kPi * u) * 2.5);
    }
    mix(out, whoosh, 0.06, 1.0);
    return one(out);
  };
  r["misc/smith"] = [](Noise& n) {
    // Two hammer blows on an anvil.
    Buf out = metal(980, 0.18);
    mix(out, noise_burst(n, 3000, 1.0, 0.0005, 0.004, 0.02), 0, 0.5);
    mix(out, metal(980, 0.18), 0.32, 0.7);
    mix(out, noise_burst(n, 3000, 1.0, 0.0005, 0.004, 0.02), 0.32, 0.35);
    return one(out);
  };

  // Objects.
  r["objects/chestopen"] = [](Noise& n) {
    Buf out = creak(n, 0.45, 38, 70, {420, 930, 1750});
    mix(out, knock(n, 1.3, 0.7), 0.46, 0.5);
    return one(out);
  };
  r["objects/chestclosed"] = [](Noise& n) {
    Buf out = creak(n, 0.14, 60, 40, {420, 930, 1750});
    mix(out, knock(n, 0.9, 1.3), 0.13, 1.4);
    return one(out);
  };
  r["objects/door_open"] = [](Noise& n) {
    Buf out = latch(n);
    mix(out, creak(n, 0.6, 24, 46, {330, 760, 1500}), 0.04, 0.8);
    return one(out);
  };
  r["objects/door_close"] = [](Noise& n) {
    Buf out = knock(n, 0.8, 1.5);
    mix(out, latch(n), 0.03, 0.7);
    return one(out);
  };
  r["objects/furnace_open"] = [](Noise& n) {
    Buf out = scrape(n, 0.35, 650);
    mix(out, metal(620, 0.05), 0.3, 0.4);
    return one(out);
  };
  r["objects/furnace_close"] = [](Noise& n) {
    Buf out = scrape(n, 0.15, 700);
    mix(out, modes({{180, 0.06, 0.9}, {410, 0.04, 0.5}, {950, 0.02, 0.3}}, 0.3), 0.13, 1.2);
    mix(out, metal(700, 0.04), 0.14, 0.3);
    return one(out);
  };
  r["objects/table_open"] = [](Noise& n) {
    Buf out = wood(n, 1.2);
    mix(out, wood(n, 1.35), 0.11, 0.8);
    return one(out);
  };
  r["objects/table_close"] = [](Noise& n) {
    Buf out = wood(n, 0.85);
    mix(out, grains(n, Grains{8, 0.08, 0.004, 2200, 1.2, 0.3, Curve{{0, 1}, {1, 0.3}}}), 0.05, 0.4);
    return one(out);
  };
  r["objects/bow1"] = [](Noise& n) {
    // The string's twang and the arrow's whoosh.
    Buf out = pluck(n, 110, 0.45, 0.993);
    Buf whoosh = silence(0.22);
    Biquad bp(Kind::Bandpass, 800, 1.2);
    for (size_t i = 0; i < whoosh.size(); ++i) {
      const double u = static_cast<double>(i) / whoosh.size();
      if (i % 16 == 0) bp.set(800 + 2600 * u, 1.2);
      whoosh[i] = static_cast<float>(bp.run(n.white()) * std::sin(kPi * u));
    }
    mix(out, whoosh, 0.01, 0.8);
    return one(out);
  };

  // The player.
  r["player/eating"] = [](Noise& n) {
    // Four bites, crunchy and a little wet.
    Buf out;
    for (int k = 0; k < 4; ++k) {
      Grains g{22, 0.08, 0.005, 1500, 1.0, 0.4, Curve{{0, 1}, {1, 0.3}}};
      Buf bite = grains(n, g);
      mix(bite, noise_burst(n, 400, 0.9, 0.005, 0.03, 0.1), 0, 1.5);
      mix(out, bite, 0.05 + k * 0.27 + 0.03 * n.rng().unit(), 1.0);
    }
    return one(out);
  };
  r["player/hit1"] = [](Noise& n) {
    Buf out = silence(0.22);
    double ph = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      ph += 2 * kPi * (55 + 90 * std::exp(-t * 25)) / kRate;
      out[i] = static_cast<float>(std::sin(ph) * env_ad(t, 0.003, 0.06));
    }
    Biquad lp(Kind::Lowpass, 900, 0.7);
    Buf smack = silence(0.05);
    for (size_t i = 0; i < smack.size(); ++i)
      smack[i] = static_cast<float>(lp.run(n.white()) * env_ad(static_cast<double>(i) / kRate, 0.001, 0.015));
    mix(out, smack, 0, 0.9);
    return one(out);
  };
  r["player/teleport"] = [](Noise& n) {
    // A shimmering rise.
    const double len = 2.0;
    Buf out = silence(len);
    Biquad bp(Kind::Bandpass, 400, 4);
    double p1 = 0, p2 = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      const double t = static_cast<double>(i) / kRate, u = t / len;
      const double f = 220 * std::pow(7.0, u);
      p1 += 2 * kPi * f / kRate;
      p2 += 2 * kPi * f * 1.007 / kRate;
      if (i % 16 == 0) bp.set(f * 2, 4);
      const double shimmer = 0.75 + 0.25 * std::sin(2 * kPi * 11 * t);
      const double tone = (std::sin(p1) + std::sin(p2)) * 0.4 + bp.run(n.white()) * 0.8;
      out[i] = static_cast<float>(tone * shimmer * std::sin(kPi * std::min(1.0, u * 1.05)));
    }
    return one(out);
  };

  // Ambient.
  r["ambient/rain"] = [](Noise& n) { return Made{rain_loop(n), Shape::Loop}; };
  r["ambient/fire"] = [](Noise& n) { return Made{fire_loop(n), Shape::Loop}; };
  r["ambient/lightning"] = [](Noise& n) { return one(thunder(n)); };

  // Music.
  r["background/piano1"] = [](Noise&) { return Made{calm_piece(1), Shape::Music}; };
  r["background/piano2"] = [](Noise&) { return Made{calm_piece(2), Shape::Music}; };

  // Mobs.
  r["mobs/chicken/chicken"] = [](Noise& n) {
    Voice v = base_voice(0.09, Curve{{0, 780}, {1, 620}}, {{Curve(1000), 4, 1}, {Curve(2500), 5, 0.5}});
    v.breath = 0.15;
    v.attack = 0.008;
    v.release = 0.04;
    Buf out = sequence({voice(n, v), voice(n, v), voice(n, v)}, 0.06);
    return one(out);
  };
  r["mobs/chicken/chicken_hurt"] = [](Noise& n) {
    Voice v = base_voice(0.3, Curve{{0, 1100}, {0.3, 1450}, {1, 900}},
                         {{Curve(1400), 3, 1}, {Curve(3000), 4, 0.5}});
    v.breath = 0.3;
    v.vibrato_rate = 18;
    v.vibrato_depth = 0.03;
    return one(voice(n, v));
  };
  r["mobs/cow/cow1"] = [](Noise& n) {
    // "Mmmoooo": the mouth opens and closes.
    Voice v = base_voice(1.3, Curve{{0, 108}, {0.35, 124}, {1, 98}},
                         {{Curve{{0, 280}, {0.25, 420}, {0.8, 480}, {1, 300}}, 5, 1},
                          {Curve{{0, 600}, {0.25, 820}, {0.8, 900}, {1, 650}}, 6, 0.6}});
    v.vibrato_rate = 5;
    v.vibrato_depth = 0.01;
    v.breath = 0.08;
    v.attack = 0.12;
    v.release = 0.3;
    return one(voice(n, v));
  };
  r["mobs/cow/cow_death"] = [](Noise& n) {
    Voice v = base_voice(1.0, Curve{{0, 125}, {1, 68}},
                         {{Curve{{0, 450}, {1, 320}}, 5, 1}, {Curve{{0, 850}, {1, 600}}, 6, 0.6}});
    v.breath = 0.25;
    v.attack = 0.05;
    v.release = 0.35;
    return one(voice(n, v));
  };
  r["mobs/pig/pig1"] = [](Noise& n) {
    // Two snorting grunts.
    Voice v = base_voice(0.15, Curve{{0, 180}, {1, 145}}, {{Curve(700), 3, 1}, {Curve(1800), 4, 0.5}});
    v.breath = 0.4;
    v.tremolo_rate = 40;
    v.tremolo_depth = 0.6;
    v.attack = 0.01;
    v.release = 0.05;
    return one(sequence({voice(n, v), voice(n, v)}, 0.07));
  };
  r["mobs/pig/pig_death"] = [](Noise& n) {
    Voice v =
        base_voice(0.8, Curve{{0, 700}, {0.3, 1000}, {1, 480}}, {{Curve(1200), 3, 1}, {Curve(2600), 4, 0.5}});
    v.vibrato_rate = 8;
    v.vibrato_depth = 0.03;
    v.breath = 0.2;
    return one(voice(n, v));
  };
  r["mobs/cat/meow1"] = [](Noise& n) {
    // "Mi-a-ow": the vowels open and round off.
    Voice v = base_voice(
        0.7, Curve{{0, 560}, {0.35, 760}, {1, 500}},
        {{Curve{{0, 350}, {0.35, 800}, {1, 500}}, 4, 1}, {Curve{{0, 2200}, {0.35, 1300}, {1, 900}}, 5, 0.6}});
    v.breath = 0.08;
    v.attack = 0.04;
    v.release = 0.15;
    return one(voice(n, v));
  };
  r["mobs/villager/villager1"] = [](Noise& n) {
    // A nasal "hrmm".
    Voice v = base_voice(0.55, Curve{{0, 150}, {0.4, 192}, {1, 140}},
                         {{Curve(260), 5, 1}, {Curve(1000), 6, 0.45}, {Curve(2300), 6, 0.25}});
    v.breath = 0.1;
    v.attack = 0.04;
    v.release = 0.12;
    return one(voice(n, v));
  };
  r["mobs/villager/villagerHit"] = [](Noise& n) {
    Voice v = base_voice(0.3, Curve{{0, 230}, {1, 165}}, {{Curve(500), 4, 1}, {Curve(1300), 5, 0.5}});
    v.breath = 0.3;
    v.attack = 0.01;
    return one(voice(n, v));
  };
  r["mobs/skeleton/skeletonHit"] = [](Noise& n) {
    // Bones rattling.
    Buf out = silence(0.35);
    for (int k = 0; k < 9; ++k) {
      const double f = 1700 + n.rng().unit() * 1600;
      mix(out, modes({{f, 0.01, 0.6}, {f * 1.6, 0.006, 0.3}}, 0.05), n.rng().unit() * 0.28,
          0.5 + 0.5 * n.rng().unit());
    }
    return one(out);
  };
  for (int k = 1; k <= 2; ++k) {
    r["mobs/sheep/sheep" + std::to_string(k)] = [k](Noise& n) {
      // "Baa-a-a": a bleat with a quick tremble.
      const double f = k == 1 ? 320 : 360;
      Voice v = base_voice(k == 1 ? 0.8 : 0.65, Curve{{0, f}, {0.2, f * 1.05}, {1, f * 0.92}},
                           {{Curve{{0, 500}, {0.15, 800}, {1, 750}}, 4, 1},
                            {Curve{{0, 1100}, {0.15, 1300}, {1, 1250}}, 5, 0.6}});
      v.tremolo_rate = 22;
      v.tremolo_depth = 0.7;
      v.breath = 0.12;
      v.attack = 0.03;
      v.release = 0.2;
      return one(voice(n, v));
    };
  }
  r["mobs/wolf/bark1"] = [](Noise& n) {
    Voice v = base_voice(0.13, Curve{{0, 460}, {1, 270}}, {{Curve(900), 3, 1}, {Curve(1800), 4, 0.5}});
    v.breath = 0.35;
    v.attack = 0.005;
    v.release = 0.05;
    return one(sequence({voice(n, v), voice(n, v)}, 0.13));
  };
  r["mobs/wolf/growl1"] = [](Noise& n) {
    Voice v =
        base_voice(1.1, Curve{{0, 78}, {0.5, 88}, {1, 74}}, {{Curve(420), 3, 1}, {Curve(1100), 4, 0.5}});
    v.tremolo_rate = 28;
    v.tremolo_depth = 0.8;
    v.breath = 0.5;
    v.jitter = 0.04;
    v.attack = 0.15;
    v.release = 0.3;
    return one(voice(n, v));
  };
  r["mobs/horse/horse_1"] = [](Noise& n) {
    // The whinny: a high trill falling away.
    Voice v =
        base_voice(1.2, Curve{{0, 820}, {0.2, 1080}, {1, 480}}, {{Curve(1000), 3, 1}, {Curve(2200), 4, 0.5}});
    v.vibrato_rate = 12;
    v.vibrato_depth = 0.08;
    v.breath = 0.2;
    v.attack = 0.05;
    v.release = 0.3;
    return one(voice(n, v));
  };
  r["mobs/horse/horse_2"] = [](Noise& n) {
    // A snort through the nose, fluttering.
    Buf out = hiss(n, 0.45, 900, Curve{{0, 0}, {0.1, 1}, {1, 0}});
    for (size_t i = 0; i < out.size(); ++i)
      out[i] *= static_cast<float>(0.5 + 0.5 * std::sin(2 * kPi * 32 * static_cast<double>(i) / kRate));
    return one(out);
  };
  r["mobs/horse/horse_3"] = [](Noise& n) {
    Voice v =
        base_voice(0.75, Curve{{0, 620}, {0.25, 700}, {1, 380}}, {{Curve(900), 3, 1}, {Curve(2000), 4, 0.5}});
    v.vibrato_rate = 14;
    v.vibrato_depth = 0.07;
    v.breath = 0.25;
    v.release = 0.2;
    return one(voice(n, v));
  };
  r["mobs/horse/horse_4"] = [](Noise& n) {
    // A soft nicker after a breath out.
    Buf out = hiss(n, 0.3, 700, Curve{{0, 0}, {0.2, 0.6}, {1, 0}});
    Voice v = base_voice(0.6, Curve{{0, 150}, {1, 130}}, {{Curve(500), 3, 1}, {Curve(1200), 4, 0.4}});
    v.tremolo_rate = 15;
    v.tremolo_depth = 0.8;
    v.breath = 0.2;
    mix(out, voice(n, v), 0.2, 1.0);
    return one(out);
  };
  r["mobs/zombie/zombie_random"] = [](Noise& n) {
    // A slow groan, "uuhh-aahh".
    Voice v = base_voice(
        1.4, Curve{{0, 84}, {0.4, 96}, {1, 74}},
        {{Curve{{0, 350}, {0.5, 600}, {1, 450}}, 4, 1}, {Curve{{0, 800}, {0.5, 1000}, {1, 850}}, 5, 0.5}});
    v.jitter = 0.05;
    v.breath = 0.3;
    v.tremolo_rate = 6;
    v.tremolo_depth = 0.3;
    v.attack = 0.2;
    v.release = 0.35;
    return one(voice(n, v));
  };
  r["mobs/zombie/zombie_hurt"] = [](Noise& n) {
    Voice v = base_voice(0.45, Curve{{0, 135}, {1, 100}}, {{Curve(550), 4, 1}, {Curve(1100), 5, 0.5}});
    v.jitter = 0.05;
    v.breath = 0.4;
    v.attack = 0.01;
    v.release = 0.12;
    return one(voice(n, v));
  };
  r["mobs/zombie/zombie_death"] = [](Noise& n) {
    Voice v = base_voice(1.6, Curve{{0, 104}, {1, 52}},
                         {{Curve{{0, 600}, {1, 300}}, 4, 1}, {Curve{{0, 1000}, {1, 700}}, 5, 0.5}});
    v.jitter = 0.06;
    v.breath = 0.35;
    v.attack = 0.03;
    v.release = 0.6;
    return one(voice(n, v));
  };
  r["mobs/spider/spider1"] = [](Noise& n) {
    Buf out = hiss(n, 0.6, 4200, Curve{{0, 0}, {0.2, 0.6}, {1, 0}});
    mix(out, chitter(n, 0.6, 28, 2600), 0, 0.9);
    return one(out);
  };
  r["mobs/spider/spider_death"] = [](Noise& n) {
    Buf out = hiss(n, 0.8, 3000, Curve{{0, 0}, {0.1, 1}, {1, 0}});
    Buf ch = chitter(n, 0.6, 35, 2000);
    mix(out, ch, 0.05, 0.8);
    return one(out);
  };
  r["mobs/iGolem/irongolemHit"] = [](Noise& n) {
    Buf out = modes({{220, 0.25, 0.7}, {530, 0.18, 0.5}, {880, 0.12, 0.35}, {1370, 0.08, 0.2}}, 0.8);
    mix(out, noise_burst(n, 300, 0.8, 0.002, 0.03, 0.1), 0, 1.5);
    return one(out);
  };
  r["mobs/creeper/say1"] = [](Noise& n) {
    return one(hiss(n, 0.9, 3400, Curve{{0, 0}, {0.8, 1}, {1, 0.6}}));
  };
  r["mobs/creeper/creeper_death"] = [](Noise& n) {
    Buf out = silence(0.55);
    Biquad lp(Kind::Lowpass, 2000, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      if (i % 16 == 0) lp.set(200 + 1800 * std::exp(-t * 8), 0.7);
      out[i] = static_cast<float>(lp.run(n.white()) * env_ad(t, 0.01, 0.14));
    }
    return one(out);
  };
  return r;
}

// The sound must start and end in silence, and a loop must run on from its end into its start.
void check(const std::string& file, const Made& m) {
  const Buf& b = m.buf;
  if (b.size() < 64) throw std::runtime_error("sound " + file + " is empty");
  if (m.shape == Shape::Loop) {
    float step = 0;
    for (size_t i = 1; i < b.size(); ++i) step = std::max(step, std::fabs(b[i] - b[i - 1]));
    if (std::fabs(b.front() - b.back()) > step)
      throw std::runtime_error("loop " + file + " has a jump at its seam");
  } else if (std::fabs(b.front()) > 1e-3f || std::fabs(b.back()) > 1e-3f) {
    throw std::runtime_error("sound " + file + " does not start and end in silence");
  }
}

// How loud each kind of sound is, as the RMS level of its loudest tenth of a second: material sounds
// come often and stay moderate, clicks are light, blasts and thunder are the loudest.
double loudness_for(std::string_view file) {
  auto starts = [file](std::string_view p) { return file.substr(0, p.size()) == p; };
  if (starts("misc/click")) return 0.09;
  if (starts("blocks/explode") || file == "ambient/lightning") return 0.3;
  if (starts("blocks/")) return 0.16;
  if (starts("player/collect") || file == "misc/fuse") return 0.14;
  if (starts("ambient/")) return 0.12;
  if (starts("mobs/")) return 0.2;
  return 0.18;
}

void set_level(Buf& b, double loud) {
  const size_t w = std::min(b.size(), static_cast<size_t>(samples_for(0.1)));
  double acc = 0, best = 0;
  float peak = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    acc += static_cast<double>(b[i]) * b[i];
    if (i >= w) acc -= static_cast<double>(b[i - w]) * b[i - w];
    best = std::max(best, acc);
    peak = std::max(peak, std::fabs(b[i]));
  }
  if (best <= 0 || peak <= 0) return;
  const double gain = std::min(loud / std::sqrt(best / static_cast<double>(w)), 0.95 / peak);
  for (float& x : b) x = static_cast<float>(x * gain);
}

}  // namespace

void gen_sounds(assetgen::Context& ctx) {
  const auto table = recipes();
  auto make = [&](std::string_view file) {
    const auto it = table.find(std::string(file));
    if (it == table.end()) throw std::runtime_error("no recipe for the sound " + std::string(file));
    Noise noise(hash_name(file));
    Made m = it->second(noise);
    highpass_dc(m.buf);
    if (m.shape != Shape::Music) set_level(m.buf, loudness_for(file));
    if (m.shape == Shape::OneShot) {
      trim_tail(m.buf, 0.0005);
      fade(m.buf, 0.004, 0.02);
      // A few milliseconds of silence in front keep the encoder's smearing of a sharp onset off the
      // first sample.
      m.buf.insert(m.buf.begin(), static_cast<size_t>(samples_for(0.006)), 0.0f);
    }
    check(std::string(file), m);
    const std::string path = "audio/" + std::string(file) + ".ogg";
    const auto serial = static_cast<std::uint32_t>(hash_name(path) & 0x7fffffffu);
    ctx.write_bytes(path,
                    assetgen::encode_ogg_vorbis(m.buf, kRate, serial, m.shape == Shape::Music ? 0.3f : 0.4f));
  };
  for (const auto& f : zandri::SoundLib::kClickFiles) make(f.file);
  for (const auto& f : zandri::SoundLib::kSoundFiles) make(f.file);
  if (table.size() != zandri::SoundLib::kClickFiles.size() + zandri::SoundLib::kSoundFiles.size())
    throw std::runtime_error("a sound recipe names a file the game does not load");
}
