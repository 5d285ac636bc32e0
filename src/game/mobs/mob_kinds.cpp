/*
 * Builds the table of mob kinds once and looks kinds up in it by name. The first call to
 * mob_kinds, directly or through find_kind, runs make_kinds; later calls return the same constant
 * list. Since that list is not changed again, a pointer from find_kind stays good while the
 * program runs. The entries hold only paths and settings, and no skeleton or image is loaded here.
 * A name entered twice would be found only at its first entry.
 */
#include "game/mobs/mob_kinds.h"

namespace zandri {

namespace {

using Lift = MobKind::Lift;

std::vector<MobKind> make_kinds() {
  std::vector<MobKind> k;
  // Fields left out keep the defaults of MobKind. Those given must stand in the order the struct
  // declares them, or the designated initialisers do not compile.
  auto add = [&k](MobKind m) { k.push_back(std::move(m)); };
  const std::string root = "root_lib/data/mob_data/";
  add({.name = "sheep",
       .skeleton = root + "sheep_data/sheep_spine.json",
       .scale = 0.86f,
       .baby_scale = 0.86f * 0.6f,
       .lift = 16,
       .skins = {{"sheep_skin", "mobs/sheep/sheep.png"}, {"sheep_fur", "mobs/sheep/sheep_fur.png"}},
       .grows = true});
  add({.name = "chicken",
       .skeleton = root + "chicken_data/chicken_spine.json",
       .baby_scale = 0.6f,
       .skins = {{"chicken_skin", "mobs/chicken.png", "mobs/entity/chicken.png"}},
       .grows = true,
       .keyed = false});
  // baby_scale is a full scale, not a factor on scale: this calf is drawn at 0.6, two thirds of
  // the adult's 0.9, while the lamb above gets 0.86 * 0.6 = 0.516.
  add({.name = "cow",
       .skeleton = root + "cow_data/cow_spine.json",
       .scale = 0.9f,
       .baby_scale = 0.6f,
       .lift = 16,
       .lift_rule = Lift::UnlessSilentBaby,
       .skins = {{"cow_skin", "mobs/cow/cow.png"}},
       .grows = true,
       .keyed = false});
  add({.name = "creeper",
       .skeleton = root + "creeper_data/creeper_spine.json",
       .lift = 32,
       .lift_rule = Lift::UnlessSilent,
       .ages = false,
       .skins = {{"creeper_skin", "mobs/creeper/creeper.png"}}});
  add({.name = "horse",
       .skeleton = root + "horse_data/horse_spine.json",
       .scale = 2,
       .baby_scale = 2 * 0.6f,
       .lift = 32,
       .lift_rule = Lift::UnlessSilentBaby,
       // Each horse's own coat and markings (mob_tame.cpp).
       .skins = {{"horse_skin", ""}, {"horse_markings", ""}},
       .fixed_images = false,
       .grows = true,
       .tameable = true});
  add({.name = "pig",
       .skeleton = root + "pig_data/pig_spine.json",
       .baby_scale = 0.6f,
       .lift = 16,
       .skins = {{"pig_skin", "mobs/pig/pig.png"}},
       .grows = true,
       .keyed = false});
  // The empty file name leaves the skin to each cat, picked from skin_choices below skin_folder,
  // so fixed_images must be off.
  add({.name = "ocelot",
       .skeleton = root + "ocelot_data/ocelot_spine.json",
       .scale = 1.6f,
       .baby_scale = 0.8f,
       .skins = {{"cat_skin", ""}},
       .fixed_images = false,
       .skin_folder = "mobs/cat/",
       .skin_choices = {"black.png", "red.png", "siamese.png"},
       .grows = true,
       .keyed = false,
       .tameable = true});
  // The order of the skins matters: a part held by both atlases takes the armour, because the
  // later skin wins.
  add({.name = "skeleton",
       .skeleton = root + "skeleton_data/skeleton_spine.json",
       .lift = 32,
       .ages = false,
       .skins = {{"skeleton_skin", "mobs/skeleton/skeleton.png"},
                 {"armor_skin_layer1", "models/armor/gold_layer_1.png"}},
       .items = {"bow_standby"},
       .hidden = {"helmet_right"},
       .fixed_images = false,
       .breeds = false,
       .shoots = true});
  add({.name = "snow_golem",
       .skeleton = root + "snow_golem/snowman_spine.json",
       .scale = 2,
       .lift = 48,
       .lift_rule = Lift::UnlessSilent,
       .ages = false,
       .skins = {{"snow_skin", "mobs/snowman.png"}},
       .items = {"head_right"},
       .breeds = false,
       .shoots = true});
  add({.name = "spider",
       .skeleton = root + "spider_data/spider_spine.json",
       .ages = false,
       .speed = 0.7,
       .skins = {{"spider_skin", "mobs/spider/spider.png"}}});
  add({.name = "villager",
       .skeleton = root + "villager_data/villager_spine.json",
       .scale = 0.9f,
       .baby_scale = 0.9f * 0.6f,
       .lift = 32,
       .skins = {{"villager_skin", ""}},
       .fixed_images = false,
       .skin_folder = "mobs/villager/",
       .skin_choices = {"butcher.png", "farmer.png", "librarian.png", "priest.png", "smith.png",
                        "villager.png"},
       .grows = true});
  add({.name = "wolf",
       .skeleton = root + "wolf_data/wolf_spine.json",
       .scale = 1.1f,
       .baby_scale = 1.1f * 0.6f,
       .lift = 16,
       .skins = {{"wolf_skin", "mobs/wolf/wolf.png"}, {"wolf_collar_skin", "mobs/wolf/wolf_collar.png"}},
       .grows = true,
       .tameable = true});
  // The stick is an item part that starts hidden, so the hand looks empty until update_held names
  // a picked-up item there. With no baby_scale, a baby zombie is drawn at the adult size.
  add({.name = "zombie",
       .skeleton = root + "zombie_data/zombie_spine.json",
       .lift = 24,
       .lift_rule = Lift::UnlessSilent,
       .skins = {{"zombie_skin", "mobs/zombie/zombie.png"}},
       .items = {"stick"},
       .hidden = {"stick"},
       .fixed_images = false});
  return k;
}

}  // namespace

const std::vector<MobKind>& mob_kinds() {
  // A function-local static is built on first use, so other static objects may ask for the kinds
  // during their own start-up.
  static const std::vector<MobKind> kinds = make_kinds();
  return kinds;
}

// The match is exact and case-sensitive; an unknown name gives a null pointer, which callers must
// test for.
const MobKind* find_kind(std::string_view name) {
  for (const auto& k : mob_kinds())
    if (k.name == name) return &k;
  return nullptr;
}

}  // namespace zandri
