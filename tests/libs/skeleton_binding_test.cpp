/*
 * Checks how a skeleton's pose is carried over to display objects. Each test poses the skeleton,
 * by play() or by hand, and updateWorldTransform() then builds, moves, replaces or drops one image
 * per slot in the display group. Images come from a createImage callback that the fixture supplies
 * and can make fail. Between updates the tests act as an owner who moves, locks or recolours an
 * image, and check which of those changes survive the next pose.
 */
#include "libs/skeleton_binding.h"
#include "console_log.h"

#include <gtest/gtest.h>

#include "engine/graphics.h"
#include "engine/objects.h"
#include "test_util.h"

using namespace zandri;

namespace {

// The arm is slot 1, the index used with images, slots and forceRebuild(). Swing turns its bone
// evenly from 0 to 90 degrees over one second; drop clears its attachment at 0 and gives it back
// at 1.
eng::Json two_slot_export() {
  return eng::Json::parse(R"({
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "y": 20}],
    "slots": [
      {"name": "body", "bone": "root", "attachment": "body"},
      {"name": "arm", "bone": "arm", "attachment": "arm"}
    ],
    "skins": {"default": {
      "body": {"body": {"width": 8, "height": 12}},
      "arm": {"arm": {"x": 2, "width": 4, "height": 12}, "arm_b": {"width": 4, "height": 12}}
    }},
    "animations": {
      "swing": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
                "slots": {"arm": {"color": [{"time": 0, "color": "ff000080"}]}}},
      "drop":  {"slots": {"arm": {"attachment": [{"time": 0, "name": null}, {"time": 1, "name": "arm"}]}}},
      "swap":  {"slots": {"arm": {"attachment": [{"time": 0, "name": "arm_b"}]}}}
    }
  })");
}

struct SkeletonBinding : ::testing::Test {
  testutil::RecordingConsole console;
  std::shared_ptr<const eng::skel::SkeletonData> data;
  std::unique_ptr<DisplaySkeleton> ds;
  std::shared_ptr<eng::skel::AnimationState> state;
  // Counts successful builds only; a failed call returns before the count.
  int created = 0;
  bool fail = false;

  void SetUp() override {
    console.set_echo(false);
    auto d = eng::skel::SkeletonData::parse(two_slot_export());
    ASSERT_TRUE(d);
    data = std::make_shared<const eng::skel::SkeletonData>(std::move(*d));
    ds = std::make_unique<DisplaySkeleton>(data, console);
    ds->createImage = [this](DisplaySkeleton&, eng::skel::RegionAttachment& a) -> eng::ObjectRef {
      if (fail) return nullptr;
      ++created;
      // The object starts 1 by 1, so a width of 4 seen later must come from the attachment.
      auto r = std::make_shared<eng::Rect>(1, 1);
      r->name = a.name;
      return r;
    };
    state =
        std::make_shared<eng::skel::AnimationState>(std::make_shared<eng::skel::AnimationStateData>(data));
  }
  // Poses the skeleton at t seconds into the named animation. The reset comes first so that
  // nothing of an earlier animation lingers, and the transform comes last because it carries the
  // finished pose to the images.
  void play(const char* name, float t) {
    ds->skeleton.setToSetupPose();
    state->setAnimation(0, name, false);
    state->update(t);
    state->apply(ds->skeleton);
    ds->updateWorldTransform();
  }
  // Needs an image named arm to exist: an update must have built it, and no animation may have
  // dropped or swapped it since.
  eng::DisplayObject& arm() { return *ds->imageNamed("arm")->obj; }
};

}  // namespace

TEST_F(SkeletonBinding, FirstUpdateBuildsImagesInDrawOrderAtTheirPlaces) {
  ds->updateWorldTransform();
  ASSERT_EQ(ds->group->numChildren(), 2u);
  EXPECT_EQ(ds->group->children()[0]->name, "body");
  EXPECT_EQ(ds->group->children()[1]->name, "arm");
  // y is flipped for the display; the attachment's offset is along the bone.
  EXPECT_FLOAT_EQ(arm().x, 12);
  // The bone at 10, 20 plus the offset of 2 gives 12, 20, shown as 12, -20.
  EXPECT_FLOAT_EQ(arm().y, -20);
  EXPECT_FLOAT_EQ(arm().width(), 4);
  EXPECT_FLOAT_EQ(arm().anchorX, 0.5f);
  ds->updateWorldTransform();
  EXPECT_EQ(created, 2);  // images are reused
}

TEST_F(SkeletonBinding, PoseChangesAreRelativeSoOwnerOffsetsStay) {
  ds->updateWorldTransform();
  arm().translate(5, 0);
  play("swing", 1);  // turned by 90: the offset (2, 0) now points up
  EXPECT_FLOAT_EQ(arm().rotation, -90);
  // Only the change of pose is added: the bone's turn takes x from 12 to 10, so the image moved to
  // 17 goes to 15, not back to 10.
  EXPECT_NEAR(arm().x, 10 + 5, 1e-4);
  EXPECT_NEAR(arm().y, -22, 1e-4);
  // Slot alpha is applied; slot colour is not, so the owner's fill survives.
  EXPECT_NEAR(arm().alpha, 128.0f / 255, 1e-5);
  auto* shape = dynamic_cast<eng::Rect*>(ds->imageNamed("arm")->obj.get());
  shape->setFillColor(0, 0, 1);
  play("swing", 0.5f);
  EXPECT_FLOAT_EQ(shape->fill.b, 1);
  EXPECT_FLOAT_EQ(shape->fill.r, 0);
}

TEST_F(SkeletonBinding, LockedImageKeepsOwnersPoseButStaysInDrawOrder) {
  ds->updateWorldTransform();
  SkelImage* rec = ds->imageNamed("arm");
  rec->locked = true;
  rec->obj->rotation = 33;
  rec->obj->x = 1;
  // Puts the arm behind the body, so the next update has an order to restore; a lock holds the
  // pose, not the place in the group.
  ds->group->children()[1]->toBack();
  play("swing", 1);
  EXPECT_FLOAT_EQ(arm().rotation, 33);
  EXPECT_FLOAT_EQ(arm().x, 1);
  EXPECT_EQ(ds->group->children()[1]->name, "arm");
}

TEST_F(SkeletonBinding, ClearedAttachmentDropsTheImageAndItsReturnBuildsANewOne) {
  ds->updateWorldTransform();
  // Holding the old image also keeps its address from being reused, so the comparison below is
  // sound.
  eng::ObjectRef first = ds->imageNamed("arm")->obj;
  play("drop", 0.5f);
  EXPECT_EQ(ds->images.count(1), 0u);
  EXPECT_TRUE(first->removed());
  EXPECT_EQ(ds->group->numChildren(), 1u);
  play("drop", 1.5f);
  ASSERT_TRUE(ds->imageNamed("arm"));
  EXPECT_NE(ds->imageNamed("arm")->obj, first);
  // Body, arm, and the arm built again on its return.
  EXPECT_EQ(created, 3);
}

TEST_F(SkeletonBinding, ChangedAttachmentOrForcedRebuildMakesAFreshImage) {
  ds->updateWorldTransform();
  play("swap", 0);
  EXPECT_TRUE(ds->imageNamed("arm_b"));
  EXPECT_FALSE(ds->imageNamed("arm"));
  // An owner renames the attachment and replaces the record: the next step builds it by the new name.
  ds->skeleton.slots[1].attachment->name = "sword";
  ds->forceRebuild(1, "sword");
  // play() is not used here, as it would first put the slot back to its setup attachment.
  ds->updateWorldTransform();
  EXPECT_TRUE(ds->imageNamed("sword"));
}

// A failed build leaves no record behind, so the next update asks for the image again.
TEST_F(SkeletonBinding, FailedImageLogsAndIsRetried) {
  fail = true;
  ds->updateWorldTransform();
  EXPECT_TRUE(console.contains("Error creating image: arm"));
  EXPECT_EQ(ds->group->numChildren(), 0u);
  fail = false;
  ds->updateWorldTransform();
  EXPECT_EQ(ds->group->numChildren(), 2u);
}

TEST_F(SkeletonBinding, MirroredBoneNegatesScaleAndRotation) {
  ds->updateWorldTransform();
  ds->skeleton.flipX = true;
  play("swing", 0.5f);
  EXPECT_FLOAT_EQ(arm().xScale, -1);
  EXPECT_FLOAT_EQ(arm().yScale, 1);
  // Mirroring turns the display angle of -45 into 45; x is the mirrored sum of 10 and 2 * cos 45,
  // about -11.41.
  EXPECT_FLOAT_EQ(arm().rotation, 45);
  EXPECT_NEAR(arm().x, -10 - 2 * std::cos(45 * 3.14159265f / 180), 1e-4);
}

TEST_F(SkeletonBinding, DebugDrawsBonesAndBoxAfterTheImages) {
  testutil::TempDir dir;
  eng::Files files(dir.path, dir.path);
  eng::Graphics gfx(files, console);
  ds->graphics = &gfx;
  ds->debug = true;
  ds->debugAabb = true;
  ds->updateWorldTransform();
  // Two images, then a line and a circle per bone, then the box.
  ASSERT_EQ(ds->group->numChildren(), 2u + 4u + 1u);
  auto* box = dynamic_cast<eng::Rect*>(ds->group->children().back().get());
  ASSERT_TRUE(box);
  EXPECT_FLOAT_EQ(box->width(), 18);  // body from -4 to 4, arm from 10 to 14
  EXPECT_FLOAT_EQ(box->strokeWidth, 1);
  // Debug shapes do not outlive their update: with the flags off, the next one leaves just the two
  // images.
  ds->debug = ds->debugAabb = false;
  ds->updateWorldTransform();
  EXPECT_EQ(ds->group->numChildren(), 2u);
}
