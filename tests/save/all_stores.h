// Every store of one world, started the way their owners start them, so tests can fill, save, reload
// and compare a whole world.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json.h"
#include "save/bg_data.h"
#include "save/chest_locs.h"
#include "save/rotate_data.h"
#include "save/save_chest.h"
#include "save/save_chunk.h"
#include "save/save_environment.h"
#include "save/save_farm.h"
#include "save/save_fluid.h"
#include "save/save_furnace.h"
#include "save/save_inv.h"
#include "save/save_mob.h"
#include "save/save_obj.h"
#include "save/save_stats.h"
#include "save/tile_key.h"
#include "save/world_data.h"

namespace savetest {

using namespace zandri;

// A store without a table gives null and an empty table gives {}, so a comparison can tell a store
// that was not loaded from one that holds nothing. Values go through the store's own codec.
template <class Store>
eng::Json encode_table(const Store& store) {
  if (!store.table()) return eng::Json();
  eng::Json j = eng::Json::object();
  for (const auto& [key, value] : *store.table()) j[key] = Store::CodecType::encode(value);
  return j;
}

// The owner's start of a keyed store: start, load, and when that gives nothing create and load again.
template <class Store, class Table>
void start_keyed(Store& store, void (Store::*init)(), Table* (Store::*load)(std::string_view),
                 const std::string& w) {
  (store.*init)();
  // A null result means that nothing was loaded for this world. The second load brings the new
  // table in by the same road as a stored one. Init and load come in as member pointers because
  // the stores name them differently; create_tbl has one name throughout.
  if (!(store.*load)(w)) {
    store.create_tbl(w);
    (store.*load)(w);
  }
}

// Holds the stores together with the lists that live outside them: bar, pack, armor and the live
// mobs. Call start first, since fill and save reach through pointers and optionals that it sets.
// After that the object works on what is in memory, and a second one started on the same world
// shows what was really stored.
struct AllStores {
  BgData bg;
  RotateData rt;
  SaveObj obj;
  ChestLocs locs;
  SaveChest chest;
  SaveFluid fluid;
  SaveFarm farm;
  SaveFurnace furn;
  SaveEnvironment env;
  WorldData world;
  SaveStats stats;
  SaveInv inv;
  SaveMob mob;
  // What the grids and the mob list hold.
  std::optional<std::vector<SlotRow>> bar, pack;
  std::optional<std::vector<ArmorRow>> armor;
  // Separate from the list inside mob: save hands these to add_mobOn, and start gets them back
  // from load_mobsOn.
  std::vector<StoredMob> live;

  AllStores(eng::Files& f, eng::Console& c)
      : bg(f, c),
        rt(f, c),
        obj(f, c),
        locs(f, c),
        chest(f, c),
        fluid(f, c),
        farm(f, c),
        furn(f, c),
        env(f, c),
        world(f, c),
        stats(f, c),
        inv(f, c),
        mob(f, c) {}

  void start(const std::string& w) {
    world.init_worldData();
    world.load_worldData(w);
    stats.init_stats();
    if (!stats.load_stats(w)) {
      stats.create_newData(w);
      stats.load_stats(w);
    }
    // Chest locations and item frames have no create step here, and the result of loading is not
    // looked at.
    locs.init_chestContents();
    locs.load_chData(w);
    obj.load_ObjData(w);
    start_keyed(rt, &RotateData::init_blockRT, &RotateData::load_rtData, w);
    start_keyed(bg, &BgData::init_blockBG, &BgData::load_bgData, w);
    start_keyed(chest, &SaveChest::init_chestData, &SaveChest::load_chData, w);
    start_keyed(furn, &SaveFurnace::init_furnSave, &SaveFurnace::load_rtData, w);
    start_keyed(farm, &SaveFarm::init_farmSave, &SaveFarm::load_fmData, w);
    start_keyed(fluid, &SaveFluid::init_fluidSave, &SaveFluid::load_flData, w);
    env.init_save();
    // Unlike the keyed stores, the starting values are set in memory and then saved, so there is
    // no second load.
    if (!env.load_envo(w)) {
      env.set_initValues();
      env.save_envo(w);
    }
    bar = inv.load_actionBar(w);
    if (!bar) {
      // Called without rows when nothing was loaded; the load after it brings in what that wrote.
      // Pack and armor go the same way.
      inv.save_actionBar(w);
      bar = inv.load_actionBar(w);
    }
    pack = inv.load_inv(w);
    if (!pack) {
      inv.save_inv(w);
      pack = inv.load_inv(w);
    }
    armor = inv.load_armor(w);
    if (!armor) {
      inv.save_armor(w);
      armor = inv.load_armor(w);
    }
    mob.init_mobSave();
    if (!mob.load_mobs(w)) {
      mob.create_mtbl(w);
      mob.load_mobs(w);
    }
    live = mob.load_mobsOn(w);
  }

  // Something in every store, through the tables their owners keep where the owners do so.
  void fill() {
    // These two places have the same digits, 1-12-2 and 11-2-2; a key that ran them together as
    // 1122 would let one value overwrite the other.
    bg.add_value(tile_key(1, 12, 2), 5);
    bg.add_value(tile_key(11, 2, 2), 7);
    rt.add_value(tile_key(3, 4, 2, "rt"), RotationRow{44, -1, 90});
    rt.add_value(tile_key(3, 5, 2, "dr"), DoorRow{60, true});
    rt.add_value(tile_key(-3, 6, 1, "bl"), RotationRow{12, 1, 270});
    obj.add_itemData(5, 6, "torch", 0);
    obj.add_itemData(-2, 7, "sword_diamond", 3);
    locs.add_value(tile_key(20, 30), true);
    // One row has no colour and the other has one, so both forms are covered.
    chest.add_value(tile_key(4, 5, 2), {SlotRow{"planks_oak", 1, 64, 0, {}},
                                        SlotRow{"wool_colored_red", 30, 3, 0, Rgb3{1, 0, 0.5}}});
    (*fluid.table())[tile_key(7, 8)] = FluidRecord{7, 8, "water_still", 0, 1, true, 123456LL, 0, {}, 0, 0};
    (*fluid.table())[tile_key(7, 9)] =
        FluidRecord{7, 9, "water_still", 2, 1, false, std::string("7_8"), 3, "down", 4, 2};
    (*farm.table())[tile_key(9, 10)] = CropRecord{9, 10, "wheat_stage_0", 1, 12};
    (*furn.table())[tile_key(11, 12)] =
        FurnaceRecord{11, 12, "iron_ore", 3, 10, 25, "coal", 2, 5, 26, "iron_ingot", 1};
    EnvoData& e = env.get_envoData();
    e.weather = "rain";
    e.sunStep = 42;
    e.day = 3;
    WorldRecord& r = world.get_worldData();
    r.current_scale = 0.6;
    r.cameraLoc = std::array<int, 2>{40, 90};
    r.debug = true;
    // get_stats can be null, so start must have loaded the stats before this.
    PlayerRecord& p = *stats.get_stats();
    p.playerX = 123.5;
    p.playerY = 640;
    p.player_bedX = 14;
    p.player_bedY = 90;
    p.player_health = 7.5;
    p.check_list = {{tile_key(30, 40, 2), 29}, {tile_key(30, 40, 1), 29}};
    p.diamond_ore = OreCounter{1, 6};
    bar = std::vector<SlotRow>{};
    // For slot 2 the comparison gives an amount of 1, for the others 0; the last number is 17 in
    // empty slots too.
    for (int i = 1; i <= kHotBarSlots; ++i)
      bar->push_back(SlotRow{i == 2 ? "pickaxe_stone" : "none", i, i == 2, 17});
    pack = std::vector<SlotRow>{};
    for (int i = 1; i <= kBackpackSlots; ++i)
      pack->push_back(SlotRow{i == 30 ? "dirt" : "none", i, i == 30 ? 12 : 0, 0});
    armor = std::vector<ArmorRow>{{"helmet_leather", 1, 4, Rgb3{0.5, 0.25, 0}}, {"none", 2, 0, {}}};
    StoredMob sheep;
    sheep.name = "sheep";
    sheep.life = 7.5;
    sheep.px = 100;
    sheep.py = 200;
    sheep.age = "baby";
    sheep.gcnt = 12;
    sheep.fur = "sheared";
    sheep.fur_counter = 3;
    sheep.color = "dye_powder_white";
    // Goes into the store's own list, while the wolf below goes into live, so both ways of storing
    // a mob are used.
    mob.add_mob(sheep);
    StoredMob wolf;
    wolf.name = "wolf";
    wolf.life = 3;
    wolf.px = -40.25;
    wolf.py = 96;
    wolf.tame = true;
    wolf.state = "sit";
    wolf.color = "dye_powder_red";
    live = {wolf};
  }

  // The game's save order.
  void save(const std::string& w) {
    stats.save_stats(w);
    locs.save_chData(w);
    // The live mobs are handed over before the mob data is written.
    mob.add_mobOn(live, w);
    mob.save_mobs(w);
    furn.save_fnData(w);
    farm.save_fmData(w);
    fluid.save_fmData(w);
    // These three lists are dereferenced without a check, so start or fill must have set them.
    inv.save_actionBar(w, *bar);
    inv.save_armor(w, *armor);
    inv.save_inv(w, *pack);
    env.save_envo(w);
    bg.save_bgData(w);
    rt.save_rtData(w);
    obj.save_ObjData(w);
    chest.save_chData(w);
    world.save_worldData(w);
  }

  // What every store holds, in its stored form.
  std::map<std::string, eng::Json> snapshot() {
    std::map<std::string, eng::Json> s;
    s["bg"] = encode_table(bg);
    s["rt"] = encode_table(rt);
    s["locs"] = encode_table(locs);
    s["chest"] = encode_table(chest);
    s["fluid"] = encode_table(fluid);
    s["farm"] = encode_table(farm);
    s["furn"] = encode_table(furn);
    eng::Json frames = eng::Json::object();
    // Without item frames the result is {}, the same as for an empty table. A frame becomes an
    // array of item and wear, such as ["torch", 0].
    if (obj.obj_data().item_frame) {
      for (const auto& [k, v] : *obj.obj_data().item_frame) frames[k] = {v.item, v.wear};
    }
    s["obj"] = frames;
    s["env"] = SaveEnvironment::encode(env.get_envoData());
    s["world"] = WorldData::encode(world.get_worldData());
    s["stats"] = stats.get_stats() ? SaveStats::encode(*stats.get_stats()) : eng::Json();
    // Takes an optional or a pointer, as both can be tested and dereferenced, which is why live is
    // passed by address below. A missing list and an empty one both give [].
    auto rows = [](const auto& list, auto encode) {
      eng::Json j = eng::Json::array();
      if (list) {
        for (const auto& row : *list) j.push_back(encode(row));
      }
      return j;
    };
    s["bar"] = rows(bar, encode_slot_row);
    s["pack"] = rows(pack, encode_slot_row);
    s["armor"] = rows(armor, encode_armor_row);
    s["mobs"] = rows(mob.list(), SaveMob::encode);
    s["live"] = rows(&live, SaveMob::encode);
    return s;
  }
};

}  // namespace savetest
