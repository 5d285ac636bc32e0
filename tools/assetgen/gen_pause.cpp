// The pictures of the in-game menus that the shared interface set lacks: the volume knob, the
// accent colour picker, the small board of the promotion page, and the logos and screenshots of
// the maker's other apps that the more screen promotes. Same look as the other menu pictures.
#include <cmath>
#include <string>

#include "assetgen/assetgen.h"
#include "assetgen/gui_draw.h"
#include "menus/game/color_picker.h"

using namespace gui;

namespace {

Canvas volume_knob() {
  Canvas c(64, 64);
  fill_circle(c, 32, 32, 31, pal::ink);
  fill_circle(c, 32, 32, 28, pal::brass_dark);
  fill_circle(c, 32, 31, 25, pal::brass);
  fill_circle(c, 28, 26, 8, shade(pal::brass, 1.2));
  return c;
}

Canvas picker() {
  Canvas c(zandri::kPickerW, zandri::kPickerH);
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const auto k = zandri::picker_colour((x + 0.5) / c.width(), (y + 0.5) / c.height());
      c.set(x, y,
            Rgba{static_cast<unsigned char>(std::lround(k[0] * 255)),
                 static_cast<unsigned char>(std::lround(k[1] * 255)),
                 static_cast<unsigned char>(std::lround(k[2] * 255)), 255});
    }
  return c;
}

Canvas small_board() {
  const int w = 400, h = 320;
  Canvas c(w, h);
  fill_rrect(c, 0, 0, w, h, 30, pal::ink);
  fill_rrect(c, 4, 4, w - 8, h - 8, 26, [](double, double v) { return mix(pal::wood_light, pal::wood, v); });
  wood_grain(c, 21, 4, 4, w - 8, h - 8, 26);
  fill_rrect(c, 16, 16, w - 32, h - 32, 18, pal::brass_dark);
  fill_rrect(c, 19, 19, w - 38, h - 38, 16,
             [](double, double v) { return mix(pal::slate, pal::slate_dark, v); });
  return c;
}

// An app logo: a rounded tile with a simple emblem in the app's colour, 192 pixels square (a row of
// three fits the more screen's caption box).
Canvas logo(int kind) {
  const Rgba tones[3] = {{88, 156, 220, 255}, {196, 92, 160, 255}, {112, 176, 72, 255}};
  const Rgba t = tones[kind];
  constexpr double k = 0.75;  // the emblems are laid out on a 256 grid
  Canvas c(192, 192);
  fill_rrect(c, 0, 0, 192, 192, 42, pal::ink);
  fill_rrect(c, 6, 6, 180, 180, 38, [&](double, double v) { return mix(shade(t, 1.25), shade(t, 0.7), v); });
  auto disc = [&](double x, double y, double r, Rgba col) { fill_circle(c, x * k, y * k, r * k, col); };
  if (kind == 0) {  // an island with a cloud
    fill_poly(c, {{56 * k, 140 * k}, {200 * k, 140 * k}, {150 * k, 210 * k}, {106 * k, 210 * k}}, pal::wood);
    fill_rrect(c, 56 * k, 124 * k, 144 * k, 20 * k, 10 * k, pal::leaf);
    disc(100, 80, 22, pal::cream);
    disc(132, 72, 28, pal::cream);
    disc(162, 84, 20, pal::cream);
  } else if (kind == 1) {  // marbles on a ramp
    line(c, 40 * k, 90 * k, 216 * k, 190 * k, 14 * k, pal::brass);
    disc(80, 92, 24, pal::cream);
    disc(150, 130, 24, pal::slate_light);
    disc(196, 166, 18, pal::brass);
  } else {  // a sprout on a field
    fill_rrect(c, 40 * k, 170 * k, 176 * k, 40 * k, 12 * k, pal::wood);
    line(c, 128 * k, 170 * k, 128 * k, 100 * k, 10 * k, pal::leaf);
    disc(104, 100, 22, pal::leaf);
    disc(152, 92, 26, pal::leaf);
  }
  return c;
}

// A screenshot of an app: sky, ground and the logo's emblem colours.
Canvas app_shot(int kind) {
  const Rgba skies[3] = {{150, 200, 240, 255}, {60, 40, 80, 255}, {180, 220, 250, 255}};
  Canvas c(480, 320);
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 480; ++x) c.set(x, y, mix(skies[kind], shade(skies[kind], 0.6), y / 320.0));
  assetgen::Rng rng(assetgen::hash_name("app_shot") + static_cast<std::uint64_t>(kind));
  for (int i = 0; i < 12; ++i) {
    const double x = rng.unit() * 480, w = 30 + rng.unit() * 60;
    fill_rrect(c, x, 220 + rng.unit() * 40, w, 24, 8, kind == 1 ? pal::brass : pal::leaf);
  }
  fill_rrect(c, 0, 270, 480, 50, 0, pal::wood);
  c.blit(logo(kind).scaled(96, 96), 192, 80);
  return c;
}

}  // namespace

void gen_pause(assetgen::Context& ctx) {
  const std::string g = "textures/global_gui/";
  ctx.write_png(g + "other/volume_button.png", volume_knob());
  ctx.write_png(g + "color_picker.png", picker());
  ctx.write_png(g + "menus/small_bg.png", small_board());
  const char* apps[3] = {"skyward_isles", "marble_run", "tiny_farm"};
  for (int i = 0; i < 3; ++i) {
    ctx.write_png(std::string("textures/logo/other_apps/") + apps[i] + ".png", logo(i));
    ctx.write_png(std::string("textures/logo/screen_shots/") + apps[i] + ".png", app_shot(i));
  }
}
