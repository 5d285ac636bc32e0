#include "game/interface/interact.h"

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

void interact::clear_later() {
  ui_.timers.cancel(release_);
  release_ = ui_.timers.start(300, [this](const eng::TimerEvent&) {
    release_ = {};
    core_.set_interact_flag(false);
    ui_.timers.cancel(throttle_);
    throttle_ = {};
  });
}

bool interact::touch(const std::string& phase, double x, double y, int touch_id) {
  // One finger at a time: a second finger's touch is swallowed while one is held.
  if (held_ && *held_ != touch_id) return true;
  std::string item = core_.equipped();
  if (item == "none") item = "hand";
  const auto* rec = dt_.data.find(item);
  const bool thrown = rec && rec->bdrop.has_value();
  const bool bow = item == "bow_standby";
  const bool player = core_.has_player();
  const MapPoint level = core_.screenToPos(x, y, 0);

  if (bow && phase != "ended") {
    if (player) {
      const double body = core_.body_x();
      if (body < level.x && core_.facing() != "right") core_.flip_player("right");
      if (level.x < body && core_.facing() != "left") core_.flip_player("left");
      core_.aim_bow(level.x, level.y);
    }
    core_.set_interact_flag(true);
  }
  if (bow && phase == "ended" && player && core_.bow_drawn()) {
    core_.release_bow();
    clear_later();
  }

  if (phase == "began") {
    if (!held_) {
      held_ = touch_id;
      if (ui_.stage && surface_) ui_.stage->setFocus(surface_, touch_id);
    }
  } else if (phase == "moved" && held_) {
    if (!throttle_) {
      auto tile = core_.getTileAt(level, core_.edit_layer());
      if (tile && tile->tile == 0 && !thrown && !bow)
        core_.spawn_destroy(tile->col, tile->row, level.x, level.y);
      throttle_ = ui_.timers.start(150, [this](const eng::TimerEvent&) {
        throttle_ = {};
        core_.set_interact_flag(false);
      });
    }
  } else if (phase == "ended" && held_) {
    if (ui_.stage) ui_.stage->releaseFocus(touch_id);
    held_.reset();
    if (auto cell = core_.screenToLoc(x, y, 3)) core_.spawn_destroy(cell->col, cell->row, level.x, level.y);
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
