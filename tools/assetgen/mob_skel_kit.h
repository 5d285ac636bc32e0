// Building blocks of the mob skeleton exports. Units are the mob's own points before its group's
// scale; y points up; the origin is the middle of the mob's height, so its feet stand at -height/2.
// Mobs face right; the game mirrors the skeleton to face left.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "assetgen/skel_export.h"

namespace assetgen::mobskel {

using Anim = SkelExport::Anim;
using Rot = SkelExport::Rot;
using Move = SkelExport::Move;

// One kind's export: the kind name and the resource path the game reads it from.
struct MobSkeleton {
  std::string kind;
  std::string path;
  SkelExport skel;
};

class Figure {
 public:
  SkelExport s;

  void bone(const std::string& name, const std::string& parent, float x, float y, float rotation = 0) {
    s.bone({name, parent, x, y, rotation, 0});
  }
  // A part shown w by h, centred at (x, y) in its bone's frame and turned by `rotation`.
  void part(const std::string& slot, const std::string& bone, const std::string& att, float x, float y,
            float w, float h, float rotation = 0) {
    SkelExport::Region r;
    r.x = x;
    r.y = y;
    r.width = w;
    r.height = h;
    r.rotation = rotation;
    s.slot(slot, bone, att, r);
  }
  // A part whose frame is cut upright but that lies along its bone: shown w wide and h tall, with
  // the frame turned a quarter.
  void lying(const std::string& slot, const std::string& bone, const std::string& att, float x, float y,
             float w, float h) {
    part(slot, bone, att, x, y, h, w, 90);
  }
  // A part hanging from its bone's origin: shown w by h with its top `overlap` above the origin.
  void hang(const std::string& slot, const std::string& bone, const std::string& att, float w, float h,
            float overlap = 0, float dx = 0) {
    part(slot, bone, att, dx, overlap - h / 2, w, h);
  }
  void anim(Anim a) { s.anim(std::move(a)); }
};

// 0, +a, 0, -a, 0 over t seconds; a negative a swings the other way first.
inline std::vector<Rot> swing(float a, float t, float base = 0) {
  return {{0, base}, {t / 4, base + a}, {t / 2, base}, {3 * t / 4, base - a}, {t, base}};
}
// Up and down twice a cycle (a body that bobs with every step).
inline std::vector<Move> bob(float dy, float t, float dx = 0) {
  return {{0, dx, 0}, {t / 4, dx, dy}, {t / 2, dx, 0}, {3 * t / 4, dx, dy}, {t, dx, 0}};
}
// One slow rise and fall over t seconds.
inline std::vector<Move> breathe(float dy, float t) {
  return {{0, 0, 0}, {t / 2, 0, dy}, {t, 0, 0}};
}
inline std::vector<Rot> nod(float a, float t) {
  return {{0, 0}, {t / 2, a}, {t, 0}};
}
inline std::vector<Rot> hold(float a) {
  return {{0, a}};
}

// The thirteen exports.
std::vector<MobSkeleton> animal_skeletons();   // sheep, chicken, cow, horse, pig, ocelot, wolf
std::vector<MobSkeleton> monster_skeletons();  // creeper, skeleton, snow golem, spider, villager, zombie

inline std::string mob_skeleton_path(const std::string& kind) {
  if (kind == "snow_golem") return "root_lib/data/mob_data/snow_golem/snowman_spine.json";
  return "root_lib/data/mob_data/" + kind + "_data/" + kind + "_spine.json";
}

}  // namespace assetgen::mobskel
