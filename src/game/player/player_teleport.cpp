/*
 * Moves the player to a level point behind a fade. init_teleport keeps the landing point and the
 * shown view in the player's own state, then starts the departure emitters, the arrival timer and
 * a fade-out of the views. The end of the back view's fade calls complete, which makes the jump
 * and fades the remembered view in; the end of that fade removes the arrival emitters. A set
 * `teleport` marks a run and blocks a second one.
 */
#include "game/player/player_teleport.h"

#include <memory>

#include "engine/engine.h"
#include "game/game_content.h"
#include "game/player/player_core.h"
#include "game/world.h"
#include "libs/kelvane_particle.h"
#include "libs/sound_lib.h"
#include "libs/tile_engine/engine.h"

namespace zandri {

namespace {
// The emitters each half of the show leaves running until it ends (the "vortex" preset makes one
// named "vortex2").
constexpr const char* kDeparture[] = {"vortex2", "vortex1", "star_field"};
constexpr const char* kArrivalNames[] = {"out1", "out2", "starcloud"};
}  // namespace

PlayerTeleport::PlayerTeleport(World& world, PlayerCore& core)
    : w_(world), core_(core), presets_(world.files, world.console) {}

bool PlayerTeleport::blocked(double x, double y) const {
  const auto t = w_.tiles.getTileAtLevel(x, y, 2);
  // Past the map's edge counts as a wall, so the landing keeps inside.
  if (!t) return true;
  return t->tile != 0 && !w_.content.dt.pass.count(t->tile);
}

// Each test sees the corrections made before it, so their order matters. With y = 200 and blocks
// hit at 190 and then at 258, y goes to 248 and back to 232, and the side tests use 232.
MapPoint PlayerTeleport::landing(double x, double y) const {
  if (blocked(x, y - kProbe)) y += kDown;
  if (blocked(x, y + kProbe)) y -= kUp;
  if (blocked(x - kProbe, y)) x += kSide;
  if (blocked(x + kProbe, y)) x -= kSide;
  return {x, y};
}

void PlayerTeleport::emit(const char* preset, double x, double y) {
  const eng::Json* j = presets_.preset(preset);
  if (!j) return;
  auto g = w_.particles.create_particle(std::make_shared<emitter_spec>(emitter_spec_from_json(*j)));
  if (!g) return;
  w_.tiles.addSprite(g, 4);
  g->x = static_cast<float>(x);
  g->y = static_cast<float>(y);
}

void PlayerTeleport::init_teleport(double x, double y) {
  PlayerEntry* p = core_.get_player();
  if (!p || p->teleport) return;
  const MapPoint to = landing(x, y);
  p->teleport = to;
  p->sideAlpha = core_.get_playerSide().value_or("right");

  for (const char* preset : {"vortex", "vortex1", "star_field"})
    emit(preset, p->body.x, p->body.y - kDepartureUp);
  core_.player_stand();
  p->body.vx = 0;
  w_.sound.play("teleport", kChannel);

  // The landing point is captured by value because the callback runs after this call has returned.
  arrival_ = w_.timers.start(kArrival, [this, to](const eng::TimerEvent&) {
    for (const char* preset : {"starcloud", "out1", "out2"}) emit(preset, to.x, to.y);
  });

  auto& tr = w_.engine.transitions;
  const eng::GroupRef views[3] = {p->back, p->right, p->left};
  for (size_t i = 0; i < 3; ++i) {
    if (tr.exists(fades_[i]) || !views[i]) continue;
    eng::TweenParams params;
    params.props.alpha = 0;
    params.time = kFadeOut;
    // One view alone carries the callback, so the jump is made once; it asks for the player again,
    // who may be gone by then.
    if (i == 0) {
      params.onComplete = [this] {
        if (PlayerEntry* pl = core_.get_player(); pl && pl->teleport) complete(*pl);
      };
    }
    fades_[i] = tr.to(views[i], params);
  }
}

void PlayerTeleport::complete(PlayerEntry& p) {
  for (const char* name : kDeparture) w_.particles.remove(name);
  auto& tr = w_.engine.transitions;
  // A fade-out still running would pull alpha toward 0 against the fade-in started below.
  for (auto& f : fades_) {
    tr.cancel(f);
    f = {};
  }
  p.body.x = p.teleport->x;
  p.body.y = p.teleport->y;
  p.back->x = static_cast<float>(p.body.x);
  p.back->y = static_cast<float>(p.body.y);
  p.teleport.reset();
  const eng::GroupRef shown = p.group(p.sideAlpha.value_or("right"));
  p.sideAlpha.reset();
  if (!shown) return;
  eng::TweenParams params;
  params.props.alpha = 1;
  params.time = kFadeIn;
  params.onComplete = [this] {
    for (const char* name : kArrivalNames) w_.particles.remove(name);
  };
  fade_in_ = tr.to(shown, params);
}

bool PlayerTeleport::stop() {
  auto& tr = w_.engine.transitions;
  bool running = w_.timers.cancel(arrival_);
  arrival_ = {};
  for (auto& f : fades_) {
    // The cancel stands first so that it runs for each fade; with `running` first, a true value
    // would short-circuit past it.
    running = tr.cancel(f) || running;
    f = {};
  }
  running = tr.cancel(fade_in_) || running;
  fade_in_ = {};
  return running;
}

void PlayerTeleport::cancel() {
  if (!stop()) return;
  for (const char* name : kDeparture) w_.particles.remove(name);
  for (const char* name : kArrivalNames) w_.particles.remove(name);
}

}  // namespace zandri
