#include "game/routines/destroy.h"

#include "game/animated/break_anim.h"
#include "game/animated/particles.h"
#include "game/routines/drop.h"

namespace zandri {

void destroy_routine::destroy(int col, int row, float, float, int layer) {
  auto ref = w_.tiles.getTileAt(col, row, layer);
  if (!ref || ref->tile == 0) {
    if (auto top = w_.tiles.findTileAt(col, row)) ref = w_.tiles.getTileAt(col, row, top->second);
  }
  if (!ref || ref->tile == 0) return;
  std::string name = w_.cat.name_of(ref->tile).value_or("none");
  std::string cls = w_.cat.block_class(name).value_or("");
  if (cls == "vegitation" || cls == "torch") {
    TileWriteSpec r;
    r.tile = 0;
    r.locX = col;
    r.locY = row;
    r.layer = ref->layer;
    destroy_final(r, name, true, false);
    return;
  }
  std::string held = w_.core.equipped();
  if (w_.rules.get_fire(col, row) && (held == "hand" || held == "none")) {
    w_.rules.destroy_fire(col, row);
    return;
  }
  brk_.animate_break(*ref, col, row);
}

void destroy_routine::destroy_final(TileWriteSpec r, const std::string& b, bool drop, bool silent) {
  const int col = r.locX.value_or(0);
  const int row = r.locY.value_or(0);
  const int layer = r.layer;
  if (!silent) {
    if (auto snd = w_.cat.snd(b)) w_.core.play_rndm(*snd);
  }
  if (b == "bed_feet_side" || b == "bed_head_side") {
    w_.core.break_bed(col, row, b);
    return;
  }
  if (auto obj = w_.tiles.getTileObj(col, row, layer); obj && obj->stair_msk) r.stair_msk = true;
  auto [px, py] = cell_centre(col, row);
  w_.core.destroy_fogArea(col, row);
  parts_.block_particles({b, static_cast<float>(px), static_cast<float>(py)});
  r.tile = 0;
  w_.tiles.update_t(r);

  // A natural block leaves its back-wall copy.
  if (layer == 2 && !r.no_bgBlock && !w_.core.has_bg_mark(col, row, 2)) {
    std::string c = w_.cat.bgBlock(b).value_or(b);
    if (c == "grass_side" || c == "grass_side_snowed") {
      if (auto above = w_.tiles.getTileAt(col, row - 1, 1); above && above->tile != 0) c = "dirt";
    }
    if (!w_.cat.no_bg(c)) {
      if (auto id = w_.cat.id(c)) {
        // The copy replaces what layer 1 held. A back wall the player built there (it carries its
        // layer-1 mark) drops first, so that nothing the player placed is lost without its drop; the
        // world's own back wall is simply replaced, as it would otherwise drop a second block.
        if (auto wall = w_.tiles.getTileAt(col, row, 1);
            wall && wall->tile != 0 && wall->tile != *id && w_.core.has_bg_mark(col, row, 1)) {
          DropSpec d;
          d.name = w_.cat.name_of(wall->tile).value_or("none");
          d.levelPosX = px;
          d.levelPosY = py;
          d.pop = true;
          w_.core.drop_item(d);
          w_.core.remove_bg_mark(col, row, 1);
        }
        TileWriteSpec copy;
        copy.tile = *id;
        copy.locX = col;
        copy.locY = row;
        copy.layer = 1;
        w_.tiles.update_t(copy);
      }
    }
  }
  w_.core.remove_bg_mark(col, row, layer);
  w_.core.remove_rotation(col, row, layer, "rt");
  w_.core.remove_rotation(col, row, layer, "bl");

  if (w_.cat.db(b).value_or("") == "top") {
    TileWriteSpec below;
    below.tile = 0;
    below.locX = col;
    below.locY = row + 1;
    below.layer = 1;
    w_.tiles.update_t(below);
  }
  const std::string cls = w_.cat.block_class(b).value_or("");
  if (cls == "torch") w_.rules.remove_particleTbl(col, row);
  if (cls == "door") w_.rules.destroy_door(b, col, row);
  if (drop) {
    DropSpec d;
    d.name = b;
    d.levelPosX = px;
    d.levelPosY = py;
    d.pop = true;
    d.stair_msk = r.stair_msk;
    w_.core.drop_item(d);
  }
  drops_.set_dyn(px, py);
  if (layer == 1) {
    if (auto t = w_.tiles.getTileAt(col, row, 2); t && (t->tile == 211 || t->tile == 176)) {
      w_.rules.switch_dynamic(w_.cat.name_of(t->tile).value_or("none"), col, row);
    }
  }
  if (w_.cat.stage(b).value_or("") == "growing") w_.rules.remove_crop(col, row);
  if (b == "pumpkin_side" || b == "melon_side") w_.rules.check_melons(b, col, row);
  if (b == "wood_chest") w_.core.drop_chestContents(col, row);
  if (b == "furnace_front_off") w_.core.drop_furnaceContents(col, row);
  if (b == "leaves_jungle" || b == "vine") w_.rules.destroy_vines(col, row + 1);
  if (cls == "fence") w_.rules.check_fenceDestroy(col, row, 4, b);
  r.locY = row - 1;
  check_above(r, b);
}

void destroy_routine::check_above(const TileWriteSpec& r, const std::string&) {
  const int col = r.locX.value_or(0);
  const int row = r.locY.value_or(0);
  const int layer = r.layer;
  if (layer == 1) {
    if (w_.rules.get_tree(col, row)) w_.rules.kill_tree(col, row);
    if (auto t = w_.tiles.getTileAt(col, row, 1); t && t->tile >= 129 && t->tile <= 132)
      w_.rules.destroy_tree(*t);
  }
  auto t = w_.tiles.getTileAt(col, row, layer);
  if (!t || t->tile == 0) return;
  auto name = w_.cat.name_of(t->tile);
  if (!name) return;
  const std::string cls = w_.cat.block_class(*name).value_or("");
  if (cls == "vegitation") {
    destroy_final(r, *name, false, false);
  } else if (cls == "dblock") {
    w_.rules.iterate_dyn(col, row, *name, layer);
  } else if (cls == "torch") {
    auto wall = w_.tiles.getTileAt(col, row, 1);
    if (!wall || wall->tile == 0) w_.rules.switch_dynamic(*name, col, row);
  }
}

}  // namespace zandri
