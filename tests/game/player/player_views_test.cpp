// The generated view exports and the views built from them: slots, draw positions, animations,
// aiming and armour on the running world's own player, and the old skin layout.
#include <set>

#include "game/world_fixture.h"
#include "libs/skeleton_binding.h"
#include "player_world.h"

using namespace playertest;

namespace {

std::shared_ptr<const eng::skel::SkeletonData> load(std::string_view path) {
  eng::Files files(testutil::resources(), testutil::resources());
  eng::Console console;
  console.set_echo(false);
  return read_skeleton(files, console, path);
}

// The running world's player, standing on its ground.
struct PlayerInWorld : ::testing::Test {
  worldtest::World w;
  void SetUp() override { w.start(); }
  PlayerCore& core() { return w.player().core; }
  PlayerEntry& p() { return *core().get_player(); }
};

std::string attachment_at(const eng::skel::SkeletonData& d, int position) {
  return d.slots[static_cast<size_t>(position - 1)].attachment.value_or("");
}

}  // namespace

TEST(PlayerViews, ExportsHoldTheSlotsPositionsAndAnimationsThePlayerUses) {
  auto right = load(PlayerSpine::kRight), left = load(PlayerSpine::kLeft), back = load(PlayerSpine::kBack);
  ASSERT_TRUE(right && left && back);
  EXPECT_EQ(attachment_at(*right, 21), "bow_standby");
  EXPECT_EQ(attachment_at(*left, 5), "bow_standby");
  EXPECT_EQ(right->slots[kHeldRight - 1].name, "held");
  EXPECT_EQ(left->slots[kHeldLeft - 1].name, "held");
  for (const char* side : {"right", "left"}) {
    const auto& d = std::string(side) == "right" ? *right : *left;
    const std::string s = side;
    for (const std::string& a :
         {"stand_" + s, "walk_" + s, "run_" + s, "dig_" + s + "_strait", "throw_" + s, "ride_" + s,
          "place_" + s, "jump_" + s, "fall_" + s, "fall_" + s + "_fast", "bow_" + s + "_strait_draw"})
      EXPECT_TRUE(d.findAnimation(a)) << a;
    std::set<std::string> names;
    for (const auto& sl : d.slots) names.insert(sl.attachment.value_or(""));
    for (const std::string& n :
         {"head_" + s, "hat_" + s, "helmet_" + s, "helmet_" + s + "_acc", "armor_" + s, "armor_arm_" + s,
          "legging_" + s, "belt_" + s, "boot_" + s, "body_" + s, "body_" + s + "_overlay"})
      EXPECT_TRUE(names.count(n)) << n;
  }
  EXPECT_TRUE(left->findAnimation("laydown_left"));
  EXPECT_TRUE(back->findAnimation("climb"));
  // Every view poses the figure with its feet at the origin and its head on top.
  eng::skel::Skeleton s(right);
  s.updateWorldTransform();
  EXPECT_FLOAT_EQ(s.findBone("head")->worldY, 22);
  EXPECT_FLOAT_EQ(s.findBone("leg_r")->worldY, 10);
}

TEST_F(PlayerInWorld, RestPoseMatchesTheRestPlacesTheGameSets) {
  for (const char* side : {"right", "left"}) {
    DisplaySkeleton& v = *p().base(side);
    const std::string s = side;
    core().set_stand(p());
    SkelImage* head = v.imageNamed("head_" + s);
    SkelImage* arm = v.imageNamed("right_arm_" + s);
    ASSERT_TRUE(head && arm);
    EXPECT_NEAR(head->obj->y, -26, 1e-4);
    EXPECT_NEAR(arm->obj->y, -16, 1e-4);
  }
}

TEST_F(PlayerInWorld, AimingStraightUpTurnsTheHead) {
  PlayerEntry& p = this->p();
  core().rotate_head(&p, p.body.x, p.body.y - 200);
  EXPECT_DOUBLE_EQ(p.headRotation, -90);
  SkelImage* head = p.right_base->imageNamed("head_right");
  EXPECT_TRUE(head->locked);
  EXPECT_FLOAT_EQ(head->obj->rotation, -90);
  EXPECT_FLOAT_EQ(head->obj->anchorY, 1);
  EXPECT_FLOAT_EQ(head->obj->y, -22.5f);
  EXPECT_EQ(core().spine().get_headRot(p), -90);
  // Locked while the bones move on (the player's own frames; the controls, with the stick at rest,
  // would turn the head back).
  for (int i = 0; i < 5; ++i) core().player_runtime(1.0 / 60);
  EXPECT_FLOAT_EQ(head->obj->rotation, -90);
  core().flip_player("left");
  core().rotate_head(&p, p.body.x, p.body.y - 200);
  EXPECT_DOUBLE_EQ(p.headRotation, -270);
  core().reset_headRot();
  EXPECT_FALSE(head->locked);
  EXPECT_FLOAT_EQ(head->obj->rotation, 0);
  EXPECT_FLOAT_EQ(head->obj->y, -26);
  EXPECT_DOUBLE_EQ(p.headRotation, 0);
}

TEST_F(PlayerInWorld, BowDrawAimsAndReleaseRestsArmsAndBow) {
  w.core().equipped = "bow_standby";
  PlayerEntry& p = this->p();
  core().setup_bow(p.body.x + 100, p.body.y - 35, "aim");
  EXPECT_EQ(p.animation, "bow_draw");
  EXPECT_DOUBLE_EQ(p.armRotation, -90);
  core().setup_bow(0, 0, "release");
  EXPECT_EQ(p.animation, "stand");
  w.frames(30);
  for (const char* side : {"right", "left"}) {
    SkelImage* bow = p.base(side)->imageNamed("bow_standby");
    ASSERT_TRUE(bow);
    EXPECT_FALSE(bow->locked);
    EXPECT_FLOAT_EQ(bow->obj->rotation, std::string(side) == "right" ? 225 : -45);
  }
  EXPECT_DOUBLE_EQ(p.armRotation, 0);
}

// An imported skin of the old 64 by 32 layout has no overlay frames: its overlay parts are drawn
// from the skin mask.
TEST(PlayerViews, OldSkinLayoutDrawsOverlaysFromTheMask) {
  Area w(12, 12);
  const auto imported = w.w.game.docs / "imported_skins";
  std::filesystem::create_directories(imported);
  std::filesystem::copy_file(testutil::resources() / "textures/player_skins/steve.png",
                             imported / "skin1.png");
  w.fill_row(2, 8, "stone");
  w.spawn_at(5, 6, 2);
  w.core().switch_player("skin1.png");
  w.frame();  // the views' images are made as they are first posed
  DisplaySkeleton& view = *w.p().right_base;
  auto* head = dynamic_cast<eng::Sprite*>(view.imageNamed("head_right")->obj.get());
  ASSERT_TRUE(head);
  EXPECT_EQ(head->sequence(), "old_skin");
  SkelImage* overlay = view.imageNamed("body_right_overlay");
  ASSERT_TRUE(overlay && overlay->obj);
  auto* mask = dynamic_cast<eng::Image*>(overlay->obj.get());
  ASSERT_TRUE(mask);
  EXPECT_FALSE(dynamic_cast<eng::Sprite*>(mask));
  EXPECT_EQ(mask->texture(), w.w.engine().graphics.texture("textures/masks/skin_ref.png"));
  EXPECT_FALSE(w.w.log->contains("Error creating image"));
}

// What the armour grid puts on reaches every view by its tool-table name; an unknown name shows
// nothing.
TEST_F(PlayerInWorld, ArmourPiecesShowPerKindInEveryView) {
  auto shown = [&](const std::string& part) {
    for (const auto& a : core().spine().armor())
      if (a.part == part && a.obj->isVisible) return true;
    return false;
  };
  EXPECT_FALSE(shown("helmet_right"));
  w.core().update_armor("helmet", "helmet_iron", std::nullopt);  // not an item of the game
  EXPECT_FALSE(shown("helmet_right"));
  w.core().update_armor("helmet", "iron_helmet", std::nullopt);
  EXPECT_TRUE(shown("helmet_right"));
  EXPECT_TRUE(shown("helmet_left_acc"));
  EXPECT_TRUE(shown("helmet_back"));
  EXPECT_FALSE(shown("boot_right"));
  core().remove_armor(1);
  EXPECT_FALSE(shown("helmet_right"));
}
