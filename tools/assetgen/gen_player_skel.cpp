// The player's three skeleton exports: the right view, the left view (its mirror) and the back view
// used while climbing. Units are view units (the game scales the views by 2); y points up; the origin
// is the feet. The figure is 32 units tall: legs from 2 below the origin to 10 above it, body and arms
// from 10 to 22, head from 22 to 30.
//
// The game relies on the draw-order positions of the held item (right view 18, left view 4) and of
// the bow slot hidden with it (right 21, left 5), and on the slot and attachment names.
#include <string>
#include <utility>
#include <vector>

#include "assetgen/assetgen.h"
#include "assetgen/skel_export.h"

namespace {

using assetgen::SkelExport;
using Anim = SkelExport::Anim;
using Region = SkelExport::Region;

// The figure's bones; `side` is 'r', 'l' or 'b'.
void add_bones(SkelExport& s, char side) {
  const float arm_dx = side == 'b' ? 6 : 0;  // seen from behind the arms stand beside the body
  const float leg_dx = side == 'b' ? 2 : 0;
  s.bone({"root", "", 0, 0, 0, 0});
  s.bone({"body", "root", 0, 10, 0, 12});
  s.bone({"head", "body", 0, 12, 0, 8});
  s.bone({"arm_r", "body", arm_dx, 12, 0, 12});
  s.bone({"arm_l", "body", -arm_dx, 12, 0, 12});
  s.bone({"leg_r", "root", leg_dx, 10, 0, 12});
  s.bone({"leg_l", "root", -leg_dx, 10, 0, 12});
  // The hand: 18 below the shoulder, pointing nearly straight up, so that an item placed 6 along it
  // sits in the hand and a block stands upright at rest.
  s.bone({"item", "arm_r", 0, -18, 87, 6});
  s.bone({"bow", "root", 0, 12, 0, 0});
}

Region part(float y, float w, float h) {
  Region r;
  r.y = y;
  r.width = w;
  r.height = h;
  return r;
}

Region held(float rotation, float x, float y, float sx, float sy) {
  Region r;
  r.rotation = rotation;
  r.x = x;
  r.y = y;
  r.scaleX = sx;
  r.scaleY = sy;
  r.width = 32;
  r.height = 32;
  return r;
}

// Limb and body parts, with overlays a little larger than the skin they cover.
constexpr float kLimbY = -6, kBodyY = 6, kHeadY = 4;

void side_view(SkelExport& s, char side) {
  const std::string f = side == 'r' ? "right" : "left";
  auto limb = [&](const std::string& slot, const std::string& bone, const std::string& att) {
    s.slot(slot, bone, att, part(kLimbY, 4, 12));
  };
  auto over = [&](const std::string& slot, const std::string& bone, const std::string& att) {
    s.slot(slot, bone, att, part(kLimbY, 4.5f, 12.5f));
  };
  auto torso = [&]() {
    s.slot("body", "body", "body_" + f, part(kBodyY, 4, 12));
    s.slot("body_overlay", "body", "body_" + f + "_overlay", part(kBodyY, 4.5f, 12.5f));
    s.slot("armor", "body", "armor_" + f, part(kBodyY, 5, 12.6f));
    s.slot("belt", "body", "belt_" + f, part(1, 5, 3));
  };
  auto head = [&]() {
    s.slot("head", "head", "head_" + f, part(kHeadY, 8, 8));
    s.slot("hat", "head", "hat_" + f, part(kHeadY, 8.6f, 8.6f));
    s.slot("helmet", "head", "helmet_" + f, part(kHeadY + 0.3f, 9, 9));
    s.slot("helmet_acc", "head", "helmet_" + f + "_acc", part(kHeadY + 0.3f, 9, 9));
  };
  auto near_leg = [&](const std::string& leg, const std::string& bone) {
    limb(leg, bone, leg + "_" + f);
    over(leg + "_overlay", bone, leg + "_" + f + "_overlay");
    s.slot("legging", bone, "legging_" + f, part(-4, 4.6f, 8.5f));
    s.slot("boot", bone, "boot_" + f, part(-10, 4.8f, 4.5f));
  };
  if (side == 'r') {
    limb("left_arm", "arm_l", "left_arm_right");                               // 1
    over("left_arm_overlay", "arm_l", "left_arm_right_overlay");               // 2
    limb("left_leg", "leg_l", "left_leg_right");                               // 3
    over("left_leg_overlay", "leg_l", "left_leg_right_overlay");               // 4
    torso();                                                                   // 5-8
    near_leg("right_leg", "leg_r");                                            // 9-12
    head();                                                                    // 13-16
    limb("right_arm", "arm_r", "right_arm_right");                             // 17
    s.slot("held", "item", "stick", held(273, 6.03f, 0.4f, 0.2f, 0.2f));       // 18
    over("right_arm_overlay", "arm_r", "right_arm_right_overlay");             // 19
    s.slot("armor_arm", "arm_r", "armor_arm_right", part(-3.5f, 4.8f, 7.5f));  // 20
    s.slot("bow", "bow", "bow_standby", held(140, 2, 1.5f, 0.3f, 0.3f));       // 21
  } else {
    limb("right_leg", "leg_r", "right_leg_left");                             // 1
    over("right_leg_overlay", "leg_r", "right_leg_left_overlay");             // 2
    limb("right_arm", "arm_r", "right_arm_left");                             // 3
    s.slot("held", "item", "stick", held(273, 6.03f, 0.44f, 0.2f, 0.2f));     // 4
    s.slot("bow", "bow", "bow_standby", held(220, 2, -1.5f, 0.3f, -0.3f));    // 5
    over("right_arm_overlay", "arm_r", "right_arm_left_overlay");             // 6
    torso();                                                                  // 7-10
    near_leg("left_leg", "leg_l");                                            // 11-14
    head();                                                                   // 15-18
    limb("left_arm", "arm_l", "left_arm_left");                               // 19
    over("left_arm_overlay", "arm_l", "left_arm_left_overlay");               // 20
    s.slot("armor_arm", "arm_l", "armor_arm_left", part(-3.5f, 4.8f, 7.5f));  // 21
  }
}

void back_view(SkelExport& s) {
  s.slot("right_leg", "leg_r", "right_leg_back", part(kLimbY, 4, 12));
  s.slot("right_leg_overlay", "leg_r", "right_leg_back_overlay", part(kLimbY, 4.5f, 12.5f));
  s.slot("left_leg", "leg_l", "left_leg_back", part(kLimbY, 4, 12));
  s.slot("left_leg_overlay", "leg_l", "left_leg_back_overlay", part(kLimbY, 4.5f, 12.5f));
  s.slot("legging_r", "leg_r", "legging_back", part(-4, 4.6f, 8.5f));
  s.slot("legging_l", "leg_l", "legging_back", part(-4, 4.6f, 8.5f));
  s.slot("boot_r", "leg_r", "boot_back", part(-10, 4.8f, 4.5f));
  s.slot("boot_l", "leg_l", "boot_back", part(-10, 4.8f, 4.5f));
  s.slot("body", "body", "body_back", part(kBodyY, 8, 12));
  s.slot("body_overlay", "body", "body_back_overlay", part(kBodyY, 8.5f, 12.5f));
  s.slot("armor", "body", "armor_back", part(kBodyY, 9, 12.6f));
  s.slot("belt", "body", "belt_back", part(1, 9, 3));
  s.slot("right_arm", "arm_r", "right_arm_back", part(kLimbY, 4, 12));
  s.slot("right_arm_overlay", "arm_r", "right_arm_back_overlay", part(kLimbY, 4.5f, 12.5f));
  s.slot("left_arm", "arm_l", "left_arm_back", part(kLimbY, 4, 12));
  s.slot("left_arm_overlay", "arm_l", "left_arm_back_overlay", part(kLimbY, 4.5f, 12.5f));
  s.slot("head", "head", "head_back", part(kHeadY, 8, 8));
  s.slot("hat", "head", "hat_back", part(kHeadY, 8.6f, 8.6f));
  s.slot("helmet", "head", "helmet_back", part(kHeadY + 0.3f, 9, 9));
  s.slot("helmet_acc", "head", "helmet_back_acc", part(kHeadY + 0.3f, 9, 9));
}

// The side animations of the right view; the left view's are their mirror. Positive arm and leg
// angles swing forward (toward the facing side).
std::vector<Anim> right_anims() {
  std::vector<Anim> v;
  auto swing = [](float a, float t) {
    // 0, +a, 0, -a, 0 over t seconds.
    return std::vector<SkelExport::Rot>{{0, 0}, {t / 4, a}, {t / 2, 0}, {3 * t / 4, -a}, {t, 0}};
  };
  {
    Anim a{"stand", 0.2f};
    v.push_back(a);
  }
  {
    Anim a{"walk", 0.8f};
    a.rotate["leg_r"] = swing(28, 0.8f);
    a.rotate["leg_l"] = swing(-28, 0.8f);
    a.rotate["arm_r"] = swing(-22, 0.8f);
    a.rotate["arm_l"] = swing(22, 0.8f);
    v.push_back(a);
  }
  {
    Anim a{"run", 0.48f};
    a.rotate["leg_r"] = swing(45, 0.48f);
    a.rotate["leg_l"] = swing(-45, 0.48f);
    a.rotate["arm_r"] = swing(-40, 0.48f);
    a.rotate["arm_l"] = swing(40, 0.48f);
    a.rotate["body"] = {{0, -8}};
    v.push_back(a);
  }
  {
    Anim a{"dig", 0.4f};
    a.rotate["arm_r"] = {{0, 110}, {0.2f, 45}, {0.4f, 110}};
    a.rotate["arm_l"] = {{0, 10}};
    a.rotate["body"] = {{0, -4}, {0.2f, -8}, {0.4f, -4}};
    v.push_back(a);
  }
  {
    Anim a{"throw", 0.35f};
    a.rotate["arm_r"] = {{0, 0}, {0.12f, -50}, {0.25f, 120}, {0.35f, 70}};
    a.rotate["arm_l"] = {{0, 0}, {0.25f, -20}};
    v.push_back(a);
  }
  {
    Anim a{"place", 0.3f};
    a.rotate["arm_r"] = {{0, 0}, {0.12f, 80}, {0.3f, 50}};
    v.push_back(a);
  }
  {
    Anim a{"jump", 0.3f};
    a.rotate["leg_r"] = {{0, 0}, {0.15f, 35}};
    a.rotate["leg_l"] = {{0, 0}, {0.15f, -15}};
    a.rotate["arm_r"] = {{0, 0}, {0.15f, -30}};
    a.rotate["arm_l"] = {{0, 0}, {0.15f, 30}};
    v.push_back(a);
  }
  {
    Anim a{"fall", 0.3f};
    a.rotate["arm_r"] = {{0, 20}, {0.3f, 140}};
    a.rotate["arm_l"] = {{0, -20}, {0.3f, 160}};
    a.rotate["leg_r"] = {{0, 15}, {0.3f, 20}};
    a.rotate["leg_l"] = {{0, -10}, {0.3f, -15}};
    v.push_back(a);
  }
  {
    Anim a{"fall_fast", 0.4f};
    a.rotate["arm_r"] = {{0, 140}, {0.4f, 170}};
    a.rotate["arm_l"] = {{0, 160}, {0.4f, -170}};
    a.rotate["leg_r"] = {{0, 20}, {0.4f, 35}};
    a.rotate["leg_l"] = {{0, -15}, {0.4f, -30}};
    v.push_back(a);
  }
  {
    Anim a{"ride", 0.2f};
    a.rotate["leg_r"] = {{0, 80}};
    a.rotate["leg_l"] = {{0, 70}};
    a.rotate["arm_r"] = {{0, 40}};
    a.rotate["arm_l"] = {{0, 30}};
    v.push_back(a);
  }
  {
    Anim a{"bow_draw", 0.3f};
    a.rotate["arm_r"] = {{0, 0}, {0.3f, 90}};
    a.rotate["arm_l"] = {{0, 0}, {0.3f, 90}};
    v.push_back(a);
  }
  return v;
}

std::string anim_name(const std::string& pose, const std::string& f) {
  if (pose == "dig") return "dig_" + f + "_strait";
  if (pose == "fall_fast") return "fall_" + f + "_fast";
  if (pose == "bow_draw") return "bow_" + f + "_strait_draw";
  return pose + "_" + f;
}

Anim mirrored(Anim a) {
  for (auto& [bone, keys] : a.rotate)
    for (auto& k : keys) k.angle = -k.angle;
  for (auto& [bone, keys] : a.translate)
    for (auto& k : keys) k.x = -k.x;
  return a;
}

}  // namespace

void gen_player_skel(assetgen::Context& ctx) {
  const std::string dir = "root_lib/data/player_data/";
  {
    SkelExport s;
    add_bones(s, 'r');
    side_view(s, 'r');
    for (auto a : right_anims()) {
      a.name = anim_name(a.name, "right");
      s.anim(a);
    }
    ctx.write_json(dir + "player_animationDataRight.json", s.json());
  }
  {
    SkelExport s;
    add_bones(s, 'l');
    side_view(s, 'l');
    for (auto a : right_anims()) {
      a.name = anim_name(a.name, "left");
      s.anim(mirrored(a));
    }
    // Lying in a bed: the figure turned onto its back, head to the left, lifted onto the bed.
    Anim lay{"laydown_left", 0.5f};
    lay.rotate["root"] = {{0, 0}, {0.5f, 90}};
    lay.translate["root"] = {{0, 0, 0}, {0.5f, 0, 6}};
    s.anim(lay);
    ctx.write_json(dir + "player_animationDataLeft.json", s.json());
  }
  {
    SkelExport s;
    add_bones(s, 'b');
    back_view(s);
    Anim climb{"climb", 0.6f};
    climb.rotate["arm_r"] = {{0, 150}, {0.3f, 110}, {0.6f, 150}};
    climb.rotate["arm_l"] = {{0, -110}, {0.3f, -150}, {0.6f, -110}};
    climb.translate["leg_r"] = {{0, 0, 2}, {0.3f, 0, 0}, {0.6f, 0, 2}};
    climb.translate["leg_l"] = {{0, 0, 0}, {0.3f, 0, 2}, {0.6f, 0, 0}};
    s.anim(climb);
    Anim stand{"stand", 0.2f};
    s.anim(stand);
    ctx.write_json(dir + "player_animationDataBack.json", s.json());
  }
}
