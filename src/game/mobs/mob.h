// A live mob and the record it is made from. The game fields of a mob (its kind, place, speed, life,
// mood and the counters of its per-second life) live here beside its drawn skeleton, its animation
// state and its health bar.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/objects.h"
#include "engine/skeleton.h"
#include "engine/timers.h"
#include "engine/transitions.h"
#include "libs/skeleton_binding.h"

namespace zandri {

struct MobKind;

// A ridden horse as the player's frame reads it.
struct RiddenHorse {
  double x = 0, y = 0, vx = 0;
  bool mirrored = false;
  bool saddled = false;  // a saddle that is set and not "none"
  bool onGround = false;
  std::string animation;  // "stand", "walk", "run", "jump" ...
  std::string state;
};

// What a mob is made from: a kind and a point, and for a stored mob the fields of its row.
struct MobSpec {
  std::string name;  // the kind
  double px = 0, py = 0;
  std::optional<double> life;        // missing: the kind's full life
  std::optional<std::string> baby;   // "baby" or "adult" (missing: adult)
  std::optional<std::string> color;  // wool or collar dye, horse coat
  std::optional<std::string> sheared;
  std::optional<std::string> fur;
  std::optional<double> counter;  // the stored fur counter
  std::optional<std::string> held, skin, tame;
  std::optional<double> gcnt;
  std::optional<bool> saddle;
  bool walk = false;        // start walking
  std::string sd = "none";  // the start direction
};

// The small bar over a wounded mob: a black back and a fill that shrinks toward its left end.
struct HealthBar {
  eng::GroupRef group;
  eng::RectRef fill;
  eng::Color colour{0, 1, 0, 1};
  float scale = 1;
};

// The mob's extent around its point, in level pixels, as drawn when it faces right.
struct MobBox {
  double left = -12, right = 12, top = -24, bottom = 0;
};

struct Mob {
  int id = 0;
  std::string name;  // the kind
  const MobKind* kind = nullptr;
  bool off_screen = false;

  // The drawing: the skeleton (its group sits in tile layer 3 at x, y) and its animation state.
  std::unique_ptr<DisplaySkeleton> sp;
  std::shared_ptr<eng::skel::AnimationState> anim;
  MobBox box;
  bool box_known = false;
  // The colour each image was drawn with, which a hit's red flash gives back.
  std::map<const eng::DisplayObject*, eng::Color> own_tint;

  double x = 0, y = 0;
  double vx = 0, vy = 0;
  bool onGround = false;

  std::string age = "adult";  // "baby", "adult", or "dead" (to be removed)
  double life = 0;
  double full_life = 0;
  std::string side, sound, food;
  std::string state = "stand";
  std::string animation;  // the name last set
  std::string dir = "none";
  double speed = 0.5;
  std::string mood = "nuetral";
  int mcounter = 0;
  std::optional<int> breed_counter;
  std::optional<long> indx;  // the breeding pair key; nothing: a kind that starts without one
  std::optional<int> gcnt;
  std::optional<int> pcnt;
  std::optional<std::string> color, fur, skin, tame, held;
  std::optional<double> fur_counter;
  std::optional<bool> saddle;
  bool mounted = false;
  std::optional<double> fric;  // ground friction a frame; nothing: the shared gravity's
  bool on_fire = false;
  bool under_shade = false;
  std::optional<std::string> explode;
  int turn_coolDown = 0;

  // A horse's own coat and markings, and the sheets cut from them.
  struct Coat {
    std::string coat, marks;
    eng::SheetRef coat_sheet, marks_sheet;
  };
  std::optional<Coat> horse;
  std::vector<eng::ObjectRef> att;   // a horse's saddle parts
  std::vector<eng::ObjectRef> wool;  // a sheep's wool
  eng::ObjectRef collar;             // a wolf's collar
  eng::ObjectRef tool;               // a skeleton's helmet
  // The kind's own steps once its images exist (wool, saddle, helmet, held item) are done.
  bool dressed = false;
  std::optional<double> fuse;  // a creeper's fuse distance while its fuse burns
  eng::Timer tim;              // a creeper's pending flash step
  eng::Tween trans;            // a creeper's swell or shrink

  std::optional<HealthBar> bar;
  eng::Timer ret;  // the pending hit recovery
  // The running step or climb: pixels still to rise and the rise per millisecond.
  double step_left = 0, step_rate = 0;
  bool stepping() const { return step_left > 0; }

  bool flipped() const { return sp && sp->skeleton.flipX; }
  // The drawn extent in level pixels.
  double left() const { return x + (flipped() ? -box.right : box.left); }
  double right() const { return x + (flipped() ? -box.left : box.right); }
  double top() const { return y + box.top; }
  double bottom() const { return y + box.bottom; }
};

// A projectile a mob shot: an item image flying under its own drop.
struct MobProjectile {
  std::string name;  // the item id: "arrow" or "snowball"
  eng::ObjectRef image;
  double x = 0, y = 0;
  double vx = 0, vy = 0;
  double drop = 0;
  bool alive = true;
};

}  // namespace zandri
