#include <gtest/gtest.h>

#include <map>

#include "data/item_image_plan.h"

using namespace zandri;

namespace {

class FakeLookup : public ImageLookup {
 public:
  std::map<std::string, std::string> block, tool;
  std::optional<std::string> block_text(std::string_view n, std::string_view p) const override {
    auto it = block.find(std::string(n) + "_" + std::string(p));
    return it == block.end() ? std::nullopt : std::optional(it->second);
  }
  std::optional<std::string> tool_text(std::string_view n, std::string_view p) const override {
    auto it = tool.find(std::string(n) + "_" + std::string(p));
    return it == tool.end() ? std::nullopt : std::optional(it->second);
  }
  bool is_mob_kind(std::string_view n) const override { return n == "cow" || n == "wolf"; }
  std::optional<std::string> old_egg_kind(std::string_view n) const override {
    if (n == "eggWolf") return "wolf";
    return std::nullopt;
  }
};

const std::string kMain = "textures/packs/onigiris/assets/varnstead/textures/";
const std::string kDefault = "textures/packs/dirozoz_uduzu/assets/varnstead/textures/";

ImagePlan plan(const FakeLookup& l, std::optional<std::string_view> n) {
  return plan_item_image(l, n, "onigiris", "dirozoz_uduzu");
}

}  // namespace

TEST(ItemImagePlan, NoImageForNothingNoneAndHand) {
  FakeLookup l;
  for (auto n : {std::optional<std::string_view>{}, std::optional<std::string_view>{"none"},
                 std::optional<std::string_view>{"hand"}})
    EXPECT_EQ(plan(l, n).kind, ImagePlan::Kind::Nothing);
}

TEST(ItemImagePlan, BuildersForEggsFramesFencesAndTheChest) {
  FakeLookup l;
  l.block = {{"stair_frame_mat", "item_frame"},      {"fence_oak_class", "fence"},
             {"fence_oak_variant", "planks_oak"},    {"fence_oak_model", "post"},
             {"wall_cobble_class", "fence"},         {"wall_cobble_mat", "cobble_wall"},
             {"cobble_wall_variant", "cobblestone"}, {"cobble_wall_model", "wall"}};
  EXPECT_EQ(plan(l, "cow").kind, ImagePlan::Kind::SpawnEgg);
  auto old = plan(l, "eggWolf");
  EXPECT_EQ(old.kind, ImagePlan::Kind::SpawnEgg);
  EXPECT_EQ(old.name, "wolf");  // converted, so its egg colours are found
  EXPECT_EQ(plan(l, "item_frame").kind, ImagePlan::Kind::ItemFrame);
  EXPECT_EQ(plan(l, "stair_frame").kind, ImagePlan::Kind::ItemFrame);
  auto fence = plan(l, "fence_oak");
  EXPECT_EQ(fence.kind, ImagePlan::Kind::FencePost);
  EXPECT_EQ(fence.name, "planks_oak");
  EXPECT_EQ(fence.fence_model, "post");
  auto wall = plan(l, "wall_cobble");  // variant and model read for the material name
  EXPECT_EQ(wall.name, "cobblestone");
  EXPECT_EQ(wall.fence_model, "wall");
  EXPECT_EQ(plan(l, "wood_chest").kind, ImagePlan::Kind::Chest);
}

TEST(ItemImagePlan, CandidatesSelectedPackThenDefaultThenFallback) {
  FakeLookup l;
  l.block = {{"stone_fld", "blocks"},
             {"stair_cobblestone_class", "stair"},
             {"stair_cobblestone_mat", "cobblestone"},
             {"cobblestone_fld", "blocks"},
             {"brick_b_fld", "blocks"},
             {"water_still_fld", "blocks"},
             {"glowing_path", "textures/special/"}};
  l.tool = {{"iron_pickaxe_fld", "items"}};
  auto stone = plan(l, "stone");
  EXPECT_EQ(stone.candidates,
            (std::vector<std::string>{kMain + "blocks/stone.png", kDefault + "blocks/stone.png",
                                      "textures/packs/default-kvn/blocks/stone.png"}));
  EXPECT_FALSE(stone.stair_mask);
  auto stair = plan(l, "stair_cobblestone");
  EXPECT_TRUE(stair.stair_mask);
  EXPECT_EQ(stair.candidates[0], kMain + "blocks/cobblestone.png");
  EXPECT_EQ(plan(l, "water").candidates[1], kDefault + "blocks/water_still.png");
  EXPECT_EQ(plan(l, "brick_b").candidates[0], kMain + "blocks/brick.png");  // the folder of brick_b
  EXPECT_EQ(plan(l, "iron_pickaxe").candidates[0], kMain + "items/iron_pickaxe.png");
  EXPECT_EQ(plan(l, "unknown_thing").candidates[2], "textures/packs/default-kvn/items/unknown_thing.png");
  auto fog = plan(l, "fog");
  EXPECT_TRUE(fog.fog);
  EXPECT_EQ(fog.candidates[0], "textures/packs/default-kvn/fog.png");
  EXPECT_EQ(plan(l, "glowing").candidates[0], "textures/special/glowing.png");
}

TEST(ItemImagePlan, StripsOfSquareFrames) {
  auto two = strip_layout(32, 64);
  ASSERT_TRUE(two);
  EXPECT_EQ(two->frames, 2);
  EXPECT_EQ(two->time_ms, 200);
  EXPECT_EQ(two->scale, 1.0f);
  EXPECT_EQ(strip_layout(64, 64 * 8)->scale, 0.5f);
  EXPECT_EQ(strip_layout(32, 100)->frames, 3);  // a partial frame is left out
  EXPECT_FALSE(strip_layout(32, 16));
  EXPECT_FALSE(strip_layout(0, 0));
  EXPECT_EQ(
      strip_candidates("rarud_u", "dirozoz_uduzu", "fire_layer_0"),
      (std::vector<std::string>{"textures/packs/rarud_u/assets/varnstead/textures/blocks/fire_layer_0.png",
                                kDefault + "blocks/fire_layer_0.png"}));
}
