/*
 * Launches the player's arrows and thrown items, flies them and decides what they hit. A launch
 * checks and takes the item, makes its image and adds an entry to a shared list. Each frame moves
 * every entry first and then tests them, newest first, against blocks, closed doors and mobs. The
 * first hit removes its entry and ends the test for that frame.
 */
#include "game/player/player_proj.h"

#include <cmath>
#include <numbers>

#include "game/game_content.h"
#include "game/game_core.h"
#include "game/interface/grids/core_grid.h"
#include "game/mobs/mob_core.h"
#include "game/player/player.h"
#include "game/routines/block_rules.h"
#include "game/world.h"
#include "libs/tile_engine/engine.h"
#include "libs/utilities.h"

namespace zandri {

namespace {
constexpr double kDeg = 180 / std::numbers::pi;
}

void PlayerProj::create_proj(double tx, double ty, const std::string& item, double from_x, double from_y) {
  if (w_.core.mode() == "survival") {
    if (item == "arrow") {
      // Without the inventory grids there are no arrows to count, so this is treated like an empty
      // quiver.
      if (!w_.grids || w_.grids->get_arrow() == 0) {
        w_.core.show_msg("No arrows in inventory.");
        return;
      }
      w_.grids->use_specific("arrow", 1);
      w_.grids->dmg_tool("bow_standby");
    }
    // A held bow is not used up like a thrown item; its wear was already applied above.
    if (w_.state.equipped != "bow_standby" && w_.grids) w_.grids->use_bar(w_.state.equipped);
  }
  eng::Group* layer = w_.tiles.layer_group(3);
  if (!layer) return;
  eng::ObjectRef img = w_.content.sprites.get_frame(*layer, item).object;
  if (!img) return;
  const double scale = item == "arrow" ? kArrowScale : kOtherScale;
  img->xScale = img->yScale = static_cast<float>(scale);

  double angle = Utils::angleBetweenSpec(from_x, from_y, tx, ty);
  if (angle < 0) angle += 360;
  const double x = from_x + kStartAlong * std::cos(angle / kDeg);
  const double y = from_y + kStartAlong * std::sin(angle / kDeg) - kStartUp;
  img->x = static_cast<float>(x);
  img->y = static_cast<float>(y);
  // The item images are drawn at a slant, which the 225 makes up for. Flying right, angle 0 gives
  // -225, the same as the 135 that move_projectiles sets.
  img->rotation = static_cast<float>(angle - 225);

  PlayerProjectile p;
  p.name = item;
  p.image = img;
  const ItemRecord* rec = w_.content.dt.data.find(item);
  // An item without a catalogue speed starts with 0 and is moved by gravity alone.
  p.ttlVel = rec && rec->vel ? *rec->vel : 0;
  const eng::Point v = Utils::shoot(x, y, tx, ty, p.ttlVel);
  p.vx = v.x;
  p.vy = v.y;
  img->toFront();
  list_.push_back(std::move(p));
}

void PlayerProj::move_projectiles(double) {
  for (size_t i = list_.size(); i-- > 0;) {
    PlayerProjectile& p = list_[i];
    // Gravity is added before the move: from rest, ten frames give vy 0.8 and a drop of 4.4 px.
    p.vy += kGravity;
    p.image->x += static_cast<float>(p.vx);
    p.image->y += static_cast<float>(p.vy);
    // The image points along its flight; straight up or down has no side to lean to.
    const double along = p.vx != 0 ? std::atan(p.vy / p.vx) * kDeg : (p.vy > 0 ? 90 : -90);
    // atan cannot tell left from right, so leftward flight gets another 180. Level flight gives
    // 135 to the right and 315 to the left.
    p.image->rotation = static_cast<float>(along + 90 + (p.vx > 0 ? 45 : 225));
  }
  hit_test();
}

// Has to return right after end(), which erases from the list and leaves `p` and the index stale.
void PlayerProj::hit_test() {
  for (size_t i = list_.size(); i-- > 0;) {
    PlayerProjectile& p = list_[i];
    // The point just outside the image, on the side it flies toward; a still axis keeps its middle.
    const eng::Bounds b = p.image->contentBounds();
    const auto top_left = w_.tiles.screenToPos(b.xMin, b.yMin, 1);
    const auto bottom_right = w_.tiles.screenToPos(b.xMax, b.yMax, 1);
    double px = p.image->x, py = p.image->y;
    if (top_left && bottom_right) {
      if (p.vx > 0) px = bottom_right->x + 1;
      if (p.vx < 0) px = top_left->x - 1;
      if (p.vy > 0) py = bottom_right->y + 1;
      if (p.vy < 0) py = top_left->y - 1;
    }
    const auto tile = w_.tiles.getTileAtLevel(px, py, 2);
    // On an endless world the column ahead is streamed in; its tiles count from the next frame.
    w_.core.check_forChunk(px, py);

    if (tile) {
      const int id = tile->tile;
      if (id != 0 && !w_.content.dt.pass.count(id)) {
        // The player goes to the image's position, since the tested point already lies in the
        // solid block.
        if (p.name == "emerald" && w_.player) w_.player->core.move_playerTo(p.image->x, p.image->y);
        if (p.name == "egg" && w_.random.range(1, kEggRoll) == kEggHatch && w_.mobs)
          w_.mobs->spawn_baby("chicken", px, py);
        if (w_.rules) w_.rules->block_particles(p.name, px, py);
        end(i);
        return;
      }
      // Doors that are in the pass set get past the solid test, so a closed one is recognised here
      // by its mask.
      const auto name = w_.content.dt.data.name(id);
      if (name && w_.content.dt.doorTbl.count(*name)) {
        const TileObj* o = w_.tiles.getTileObj(tile->col, tile->row, 2);
        if (o && o->isMask) {
          if (w_.rules) w_.rules->block_particles(p.name, px, py);
          end(i);
          return;
        }
      }
    }
    if (w_.mobs) {
      if (auto mob = w_.mobs->get_mob(px, py)) {
        w_.mobs->hit_mob(mob->id, p.name);
        if (w_.rules) w_.rules->block_particles(p.name, px, py);
        end(i);
        return;
      }
    }
  }
}

// Marks one entry, then sweeps out all marked ones. Going backwards keeps the indices still to be
// visited valid after an erase.
void PlayerProj::end(size_t i) {
  list_[i].alive = false;
  for (size_t j = list_.size(); j-- > 0;) {
    if (list_[j].alive) continue;
    if (list_[j].image) list_[j].image->removeSelf();
    list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(j));
  }
}

void PlayerProj::clean_proj() {
  for (auto& p : list_)
    if (p.image) p.image->removeSelf();
  list_.clear();
}

}  // namespace zandri
