/*
 * Restores what a freshly drawn tile needs beyond its image, working from its id, the weather and
 * the rows saved for its cell. Steps that may redraw the cell come first; the object is then
 * fetched again and given its framed item, turn and masks. Fluid tiles are handled last, because
 * they are erased from the map and handed over to the fluid process.
 */
#include "game/routines/layer_update.h"

#include <variant>

#include "engine/engine.h"
#include "game/core_modules.h"
#include "game/environment/environment.h"
#include "game/game_content.h"
#include "game/game_core.h"
#include "game/processes/world_processes.h"
#include "game/routines/block_rules.h"
#include "game/routines/doors.h"
#include "game/routines/fences.h"
#include "game/routines/masks.h"
#include "game/world.h"
#include "libs/tile_engine/engine.h"
#include "save/rotate_data.h"
#include "save/save_obj.h"
#include "save/tile_key.h"

namespace zandri {

void layer_update::start() {
  if (listener_) return;
  listener_ = tiles_.addBlockListener("block", [this](BlockEvent& e) { update_layers(e.target); });
}

void layer_update::stop() {
  if (!listener_) return;
  tiles_.removeBlockListener(listener_);
  listener_ = 0;
}

void layer_update::update_layers(TileObj& t) {
  // Copied up front, since a fence join can swap the cell's tile object; nothing below reads `t`
  // again.
  const int c = t.locX, r = t.locY, layer = t.layer;
  const int id = static_cast<int>(t.index);
  const std::string weather = w_.env ? w_.env->get_weather() : std::string();
  // An id without a catalogue name, or a name without a record, ends up as "none" with an empty
  // class, so the tests by name and class below simply fail.
  const ItemRecord* rec = w_.content.dt.data.find(cat_.name_of(id).value_or("none"));
  const std::string name = rec ? rec->key : "none";
  const std::string cls = rec ? rec->cls.value_or("") : "";

  if (w_.random.roll(kSpawnRoll) == kSpawnHit) w_.core.spawnNeutral();

  if (cls == "torch" && w_.rules) w_.rules->add_particleTable(c, r, id);
  if (cls == "fence") fences_.check_fence(c, r, layer, name);
  if ((weather == "snow" || weather == "clear") && (id == tile_ids::grass || id == tile_ids::grass_snowed) &&
      w_.env)
    w_.env->direct_check(c, r, weather, static_cast<TileId>(id));

  // The fence joins and the snow check may have drawn this cell afresh: what follows acts on the
  // object drawn there now.
  TileObj* now = tiles_.getTileObj(c, r, layer);
  if (!now) return;

  if (name == "item_frame") {
    if (auto held = w_.stores.obj_save.get_itemData(c, r)) {
      if (auto frame = std::dynamic_pointer_cast<eng::Group>(now->obj)) {
        auto cell_of = [this](float x, float y) -> std::optional<std::pair<int, int>> {
          auto cell = tiles_.levelToLoc(x, y);
          if (!cell) return std::nullopt;
          return std::make_pair(cell->col, cell->row);
        };
        w_.content.sprites.builders().update_frame(frame, held->item, held->wear, w_.content.sprites,
                                                   w_.stores.obj_save, cell_of);
        // Noted only once the group has been filled, so an object that is not a group carries no
        // framed item.
        now->framed_item = held->item;
      }
    }
  }

  // A stair's turn and mask, else a turned or mirrored block's turn (the mask turns with its image).
  if (auto row = w_.stores.rt_data.check_rt(tile_key(c, r, layer, "rt"));
      row && std::holds_alternative<RotationRow>(*row)) {
    const auto& rt = std::get<RotationRow>(*row);
    if (now->obj) {
      now->obj->rotation = static_cast<float>(rt.rotation);
      now->obj->xScale = static_cast<float>(rt.scale);
      // Turn 0 and scale 1 are relative to the image: a stair saved at 90 degrees shows its mask
      // at 90 as well, without adding the turn twice.
      set_mask(w_.engine.graphics, now->obj, kStairMask, 0, 1);
    }
    // Set even when the object has no image, since the flag belongs to the tile object.
    now->stair_msk = true;
  } else if (auto bl = w_.stores.rt_data.check_rt(tile_key(c, r, layer, "bl"));
             bl && std::holds_alternative<RotationRow>(*bl)) {
    const auto& rt = std::get<RotationRow>(*bl);
    if (now->obj) {
      now->obj->rotation = static_cast<float>(rt.rotation);
      now->obj->xScale = static_cast<float>(rt.scale);
    }
  }

  // Looked up apart from the turn rows above, so a door's mask does not depend on them. A row
  // saved as unmasked leaves the door as drawn.
  if (auto dr = w_.stores.rt_data.check_rt(tile_key(c, r, layer, "dr"));
      dr && std::holds_alternative<DoorRow>(*dr) && std::get<DoorRow>(*dr).masked)
    doors_.apply_mask(c, r);

  if (name == "water_still" || name == "lava_still") {
    w_.core.update_tile(TileWriteSpec{.layer = 2, .tile = 0, .locX = c, .locY = r});
    // A map's source: its flow group is its cell's key, so two cells never share one.
    if (w_.processes) w_.processes->fluids.spawn_fmeta(name, c, r, true, FlowGroup{tile_key(c, r)});
  }
}

}  // namespace zandri
