/*
 * Starts the break of a cell and removes a block together with what depended on it. destroy picks
 * the layer, then removes a plant or torch at once, puts out a fire or hands the cell to the break
 * animation. destroy_final clears the tile, may leave a back-wall copy, deletes the stored marks,
 * drops the item and passes the request, moved up one row, to check_above. That method can call
 * destroy_final again, so a stack of plants comes down cell by cell. The stored marks tell placed
 * blocks from natural ones, so they are read before they are deleted.
 */
#include "game/routines/destroy.h"

#include <array>

#include "game/animated/break_anim.h"
#include "game/animated/particles.h"
#include "game/core_modules.h"
#include "game/game_core.h"
#include "game/routines/block_rules.h"
#include "game/routines/drop.h"
#include "game/routines/dynamic_blocks.h"
#include "libs/sound_lib.h"
#include "libs/tile_engine/engine.h"
#include "save/bg_data.h"
#include "save/rotate_data.h"
#include "save/tile_key.h"

namespace zandri {

void destroy_routine::destroy(int col, int row, float, float, int layer) {
  auto ref = tiles_.getTileAt(col, row, layer);
  if (!ref || ref->tile == 0) {
    if (auto top = tiles_.findTileAt(col, row)) ref = tiles_.getTileAt(col, row, top->layer);
  }
  if (!ref || ref->tile == 0) return;
  std::string name = cat_.name_of(ref->tile).value_or("none");
  std::string cls = cat_.block_class(name).value_or("");
  if (cls == "vegitation" || cls == "torch") {
    TileWriteSpec r;
    r.tile = 0;
    r.locX = col;
    r.locY = row;
    r.layer = ref->layer;
    destroy_final(r, name, true, false);
    return;
  }
  std::string held = w_.state.equipped;
  if (w_.processes && w_.processes->get_fire(col, row) && (held == "hand" || held == "none")) {
    w_.processes->destroy_fire(col, row);
    return;
  }
  brk_.animate_break(*ref, col, row);
}

void destroy_routine::destroy_final(TileWriteSpec r, const std::string& b, bool drop, bool silent) {
  const int col = r.locX.value_or(0);
  const int row = r.locY.value_or(0);
  const int layer = r.layer;
  if (!silent) {
    if (auto snd = cat_.snd(b)) w_.sound.play_rndm(*snd);
  }
  // A bed part is handed over whole: after the sound, break_bed takes over and none of the steps
  // below run here, not even check_above.
  if (b == "bed_feet_side" || b == "bed_head_side") {
    w_.core.break_bed(col, row, b);
    return;
  }
  // The stair look is read while the block still stands, because update_t clears the cell a few
  // lines on; r carries it to the drop.
  if (const TileObj* obj = tiles_.getTileObj(col, row, layer); obj && obj->stair_msk) r.stair_msk = true;
  auto [px, py] = cell_centre(col, row);
  destroy_fogArea(col, row);
  parts_.block_particles({b, static_cast<float>(px), static_cast<float>(py)});
  r.tile = 0;
  tiles_.update_t(r);

  // A natural block leaves its back-wall copy.
  if (layer == 2 && !r.no_bgBlock && !has_bg_mark(col, row, 2)) {
    std::string c = cat_.bgBlock(b).value_or(b);
    // Grass with a filled back wall above it counts as covered, so its copy becomes dirt; with
    // nothing above, the grass copy stays.
    if (c == "grass_side" || c == "grass_side_snowed") {
      if (auto above = tiles_.getTileAt(col, row - 1, 1); above && above->tile != 0) c = "dirt";
    }
    if (!cat_.no_bg(c)) {
      // A name without an id leaves no copy, and the wall on layer 1 then stays as it is. A marked
      // wall of the same tile is neither dropped nor unmarked, because the copy changes nothing
      // there.
      if (auto id = cat_.id(c)) {
        // The copy replaces what layer 1 held. A back wall the player built there (it carries its
        // layer-1 mark) drops first, so that nothing the player placed is lost without its drop; the
        // world's own back wall is simply replaced, as it would otherwise drop a second block.
        if (auto wall = tiles_.getTileAt(col, row, 1);
            wall && wall->tile != 0 && wall->tile != *id && has_bg_mark(col, row, 1)) {
          DropSpec d;
          d.name = cat_.name_of(wall->tile).value_or("none");
          d.levelPosX = px;
          d.levelPosY = py;
          d.pop = true;
          w_.core.drop_item(d);
          remove_bg_mark(col, row, 1);
        }
        TileWriteSpec copy;
        copy.tile = *id;
        copy.locX = col;
        copy.locY = row;
        copy.layer = 1;
        tiles_.update_t(copy);
      }
    }
  }
  // This comes after the back-wall step, which reads the same mark to tell a placed block from a
  // natural one. Left in the store, the mark would make a later block in this cell count as
  // placed.
  remove_bg_mark(col, row, layer);
  w_.stores.rt_data.remove_value(tile_key(col, row, layer, "rt"));
  w_.stores.rt_data.remove_value(tile_key(col, row, layer, "bl"));

  if (cat_.db(b).value_or("") == "top") {
    TileWriteSpec below;
    below.tile = 0;
    below.locX = col;
    below.locY = row + 1;
    below.layer = 1;
    tiles_.update_t(below);
  }
  const std::string cls = cat_.block_class(b).value_or("");
  WorldProcesses* proc = w_.processes;  // nothing: a world without them
  if (cls == "torch" && w_.rules) w_.rules->remove_particleTbl(col, row);
  if (cls == "door" && w_.rules) w_.rules->destroy_door(b, col, row);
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
    if (auto t = tiles_.getTileAt(col, row, 2); w_.rules && t && (t->tile == 211 || t->tile == 176)) {
      w_.rules->switch_dynamic(cat_.name_of(t->tile).value_or("none"), col, row);
    }
  }
  if (proc && cat_.stage(b).value_or("") == "growing") proc->remove_crop(col, row);
  if (proc && (b == "pumpkin_side" || b == "melon_side")) proc->check_melons(b, col, row);
  if (b == "wood_chest") w_.core.drop_chestContents(col, row);
  if (b == "furnace_front_off") w_.core.drop_furnaceContents(col, row);
  if (proc && (b == "leaves_jungle" || b == "vine")) proc->destroy_vines(col, row + 1);
  if (w_.rules && cls == "fence") w_.rules->check_fenceDestroy(col, row, 4, b);
  r.locY = row - 1;
  check_above(r, b);
}

void destroy_routine::check_above(const TileWriteSpec& r, const std::string&) {
  const int col = r.locX.value_or(0);
  const int row = r.locY.value_or(0);
  const int layer = r.layer;
  WorldProcesses* proc = w_.processes;
  if (layer == 1 && proc) {
    if (proc->get_tree(col, row)) proc->kill_tree(col, row);
    if (auto t = tiles_.getTileAt(col, row, 1); t && t->tile >= 129 && t->tile <= 132) proc->destroy_tree(*t);
  }
  auto t = tiles_.getTileAt(col, row, layer);
  if (!t || t->tile == 0) return;
  auto name = cat_.name_of(t->tile);
  if (!name) return;
  const std::string cls = cat_.block_class(*name).value_or("");
  if (cls == "vegitation") {
    // With plants at rows 9 and 8 over a block removed at row 10, this runs for row 9, whose own
    // check_above runs it for row 8, and an empty row 7 ends the chain. Nothing is dropped for
    // them.
    destroy_final(r, *name, false, false);
  } else if (cls == "dblock") {
    dyn_.iterate_dyn(col, row, *name, layer);
  } else if (cls == "torch") {
    // A torch can also hang on the back wall, so it only loses its hold when layer 1 is empty
    // here.
    auto wall = tiles_.getTileAt(col, row, 1);
    if (w_.rules && (!wall || wall->tile == 0)) w_.rules->switch_dynamic(*name, col, row);
  }
}

void destroy_routine::destroy_fogArea(int col, int row) {
  // The fog lies on the last layer, so the layer count doubles as its layer number.
  const int last = tiles_.get_layers();
  const std::array<std::pair<int, int>, 4> around = {
      {{col - 1, row}, {col + 1, row}, {col, row - 1}, {col, row + 1}}};
  for (auto [c, r] : around) {
    auto t = tiles_.getTileAt(c, r, last);
    if (!t) return;
    if (t->tile != GameCore::kFog) continue;
    tiles_.update_t(TileWriteSpec{.layer = last, .tile = 0, .locX = c, .locY = r});
    tiles_.update_t(TileWriteSpec{.layer = 2, .tile = std::nullopt, .locX = c, .locY = r});
  }
}

bool destroy_routine::has_bg_mark(int col, int row, int layer) const {
  return w_.stores.bg_data.check_bg(tile_key(col, row, layer)).has_value();
}

void destroy_routine::remove_bg_mark(int col, int row, int layer) {
  w_.stores.bg_data.remove_value(tile_key(col, row, layer));
}

}  // namespace zandri
