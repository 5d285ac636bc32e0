/*
 * Turns item names into image plans and checks the outcome: either a builder for special pictures
 * or a list of files in search order. PlanCatalogue starts with two mobs and one old egg id, a
 * test adds the records it needs, and plan then asks through the lookup. Records added after the
 * lookup was built are still seen, but they have to be there before plan is called. The expected
 * paths are compared as text, so no image has to exist. The last test covers strips of frames,
 * which need no catalogue.
 */
#include <gtest/gtest.h>

#include "console_log.h"
#include "data/item_image_lookup.h"
#include "data/item_image_plan.h"
#include "engine/files.h"
#include "test_util.h"

using namespace zandri;

namespace {

// A small catalogue of the test's own: its tables start empty (there are no content files) and
// hold only the records a test adds.
struct PlanCatalogue {
  // Members are built in the order written: files needs the directory, the tables need files and
  // console, and the lookup needs the tables. Moving one ahead of what it uses would hand over an
  // object that is not built yet.
  testutil::TempDir dir;
  testutil::RecordingConsole console;
  eng::Files files{dir.path, dir.path};
  entity_data dt{files, console};
  tool_data td{files, console};
  mob_data md{files, console};
  CatalogueImageLookup lookup{dt, td, md};

  PlanCatalogue() {
    md.mobs.add(MobRecord{.key = "cow", .name = "cow"}, eng::Json::object());
    md.mobs.add(MobRecord{.key = "wolf", .name = "wolf"}, eng::Json::object());
    md.conversion["eggWolf"] = "wolf";
  }
  void blocks(std::vector<ItemRecord> records) {
    for (auto& r : records) dt.data.add(std::move(r), eng::Json::object());
  }
  // The selected pack and the default pack differ on purpose, so that their candidates can be told
  // apart.
  ImagePlan plan(std::optional<std::string_view> n) const {
    return plan_item_image(lookup, n, "onigiris", "dirozoz_uduzu");
  }
};

const std::string kMain = "textures/packs/onigiris/assets/varnstead/textures/";
const std::string kDefault = "textures/packs/dirozoz_uduzu/assets/varnstead/textures/";

}  // namespace

TEST(ItemImagePlan, NoImageForNothingNoneAndHand) {
  PlanCatalogue l;
  for (auto n : {std::optional<std::string_view>{}, std::optional<std::string_view>{"none"},
                 std::optional<std::string_view>{"hand"}})
    EXPECT_EQ(l.plan(n).kind, ImagePlan::Kind::Nothing);
}

TEST(ItemImagePlan, BuildersForEggsFramesFencesAndTheChest) {
  PlanCatalogue l;
  // The four records reach their builder by different fields: stair_frame by its mat, fence_oak by
  // its own variant and model, and wall_cobble through the record that its mat names.
  l.blocks({{.key = "stair_frame", .mat = "item_frame"},
            {.key = "fence_oak", .cls = "fence", .variant = "planks_oak", .model = "post"},
            {.key = "wall_cobble", .cls = "fence", .mat = "cobble_wall"},
            {.key = "cobble_wall", .variant = "cobblestone", .model = "wall"}});
  EXPECT_EQ(l.plan("cow").kind, ImagePlan::Kind::SpawnEgg);
  auto old = l.plan("eggWolf");
  EXPECT_EQ(old.kind, ImagePlan::Kind::SpawnEgg);
  EXPECT_EQ(old.name, "wolf");  // converted, so its egg colours are found
  // No record was added for item_frame, so the name alone is enough.
  EXPECT_EQ(l.plan("item_frame").kind, ImagePlan::Kind::ItemFrame);
  EXPECT_EQ(l.plan("stair_frame").kind, ImagePlan::Kind::ItemFrame);
  auto fence = l.plan("fence_oak");
  EXPECT_EQ(fence.kind, ImagePlan::Kind::FencePost);
  EXPECT_EQ(fence.name, "planks_oak");
  EXPECT_EQ(fence.fence_model, "post");
  // The record of wall_cobble has no variant. Its mat leads to cobble_wall, which supplies
  // cobblestone and the model wall.
  auto wall = l.plan("wall_cobble");  // variant and model read for the material name
  EXPECT_EQ(wall.name, "cobblestone");
  EXPECT_EQ(wall.fence_model, "wall");
  EXPECT_EQ(l.plan("wood_chest").kind, ImagePlan::Kind::Chest);
}

TEST(ItemImagePlan, CandidatesSelectedPackThenDefaultThenFallback) {
  PlanCatalogue l;
  l.blocks({{.key = "stone", .fld = "blocks"},
            {.key = "stair_cobblestone", .cls = "stair", .mat = "cobblestone"},
            {.key = "cobblestone", .fld = "blocks"},
            {.key = "brick_b", .fld = "blocks"},
            {.key = "water_still", .fld = "blocks"},
            {.key = "glowing", .path = "textures/special/"}});
  l.td.td.add(ToolRecord{.key = "iron_pickaxe", .fld = "items"}, eng::Json::object());
  auto stone = l.plan("stone");
  // The order is the search order. The last folder has a shorter path, without the assets part of
  // the other two.
  EXPECT_EQ(stone.candidates,
            (std::vector<std::string>{kMain + "blocks/stone.png", kDefault + "blocks/stone.png",
                                      "textures/packs/default-kvn/blocks/stone.png"}));
  EXPECT_FALSE(stone.stair_mask);
  auto stair = l.plan("stair_cobblestone");
  EXPECT_TRUE(stair.stair_mask);
  // A stair borrows the picture of its mat and is cut to shape by the mask, so no file called
  // stair_cobblestone is asked for.
  EXPECT_EQ(stair.candidates[0], kMain + "blocks/cobblestone.png");
  // The name water is looked up as water_still, which is the record that was added.
  EXPECT_EQ(l.plan("water").candidates[1], kDefault + "blocks/water_still.png");
  EXPECT_EQ(l.plan("brick_b").candidates[0], kMain + "blocks/brick.png");  // the folder of brick_b
  EXPECT_EQ(l.plan("iron_pickaxe").candidates[0], kMain + "items/iron_pickaxe.png");
  // A name without a record is looked for among the items.
  EXPECT_EQ(l.plan("unknown_thing").candidates[2], "textures/packs/default-kvn/items/unknown_thing.png");
  auto fog = l.plan("fog");
  EXPECT_TRUE(fog.fog);
  EXPECT_EQ(fog.candidates[0], "textures/packs/default-kvn/fog.png");
  // A path in the record takes the place of the pack folders.
  EXPECT_EQ(l.plan("glowing").candidates[0], "textures/special/glowing.png");
}

TEST(ItemImagePlan, StripsOfSquareFrames) {
  // The width is the side of a frame, so 32 by 64 holds two frames.
  auto two = strip_layout(32, 64);
  ASSERT_TRUE(two);
  EXPECT_EQ(two->frames, 2);
  EXPECT_EQ(two->time_ms, 200);
  EXPECT_EQ(two->scale, 1.0f);
  // Frames 64 wide are halved, which brings them to the same 32 as the strip above.
  EXPECT_EQ(strip_layout(64, 64 * 8)->scale, 0.5f);
  EXPECT_EQ(strip_layout(32, 100)->frames, 3);  // a partial frame is left out
  // A strip lower than it is wide has no whole frame and gives no layout.
  EXPECT_FALSE(strip_layout(32, 16));
  // A width of zero gives no layout either, so it has to be caught before dividing by it.
  EXPECT_FALSE(strip_layout(0, 0));
  EXPECT_EQ(
      strip_candidates("rarud_u", "dirozoz_uduzu", "fire_layer_0"),
      (std::vector<std::string>{"textures/packs/rarud_u/assets/varnstead/textures/blocks/fire_layer_0.png",
                                kDefault + "blocks/fire_layer_0.png"}));
}
