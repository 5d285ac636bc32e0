// The thirteen mob skeleton exports, read by the real runtime and drawn through the skeleton binding
// with the generated mob textures. The drawing test writes one pose strip per kind to
// <build>/mob_shots/, to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "data/armor_data.h"
#include "data/item_images.h"
#include "data/mob_skins.h"
#include "data/sheet_options.h"
#include "images_display_fixture.h"
#include "libs/skeleton_binding.h"

using namespace zandri;

namespace {

const std::string kPack = "textures/packs/dirozoz_uduzu/assets/varnstead/textures/";

struct Kind {
  std::string name, path;
  float scale;
  // Atlases with the image each cuts, the main one first; an attachment takes the last that holds it.
  std::vector<std::pair<std::string, std::string>> atlases;
  std::vector<std::string> items;   // attachments drawn as item images
  std::vector<std::string> hidden;  // attachments the kind hides at creation
};

const std::vector<Kind>& kinds() {
  static const std::vector<Kind> k = {
      {"sheep",
       "root_lib/data/mob_data/sheep_data/sheep_spine.json",
       0.86f,
       {{"sheep_skin", "mobs/sheep/sheep.png"}, {"sheep_fur", "mobs/sheep/sheep_fur.png"}},
       {},
       {}},
      {"chicken",
       "root_lib/data/mob_data/chicken_data/chicken_spine.json",
       1,
       {{"chicken_skin", "mobs/entity/chicken.png"}},
       {},
       {}},
      {"cow",
       "root_lib/data/mob_data/cow_data/cow_spine.json",
       0.9f,
       {{"cow_skin", "mobs/cow/cow.png"}},
       {},
       {}},
      {"creeper",
       "root_lib/data/mob_data/creeper_data/creeper_spine.json",
       1,
       {{"creeper_skin", "mobs/creeper/creeper.png"}},
       {},
       {}},
      {"horse",
       "root_lib/data/mob_data/horse_data/horse_spine.json",
       2,
       {{"horse_skin", "mobs/horse/horse_brown.png"},
        {"horse_markings", "mobs/horse/horse_markings_white.png"}},
       {},
       {"bridle", "pommel", "bridle_clamp", "cantle_one", "cantle_two", "stirups_one", "stirups_two",
        "stirups_three", "reigns"}},
      {"pig",
       "root_lib/data/mob_data/pig_data/pig_spine.json",
       1,
       {{"pig_skin", "mobs/pig/pig.png"}},
       {},
       {}},
      {"ocelot",
       "root_lib/data/mob_data/ocelot_data/ocelot_spine.json",
       1.6f,
       {{"cat_skin", "mobs/cat/ocelot.png"}},
       {},
       {}},
      {"skeleton",
       "root_lib/data/mob_data/skeleton_data/skeleton_spine.json",
       1,
       {{"skeleton_skin", "mobs/skeleton/skeleton.png"},
        {"armor_skin_layer1", "models/armor/gold_layer_1.png"}},
       {"bow_standby"},
       {"helmet_right"}},
      {"snow_golem",
       "root_lib/data/mob_data/snow_golem/snowman_spine.json",
       2,
       {{"snow_skin", "mobs/snowman.png"}},
       {"head_right"},
       {}},
      {"spider",
       "root_lib/data/mob_data/spider_data/spider_spine.json",
       1,
       {{"spider_skin", "mobs/spider/spider.png"}},
       {},
       {}},
      {"villager",
       "root_lib/data/mob_data/villager_data/villager_spine.json",
       0.9f,
       {{"villager_skin", "mobs/villager/farmer.png"}},
       {},
       {}},
      {"wolf",
       "root_lib/data/mob_data/wolf_data/wolf_spine.json",
       1.1f,
       {{"wolf_skin", "mobs/wolf/wolf.png"}, {"wolf_collar_skin", "mobs/wolf/wolf_collar.png"}},
       {},
       {}},
      {"zombie",
       "root_lib/data/mob_data/zombie_data/zombie_spine.json",
       1,
       {{"zombie_skin", "mobs/zombie/zombie.png"}},
       {"stick"},
       {"stick"}},
  };
  return k;
}

const SheetTable* atlas_named(const std::string& name) {
  if (name == "armor_skin_layer1") return &armor_skin_layer1();
  return mob_atlas(name);
}

struct MobExports : ::testing::Test {
  images_test::Display d;
  ItemSprites items{d.engine.graphics, d.lookup, "dirozoz_uduzu"};
  MobExports() { items.init_index(std::nullopt); }

  std::shared_ptr<const eng::skel::SkeletonData> load(const Kind& k) {
    return read_skeleton(d.engine.files, d.engine.console, k.path);
  }
};

// A kind drawn as the game draws it: a display skeleton whose images are frames of the kind's
// sheets (or item images), its parts hidden as at creation.
struct ExportDrawn {
  std::unique_ptr<DisplaySkeleton> ds;
  std::shared_ptr<eng::skel::AnimationState> state;
  int failed = 0;
};

ExportDrawn draw(MobExports& t, const Kind& k, eng::Group& parent, const std::string& anim, float time,
                 bool show_hidden = false) {
  ExportDrawn out;
  auto data = t.load(k);
  if (!data) return out;
  out.ds = std::make_unique<DisplaySkeleton>(data, t.d.engine.console);
  parent.insert(out.ds->group);
  std::vector<std::pair<const SheetTable*, eng::SheetRef>> sheets;
  for (const auto& [atlas, file] : k.atlases) {
    const SheetTable* table = atlas_named(atlas);
    sheets.push_back({table, t.d.engine.graphics.newImageSheet(kPack + file, sheet_options(*table))});
  }
  auto scratch = t.d.engine.graphics.newGroup(parent);
  int* failed = &out.failed;
  out.ds->createImage = [&t, &k, sheets, scratch, failed](DisplaySkeleton&,
                                                          eng::skel::RegionAttachment& a) -> eng::ObjectRef {
    eng::ObjectRef obj;
    if (std::count(k.items.begin(), k.items.end(), a.name)) {
      const std::string item = k.name == "snow_golem" ? "pumpkin_side" : a.name;
      obj = t.items.get_frame(*scratch, item).object;
    } else {
      for (auto it = sheets.rbegin(); it != sheets.rend() && !obj; ++it)
        if (auto n = it->first->getFrameIndex(a.name); n && it->second)
          obj = t.d.engine.graphics.newImage(*scratch, it->second, *n);
    }
    if (!obj) ++*failed;
    if (obj) obj->name = a.name;
    return obj;
  };
  out.state =
      std::make_shared<eng::skel::AnimationState>(std::make_shared<eng::skel::AnimationStateData>(data));
  out.ds->skeleton.setToSetupPose();
  out.state->setAnimation(0, anim, true);
  out.state->update(time);
  out.state->apply(out.ds->skeleton);
  out.ds->updateWorldTransform();
  for (const auto& h : k.hidden)
    for (auto& [slot, img] : out.ds->images) {
      if (!img.obj || img.obj->name != h) continue;
      if (!show_hidden)
        img.obj->alpha = 0;
      else if (std::count(k.items.begin(), k.items.end(), h))
        img.obj->scale(0.5f, 0.5f);  // a held item is shown at half size
    }
  out.ds->group->xScale = out.ds->group->yScale = k.scale;
  return out;
}

}  // namespace

TEST_F(MobExports, EveryKindHasItsAnimationsAndDrawsFromItsAtlases) {
  ASSERT_EQ(kinds().size(), 13u);
  for (const auto& k : kinds()) {
    SCOPED_TRACE(k.name);
    auto data = load(k);
    ASSERT_TRUE(data);
    // Every animation the catalogue lists for the kind plays, and stays within sight of the mob.
    const auto* rec = d.cat.md.mobs.find(k.name);
    ASSERT_TRUE(rec && rec->animations);
    for (const auto& name : *rec->animations) {
      const auto* a = data->findAnimation(name);
      ASSERT_TRUE(a) << name;
      EXPECT_GT(a->duration, 0) << name;
      eng::skel::Skeleton s(data);
      s.setToSetupPose();
      for (float f : {0.f, 0.25f, 0.5f, 0.75f}) {
        eng::skel::applyAnimation(*a, s, a->duration * f, true);
        s.updateWorldTransform();
        for (const auto& b : s.bones)
          EXPECT_TRUE(std::fabs(b.worldX) < 60 && std::fabs(b.worldY) < 60) << name << " " << b.data->name;
      }
    }
    // Every attachment is a frame of the kind's atlases or one of its item images.
    for (const auto& slot : data->slots) {
      ASSERT_TRUE(slot.attachment) << slot.name;
      const std::string& att = *slot.attachment;
      bool found = std::count(k.items.begin(), k.items.end(), att) > 0;
      for (const auto& [atlas, file] : k.atlases) found = found || atlas_named(atlas)->getFrameIndex(att);
      EXPECT_TRUE(found) << slot.name << ": " << att;
    }
  }
}

TEST_F(MobExports, PartsTheRulesReachAreWhereTheyLook) {
  auto names = [&](const std::string& kind) {
    std::set<std::string> n;
    for (const auto& k : kinds())
      if (k.name == kind) {
        auto data = load(k);
        for (const auto& s : data->slots) n.insert(*s.attachment);
      }
    return n;
  };
  auto data = [&](const std::string& kind) {
    for (const auto& k : kinds())
      if (k.name == kind) return load(k);
    return std::shared_ptr<const eng::skel::SkeletonData>();
  };
  // The collar the dye colours.
  auto wolf = data("wolf");
  ASSERT_GE(wolf->findSlot("collar"), 0);
  EXPECT_EQ(wolf->slots[static_cast<size_t>(wolf->findSlot("collar"))].attachment, "collar");
  // The nine saddle parts, and the markings over the coat.
  auto horse = names("horse");
  for (const char* n : {"bridle", "pommel", "bridle_clamp", "cantle_one", "cantle_two", "stirups_one",
                        "stirups_two", "stirups_three", "reigns", "neck_markings", "fl_leg_markings",
                        "fr_leg_markings", "rl_leg_markings", "rr_leg_markings", "body_markings"})
    EXPECT_TRUE(horse.count(n)) << n;
  // Wool over every shown part of the sheep but the front face, which the side view never shows.
  auto sheep = names("sheep");
  for (const auto& [n, frame] : mob_atlas("sheep_fur")->frameIndex())
    if (n != "head_front_wool") {
      EXPECT_TRUE(sheep.count(n)) << n;
    }
  // The zombie's hand is the sixth slot in draw order and holds an item with an image.
  auto zombie = data("zombie");
  eng::skel::Skeleton zs(zombie);
  const auto& hand = zombie->slots[static_cast<size_t>(zs.drawOrder.at(5))];
  ASSERT_TRUE(hand.attachment);
  EXPECT_TRUE(d.cat.dt.data.has(*hand.attachment));
  EXPECT_TRUE(items.get_frame(d.stage(), *hand.attachment));
  // The helmet the skeleton hides is the armour's right face; the snow golem's head is its pumpkin.
  EXPECT_TRUE(names("skeleton").count("helmet_right"));
  EXPECT_TRUE(armor_skin_layer1().getFrameIndex("helmet_right"));
  EXPECT_TRUE(names("snow_golem").count("head_right"));
}

TEST_F(MobExports, PoseStripsOfEveryKind) {
  const auto out = testutil::resources().parent_path() / "mob_shots";
  std::filesystem::create_directories(out);
  d.engine.background = {0.55f, 0.75f, 1, 1};
  std::vector<ExportDrawn> keep;
  // One strip per kind, up to twice the size: the idle pose, then every animation at a quarter and at half
  // of its length.
  for (const auto& k : kinds()) {
    for (size_t i = d.stage().numChildren(); i-- > 0;) d.stage().children()[i]->removeSelf();
    keep.clear();
    auto data = load(k);
    // With the parts the kind hides at creation shown (a saddle, a held item at half size).
    std::vector<std::pair<std::string, float>> poses = {{"stand", 0}};
    if (!k.hidden.empty()) poses.push_back({"shown", 0});
    for (const auto& a : data->animations)
      if (a.name != "stand")
        for (float f : {0.25f, 0.5f}) poses.push_back({a.name, a.duration * f});
    for (size_t i = 0; i < poses.size(); ++i) {
      const float cx = 80 * static_cast<float>(i % 6) + 40, top = 160 * static_cast<float>(i / 6);
      const bool shown = poses[i].first == "shown";
      ExportDrawn m = draw(*this, k, d.stage(), shown ? "stand" : poses[i].first, poses[i].second, shown);
      ASSERT_TRUE(m.ds) << k.name;
      EXPECT_EQ(m.failed, 0) << k.name << " " << poses[i].first;
      // As large as fits a cell of 80 by 140.
      m.ds->group->xScale = m.ds->group->yScale = 1;
      const auto b = m.ds->group->contentBounds();
      const float zoom = std::min({2 * k.scale, 76 / b.width(), 130 / b.height()});
      m.ds->group->xScale = m.ds->group->yScale = zoom;
      m.ds->group->x = cx;
      m.ds->group->y = top + 80;
      eng::TextOptions o;
      o.text = poses[i].first;
      o.fontSize = 9;
      auto label = d.engine.graphics.newText(d.stage(), o);
      label->x = cx;
      label->y = top + 150;
      keep.push_back(std::move(m));
    }
    ASSERT_TRUE(d.engine.capture((out / (k.name + "_poses.png")).string()));
  }
}
