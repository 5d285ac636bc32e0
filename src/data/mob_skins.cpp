/*
 * Turns a compact text description of each mob texture layout into a SheetTable and hands the
 * tables out by name or as a list. The text is parsed once, on the first call that needs a table,
 * and all atlases are built together at that moment. Both lookups then give pointers into that one
 * static vector, which is not changed again, so the pointers stay valid for as long as the
 * program's statics live. The list of image paths is separate data and plays no part in the
 * parsing.
 */
#include "data/mob_skins.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace zandri {

namespace {

// The width and height are the content size the frame coordinates are measured in, which need not
// be an image's pixel size.
struct AtlasText {
  const char* name;
  int w, h;
  // "frame: x, y, w x h; ..." in frame order.
  const char* frames;
};

// A frame's place in its text is its frame number, counted from 1, so inserting or moving an entry
// renumbers those after it. Two names may cover the same rectangle and still be separate frames:
// in cow_skin, leg_rf is 3 and leg_lb is 6, both at 0, 40. Adjacent literals join into one text,
// so a line break inside an entry changes nothing.
constexpr AtlasText kAtlases[] = {
    {"cat_skin", 64, 32,
     "head_right: 0, 5, 5x5; head_front: 5, 5, 5x5; ear: 0, 12, 2x1; tail1: 0, 16, 1x8; tail2: 4, 16, 1x8; "
     "leg_front: 8, 15, 2x6; muzzle: 0, 26, 2x2; body_right: 20, 6, 6x16; leg_back: 40, 2, 2x10"},
    {"chicken_skin", 128, 64,
     "head_right: 0, 6, 6x12; head_front: 6, 6, 8x12; beak: 28, 4, 4x4; wodle: 28, 12, 4x4; "
     "body_right: 0, 30, 12x16; wing_right: 48, 38, 12x8; leg: 70, 6, 6x10; foot: 64, 2, 2x4"},
    {"cow_skin", 128, 64,
     "head_right: 0, 12, 12x16; body_right: 36, 28, 20x36; leg_rf: 0, 40, 8x24; leg_lf: 8, 40, 8x24; "
     "leg_rb: 16, 40, 8x24; leg_lb: 0, 40, 8x24; utter_right: 104, 4, 4x12; horn_right: 44, 2, 2x6; "
     "head_front: 20, 20, 16x16"},
    {"creeper_skin", 128, 64,
     "head_right: 0, 16, 16x16; body_right: 32, 40, 8x24; leg: 0, 40, 8x12; head_front: 16, 16, 16x16"},
    {"horse_skin", 128, 128,
     "ear: 0, 1, 1x3; head: 0, 7, 7x5; tail_lower: 24, 10, 7x4; tail_mid: 44, 3, 3x2; tail_upper: 38, 14, "
     "7x4; "
     "mane: 58, 4, 4x16; stirups_one: 70, 1, 1x6; stirups_two: 74, 6, 2x2; stirups_three: 80, 1, 1x6; "
     "bridle_clamp: 74, 15, 2x2; cantle_one: 80, 8, 8x1; cantle_two: 80, 11, 2x1; pommel: 106, 11, 2x1; "
     "neck: 0, 20, 8x14; upper_jaw_right: 24, 24, 6x3; lower_jaw_right: 24, 32, 5x2; reigns: 60, 26, 16x3; "
     "bridle: 81, 24, 7x5; chest: 3, 37, 8x8; front_left_leg_upper: 44, 33, 4x8; "
     "front_left_leg_middle: 44, 44, 3x5; front_left_leg_lower: 44, 55, 4x3; "
     "front_right_leg_upper: 60, 33, 4x8; front_right_leg_middle: 60, 44, 3x5; "
     "front_right_leg_lower: 60, 55, 4x3; rear_left_leg_upper: 78, 34, 5x9; rear_left_leg_middle: 78, 46, "
     "3x5; "
     "rear_left_leg_lower: 78, 55, 4x3; rear_right_leg_upper: 96, 34, 5x9; rear_right_leg_middle: 96, 46, "
     "3x5; "
     "rear_right_leg_lower: 96, 55, 4x3; body: 0, 58, 24x10"},
    {"horse_markings", 128, 128,
     "neck_markings: 0, 20, 8x14; fl_leg_markings: 44, 33, 4x8; fr_leg_markings: 60, 33, 4x8; "
     "rl_leg_markings: 78, 34, 5x9; rr_leg_markings: 96, 34, 5x9; body_markings: 0, 58, 24x10"},
    {"iron_skin", 256, 256,
     "head_right: 0, 16, 16x20; leg_right: 74, 10, 10x32; leg_left: 142, 10, 10x32; nose: 48, 4, 4x8; "
     "arm_right: 120, 54, 12x60; arm_left: 120, 128, 12x60; body1: 0, 102, 22x24; body2: 0, 152, 12x10"},
    {"pig_skin", 128, 64,
     "head_right: 0, 16, 16x16; body_right: 56, 32, 16x32; leg_rf: 0, 40, 8x12; leg_rb: 16, 40, 8x12; "
     "leg_lf: 16, 40, 8x12; leg_lb: 0, 40, 8x12; snout: 32, 34, 2x6; head_front: 24, 24, 16x16"},
    {"sheep_skin", 128, 64,
     "head_right: 0, 16, 16x12; body_right: 56, 28, 12x32; leg_rf: 0, 40, 8x24; leg_rb: 16, 40, 8x24; "
     "leg_lf: 16, 40, 8x24; leg_lb: 0, 40, 8x24; head_front: 24, 24, 16x16"},
    {"sheep_fur", 128, 64,
     "head_right_wool: 0, 12, 12x12; body_right_wool: 56, 28, 12x32; leg_rf_wool: 0, 40, 8x12; "
     "leg_rb_wool: 16, 40, 8x12; leg_lf_wool: 16, 40, 8x12; leg_lb_wool: 0, 40, 8x12; "
     "head_front_wool: 12, 12, 12x12"},
    {"skeleton_skin", 128, 64,
     "head_right: 0, 16, 16x16; body_right: 32, 40, 8x24; leg: 0, 36, 4x24; arm: 80, 36, 4x24; "
     "head_front: 16, 16, 16x16; head_acc: 64, 16, 16x16"},
    {"snow_skin", 64, 64,
     "head_right: 0, 8, 8x8; body_right: 0, 26, 10x10; leg: 0, 48, 12x12; arm: 32, 2, 14x2"},
    {"spider_skin", 128, 64,
     "head_right: 64, 24, 16x16; body2: 0, 48, 24x16; body1: 0, 12, 12x12; leg1: 36, 4, 4x4; leg2: 40, 4, "
     "10x4; "
     "head_front: 80, 24, 16x16"},
    {"villager_skin", 128, 128,
     "head_right: 0, 16, 16x20; body_right: 32, 52, 12x24; leg: 0, 52, 8x24; arm1: 88, 52, 8x16; "
     "arm2: 80, 84, 8x8; clothing: 0, 88, 12x40; nose: 48, 4, 4x8"},
    {"wolf_skin", 128, 64,
     "head_right: 0, 8, 8x12; head_front: 8, 8, 12x12; fur: 42, 14, 14x12; muzzle: 0, 28, 8x6; ear: 32, 30, "
     "2x4; "
     "leg: 0, 40, 4x16; tail: 18, 40, 2x2; body_right: 36, 40, 12x18"},
    {"wolf_collar_skin", 64, 32, "collar: 28, 0, 1x7"},
    {"zombie_skin", 128, 128,
     "head_right: 0, 16, 16x16; body_right: 32, 40, 8x24; leg: 0, 40, 8x24; arm: 80, 40, 8x24; "
     "head_front: 16, 16, 16x16"},
};

// Takes the next number off the front of the view, so repeated calls walk through an entry.
// Separators go first because from_chars does not skip leading spaces; it then stops by itself at
// the first non-digit, so "6x16" gives 6 on one call and 16 on the next.
int parse_int(std::string_view& s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == ',' || s.front() == 'x')) s.remove_prefix(1);
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // A semicolon is not skipped above, so an entry with too few numbers fails here instead of
  // borrowing from the next one. A number too large for int also ends here.
  if (ec != std::errc()) throw std::logic_error("bad atlas text");
  s.remove_prefix(static_cast<size_t>(p - s.data()));
  return v;
}

SheetTable build(const AtlasText& a) {
  SheetTable t(a.name, a.w, a.h);
  std::string_view s = a.frames;
  while (!s.empty()) {
    while (!s.empty() && (s.front() == ' ' || s.front() == ';')) s.remove_prefix(1);
    // Trailing separators may have used up the text, so it is tested again before a name is read.
    if (s.empty()) break;
    auto colon = s.find(':');
    std::string_view name = s.substr(0, colon);
    s.remove_prefix(colon + 1);
    FrameRect r;
    // Each call consumes text, so these four must stay in this order. For "ear: 0, 12, 2x1" they
    // give 0, 12, 2 and 1.
    r.x = parse_int(s);
    r.y = parse_int(s);
    r.width = parse_int(s);
    r.height = parse_int(s);
    // The name still points into the literal; the table stores its own copy as the key.
    t.add(r, {name});
  }
  return t;
}

const std::vector<SheetTable>& tables() {
  // If parsing throws, the static stays unset and the next call tries again.
  static const std::vector<SheetTable> all = [] {
    std::vector<SheetTable> v;
    for (const auto& a : kAtlases) v.push_back(build(a));
    return v;
  }();
  return all;
}

}  // namespace

const SheetTable* mob_atlas(std::string_view name) {
  for (const auto& t : tables())
    if (t.name() == name) return &t;
  return nullptr;
}

const std::vector<const SheetTable*>& mob_atlases() {
  static const std::vector<const SheetTable*> all = [] {
    std::vector<const SheetTable*> v;
    // Binding by reference matters: the address must be that of the stored table, not of a loop
    // copy.
    for (const auto& t : tables()) v.push_back(&t);
    return v;
  }();
  return all;
}

const std::vector<MobAtlasUse>& mob_atlas_images() {
  // Names and paths are views of string literals, so they outlive the list. iron_skin has no
  // entry, so positions differ from those in mob_atlases() and the two lists must be matched by
  // atlas name.
  static const std::vector<MobAtlasUse> uses = {
      {"cat_skin", {"mobs/cat/black.png", "mobs/cat/red.png", "mobs/cat/siamese.png", "mobs/cat/ocelot.png"}},
      {"chicken_skin", {"mobs/chicken.png", "mobs/entity/chicken.png"}},
      {"cow_skin", {"mobs/cow/cow.png"}},
      {"creeper_skin", {"mobs/creeper/creeper.png"}},
      {"horse_skin",
       {"mobs/horse/horse_black.png", "mobs/horse/horse_white.png", "mobs/horse/horse_brown.png"}},
      {"horse_markings", {"mobs/horse/horse_markings_white.png", "mobs/horse/horse_markings_whitefield.png"}},
      {"pig_skin", {"mobs/pig/pig.png"}},
      {"sheep_skin", {"mobs/sheep/sheep.png"}},
      {"sheep_fur", {"mobs/sheep/sheep_fur.png"}},
      {"skeleton_skin", {"mobs/skeleton/skeleton.png"}},
      {"snow_skin", {"mobs/snowman.png"}},
      {"spider_skin", {"mobs/spider/spider.png"}},
      {"villager_skin",
       {"mobs/villager/butcher.png", "mobs/villager/farmer.png", "mobs/villager/librarian.png",
        "mobs/villager/priest.png", "mobs/villager/smith.png", "mobs/villager/villager.png"}},
      {"wolf_skin", {"mobs/wolf/wolf.png"}},
      {"wolf_collar_skin", {"mobs/wolf/wolf_collar.png"}},
      {"zombie_skin", {"mobs/zombie/zombie.png"}},
  };
  return uses;
}

}  // namespace zandri
