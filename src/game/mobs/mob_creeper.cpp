// The creeper's fuse: lit, it stops, flashes bright every 500 ms and swells to 1.2 over 2000 ms,
// then bursts like TNT at its cell and hurts a player within 30 px for 100 less the distance it was
// lit at. A cancelled fuse shrinks it back over 500 ms; a creeper killed meanwhile never bursts.
#include <cmath>

#include "engine/engine.h"
#include "game/game_core.h"
#include "game/mobs/mob_core.h"
#include "game/player/player.h"
#include "game/routines/block_rules.h"
#include "game/world.h"
#include "libs/tile_engine/engine.h"

namespace zandri {

namespace {

constexpr double kSwellMs = 2000, kShrinkMs = 500, kFlashMs = 500;
constexpr float kSwell = 1.2f;
constexpr double kDefaultDistance = 30;

}  // namespace

void MobCore::fuse_creeper(Mob& m, std::optional<double> distance) {
  if (!m.sp) return;
  m.dir = "none";
  m.explode = "fuse";
  m.fuse = distance;
  mob_stand(m, true);
  flash(m.id);
  if (m.trans) w_.engine.transitions.cancel(m.trans);
  const int id = m.id;
  eng::TweenParams p;
  p.props.xScale = kSwell;
  p.props.yScale = kSwell;
  p.time = kSwellMs;
  p.onComplete = [this, id, distance] { explode(id, distance); };
  m.trans = w_.engine.transitions.to(m.sp->group, p);
}

// The flash draws every image added onto what lies behind it, so the creeper shows bright white.
void MobCore::set_flash(Mob& m, bool on) {
  if (!m.sp) return;
  for (auto& [slot, img] : m.sp->images)
    if (img.obj) img.obj->blendMode = on ? eng::BlendMode::Add : eng::BlendMode::Normal;
}

void MobCore::flash(int id) {
  Mob* m = find(id);
  if (!m) return;
  set_flash(*m, true);
  if (m->tim) w_.timers.cancel(m->tim);
  m->tim = w_.timers.start(kFlashMs, [this, id](const eng::TimerEvent&) { flash_off(id); });
}

void MobCore::flash_off(int id) {
  Mob* m = find(id);
  if (!m) return;
  set_flash(*m, false);
  if (m->tim) w_.timers.cancel(m->tim);
  m->tim = w_.timers.start(kFlashMs, [this, id](const eng::TimerEvent&) { flash(id); });
}

void MobCore::cancel_exp(Mob& m) {
  if (m.tim) w_.timers.cancel(m.tim);
  m.tim = {};
  if (m.trans) w_.engine.transitions.cancel(m.trans);
  m.trans = {};
  m.explode.reset();
  m.fuse.reset();
  set_flash(m, false);
  if (!m.sp) return;
  eng::TweenParams p;
  p.props.xScale = 1;
  p.props.yScale = 1;
  p.time = kShrinkMs;
  m.trans = w_.engine.transitions.to(m.sp->group, p);
}

void MobCore::explode(int id, std::optional<double> distance) {
  Mob* mp = find(id);
  if (!mp) return;  // killed or put away meanwhile
  Mob& m = *mp;
  const double d = distance.value_or(kDefaultDistance);
  const double x = m.x, y = m.y;
  const auto cell = w_.tiles.levelToLoc(x, y);
  m.age = "dead";
  kill_mob();
  if (cell && w_.rules) w_.rules->explode_tnt(cell->col, cell->row);
  if (w_.core.mode() != "survival" || !w_.player) return;
  // A player within 30 px of the creeper in x and in y.
  if (PlayerEntry* p = w_.player->core.get_playerArea(x, y))
    w_.player->core.hit_player(p, 100 - d, "explosion");
}

}  // namespace zandri
