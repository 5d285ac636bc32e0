// Riding horses: mounting a tame horse and getting off, the taming ride on a wild one (one chance in
// four, else the horse kicks the rider off), putting a saddle on and knocking it off, and what the
// player's frame asks of the ridden horse (its state, its animation, its speed and facing).
//
// The riding state lives on the player (`on_horse`, `horse`) and on the horse (`mounted`, `tame`,
// `saddle`); here are only the handles of the timed steps, so that a world that closes stops them.
#include <cmath>

#include "game/game_content.h"
#include "game/game_core.h"
#include "game/mobs/mob_core.h"
#include "game/player/player.h"
#include "game/world.h"
#include "libs/tile_engine/engine.h"

namespace zandri {

void MobCore::play_once(Mob& m, const std::string& name) {
  if (!m.anim) return;
  const MobRecord* rec = record(m.name);
  if (!rec || !rec->animations || !rec->animations->count(name)) return;
  m.anim->setAnimation(0, name, false);
  m.animation = name;
}

PlayerEntry* MobCore::rider() const {
  return w_.player ? w_.player->core.get_player() : nullptr;
}

bool MobCore::carries_rider(const Mob& m) const {
  const PlayerEntry* p = rider();
  if (!p || !p->on_horse || !m.mounted) return false;
  return p->horse ? *p->horse == m.id : taming_ == m.id;
}

eng::Timer MobCore::ride_after(double ms, std::function<void()> fn) {
  std::erase_if(ride_timers_, [this](eng::Timer t) { return !w_.timers.exists(t); });
  auto t = w_.timers.start(ms, [fn = std::move(fn)](const eng::TimerEvent&) { fn(); });
  ride_timers_.push_back(t);
  return t;
}

void MobCore::stop_riding_steps() {
  for (auto t : ride_timers_) w_.timers.cancel(t);
  ride_timers_.clear();
  w_.engine.transitions.cancel(approach_);
  approach_ = {};
}

void MobCore::release_rider(const Mob& m) {
  PlayerEntry* p = rider();
  if (p && p->horse == m.id && w_.player) w_.player->dismount();
}

void MobCore::mount_attempt(int id) {
  Mob* h = find(id);
  PlayerEntry* p = rider();
  if (!h || h->name != "horse" || !p) return;
  const double tiles = std::floor(std::fabs(h->x - p->body.x) / kCellSize + 0.5);
  if (tiles > kMountReach) {
    w_.core.show_msg("Your horse is to far away.");
    return;
  }
  if (h->tame.value_or("wild") == "tame") {
    if (h->mounted)
      dismount();
    else
      mount(id);
    return;
  }

  // The taming ride: the player walks onto the wild horse, then sits or is kicked off.
  const int r = roll(1, kTameRoll);
  PlayerCore& core = w_.player->core;
  core.set_ride();
  p->on_horse = true;
  h->mounted = true;
  h->dir = "none";
  core.player_walk(*p);
  if (h->sp) h->sp->group->toBack();

  std::weak_ptr<PlayerEntry> weak = core.player_ref();
  const double fx = p->body.x, fy = p->body.y, tx = h->x, ty = h->y;
  auto end = [this, weak, id, r] {
    auto pl = weak.lock();
    if (!pl || rider() != pl.get()) return;
    PlayerCore& c = w_.player->core;
    Mob* horse = find(id);
    if (!horse) {
      // The horse went during the approach: the rider ends up standing on its own.
      pl->on_horse = false;
      c.player_stand();
      return;
    }
    if (r == kTameRoll) {
      pl->body.x = horse->x;
      pl->body.y = horse->y - kSeatUp;
      horse->tame = "tame";
      play_once(*horse, "stand");
      pl->horse = id;
      c.player_stand();
      effect("horse_mount", horse->x, horse->y);
    } else {
      kick(*horse, *pl, horse->flipped() ? "left" : "right");
    }
  };
  w_.engine.transitions.cancel(approach_);
  taming_ = id;
  eng::TweenParams params;
  params.time = kApproachMs * tiles;
  params.onComplete = end;
  approach_ = w_.engine.transitions.value(
      0, 1,
      [weak, fx, fy, tx, ty](float f) {
        if (auto pl = weak.lock()) {
          pl->body.x = fx + (tx - fx) * f;
          pl->body.y = fy + (ty - fy) * f;
        }
      },
      params, weak);
}

void MobCore::kick(Mob& h, PlayerEntry& p, const std::string& side) {
  PlayerCore& core = w_.player->core;
  if (!h.anim) {
    p.on_horse = false;
    core.player_stand();
    return;
  }
  core.player_stand();
  core.flip_player(side);
  play_once(h, "kick");
  h.state = "kick";
  p.on_horse = false;
  const int id = h.id;
  ride_after(kKickMs, [this, id] {
    if (Mob* m = find(id)) m->mounted = false;
  });
}

void MobCore::mount(int id) {
  Mob* h = find(id);
  PlayerEntry* p = rider();
  if (!h || !p) return;
  if (p->on_horse) dismount();
  p->body.x = h->x - kSeatBack;
  p->body.y = h->y - kSeatUp;
  p->on_horse = true;
  h->mounted = true;
  h->dir = "none";
  PlayerCore& core = w_.player->core;
  core.set_ride();
  p->horse = id;
  play_once(*h, "stand");
  p->right->toFront();
  p->left->toFront();
  h->fric = kRiddenFriction;
  ride_after(kLegLockMs, [this, weak = core.player_ref(), id] {
    auto pl = weak.lock();
    if (pl && rider() == pl.get() && pl->horse == id) w_.player->core.lock_legs();
  });
}

void MobCore::dismount() {
  PlayerEntry* p = rider();
  if (!p) return;
  // Getting off in the middle of a taming ride ends it: the horse is free again.
  if (w_.engine.transitions.cancel(approach_)) {
    if (Mob* h = find(taming_)) h->mounted = false;
  }
  approach_ = {};
  if (p->horse) {
    if (Mob* h = find(*p->horse); h && h->anim) {
      h->mounted = false;
      h->dir = "none";
      play_once(*h, "stand");
    }
  }
  p->horse.reset();
  p->on_horse = false;
  w_.player->core.unlock_legs();
}

bool MobCore::saddle_opt(int id, const std::string& action) {
  Mob* h = find(id);
  if (!h || h->name != "horse") return false;
  const bool saddled = h->saddle.value_or(false);
  if (action == "saddle" && h->tame.value_or("wild") == "tame" && !saddled) {
    h->saddle = true;
    show_saddle(*h);
    // The saddle goes onto the horse: a survival player no longer holds it.
    if (w_.core.mode() == "survival") w_.core.sub_bar();
    return true;
  }
  if (action == "hit" && saddled) {
    h->saddle.reset();
    hide_saddle(*h);
    DropSpec d;
    d.name = "saddle";
    d.levelPosX = h->x;
    d.levelPosY = h->y;
    d.pop = true;
    w_.core.drop_item(d);
    return true;
  }
  return false;
}

std::optional<RiddenHorse> MobCore::horse_state(int id) const {
  for (const auto& m : list_) {
    if (m->id != id || m->age == "dead") continue;
    RiddenHorse h;
    h.x = m->x;
    h.y = m->y;
    h.vx = m->vx;
    h.mirrored = m->flipped();
    h.saddled = m->saddle.value_or(false);
    h.onGround = m->onGround;
    h.animation = m->animation;
    h.state = m->state;
    return h;
  }
  return std::nullopt;
}

void MobCore::horse_do(int id, const std::string& what) {
  Mob* h = find(id);
  if (!h) return;
  if (what == "to_back") {
    if (h->sp) h->sp->group->toBack();
  } else if (what == "jump") {
    h->onGround = false;
    play_once(*h, "jump");
    h->animation = "jump";
    h->vy -= kHorseJump;
  } else if (what == "stand" || what == "walk" || what == "run") {
    if (h->animation != what) {
      if (h->anim && record(h->name) && record(h->name)->animations &&
          record(h->name)->animations->count(what))
        h->anim->setAnimation(0, what, true);
      h->animation = what;
    }
    h->state = what;
  }
}

void MobCore::steer_horse(int id, double dvx, const std::string& dir) {
  Mob* h = find(id);
  if (!h) return;
  h->vx += dvx;
  h->dir = dir;
}

void MobCore::mirror_horse(int id, bool mirrored) {
  Mob* h = find(id);
  if (h && h->sp) h->sp->skeleton.flipX = mirrored;
}

}  // namespace zandri
