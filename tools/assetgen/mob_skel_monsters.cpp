// The monsters' and the villager's skeletons: creeper, skeleton, snow golem, spider, villager and
// zombie. The upright kinds share one figure, as tall as the player: legs 24, body 24, head 16, the
// feet at -32.
//
// The zombie's hand is the sixth slot in its draw order, and the skeleton's bow and helmet are item
// and armour images: the game relies on those places and names.
#include <cmath>
#include <string>
#include <vector>

#include "assetgen/mob_skel_kit.h"

namespace assetgen::mobskel {

namespace {

constexpr float kStand = 2.4f, kWalk = 0.8f;
constexpr float kHip = -8, kShoulder = 14, kNeck = 16;

void upright_bones(Figure& f, float arm_rest = 0) {
  f.bone("root", "", 0, 0);
  f.bone("body", "root", 0, kHip);
  f.bone("leg_far", "root", 0, kHip);
  f.bone("leg_near", "root", 0, kHip);
  f.bone("arm_far", "body", 0, kShoulder - kHip, arm_rest);
  f.bone("arm_near", "body", 0, kShoulder - kHip, arm_rest);
  f.bone("head", "body", 0, kNeck - kHip);
}

Anim upright_walk(float legs, float arms, float t = kWalk) {
  Anim a{"walk", t};
  a.rotate["leg_near"] = swing(legs, t);
  a.rotate["leg_far"] = swing(-legs, t);
  if (arms != 0) {
    a.rotate["arm_near"] = swing(-arms, t);
    a.rotate["arm_far"] = swing(arms, t);
  }
  a.translate["body"] = bob(0.6f, t);
  return a;
}

MobSkeleton zombie() {
  // Arms held straight out in front.
  Figure f;
  upright_bones(f, 90);
  f.bone("hand", "arm_near", 0, -20, -90);
  f.hang("arm_far", "arm_far", "arm", 7, 24, 2);          // 1
  f.hang("leg_far", "leg_far", "leg", 7.5f, 24, 1);       // 2
  f.hang("leg_near", "leg_near", "leg", 7.5f, 24, 1);     // 3
  f.part("body", "body", "body_right", 0, 12, 8, 24);     // 4
  f.part("head", "head", "head_right", 0.5f, 8, 16, 16);  // 5
  f.part("held", "hand", "stick", 6, 6, 32, 32);          // 6: the held item, hidden until taken
  f.hang("arm_near", "arm_near", "arm", 7, 24, 2);        // 7
  {
    Anim a{"stand", kStand};
    a.rotate["arm_near"] = nod(-5, kStand);
    a.rotate["arm_far"] = nod(-3, kStand);
    a.rotate["head"] = nod(3, kStand);
    f.anim(a);
  }
  {
    Anim a = upright_walk(25, 0, 1.0f);
    a.rotate["arm_near"] = swing(6, 1.0f);
    a.rotate["arm_far"] = swing(-6, 1.0f);
    f.anim(a);
  }
  {
    Anim a{"attack", 0.5f};
    a.rotate["arm_near"] = {{0, 0}, {0.15f, 35}, {0.3f, -30}, {0.5f, 0}};
    a.rotate["arm_far"] = {{0, 0}, {0.2f, 30}, {0.35f, -25}, {0.5f, 0}};
    a.rotate["body"] = {{0, 0}, {0.15f, 4}, {0.3f, -6}, {0.5f, 0}};
    f.anim(a);
  }
  return {"zombie", mob_skeleton_path("zombie"), f.s};
}

MobSkeleton skeleton() {
  // Thin limbs; a bow in the near hand, drawn to the eye when it shoots. The gold helmet sits over
  // the skull and is hidden by the game.
  Figure f;
  upright_bones(f);
  f.bone("bow", "arm_near", 0, -19);
  f.hang("arm_far", "arm_far", "arm", 3.5f, 22, 1);                 // 1
  f.hang("leg_far", "leg_far", "leg", 4, 24, 1);                    // 2
  f.hang("leg_near", "leg_near", "leg", 4, 24, 1);                  // 3
  f.part("body", "body", "body_right", 0, 12, 6.5f, 24);            // 4
  f.part("head", "head", "head_right", 0.5f, 8, 16, 16);            // 5
  f.part("helmet", "head", "helmet_right", 0.5f, 8.5f, 17.5f, 17);  // 6
  f.part("bow", "bow", "bow_standby", 2, 1, 20, 20, 45);            // 7
  f.hang("arm_near", "arm_near", "arm", 3.5f, 22, 1);               // 8
  {
    Anim a{"stand", kStand};
    a.rotate["arm_near"] = hold(15);
    a.rotate["arm_far"] = nod(5, kStand);
    a.rotate["head"] = nod(-3, kStand);
    f.anim(a);
  }
  {
    Anim a = upright_walk(25, 18);
    a.rotate["arm_near"] = swing(-10, kWalk, 15);
    f.anim(a);
  }
  {
    // Both arms up to the eye, the far one draws the string back, and lets go.
    Anim a{"attack", 0.6f};
    a.rotate["arm_near"] = {{0, 15}, {0.2f, 90}, {0.5f, 90}, {0.6f, 15}};
    a.rotate["arm_far"] = {{0, 0}, {0.2f, 90}, {0.4f, 70}, {0.45f, 95}, {0.6f, 0}};
    a.rotate["bow"] = {{0, 0}, {0.2f, -90}, {0.5f, -90}, {0.6f, 0}};
    f.anim(a);
  }
  return {"skeleton", mob_skeleton_path("skeleton"), f.s};
}

MobSkeleton villager() {
  // A long robe over body and legs, arms folded in front, a big nose.
  Figure f;
  f.bone("root", "", 0, 0);
  f.bone("body", "root", 0, -11);
  f.bone("leg_far", "root", 0, -11);
  f.bone("leg_near", "root", 0, -11);
  f.bone("arms", "body", 1, 19);
  f.bone("head", "body", 0, 26);
  f.hang("leg_far", "leg_far", "leg", 7, 24, 1);
  f.hang("leg_near", "leg_near", "leg", 7, 24, 1);
  f.part("body", "body", "body_right", 0, 13, 9, 26);
  f.part("clothing", "body", "clothing", 0, 9, 11, 36);
  f.lying("arms", "arms", "arm1", 3, 0, 15, 6);
  f.part("hands", "arms", "arm2", 9.5f, 0, 4.5f, 5);
  f.part("head", "head", "head_right", 0.5f, 9.5f, 16, 19);
  f.part("nose", "head", "nose", 9.5f, 5, 4, 8);
  {
    Anim a{"stand", kStand};
    a.rotate["head"] = nod(-5, kStand);
    a.translate["arms"] = breathe(0.5f, kStand);
    f.anim(a);
  }
  {
    Anim a = upright_walk(22, 0, 1.0f);
    a.rotate["head"] = swing(3, 1.0f);
    f.anim(a);
  }
  return {"villager", mob_skeleton_path("villager"), f.s};
}

MobSkeleton creeper() {
  // A tall green body on four stubby feet, the face toward the player.
  Figure f;
  f.bone("root", "", 0, 0);
  f.bone("body", "root", 0, -16);
  f.bone("legs_front", "body", 4, 0);
  f.bone("legs_back", "body", -4, 0);
  f.bone("leg_ff", "legs_front", -1, 0);
  f.bone("leg_fb", "legs_back", -1, 0);
  f.bone("leg_nf", "legs_front", 1, 0);
  f.bone("leg_nb", "legs_back", 1, 0);
  f.bone("head", "body", 0, 24);
  f.hang("leg_far_front", "leg_ff", "leg", 8, 10.5f, 0.5f);
  f.hang("leg_far_back", "leg_fb", "leg", 8, 10.5f, 0.5f);
  f.hang("leg_near_front", "leg_nf", "leg", 8, 10.5f, 0.5f);
  f.hang("leg_near_back", "leg_nb", "leg", 8, 10.5f, 0.5f);
  f.part("body", "body", "body_right", 0, 12, 10, 24);
  f.part("head", "head", "head_front", 0, 8, 16, 16);
  {
    Anim a{"stand", kStand};
    a.rotate["head"] = nod(3, kStand);
    a.rotate["body"] = nod(-1.5f, kStand);
    f.anim(a);
  }
  {
    Anim a{"walk", 0.6f};
    a.rotate["legs_front"] = swing(28, 0.6f);
    a.rotate["legs_back"] = swing(-28, 0.6f);
    a.rotate["head"] = swing(2, 0.6f);
    f.anim(a);
  }
  return {"creeper", mob_skeleton_path("creeper"), f.s};
}

MobSkeleton snow_golem() {
  // Two snowballs with a pumpkin on top and stick arms; it slides along, rocking.
  Figure f;
  f.bone("root", "", 0, 0);
  f.bone("base", "root", 0, -9);
  f.bone("body", "base", 0, 10);
  f.bone("arm_far", "body", -1, 2, 150);
  f.bone("arm_near", "body", 1, 2, 30);
  f.bone("head", "body", 0, 5);
  f.part("arm_far", "arm_far", "arm", 7, 0, 12, 1.6f);
  f.part("lower", "base", "leg", 0, 0, 13, 12);
  f.part("upper", "body", "body_right", 0, 0, 10, 10);
  f.part("head", "head", "head_right", 0.5f, 4.5f, 9, 9);
  f.part("arm_near", "arm_near", "arm", 7, 0, 12, 1.6f);
  {
    Anim a{"stand", kStand};
    a.rotate["arm_near"] = nod(-8, kStand);
    a.rotate["arm_far"] = nod(8, kStand);
    a.rotate["head"] = nod(4, kStand);
    f.anim(a);
  }
  {
    Anim a{"walk", kWalk};
    a.rotate["base"] = swing(5, kWalk);
    a.rotate["body"] = swing(-4, kWalk);
    a.rotate["arm_near"] = swing(12, kWalk);
    a.rotate["arm_far"] = swing(-12, kWalk);
    a.translate["base"] = bob(0.8f, kWalk);
    f.anim(a);
  }
  {
    // A snowball thrown overarm.
    Anim a{"attack", 0.5f};
    a.rotate["arm_near"] = {{0, 0}, {0.2f, 110}, {0.35f, -50}, {0.5f, 0}};
    a.rotate["body"] = {{0, 0}, {0.2f, 8}, {0.35f, -8}, {0.5f, 0}};
    f.anim(a);
  }
  return {"snow_golem", mob_skeleton_path("snow_golem"), f.s};
}

// A spider's leg from its hip to the knee and on to the foot, as two bones and two segments.
void spider_leg(Figure& f, const std::string& name, float hx, float hy, float kx, float ky, float fx,
                float fy) {
  const float kDeg = 57.29578f;
  const float a1 = std::atan2(ky - hy, kx - hx) * kDeg, l1 = std::hypot(kx - hx, ky - hy);
  const float a2 = std::atan2(fy - ky, fx - kx) * kDeg, l2 = std::hypot(fx - kx, fy - ky);
  f.bone(name, "body", hx, hy, a1);
  f.bone(name + "_low", name, l1, 0, a2 - a1);
  f.part(name, name, "leg1", l1 / 2, 0, l1 + 1.5f, 3, 0);
  f.part(name + "_low", name + "_low", "leg2", l2 / 2, 0, l2 + 1, 2.6f, 0);
}

MobSkeleton spider() {
  // 64 by 28: a big abdomen behind a small thorax and head, four legs a side bent at the knee.
  Figure f;
  f.bone("root", "", 0, 0);
  f.bone("body", "root", 0, 0);
  f.bone("head", "body", 7, 1);
  struct Leg {
    float kx, ky, fx;
  };
  // Knee and foot of each leg, front to back; the far side a little inside the near one.
  const Leg legs[] = {{14, 10, 27}, {7, 13, 14}, {-5, 13, -12}, {-13, 10, -27}};
  const float hy = 1, ground = -14;
  for (int i = 0; i < 4; ++i) {
    const auto& l = legs[i];
    spider_leg(f, "leg_far" + std::to_string(i + 1), 1 - i * 1.2f, hy, l.kx * 0.85f, l.ky - 2, l.fx * 0.85f,
               ground + 1);
  }
  f.part("abdomen", "body", "body2", -13, 3, 26, 18);
  f.part("thorax", "body", "body1", 1, 1, 12, 11);
  f.part("head", "head", "head_right", 5, 0, 14, 14);
  for (int i = 0; i < 4; ++i) {
    const auto& l = legs[i];
    spider_leg(f, "leg_near" + std::to_string(i + 1), 2 - i * 1.2f, hy - 1, l.kx, l.ky, l.fx, ground);
  }
  {
    Anim a{"stand", kStand};
    a.translate["body"] = breathe(-0.6f, kStand);
    f.anim(a);
  }
  {
    Anim a{"walk", 0.5f};
    for (int i = 0; i < 4; ++i) {
      const float s = i % 2 == 0 ? 1 : -1;
      a.rotate["leg_near" + std::to_string(i + 1)] = swing(9 * s, 0.5f);
      a.rotate["leg_far" + std::to_string(i + 1)] = swing(-9 * s, 0.5f);
    }
    a.translate["body"] = bob(0.6f, 0.5f);
    f.anim(a);
  }
  {
    // Up on the back legs, front legs raised, then a bite forward.
    Anim a{"attack", 0.6f};
    a.rotate["body"] = {{0, 0}, {0.2f, 12}, {0.4f, -4}, {0.6f, 0}};
    a.translate["body"] = {{0, 0, 0}, {0.2f, 0, 3}, {0.4f, 5, 0}, {0.6f, 0, 0}};
    a.rotate["leg_near1"] = {{0, 0}, {0.2f, 35}, {0.4f, -5}, {0.6f, 0}};
    a.rotate["leg_far1"] = {{0, 0}, {0.2f, 30}, {0.4f, -5}, {0.6f, 0}};
    a.rotate["head"] = {{0, 0}, {0.4f, -10}, {0.6f, 0}};
    f.anim(a);
  }
  return {"spider", mob_skeleton_path("spider"), f.s};
}

}  // namespace

std::vector<MobSkeleton> monster_skeletons() {
  return {creeper(), skeleton(), snow_golem(), spider(), villager(), zombie()};
}

}  // namespace assetgen::mobskel
