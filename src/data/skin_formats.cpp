/*
 * Tells player skin layouts apart by image size, builds the frame tables that cut such an image
 * into named body parts, and describes the front-view figure drawn from them. A size becomes a
 * format key, and that key selects the table, the preview scale and the sprite layout; the
 * layout's frame names must match names the tables were built with. Tables, armour slots and the
 * built-in skin set are made on first use and then shared by reference or pointer.
 */
#include "data/skin_formats.h"

#include <array>

namespace zandri {

namespace {

constexpr std::array<const char*, 4> kFaces = {"right", "front", "left", "back"};

// x and y are the top left corner of the strip of four side faces, s is the width of the right and
// left faces and f that of the front and back ones.
struct Part {
  const char* name;
  int y, x, s, f;
  bool overlay;
};

// Parts of the new formats in frame order (64-wide units).
constexpr Part kNewParts[] = {
    {"head", 8, 0, 8, 8, false},       {"hat", 8, 32, 8, 8, false},        {"right_leg", 20, 0, 4, 4, false},
    {"body", 20, 16, 4, 8, false},     {"right_arm", 20, 40, 4, 4, false}, {"right_leg", 36, 0, 4, 4, true},
    {"body", 36, 16, 4, 8, true},      {"right_arm", 36, 40, 4, 4, true},  {"left_leg", 52, 0, 4, 4, true},
    {"left_leg", 52, 16, 4, 4, false}, {"left_arm", 52, 32, 4, 4, false},  {"left_arm", 52, 48, 4, 4, true},
};

int height_of(const Part& p) {
  return std::string_view(p.name) == "head" || std::string_view(p.name) == "hat" ? 8 : 12;
}

// Lays the four faces side by side from p.x. The body (x 16, s 4, f 8) gets left edges 16, 20, 28
// and 32 with widths 4, 8, 4 and 8; k = 2 doubles all of these for the large sheets.
void add_part(SheetTable& t, const Part& p, int k) {
  const int h = height_of(p);
  const int xs[4] = {p.x, p.x + p.s, p.x + p.s + p.f, p.x + 2 * p.s + p.f};
  const int ws[4] = {p.s, p.f, p.s, p.f};
  for (int i = 0; i < 4; ++i) {
    std::string nm =
        std::string(p.name) + "_" + kFaces[static_cast<size_t>(i)] + (p.overlay ? "_overlay" : "");
    t.add({xs[i] * k, p.y * k, ws[i] * k, h * k}, {nm});
  }
}

SheetTable make_new(const char* key, int k) {
  SheetTable t(key, 64 * k, 64 * k);
  for (const auto& p : kNewParts) add_part(t, p, k);
  return t;
}

// Takes head, hat and body from kNewParts by index 0, 1 and 3, so reordering that table changes
// this one too. Arms and legs have one drawing for both sides: the outer face of the right leg is
// also the outer face of the left one, which is why rectangles repeat or carry two names.
SheetTable make_old(const char* key, int k) {
  SheetTable t(key, 64 * k, 32 * k);
  add_part(t, kNewParts[0], k);
  add_part(t, kNewParts[1], k);
  auto r = [k](int x, int y, int w, int h) { return FrameRect{x * k, y * k, w * k, h * k}; };
  t.add(r(0, 20, 4, 12), {"right_leg_right"});
  t.add(r(0, 20, 4, 12), {"left_leg_left"});
  t.add(r(4, 20, 4, 12), {"leg_front"});
  t.add(r(8, 20, 4, 12), {"left_leg_right"});
  t.add(r(8, 20, 4, 12), {"right_leg_left"});
  t.add(r(12, 20, 4, 12), {"right_leg_back", "left_leg_back"});
  add_part(t, kNewParts[3], k);
  t.add(r(40, 20, 4, 12), {"right_arm_right", "left_arm_left"});
  t.add(r(44, 20, 4, 12), {"arm_front"});
  t.add(r(48, 20, 4, 12), {"right_arm_left", "left_arm_right"});
  t.add(r(52, 20, 4, 12), {"right_arm_back", "left_arm_back"});
  t.add(r(56, 20, 4, 12), {"placeholder"});
  return t;
}

}  // namespace

std::optional<std::string> skin_format_key(int width, int height) {
  // Compared as numbers: the joined text alone ("6432") would also match 643 x 2 or 6 x 432.
  if (width == 64 && height == 32) return "old_skin";
  if (width == 64 && height == 64) return "new_skin";
  if (width == 128 && height == 64) return "large_old_skin";
  if (width == 128 && height == 128) return "large_new_skin";
  return std::nullopt;
}

// All four tables are built on the first call, whatever the key. They are static, so callers may
// keep the pointer and must not delete it.
const SheetTable* skin_format(std::string_view key) {
  static const SheetTable old_skin = make_old("old_skin", 1);
  static const SheetTable new_skin = make_new("new_skin", 1);
  static const SheetTable large_old = make_old("large_old_skin", 2);
  static const SheetTable large_new = make_new("large_new_skin", 2);
  if (key == "old_skin") return &old_skin;
  if (key == "new_skin") return &new_skin;
  if (key == "large_old_skin") return &large_old;
  if (key == "large_new_skin") return &large_new;
  return nullptr;
}

double skin_preview_scale(std::string_view key) {
  if (key == "old_skin" || key == "new_skin") return 3;
  if (key == "large_old_skin" || key == "large_new_skin") return 1.5;
  return 0;
}

bool skin_format_is_new(std::string_view key) {
  return key == "new_skin" || key == "large_new_skin";
}

PreviewLayout skin_preview_layout(std::string_view key) {
  const auto s = static_cast<float>(skin_preview_scale(key));
  PreviewLayout l;
  // An unknown key has scale 0 and leaves with an empty layout, before the test below could take
  // it for an old format.
  if (s == 0) return l;
  if (!skin_format_is_new(key)) {
    l.sprites = {{"head_front", 0, -30, s, s}, {"hat_front", 0, -30, s, s}, {"body_front", 0, 0, s, s},
                 {"arm_front", -18, 0, s, s},  {"arm_front", 18, 0, -s, s}, {"leg_front", -6, 34, s, s},
                 {"leg_front", 6, 34, -s, s}};
    // Body, head, then hat are raised, so the hat ends frontmost. The numbers count from 1 in the
    // list above and must follow any change to its order.
    l.to_front = {3, 1, 2};
  } else {
    l.sprites = {{"head_front", 0, -30, s, s},      {"hat_front", 0, -30, s, s},
                 {"body_front", 0, 0, s, s},        {"body_front_overlay", 0, 0, s, s},
                 {"right_arm_front", -18, 0, s, s}, {"right_arm_front_overlay", -18, 0, s, s},
                 {"left_arm_front", 18, 0, s, s},   {"left_arm_front_overlay", 18, 0, s, s},
                 {"right_leg_front", -6, 34, s, s}, {"right_leg_front_overlay", -6, 34, s, s},
                 {"left_leg_front", 6, 34, s, s},   {"left_leg_front_overlay", 6, 34, s, s}};
    // These are the overlay sprites of body, arms and legs, each listed right after the part it
    // covers.
    l.to_front = {4, 6, 8, 10, 12};
  }
  return l;
}

const std::vector<ArmorSlot>& armor_slots() {
  // A negative xScale mirrors the one drawing that both sides share, as with the arm at -12 and
  // the arm at 12.
  static const std::vector<ArmorSlot> slots = {
      {"helmet", 1, {{"helmet_front", 0, -17, 1}, {"helmet_front_acc", 0, -17, 1}}},
      {"chestplate",
       2,
       {{"armor_arm_front", -12, 0, -1}, {"armor_front", 0, 0, 1}, {"armor_arm_front", 12, 0, 1}}},
      {"leggings", 3, {{"belt_front", 0, 8, 1}, {"legging_front", -4, 20, -1}, {"legging_front", 4, 20, 1}}},
      {"boots", 4, {{"boot_front", -4, 20, 1}, {"boot_front", 4, 20, -1}}},
  };
  return slots;
}

const ArmorSlot* armor_slot(std::string_view name) {
  for (const auto& s : armor_slots())
    if (s.name == name) return &s;
  return nullptr;
}

const std::set<std::string, std::less<>>& defaultSkins() {
  static const std::set<std::string, std::less<>> skins = {
      "bill.png",    "jill.png",  "joe.png",   "missy.png", "player.png",
      "pumpkin.png", "sarah.png", "steve.png", "tim.png",   "zombie.png"};
  return skins;
}

}  // namespace zandri
