/*
 * Checks how an exported skeleton is read, posed, animated and played, all on one small export
 * written out below. That export is parsed into shared, read-only data, from which a Skeleton
 * takes its own bones and slots in the setup pose. Animations write local bone and slot values,
 * which applyAnimation sets for a given time and an AnimationState sets for its own running time.
 * World positions come from updateWorldTransform, so the transform test calls that before it reads
 * them. The last test feeds in malformed exports and expects them to be refused.
 */
#include "engine/skeleton.h"

#include <gtest/gtest.h>

#include <memory>

using namespace eng::skel;

namespace {

// root -> arm (at x 10, rotated 90, scaled 2) -> hand (at x 5 along the arm).
eng::Json small_export() {
  // Key values are offsets from the setup pose: the arm stands at 90, so an angle of 40 means 130,
  // and the hand at x 5 goes to 7 with a key of 2. Colour keys replace the slot's colour instead.
  // The expected numbers in the tests below are worked from these, so a change here shifts them.
  return eng::Json::parse(R"({
    "bones": [
      {"name": "root"},
      {"name": "arm", "parent": "root", "x": 10, "rotation": 90, "scaleX": 2, "scaleY": 2, "length": 5},
      {"name": "hand", "parent": "arm", "x": 5, "rotation": 30}
    ],
    "slots": [
      {"name": "arm", "bone": "arm", "attachment": "arm"},
      {"name": "hand", "bone": "hand", "attachment": "fist", "color": "ffffff80", "blend": "additive"}
    ],
    "skins": {"default": {
      "arm": {"arm": {"width": 4, "height": 10}},
      "hand": {"fist": {"width": 3, "height": 3}, "open": {"width": 4, "height": 4}}
    }},
    "animations": {
      "wave": {
        "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 40}]},
                  "hand": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}, {"time": 0.5, "x": 2, "y": 4}]}},
        "slots": {"hand": {"attachment": [{"time": 0, "name": "fist"}, {"time": 0.5, "name": null}, {"time": 0.75, "name": "open"}],
                           "color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "ffffff00"}]}}
      },
      "ease": {
        "bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": [0.5, 0, 0.5, 1]}, {"time": 1, "angle": 100}]}}
      }
    }
  })");
}

// Parses the export afresh on each call, so two calls give two separate data objects. A parse
// error is reported with its reason.
std::shared_ptr<const SkeletonData> data() {
  std::string why;
  auto d = SkeletonData::parse(small_export(), &why);
  EXPECT_TRUE(d) << why;
  return std::make_shared<const SkeletonData>(std::move(*d));
}

}  // namespace

TEST(Skeleton, ChildWorldTransformFollowsParentRotationAndScale) {
  Skeleton s(data());
  s.updateWorldTransform();
  const Bone& arm = *s.findBone("arm");
  const Bone& hand = *s.findBone("hand");
  EXPECT_FLOAT_EQ(arm.worldX, 10);
  EXPECT_NEAR(arm.worldY, 0, 1e-5);
  // 5 along the arm, turned up by 90 and doubled: 10 above the arm's origin.
  EXPECT_NEAR(hand.worldX, 10, 1e-4);
  EXPECT_NEAR(hand.worldY, 10, 1e-4);
  // Rotations add down the chain: 90 from the arm and 30 of the hand's own.
  EXPECT_FLOAT_EQ(hand.worldRotation, 120);
  EXPECT_FLOAT_EQ(hand.worldScaleX, 2);
  EXPECT_FLOAT_EQ(hand.worldScaleY, 2);
  // The first matrix column is the bone's x axis in the world, with the scale in it: about -1 and
  // 1.73 here.
  EXPECT_NEAR(hand.m00, 2 * std::cos(120 * 3.14159265f / 180), 1e-4);
  EXPECT_NEAR(hand.m10, 2 * std::sin(120 * 3.14159265f / 180), 1e-4);
  EXPECT_FALSE(hand.worldFlipX);

  // The flip mirrors x about the skeleton's origin and leaves y alone. It shows in the bones once
  // the world transform has been computed again.
  s.flipX = true;
  s.updateWorldTransform();
  EXPECT_NEAR(s.findBone("hand")->worldX, -10, 1e-4);
  EXPECT_NEAR(s.findBone("hand")->worldY, 10, 1e-4);
  EXPECT_TRUE(s.findBone("hand")->worldFlipX);
}

TEST(Skeleton, SetupPoseSlotsAndDrawOrder) {
  Skeleton s(data());
  ASSERT_EQ(s.drawOrder.size(), 2u);
  EXPECT_EQ(s.slots[0].attachment->name, "arm");
  EXPECT_EQ(s.slots[1].attachment->name, "fist");
  // The last two hex digits of the slot's colour, 80, are 128 of 255.
  EXPECT_FLOAT_EQ(s.slots[1].color.a, 128.0f / 255);
  EXPECT_EQ(s.slots[1].data->blend, eng::BlendMode::Add);
  // Renaming a skeleton's attachment leaves the data and other skeletons alone.
  Skeleton other(data());
  s.slots[1].attachment->name = "sword";
  EXPECT_EQ(other.slots[1].attachment->name, "fist");
  // The lookup goes by the name the skin lists, not by the attachment's own name field, so "fist"
  // still finds the renamed one.
  EXPECT_EQ(s.getAttachment(1, "fist")->name, "sword");
}

TEST(Skeleton, SteppedLinearAndBezierKeys) {
  auto d = data();
  Skeleton s(d);
  const Animation* wave = d->findAnimation("wave");
  ASSERT_TRUE(wave);
  EXPECT_FLOAT_EQ(wave->duration, 1);

  // The skeleton is not put back to its setup pose between these calls. The right values still
  // come out because each key is applied to the setup value and not to the last pose.
  applyAnimation(*wave, s, 0.25f, false);
  EXPECT_FLOAT_EQ(s.findBone("arm")->rotation, 90 + 10);  // linear: a quarter of 40
  EXPECT_FLOAT_EQ(s.findBone("hand")->x, 5);              // stepped: holds the first key
  EXPECT_FLOAT_EQ(s.findBone("hand")->y, 0);
  // The keys fade alpha from 1 to 0 in a second. The slot's setup alpha of 128/255 plays no part.
  EXPECT_FLOAT_EQ(s.slots[1].color.a, 0.75f);

  applyAnimation(*wave, s, 0.5f, false);
  EXPECT_FLOAT_EQ(s.findBone("hand")->x, 7);
  EXPECT_FLOAT_EQ(s.findBone("hand")->y, 4);
  EXPECT_EQ(s.slots[1].attachment, nullptr);  // the key clears the slot

  // No attachment key lies at 0.8, so the one at 0.75 holds.
  applyAnimation(*wave, s, 0.8f, false);
  ASSERT_TRUE(s.slots[1].attachment);
  EXPECT_EQ(s.slots[1].attachment->name, "open");

  // Past the end a clamped animation holds its last keys; a looped one starts again.
  applyAnimation(*wave, s, 1.25f, false);
  EXPECT_FLOAT_EQ(s.findBone("arm")->rotation, 130);
  // With a duration of 1, looped time 1.25 is 0.25, which gives 90 + 10.
  applyAnimation(*wave, s, 1.25f, true);
  EXPECT_FLOAT_EQ(s.findBone("arm")->rotation, 100);

  const Animation* ease = d->findAnimation("ease");
  applyAnimation(*ease, s, 0.5f, false);
  EXPECT_NEAR(s.findBone("arm")->rotation, 90 + 50, 0.01);  // symmetric curve: the middle at half time
  applyAnimation(*ease, s, 0.25f, false);
  EXPECT_LT(s.findBone("arm")->rotation, 90 + 25);  // eased in: behind the linear value
}

TEST(Skeleton, AnimationStateCompletesOnceOrEveryLoop) {
  auto d = data();
  auto sd = std::make_shared<AnimationStateData>(d);
  AnimationState st(sd);
  std::vector<int> ends;
  st.onComplete = [&](int track, int count) {
    EXPECT_EQ(track, 0);
    ends.push_back(count);
  };
  EXPECT_FALSE(st.setAnimation(0, "missing", false));
  EXPECT_EQ(st.getCurrent(0), nullptr);

  ASSERT_TRUE(st.setAnimation(0, "wave", false));
  // The three updates reach 0.6, 1.2 and 1.8. The second passes the end at 1 and reports it, and
  // the third must not report it again.
  st.update(0.6f);
  EXPECT_TRUE(ends.empty());
  st.update(0.6f);
  st.update(0.6f);
  EXPECT_EQ(ends, std::vector<int>{1});
  Skeleton s(d);
  st.apply(s);
  EXPECT_FLOAT_EQ(s.findBone("arm")->rotation, 130);

  ends.clear();
  ASSERT_TRUE(st.setAnimation(0, "wave", true));
  // One update may pass several ends: 2.5 s crosses those at 1 and 2, and each gets its own call.
  // The count starts again at 1 because the animation was set anew.
  st.update(2.5f);
  EXPECT_EQ(ends, (std::vector<int>{1, 2}));
  st.apply(s);
  // 2.5 s into the loop is its half, so 20 of the 40 degrees are added to 90.
  EXPECT_FLOAT_EQ(s.findBone("arm")->rotation, 110);
  EXPECT_EQ(st.getCurrent(0)->name, "wave");
}

TEST(Skeleton, RejectsExportsThatAreNotSkeletons) {
  std::string why;
  EXPECT_FALSE(SkeletonData::parse(eng::Json::array(), &why));
  EXPECT_FALSE(SkeletonData::parse(eng::Json::parse(R"({"bones": [{"name": "a", "parent": "b"}]})"), &why));
  EXPECT_NE(why.find("unknown parent"), std::string::npos);
  // The slot names a bone that is not in the list. The reason pointer may be left out.
  EXPECT_FALSE(SkeletonData::parse(
      eng::Json::parse(R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})")));
}
