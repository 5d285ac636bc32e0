/*
 * Turns one placing request into its effect in the world, going from special cases to the general
 * catalogue types. Refusals come first, then buckets, torches without a wall, doors, beds and
 * falling blocks, each of which ends the call on its own. What remains is written as a tile, with
 * its mark and turn saved for later redraws, or dropped as a loose item. The hot bar is charged
 * only in survival and only for a tap, and the special cases that charge it wait for success.
 */
#include "game/routines/spawn.h"

#include "engine/engine.h"
#include "game/core_modules.h"
#include "game/game_core.h"
#include "game/routines/block_rules.h"
#include "game/routines/dynamic_blocks.h"
#include "game/routines/masks.h"
#include "libs/sound_lib.h"
#include "libs/tile_engine/engine.h"
#include "save/bg_data.h"
#include "save/rotate_data.h"
#include "save/tile_key.h"

namespace zandri {

void spawn::spawn_object(const PlaceSpec& p) {
  if (p.name.empty()) return;
  std::optional<std::string> type = cat_.type(p.name);
  // A mob's name overrides its catalogue type, so a mob without a type gets past the next test
  // too.
  if (cat_.is_mob(p.name)) type = "dynamic";
  if (!type) return;
  // Tested before the sound and the hot bar, so a refused back-wall block is silent and costs
  // nothing.
  if (p.layer == 1 && !cat_.bg(p.name)) {
    w_.core.show_msg("You may not place this here.");
    return;
  }
  if (!p.noSound) {
    if (auto snd = cat_.snd(p.name)) w_.sound.play_rndm(*snd);
  }
  if (p.name == "bucket_water" || p.name == "bucket_lava") {
    w_.core.spawn_fluid(p.name, p.locX, p.locY);
    return;
  }
  // When there is no fluid to collect, the empty bucket goes on to be placed by its own type.
  if (p.name == "bucket_empty" && w_.core.collect_fluid(p.locX, p.locY)) return;

  const bool survival = w_.core.mode() == "survival";
  const bool uses_item = survival && p.from_tap;
  const std::string cls = cat_.block_class(p.name).value_or("");

  if (cls == "torch") {
    // With an empty or unreadable back wall the torch becomes a falling one at the exact point
    // tapped. With a wall behind it, it goes on to the static case below.
    auto wall = tiles_.getTileAt(p.locX, p.locY, 1);
    if (!wall || wall->tile == 0) {
      if (w_.rules && w_.rules->spawn_torch(p.name, p.posX.value_or(0), p.posY.value_or(0)) && uses_item)
        w_.core.sub_bar();
      return;
    }
  }
  // A door or bed is taken from the hot bar only when it was placed.
  if (p.name == "door_wood" || p.name == "door_iron") {
    if (w_.rules && w_.rules->create_door(p.locX, p.locY, p.name == "door_wood" ? "wood" : "iron") &&
        uses_item) {
      w_.core.sub_bar();
    }
    return;
  }
  if (p.name == "bed") {
    if (w_.core.check_bedBlock(p.locX, p.locY) && uses_item) w_.core.sub_bar();
    return;
  }
  // A falling block leaves the hot bar only when it was made.
  if (*type == "dynamic_block") {
    if (dyn_.spawn_dyn(p.name, p.locX, p.locY, p.layer, true) && uses_item) w_.core.sub_bar();
    return;
  }
  // Charged before the tile is written, so a torch that only lights TNT is used up as well.
  if (uses_item) w_.core.sub_bar();

  if (*type == "static") {
    auto id = cat_.id(p.name);
    if (!id) return;
    const int layer = cat_.lyr(p.name).value_or(p.layer);
    // Tried before the write: when a neighbouring TNT is lit, no torch tile is left in the cell.
    if (p.name == "torch_on" && w_.rules && w_.rules->check_tnt(p.locX, p.locY)) return;
    TileWriteSpec t;
    t.tile = *id;
    t.locX = p.locX;
    t.locY = p.locY;
    t.layer = layer;
    w_.core.update_tile(t);
    // Every placed block is marked under its layer. Layer 2 marks keep a broken block from leaving a
    // back-wall copy; layer 1 marks tell a back wall the player built from the world's own.
    w_.stores.bg_data.add_value(tile_key(p.locX, p.locY, p.layer), *id);  // kept when already marked
    if (auto below = tiles_.getTileAt(p.locX, p.locY + 1, layer);
        below && (below->tile == 91 || below->tile == 92)) {
      TileWriteSpec dirt;
      dirt.tile = 30;
      dirt.locX = p.locX;
      dirt.locY = p.locY + 1;
      dirt.layer = layer;
      w_.core.update_tile(dirt);
    }
    TileObj* obj = tiles_.getTileObj(p.locX, p.locY, p.layer);
    if (!obj) return;
    const bool stair = cls == "stair";
    if (stair) {
      obj->stair_msk = true;
      set_mask(w_.engine.graphics, obj->obj, "textures/masks/stair_mask.png", 0, 1);
    }
    const int rot = w_.state.rotation;
    const float flip = static_cast<float>(w_.state.flip);
    // A plain block with no turn or flip saves no row, but a stair does, because its mask must
    // come back on redraw. With a rotation of 90 and no flip, 90 is saved together with the
    // image's own xScale.
    if (flip < 0 || rot > 0 || stair) {
      const float rotation = rot > 0 ? static_cast<float>(rot) : (obj->obj ? obj->obj->rotation : 0.0f);
      const float xScale = flip < 0 ? -1.0f : (obj->obj ? obj->obj->xScale : 1.0f);
      if (obj->obj) {
        obj->obj->rotation = rotation;
        obj->obj->xScale = xScale;
      }
      // The key's last part tells the redraw whether to put back a stair mask ("rt") or just the
      // turn ("bl").
      w_.stores.rt_data.add_value(tile_key(p.locX, p.locY, p.layer, stair ? "rt" : "bl"),
                                  RotateValue{RotationRow{static_cast<int>(obj->index), xScale, rotation}});
    }
    return;
  }
  if (*type == "dynamic") {
    DropSpec d;
    d.name = p.name;
    d.levelPosX = p.posX;
    d.levelPosY = p.posY;
    d.pop = false;
    d.collide = true;
    w_.core.drop_item(d);
  }
}

}  // namespace zandri
