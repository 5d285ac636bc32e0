#include "game/routines/spawn.h"

namespace zandri {

void spawn::spawn_object(const PlaceSpec& p) {
  if (p.name.empty()) return;
  std::optional<std::string> type = w_.cat.type(p.name);
  if (w_.cat.is_mob(p.name)) type = "dynamic";
  if (!type) return;
  if (p.layer == 1 && !w_.cat.bg(p.name)) {
    w_.core.show_msg("You may not place this here.");
    return;
  }
  if (!p.noSound) {
    if (auto snd = w_.cat.snd(p.name)) w_.core.play_rndm(*snd);
  }
  if (p.name == "bucket_water" || p.name == "bucket_lava") {
    w_.core.spawn_fluid(p.name, p.locX, p.locY);
    return;
  }
  if (p.name == "bucket_empty" && w_.core.collect_fluid(p.locX, p.locY)) return;

  const bool survival = w_.core.mode() == "survival";
  const bool uses_item = survival && p.from_tap;
  const std::string cls = w_.cat.block_class(p.name).value_or("");

  if (cls == "torch") {
    auto wall = w_.tiles.getTileAt(p.locX, p.locY, 1);
    if (!wall || wall->tile == 0) {
      if (w_.rules.spawn_torch(p.name, p.posX.value_or(0), p.posY.value_or(0)) && uses_item)
        w_.core.sub_bar();
      return;
    }
  }
  // A door or bed is taken from the hot bar only when it was placed.
  if (p.name == "door_wood" || p.name == "door_iron") {
    if (w_.rules.create_door(p.locX, p.locY, p.name == "door_wood" ? "wood" : "iron") && uses_item) {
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
    if (w_.rules.spawn_dyn(p.name, p.locX, p.locY, p.layer, true) && uses_item) w_.core.sub_bar();
    return;
  }
  if (uses_item) w_.core.sub_bar();

  if (*type == "static") {
    auto id = w_.cat.id(p.name);
    if (!id) return;
    const int layer = w_.cat.lyr(p.name).value_or(p.layer);
    if (p.name == "torch_on" && w_.rules.check_tnt(p.locX, p.locY)) return;
    TileWriteSpec t;
    t.tile = *id;
    t.locX = p.locX;
    t.locY = p.locY;
    t.layer = layer;
    w_.core.update_tile(t);
    // Every placed block is marked under its layer. Layer 2 marks keep a broken block from leaving a
    // back-wall copy; layer 1 marks tell a back wall the player built from the world's own.
    w_.core.add_bg_mark(p.locX, p.locY, p.layer, *id);
    if (auto below = w_.tiles.getTileAt(p.locX, p.locY + 1, layer);
        below && (below->tile == 91 || below->tile == 92)) {
      TileWriteSpec dirt;
      dirt.tile = 30;
      dirt.locX = p.locX;
      dirt.locY = p.locY + 1;
      dirt.layer = layer;
      w_.core.update_tile(dirt);
    }
    auto obj = w_.tiles.getTileObj(p.locX, p.locY, p.layer);
    if (!obj) return;
    const bool stair = cls == "stair";
    if (stair) w_.tiles.mark_stair(p.locX, p.locY, p.layer);
    const int rot = w_.core.rotation();
    const float flip = w_.core.flip();
    if (flip < 0 || rot > 0 || stair) {
      float rotation = rot > 0 ? static_cast<float>(rot) : obj->rotation;
      float xScale = flip < 0 ? -1.0f : obj->xScale;
      w_.tiles.set_tile_transform(p.locX, p.locY, p.layer, rotation, xScale);
      w_.core.add_rotation(p.locX, p.locY, p.layer, stair ? "rt" : "bl", {obj->index, xScale, rotation});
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
