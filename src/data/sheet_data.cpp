/*
 * Answers lookups in frame tables and holds the sprite-sheet tables themselves. Each of these
 * lives in a function-local static built on first use, so callers do not depend on the
 * initialization order of source files. Frames are numbered in the order they are added; a name
 * leads to a number, and the number to a rectangle. The search by name at the end joins these
 * tables with the mob, skin and armour ones.
 */
#include "data/sheet_data.h"

#include <algorithm>

#include "data/armor_data.h"
#include "data/mob_skins.h"
#include "data/skin_formats.h"

namespace zandri {

std::optional<int> SheetTable::getFrameIndex(std::string_view name) const {
  auto it = index_.find(name);
  if (it == index_.end()) return std::nullopt;
  return it->second;
}

std::optional<FrameRect> SheetTable::frame(int number) const {
  // Numbers start at 1, so 0 and negatives give nothing, and the last valid one equals
  // numFrames().
  if (number < 1 || number > numFrames()) return std::nullopt;
  return frames_[static_cast<size_t>(number - 1)];
}

// Scales and clips the edges rather than the size, so a cut frame keeps its visible part in place.
// For moon phase 5 (0, 64, 64x64) in a 512x252 image both scales are 2; the bottom edge at 256 is
// cut to 252, giving 0, 128, 128x124.
std::optional<PixelRect> SheetTable::frameInImage(int number, int image_width, int image_height) const {
  auto f = frame(number);
  // The content size is the divisor below, so it must be positive.
  if (!f || content_width_ <= 0 || content_height_ <= 0) return std::nullopt;
  const double sx = static_cast<double>(image_width) / content_width_;
  const double sy = static_cast<double>(image_height) / content_height_;
  double x0 = std::clamp(f->x * sx, 0.0, static_cast<double>(image_width));
  double y0 = std::clamp(f->y * sy, 0.0, static_cast<double>(image_height));
  double x1 = std::clamp((f->x + f->width) * sx, 0.0, static_cast<double>(image_width));
  double y1 = std::clamp((f->y + f->height) * sy, 0.0, static_cast<double>(image_height));
  // Clamping brings both edges of a frame outside the image to the same border, so no width or
  // height is left.
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

int SheetTable::add(FrameRect r) {
  frames_.push_back(r);
  return numFrames();
}

// All the names get the one new number. A name already in the table keeps its earlier number,
// because emplace does not overwrite.
int SheetTable::add(FrameRect r, std::initializer_list<std::string_view> names) {
  int n = add(r);
  for (auto nm : names) name_frame(nm, n);
  return n;
}

namespace {

SheetTable make(std::string name, int w, int h,
                std::initializer_list<std::pair<std::string_view, FrameRect>> frames) {
  SheetTable t(std::move(name), w, h);
  // The order of the braces in each table sets the frame numbers, so new frames belong at the end
  // if numbers are in use elsewhere.
  for (const auto& [nm, r] : frames) t.add(r, {nm});
  return t;
}

}  // namespace

const SheetTable& block_particleSheet() {
  static const SheetTable t =
      make("block_particleSheet", 32, 32,
           {{"particle_1", {16, 16, 8, 8}}, {"particle_2", {0, 0, 8, 8}}, {"particle_3", {24, 24, 8, 8}}});
  return t;
}

const SheetTable& chest_sheet() {
  static const SheetTable t = make(
      "chest_sheet", 128, 128,
      {{"chest_bot", {28, 66, 28, 20}}, {"chest_top", {84, 28, 28, 10}}, {"chest_latch", {0, 0, 8, 10}}});
  return t;
}

const SheetTable& fence_sheet() {
  static const SheetTable t = make("fence_sheet", 32, 32,
                                   {{"post", {5, 0, 6, 32}},
                                    {"cross_bar", {0, 0, 16, 5}},
                                    {"cross_bar2", {0, 0, 32, 5}},
                                    {"gate", {13, 8, 16, 20}},
                                    {"post2", {0, 0, 8, 32}},
                                    {"gate2", {0, 8, 32, 20}}});
  return t;
}

const SheetTable& moon_phases() {
  // The content height is 126 while the second row of cells reaches down to 128: the image sheet
  // clips those frames to the image (frameInImage).
  static const SheetTable t = [] {
    SheetTable s("moon_phases", 256, 126);
    const char* names[] = {"full", "waning_gibbous", "third_quarter", "waning_cresent",
                           "new",  "waxing_cresent", "first_quarter", "waxing_gibbous"};
    // Four cells to a row: i = 5 gives column 1 of row 1, so waxing_cresent is frame 6 at 64, 64.
    for (int i = 0; i < 8; ++i) s.add({64 * (i % 4), 64 * (i / 4), 64, 64}, {names[i]});
    return s;
  }();
  return t;
}

const SheetTable& creative_sheet() {
  static const SheetTable t =
      make("creative_sheet", 512, 512, {{"c_inventory", {0, 0, 390, 272}}, {"slider", {348, 34, 28, 224}}});
  return t;
}

const SheetTable& icon_sheet() {
  static const SheetTable t = [] {
    SheetTable s("icon_sheet", 512, 512);
    const char* kinds[] = {"bg", "bgDrain", "bgHit", "bgDrain1", "full", "half"};
    for (const char* row : {"health", "hunger"}) {
      const int y = std::string_view(row) == "health" ? 0 : 54;
      // Six frames to a row, so hunger_full (k = 4) is frame 11 at x = 32 + 72 = 104, y = 54. The
      // temporary string lives until add returns, which is enough because the name is copied.
      for (int k = 0; k < 6; ++k) s.add({32 + 18 * k, y, 18, 18}, {std::string(row) + "_" + kinds[k]});
    }
    return s;
  }();
  return t;
}

const SheetTable& inv_sheet() {
  static const SheetTable t = make("inv_sheet", 512, 512,
                                   {{"inventory", {0, 0, 352, 332}},
                                    {"item_frame", {14, 122, 36, 36}},
                                    {"player_bg", {50, 14, 108, 144}},
                                    {"option", {0, 332, 240, 64}}});
  return t;
}

const SheetTable& particle_sheet() {
  static const SheetTable t = [] {
    SheetTable s("particle_sheet", 256, 256);
    for (int k = 0; k < 7; ++k) s.add({16 * k, 0, 16, 16}, {"smoke_" + std::to_string(k + 1)});
    // The loop's 16-pixel step would put this frame at 112, so it is added on its own.
    s.add({120, 0, 16, 16}, {"smoke_8"});
    s.add({0, 48, 16, 16}, {"fire_1"});
    s.add({16, 48, 16, 16}, {"fire_2"});
    return s;
  }();
  return t;
}

const SheetTable& tab_sheet() {
  static const SheetTable t = make("tab_sheet", 512, 512,
                                   {{"slider_bar", {488, 0, 23, 30}},
                                    {"slider_barSelect", {464, 0, 23, 30}},
                                    {"tab", {0, 4, 56, 54}},
                                    {"tab_sel", {0, 64, 56, 54}}});
  return t;
}

const SheetTable& widget_sheet() {
  static const SheetTable t = make("widget_sheet", 512, 512,
                                   {{"action_bar", {1, 1, 362, 42}},
                                    {"select_box", {1, 45, 46, 46}},
                                    {"button_bg", {0, 92, 400, 40}},
                                    {"button_reg", {0, 132, 400, 40}},
                                    {"button_sel", {0, 172, 400, 40}}});
  return t;
}

std::vector<const SheetTable*> all_sheet_tables() {
  std::vector<const SheetTable*> out = {
      &block_particleSheet(), &chest_sheet(), &fence_sheet(),    &moon_phases(), &creative_sheet(),
      &icon_sheet(),          &inv_sheet(),   &particle_sheet(), &tab_sheet(),   &widget_sheet()};
  for (const auto* t : mob_atlases()) out.push_back(t);
  // sheet_table reads every pointer without testing it, so each key here must be one that
  // skin_format knows.
  for (const char* k : {"old_skin", "new_skin", "large_old_skin", "large_new_skin"})
    out.push_back(skin_format(k));
  out.push_back(&armor_skin_layer1());
  out.push_back(&armor_skin_layer2());
  return out;
}

// The first match in list order wins. The list is put together again on each call, so a caller
// that needs a table often does better to keep the pointer.
const SheetTable* sheet_table(std::string_view name) {
  for (const auto* t : all_sheet_tables())
    if (t->name() == name) return t;
  return nullptr;
}

}  // namespace zandri
