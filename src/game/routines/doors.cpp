/*
 * Places, opens, closes and breaks two-cell doors on the main layer. create_door writes the lower
 * part and then the upper, closing each as it goes; toggle_door flips both parts together, and
 * destroy_door clears what is left after one part was broken. The closed state lives in two
 * places, the mask with isMask on the tile object and a row in rt_data: close_part sets both,
 * while apply_mask touches only the object. A tile has to be written before its part is closed, as
 * the mask needs the drawn object.
 */
#include "game/routines/doors.h"

#include <array>

#include "engine/engine.h"
#include "game/game_core.h"
#include "game/routines/masks.h"
#include "game/world.h"
#include "libs/sound_lib.h"
#include "libs/tile_engine/engine.h"
#include "save/bg_data.h"
#include "save/rotate_data.h"
#include "save/tile_key.h"

namespace zandri {

namespace {

constexpr std::array<const char*, 4> kParts = {"door_wood_lower", "door_wood_upper", "door_iron_lower",
                                               "door_iron_upper"};

bool lower(const std::string& name) {
  // The suffix is 6 characters long, and the size test keeps size() - 6 from wrapping around on
  // short names; door_wood_lower has 15 characters, so the comparison starts at 9.
  return name.size() > 6 && name.compare(name.size() - 6, 6, "_lower") == 0;
}

std::string door_key(int col, int row) {
  return tile_key(col, row, 2, "dr");
}

// An empty cell of the main layer inside the map (a row above the map reads empty but holds nothing).
bool empty_cell(const TileEngine& tiles, int col, int row) {
  const auto t = tiles.getTileAt(col, row, 2);
  return row >= 1 && t && t->tile == 0;
}

}  // namespace

bool doors::is_part(const std::string& name) {
  for (const char* p : kParts)
    if (name == p) return true;
  return false;
}

int doors::other_row(const std::string& name, int row) {
  return lower(name) ? row - 1 : row + 1;
}

bool doors::create_door(int col, int row, const std::string& kind) {
  // Both cells are tested before either is written, so a door refused for lack of room changes
  // nothing.
  if (!empty_cell(tiles_, col, row) || !empty_cell(tiles_, col, row - 1)) {
    w_.core.show_msg("Not enough room to place door.");
    return false;
  }
  const std::string base = "door_" + kind;
  const std::array<std::pair<std::string, int>, 2> parts = {
      {{base + "_lower", row}, {base + "_upper", row - 1}}};
  for (const auto& [part, r] : parts) {
    const auto id = cat_.id(part);
    if (!id) return false;
    w_.core.update_tile(TileWriteSpec{.layer = 2, .tile = *id, .locX = col, .locY = r});
    close_part(col, r);
    // The mark makes each part count as placed, so breaking it leaves no back-wall copy.
    w_.stores.bg_data.add_value(tile_key(col, r, 2), *id);
  }
  if (auto snd = cat_.snd(base + "_lower")) w_.sound.play_rndm(*snd);
  return true;
}

void doors::toggle_door(int col, int row, const std::string& name) {
  const int other = other_row(name, row);
  TileObj* part = tiles_.getTileObj(col, row, 2);
  TileObj* pair = tiles_.getTileObj(col, other, 2);
  if (!part || !pair) return;
  // The tapped part alone decides the direction, and both parts then get the same state.
  if (part->isMask) {
    for (TileObj* t : {part, pair}) {
      remove_mask(t->obj);
      t->isMask = false;
    }
    forget_part(col, row);
    forget_part(col, other);
    w_.sound.play("doorOpen");
    return;
  }
  w_.sound.play("doorClose");
  close_part(col, other);
  close_part(col, row);
}

void doors::close_part(int col, int row) {
  TileObj* t = tiles_.getTileObj(col, row, 2);
  // A part that is not drawn gets neither mask nor row.
  if (!t) return;
  apply_mask(col, row);
  w_.stores.rt_data.add_value(door_key(col, row), RotateValue{DoorRow{static_cast<int>(t->index), true}});
}

void doors::forget_part(int col, int row) {
  w_.stores.rt_data.remove_value(door_key(col, row));
}

void doors::apply_mask(int col, int row) {
  TileObj* t = tiles_.getTileObj(col, row, 2);
  if (!t) return;
  set_mask(w_.engine.graphics, t->obj, kMask, 0, 1);  // the mask turns with its image
  t->isMask = true;
}

void doors::destroy_door(const std::string& name, int col, int row) {
  // The row comes from the name, so the broken cell itself may already be empty.
  const int other = other_row(name, row);
  // Only the door's own other part is cleared: a cell that holds something else keeps it.
  if (auto t = tiles_.getTileAt(col, other, 2);
      t && t->tile != 0 && is_part(cat_.name_of(t->tile).value_or("")))
    w_.core.update_tile(TileWriteSpec{.layer = 2, .tile = 0, .locX = col, .locY = other});
  for (int r : {row, other}) {
    forget_part(col, r);
    w_.stores.bg_data.remove_value(tile_key(col, r, 2));
  }
}

}  // namespace zandri
