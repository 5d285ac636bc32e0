#include "game/interface/interact.h"

#include "game/game_content.h"
#include "game/game_core.h"
#include "game/interface/world_access.h"
#include "game/player/player.h"
#include "game/routines/block_rules.h"
#include "game/world.h"
#include "libs/tile_engine/engine.h"

namespace zandri {

void interact::init_interact() {
  clean_interact();
  if (!ui_.drawn()) return;
  const auto& s = ui_.scrn;
  group_ = ui_.gfx->newGroup(*ui_.stage);
  surface_ = hit_box(*ui_.gfx, *group_, "textures/global_gui/inventory/grid_bx.png",
                     static_cast<float>(s.right + 20), static_cast<float>(s.bot));
  surface_->x = static_cast<float>(s.mid_x);
  surface_->y = static_cast<float>(s.mid_y);
  surface_->name = "interact";
  surface_->addEventListener("touch", [this](eng::Event& e) { return touch(e.phase, e.x, e.y, e.id); });
}

void interact::clean_interact() {
  ui_.timers.cancel(throttle_);
  ui_.timers.cancel(release_);
  throttle_ = release_ = {};
  if (held_ && ui_.stage) ui_.stage->releaseFocus(*held_);
  held_.reset();
  if (group_) group_->removeSelf();
  group_.reset();
  surface_.reset();
}

// The flag keeps the stick from aiming while the bow is aimed by touch.
void interact::set_interact_flag(bool on) {
  if (Player* p = live_player(world_)) p->set_interact_flag(on);
}

void interact::clear_later() {
  ui_.timers.cancel(release_);
  release_ = ui_.timers.start(300, [this](const eng::TimerEvent&) {
    release_ = {};
    set_interact_flag(false);
    ui_.timers.cancel(throttle_);
    throttle_ = {};
  });
}

// The cell of the dig that is running: a drag step or a touch's end on it lets that dig run on. A
// finger resting on a block makes small moves, and each would start the dig again from nothing.
bool interact::digging_at(int col, int row) const {
  const BlockRules* rules = world_.rules;
  if (!rules || !rules->breaking().digging()) return false;
  const auto& d = rules->breaking().dig();
  return d.lX == col && d.lY == row;
}

bool interact::touch(const std::string& phase, double x, double y, int touch_id) {
  // One finger at a time: a second finger's touch is swallowed while one is held.
  if (held_ && *held_ != touch_id) return true;
  std::string item = world_.state.equipped;
  if (item == "none") item = "hand";
  const auto* rec = world_.content.dt.data.find(item);
  const bool thrown = rec && rec->bdrop.has_value();
  const bool bow = item == "bow_standby";
  Player* player = live_player(world_);
  TileEngine* map = drawn_map(world_);
  MapPoint level;
  if (map) {
    const auto p = map->main_group->contentToLocal(static_cast<float>(x), static_cast<float>(y));
    level = {p.x, p.y};
  }

  if (bow && phase != "ended") {
    if (player) {
      const double body = player->body_x();
      if (body < level.x && player->facing() != "right") player->flip_player("right");
      if (level.x < body && player->facing() != "left") player->flip_player("left");
      player->aim_bow(level.x, level.y);
    }
    set_interact_flag(true);
  }
  if (bow && phase == "ended" && player && player->bow_drawn()) {
    player->release_bow();
    clear_later();
  }

  if (phase == "began") {
    if (!held_) {
      held_ = touch_id;
      if (ui_.stage && surface_) ui_.stage->setFocus(surface_, touch_id);
    }
  } else if (phase == "moved" && held_) {
    if (!throttle_) {
      auto tile = map ? map->getTileAtLevel(level.x, level.y, world_.state.edit_layer) : std::nullopt;
      if (tile && tile->tile == 0 && !thrown && !bow && !digging_at(tile->col, tile->row))
        world_.core.spawn_destroy(tile->col, tile->row, level.x, level.y);
      throttle_ = ui_.timers.start(150, [this](const eng::TimerEvent&) {
        throttle_ = {};
        set_interact_flag(false);
      });
    }
  } else if (phase == "ended" && held_) {
    if (ui_.stage) ui_.stage->releaseFocus(touch_id);
    held_.reset();
    auto cell = map ? map->screenToLoc(static_cast<float>(x), static_cast<float>(y), 3) : std::nullopt;
    if (cell && !digging_at(cell->col, cell->row))
      world_.core.spawn_destroy(cell->col, cell->row, level.x, level.y);
    clear_later();
  } else if (phase == "cancelled" && held_) {
    // A touch the system takes away is no tap: the surface only lets it go.
    if (ui_.stage) ui_.stage->releaseFocus(touch_id);
    held_.reset();
    clear_later();
  }
  return true;
}

}  // namespace zandri
