// The animals' skeletons: sheep, chicken, cow, horse, pig, ocelot and wolf. Four-legged kinds hang
// their legs from hips under the body and draw all four before the body, the far pair first; walking
// swings the legs in diagonal pairs.
#include <string>
#include <vector>

#include "assetgen/mob_skel_kit.h"

namespace assetgen::mobskel {

namespace {

constexpr float kWalk = 0.8f, kRun = 0.45f, kStand = 2.4f;

// Diagonal pairs: near front with far back, far front with near back.
void legs_walk(Anim& a, float angle, float t, const std::string& nf, const std::string& fb,
               const std::string& ff, const std::string& nb) {
  a.rotate[nf] = swing(angle, t);
  a.rotate[fb] = swing(angle, t);
  a.rotate[ff] = swing(-angle, t);
  a.rotate[nb] = swing(-angle, t);
}

// The walk, run and stand every four-legged kind has; `head` nods with the steps.
void gait(Figure& f, const std::string& head, float leg_angle, const char* nf = "leg_nf",
          const char* fb = "leg_fb", const char* ff = "leg_ff", const char* nb = "leg_nb") {
  {
    Anim a{"stand", kStand};
    a.rotate[head] = nod(-4, kStand);
    a.translate["body"] = breathe(0.5f, kStand);
    f.anim(a);
  }
  {
    Anim a{"walk", kWalk};
    legs_walk(a, leg_angle, kWalk, nf, fb, ff, nb);
    a.rotate[head] = swing(3, kWalk);
    a.translate["body"] = bob(0.6f, kWalk);
    f.anim(a);
  }
  {
    Anim a{"run", kRun};
    legs_walk(a, leg_angle * 1.6f, kRun, nf, fb, ff, nb);
    a.rotate[head] = hold(-8);
    a.rotate["body"] = swing(2, kRun);
    a.translate["body"] = bob(1.2f, kRun);
    f.anim(a);
  }
}

// Head down to the grass ahead, a few bites, and up again.
Anim eat(const std::string& head, float angle, float drop, float t = 1.6f) {
  Anim a{"eat", t};
  a.rotate[head] = {{0, 0},
                    {0.3f, angle},
                    {0.5f, angle + 8},
                    {0.7f, angle},
                    {0.9f, angle + 8},
                    {1.1f, angle},
                    {t - 0.25f, angle},
                    {t, 0}};
  a.translate[head] = {{0, 0, 0}, {0.3f, 0, -drop}, {t - 0.25f, 0, -drop}, {t, 0, 0}};
  return a;
}

MobSkeleton cow() {
  // 54 by 44: legs 18 under a body 20 deep, the head in front at shoulder height.
  Figure f;
  f.bone("root", "", 0, 0);
  f.bone("body", "root", 0, 0);
  f.bone("leg_ff", "body", 12, -5);
  f.bone("leg_fb", "body", -15, -5);
  f.bone("leg_nf", "body", 15, -5);
  f.bone("leg_nb", "body", -12, -5);
  f.bone("head", "body", 18, 8);
  f.hang("leg_lf", "leg_ff", "leg_lf", 7, 18, 1);
  f.hang("leg_lb", "leg_fb", "leg_lb", 7, 18, 1);
  f.hang("leg_rf", "leg_nf", "leg_rf", 7, 18, 1);
  f.hang("leg_rb", "leg_nb", "leg_rb", 7, 18, 1);
  f.lying("body", "body", "body_right", 0, 5, 42, 21);
  f.lying("utter", "body", "utter_right", -8, -6, 8, 4);
  f.part("head", "head", "head_right", 8, 1, 14, 15);
  f.part("horn", "head", "horn_right", 4, 10, 3, 6, -20);
  gait(f, "head", 20, "leg_nf", "leg_fb", "leg_ff", "leg_nb");
  f.anim(eat("head", -60, 8));
  return {"cow", mob_skeleton_path("cow"), f.s};
}

MobSkeleton pig() {
  // 40 by 28: short legs, a long body, a square head with its snout.
  Figure f;
  f.bone("root", "", 0, 0);
  f.bone("body", "root", 0, 0);
  f.bone("leg_ff", "body", 10, -4);
  f.bone("leg_fb", "body", -13, -4);
  f.bone("leg_nf", "body", 13, -4);
  f.bone("leg_nb", "body", -10, -4);
  f.bone("head", "body", 13, 2);
  f.hang("leg_lf", "leg_ff", "leg_lf", 7, 11, 1);
  f.hang("leg_lb", "leg_fb", "leg_lb", 7, 11, 1);
  f.hang("leg_rf", "leg_nf", "leg_rf", 7, 11, 1);
  f.hang("leg_rb", "leg_nb", "leg_rb", 7, 11, 1);
  f.lying("body", "body", "body_right", 0, 3, 34, 16);
  f.part("head", "head", "head_right", 7, 2, 15, 15);
  f.part("snout", "head", "snout", 15.5f, -1, 4, 7);
  gait(f, "head", 24, "leg_nf", "leg_fb", "leg_ff", "leg_nb");
  return {"pig", mob_skeleton_path("pig"), f.s};
}

MobSkeleton sheep() {
  // 46 by 42: thin legs under a thick fleece; the wool parts lie over the skin parts they cover.
  Figure f;
  f.bone("root", "", 0, 0);
  f.bone("body", "root", 0, 0);
  f.bone("leg_ff", "body", 11, -3);
  f.bone("leg_fb", "body", -14, -3);
  f.bone("leg_nf", "body", 14, -3);
  f.bone("leg_nb", "body", -11, -3);
  f.bone("head", "body", 17, 9);
  f.hang("leg_lf", "leg_ff", "leg_lf", 5, 18);
  f.hang("leg_lf_wool", "leg_ff", "leg_lf_wool", 7, 8, 2);
  f.hang("leg_lb", "leg_fb", "leg_lb", 5, 18);
  f.hang("leg_lb_wool", "leg_fb", "leg_lb_wool", 7, 8, 2);
  f.hang("leg_rf", "leg_nf", "leg_rf", 5, 18);
  f.hang("leg_rf_wool", "leg_nf", "leg_rf_wool", 7, 8, 2);
  f.hang("leg_rb", "leg_nb", "leg_rb", 5, 18);
  f.hang("leg_rb_wool", "leg_nb", "leg_rb_wool", 7, 8, 2);
  f.lying("body", "body", "body_right", 0, 6, 34, 15);
  f.lying("body_wool", "body", "body_right_wool", 0, 6, 42, 22);
  f.part("head", "head", "head_right", 6, -1, 12, 13);
  f.part("head_wool", "head", "head_right_wool", 2.5f, 4.5f, 8, 6);
  gait(f, "head", 18, "leg_nf", "leg_fb", "leg_ff", "leg_nb");
  f.anim(eat("head", -65, 9));
  return {"sheep", mob_skeleton_path("sheep"), f.s};
}

MobSkeleton chicken() {
  // 24 by 28: a round white body on two thin legs, a tall head with beak and wattle.
  Figure f;
  f.bone("root", "", 0, 0);
  f.bone("body", "root", 0, 0);
  f.bone("leg_far", "body", 2, -5);
  f.bone("leg_near", "body", -1, -5);
  f.bone("foot_far", "leg_far", 0, -7);
  f.bone("foot_near", "leg_near", 0, -7);
  f.bone("wing", "body", -1, 4);
  f.bone("head", "body", 5, 4);
  f.hang("leg_far", "leg_far", "leg", 2, 8, 1);
  f.part("foot_far", "foot_far", "foot", 1.5f, -0.5f, 2, 5, 90);
  f.hang("leg_near", "leg_near", "leg", 2, 8, 1);
  f.part("foot_near", "foot_near", "foot", 1.5f, -0.5f, 2, 5, 90);
  f.lying("body", "body", "body_right", -1, 0, 18, 13);
  f.part("wing", "wing", "wing_right", -1, -2, 11, 7);
  f.part("head", "head", "head_right", 2, 6, 7, 11);
  f.part("beak", "head", "beak", 6.5f, 8, 3, 2);
  f.part("wattle", "head", "wodle", 5.5f, 5, 2, 3);
  {
    Anim a{"stand", kStand};
    a.rotate["head"] = {{0, 0}, {0.8f, 0}, {1.0f, -10}, {1.2f, 0}, {kStand, 0}};
    f.anim(a);
  }
  {
    Anim a{"walk", 0.6f};
    a.rotate["leg_near"] = swing(30, 0.6f);
    a.rotate["leg_far"] = swing(-30, 0.6f);
    a.translate["head"] = {{0, 0, 0}, {0.15f, 1.5f, 0}, {0.3f, 0, 0}, {0.45f, 1.5f, 0}, {0.6f, 0, 0}};
    a.translate["body"] = bob(0.5f, 0.6f);
    f.anim(a);
  }
  {
    Anim a{"run", 0.3f};
    a.rotate["leg_near"] = swing(45, 0.3f);
    a.rotate["leg_far"] = swing(-45, 0.3f);
    a.rotate["wing"] = {{0, 0}, {0.075f, 40}, {0.15f, 0}, {0.225f, 40}, {0.3f, 0}};
    a.rotate["body"] = hold(-10);
    f.anim(a);
  }
  return {"chicken", mob_skeleton_path("chicken"), f.s};
}

MobSkeleton ocelot() {
  // 30 by 14 (drawn at 1.6): a long low body, a small head with ears and muzzle, a tail that curls up.
  Figure f;
  f.bone("root", "", 0, 0);
  f.bone("body", "root", 0, 0);
  f.bone("leg_ff", "body", 6, -1);
  f.bone("leg_fb", "body", -8, -1);
  f.bone("leg_nf", "body", 7.5f, -1);
  f.bone("leg_nb", "body", -6.5f, -1);
  f.bone("tail", "body", -9, 3, 160);
  f.bone("tail_tip", "tail", 5.5f, 0, -60);
  f.bone("head", "body", 8, 3);
  f.hang("leg_far_front", "leg_ff", "leg_front", 2, 7, 1);
  f.hang("leg_far_back", "leg_fb", "leg_back", 2.5f, 7, 1);
  f.hang("leg_near_front", "leg_nf", "leg_front", 2, 7, 1);
  f.hang("leg_near_back", "leg_nb", "leg_back", 2.5f, 7, 1);
  f.part("tail", "tail", "tail1", 3, 0, 1.5f, 6.5f, 90);
  f.part("tail_tip", "tail_tip", "tail2", 3, 0, 1.5f, 6.5f, 90);
  f.lying("body", "body", "body_right", 0, 1, 19, 6);
  f.part("ear_far", "head", "ear", 1, 6.5f, 2, 2);
  f.part("head", "head", "head_right", 3, 2.5f, 6, 6);
  f.part("ear_near", "head", "ear", 3.8f, 6.3f, 2, 2);
  f.part("muzzle", "head", "muzzle", 6.8f, 1, 2.2f, 2.2f);
  gait(f, "head", 24, "leg_nf", "leg_fb", "leg_ff", "leg_nb");
  {
    // Sitting up on the haunches: the body tilted up, the hind legs folded, the tail on the ground.
    Anim a{"sit", 0.5f};
    a.rotate["body"] = {{0, 0}, {0.25f, 28}};
    a.translate["body"] = {{0, 0, 0}, {0.25f, 0, -3.6f}};
    a.rotate["leg_ff"] = {{0, 0}, {0.25f, -28}};
    a.rotate["leg_nf"] = {{0, 0}, {0.25f, -28}};
    a.rotate["leg_fb"] = {{0, 0}, {0.25f, 62}};
    a.rotate["leg_nb"] = {{0, 0}, {0.25f, 62}};
    a.rotate["head"] = {{0, 0}, {0.25f, -28}};
    a.rotate["tail"] = {{0, 0}, {0.25f, -3}};
    a.rotate["tail_tip"] = {{0, 0}, {0.25f, 30}};
    f.anim(a);
  }
  return {"ocelot", mob_skeleton_path("ocelot"), f.s};
}

MobSkeleton wolf() {
  // 40 by 28: a lean body with a ruff at the shoulders, the collar at the neck, a long muzzle.
  Figure f;
  f.bone("root", "", 0, 0);
  f.bone("body", "root", 0, 0);
  f.bone("leg_ff", "body", 8, -1);
  f.bone("leg_fb", "body", -10, -1);
  f.bone("leg_nf", "body", 10, -1);
  f.bone("leg_nb", "body", -8, -1);
  f.bone("tail", "body", -11, 6, 210);
  f.bone("head", "body", 12, 7);
  f.hang("leg_far_front", "leg_ff", "leg", 4, 12, 1);
  f.hang("leg_far_back", "leg_fb", "leg", 4, 12, 1);
  f.hang("leg_near_front", "leg_nf", "leg", 4, 12, 1);
  f.hang("leg_near_back", "leg_nb", "leg", 4, 12, 1);
  f.part("tail", "tail", "tail", 5, 0, 3, 11, 90);
  f.lying("body", "body", "body_right", -1, 4, 23, 10);
  f.part("fur", "body", "fur", 8, 4, 12, 13);
  f.part("collar", "body", "collar", 12, 6, 3, 10, -10);
  f.part("ear_far", "head", "ear", 1.5f, 8, 2.5f, 4);
  f.part("head", "head", "head_right", 3, 2, 9, 9);
  f.part("ear_near", "head", "ear", 4, 8, 2.5f, 4);
  f.part("muzzle", "head", "muzzle", 9.5f, -0.5f, 6, 4);
  gait(f, "head", 24, "leg_nf", "leg_fb", "leg_ff", "leg_nb");
  {
    Anim a{"sit", 0.5f};
    a.rotate["body"] = {{0, 0}, {0.25f, 30}};
    a.translate["body"] = {{0, 0, 0}, {0.25f, 0, -6}};
    a.rotate["leg_ff"] = {{0, 0}, {0.25f, -30}};
    a.rotate["leg_nf"] = {{0, 0}, {0.25f, -30}};
    a.rotate["leg_fb"] = {{0, 0}, {0.25f, 60}};
    a.rotate["leg_nb"] = {{0, 0}, {0.25f, 60}};
    a.rotate["head"] = {{0, 0}, {0.25f, -30}};
    a.rotate["tail"] = {{0, 0}, {0.25f, -50}};
    f.anim(a);
  }
  {
    // A lunge: back on the haunches, then forward with the jaws.
    Anim a{"attack", 0.5f};
    a.translate["body"] = {{0, 0, 0}, {0.15f, -2, -1}, {0.3f, 5, 2}, {0.5f, 0, 0}};
    a.rotate["body"] = {{0, 0}, {0.15f, -5}, {0.3f, 8}, {0.5f, 0}};
    a.rotate["head"] = {{0, 0}, {0.3f, 10}, {0.4f, -6}, {0.5f, 0}};
    a.rotate["leg_ff"] = {{0, 0}, {0.3f, 40}, {0.5f, 0}};
    a.rotate["leg_nf"] = {{0, 0}, {0.3f, 50}, {0.5f, 0}};
    a.rotate["leg_fb"] = {{0, 0}, {0.3f, -30}, {0.5f, 0}};
    a.rotate["leg_nb"] = {{0, 0}, {0.3f, -25}, {0.5f, 0}};
    f.anim(a);
  }
  return {"wolf", mob_skeleton_path("wolf"), f.s};
}

MobSkeleton horse() {
  // 40 by 32 (drawn at 2): legs of three segments, a neck rising to the head, a tail of three.
  // Everything hangs from a pivot at the hind hips, so rearing turns the horse about its hind legs.
  // The saddle lies 4 above the origin, where the game seats its rider.
  Figure f;
  f.bone("root", "", 0, 0);
  f.bone("hind", "root", -8, -4.5f);
  f.bone("body", "hind", 8, 1);
  struct Leg {
    const char* bone;
    const char* name;  // frame prefix
    const char* marks;
    float x, uw, uh;
  };
  const Leg legs[] = {{"leg_ff", "front_left_leg", "fl_leg_markings", 7.5f, 3.5f, 6},
                      {"leg_fb", "rear_left_leg", "rl_leg_markings", -9.5f, 4.5f, 6.5f},
                      {"leg_nf", "front_right_leg", "fr_leg_markings", 9, 3.5f, 6},
                      {"leg_nb", "rear_right_leg", "rr_leg_markings", -8, 4.5f, 6.5f}};
  for (const auto& l : legs) {
    const std::string b = l.bone;
    f.bone(b, "body", l.x, -1);
    f.bone(b + "_mid", b, 0, -l.uh + 1);
    f.bone(b + "_low", b + "_mid", 0, -4.5f);
  }
  f.bone("tail", "body", -11, 5, 235);
  f.bone("tail_mid", "tail", 5, 0, 15);
  f.bone("tail_low", "tail_mid", 2.5f, 0, 10);
  f.bone("neck", "body", 8, 5);
  f.bone("head", "neck", 5, 10);
  for (const auto& l : legs) {
    const std::string b = l.bone, n = l.name;
    f.hang(n + "_upper", b, n + "_upper", l.uw, l.uh, 0.5f);
    f.hang(l.marks, b, l.marks, l.uw, l.uh, 0.5f);
    f.hang(n + "_middle", b + "_mid", n + "_middle", 2.8f, 5, 0.5f);
    f.hang(n + "_lower", b + "_low", n + "_lower", 3.6f, 3, 0.5f);
  }
  f.part("tail_upper", "tail", "tail_upper", 2.5f, 0, 6, 3.2f);
  f.part("tail_mid", "tail_mid", "tail_mid", 1.5f, 0, 3.5f, 2.6f);
  f.part("tail_lower", "tail_low", "tail_lower", 3, 0, 6.5f, 3.4f);
  f.part("body", "body", "body", 0, 2, 24, 10);
  f.part("body_markings", "body", "body_markings", 0, 2, 24, 10);
  f.part("chest", "body", "chest", 9, 2, 7, 8);
  // The saddle: seat, its raised back and front, the girth, a stirrup on its strap.
  f.part("stirrup_strap", "body", "stirups_one", 0, 3, 1, 7);
  f.part("stirrup", "body", "stirups_two", 0, -1, 2.5f, 2);
  f.part("girth", "body", "stirups_three", 3, 3.5f, 1.2f, 7);
  f.part("saddle", "body", "cantle_one", 0, 7.5f, 9, 1.8f);
  f.part("cantle", "body", "cantle_two", -4.2f, 8.6f, 2, 1.6f);
  f.part("pommel", "body", "pommel", 4.2f, 8.6f, 1.6f, 1.6f);
  // Neck and head lean forward; the mane runs along the back of the neck.
  f.part("neck", "neck", "neck", 2.5f, 5, 6, 12, -25);
  f.part("neck_markings", "neck", "neck_markings", 2.5f, 5, 6, 12, -25);
  f.part("mane", "neck", "mane", -0.6f, 6.5f, 2.2f, 12.5f, -25);
  f.part("reins", "neck", "reigns", 4, 4.8f, 16, 1, 9);
  f.part("ear", "head", "ear", -0.5f, 3.2f, 1.4f, 3, -15);
  f.part("head", "head", "head", 3, 0, 10, 5.5f, -35);
  f.part("upper_jaw", "head", "upper_jaw_right", 7.3f, -3.3f, 4.5f, 2.6f, -35);
  f.part("lower_jaw", "head", "lower_jaw_right", 6.5f, -4.6f, 4, 1.6f, -35);
  f.part("bridle", "head", "bridle", 3.5f, 0, 6, 5.8f, -35);
  f.part("bit", "head", "bridle_clamp", 6.5f, -3.6f, 1.6f, 1.6f);
  {
    Anim a{"stand", kStand};
    a.rotate["neck"] = nod(-3, kStand);
    a.rotate["tail"] = swing(6, kStand);
    f.anim(a);
  }
  {
    Anim a{"walk", 1.0f};
    legs_walk(a, 18, 1.0f, "leg_nf", "leg_fb", "leg_ff", "leg_nb");
    for (const char* b : {"leg_nf_mid", "leg_ff_mid", "leg_nb_mid", "leg_fb_mid"})
      a.rotate[b] = {{0, 0}, {0.25f, -15}, {0.5f, 0}, {0.75f, -15}, {1.0f, 0}};
    a.rotate["neck"] = swing(4, 1.0f);
    a.rotate["tail"] = swing(8, 1.0f);
    a.translate["body"] = bob(0.4f, 1.0f);
    f.anim(a);
  }
  {
    Anim a{"run", 0.5f};
    // A gallop: the front pair and the hind pair each reach together.
    a.rotate["leg_nf"] = swing(35, 0.5f);
    a.rotate["leg_ff"] = swing(30, 0.5f);
    a.rotate["leg_nb"] = swing(-30, 0.5f);
    a.rotate["leg_fb"] = swing(-35, 0.5f);
    for (const char* b : {"leg_nf_mid", "leg_ff_mid"}) a.rotate[b] = {{0, -10}, {0.25f, -35}, {0.5f, -10}};
    a.rotate["neck"] = {{0, -15}, {0.25f, -22}, {0.5f, -15}};
    a.rotate["tail"] = hold(-35);
    a.rotate["hind"] = swing(3, 0.5f);
    a.translate["body"] = bob(1, 0.5f);
    f.anim(a);
  }
  {
    Anim a{"eat", 1.8f};
    a.rotate["neck"] = {{0, 0}, {0.4f, -75}, {0.6f, -70}, {0.8f, -75}, {1.0f, -70}, {1.5f, -75}, {1.8f, 0}};
    a.rotate["head"] = {{0, 0}, {0.4f, -25}, {1.5f, -25}, {1.8f, 0}};
    f.anim(a);
  }
  {
    // Rearing on the hind legs with the forelegs kicking, then down again.
    Anim a{"kick", 1.0f};
    a.rotate["hind"] = {{0, 0}, {0.3f, 38}, {0.75f, 38}, {1.0f, 0}};
    a.rotate["leg_nb"] = {{0, 0}, {0.3f, -38}, {0.75f, -38}, {1.0f, 0}};
    a.rotate["leg_fb"] = {{0, 0}, {0.3f, -38}, {0.75f, -38}, {1.0f, 0}};
    a.rotate["leg_nf"] = {{0, 0}, {0.3f, 20}, {0.45f, 70}, {0.6f, 20}, {0.75f, 60}, {1.0f, 0}};
    a.rotate["leg_ff"] = {{0, 0}, {0.3f, 50}, {0.45f, 10}, {0.6f, 55}, {0.75f, 15}, {1.0f, 0}};
    a.rotate["leg_nf_mid"] = {{0, 0}, {0.3f, -60}, {0.75f, -60}, {1.0f, 0}};
    a.rotate["leg_ff_mid"] = {{0, 0}, {0.3f, -70}, {0.75f, -70}, {1.0f, 0}};
    a.rotate["neck"] = {{0, 0}, {0.3f, -20}, {0.75f, -20}, {1.0f, 0}};
    a.rotate["tail"] = {{0, 0}, {0.3f, -30}, {1.0f, 0}};
    f.anim(a);
  }
  return {"horse", mob_skeleton_path("horse"), f.s};
}

}  // namespace

std::vector<MobSkeleton> animal_skeletons() {
  return {sheep(), chicken(), cow(), horse(), pig(), ocelot(), wolf()};
}

}  // namespace assetgen::mobskel
