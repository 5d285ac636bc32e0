// The player's record and life cycle, damage, death, eating and sleeping, actions and poses.
#include "game/player/player_core.h"

#include "game/game_content.h"
#include "game/game_core.h"
#include "game/mobs/mob_core.h"
#include "game/player/player.h"
#include "game/routines/block_rules.h"
#include "game/world.h"
#include "game/world_settings.h"
#include "libs/sound_lib.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace zandri {

// Members are built in the order the header declares them, so world_ must stay declared ahead of
// the spine, area, projectile and teleport members that take it.
PlayerCore::PlayerCore(eng::Engine& engine, Player& player)
    : eng_(engine),
      player_(player),
      world_(player.world()),
      spine_(engine, player, world_),
      area_(player, world_),
      box_(engine, player),
      proj_(world_),
      teleport_(world_, *this) {}

PlayerCore::~PlayerCore() {
  // The callbacks capture this, so none may still be pending once the object is gone.
  for (auto t : timers_) eng_.timers.cancel(t);
  for (auto t : tweens_) eng_.transitions.cancel(t);
}

eng::Timer PlayerCore::after(double ms, std::function<void()> fn) {
  // Handles of finished timers are dropped on each call, which keeps the list from growing for as
  // long as the game runs.
  std::erase_if(timers_, [this](eng::Timer t) { return !eng_.timers.exists(t); });
  auto t = eng_.timers.start(ms, [fn = std::move(fn)](const eng::TimerEvent&) { fn(); });
  timers_.push_back(t);
  return t;
}

std::weak_ptr<PlayerEntry> PlayerCore::weak_of(PlayerEntry* p) const {
  // A null or unlisted pointer gives an empty handle. Delayed callbacks hold this handle instead
  // of the raw pointer, since the entry can be removed before they run.
  if (list_)
    for (const auto& e : *list_)
      if (e.get() == p) return e;
  return {};
}

// ---------------------------------------------------------------- record and life cycle

void PlayerCore::init_playerCore() {
  spine_.init_playerSpine();
  box_.init_box();
  proj_.init_projectile();
  // An engaged but empty list means ready to spawn. Without it spawn_player returns at once and
  // get_player gives null.
  list_.emplace();
}

void PlayerCore::spawn_player(const std::string& skin, double x, double y, bool skip_stats) {
  // One player at a time: a second spawn is ignored until remove_player has emptied the list.
  if (!list_ || !list_->empty()) return;
  auto p = spine_.create_player(skin, x, y);
  if (!p) return;
  // Hiding these two views matches the side "right" set below, and get_playerSide reads the alphas
  // rather than that field.
  p->left->alpha = 0;
  p->back->alpha = 0;
  p->main = true;
  p->body.name = "player";
  p->body.x = x;
  p->body.y = y;
  player_.add_body(p->body);
  p->isSleeping = false;
  p->on_horse = false;
  p->inFluid = "none";
  p->burnTimer = 0;
  p->side = "right";
  // lastY holds a map row, not a pixel position.
  p->lastY = player_.cell_of(x, y).row;
  p->body.dir = "none";
  set_stand(*p);
  list_->push_back(p);

  std::weak_ptr<PlayerEntry> weak = p;
  // The selection is read now and applied 100 ms later, so a change of slot in between does not
  // alter what this call passes on.
  const auto selected = player_.selected_item();
  after(100, [this, weak, selected] {
    if (weak.lock()) player_.update_selected(selected.first, selected.second);
  });
  // A record with no health value counts as alive. One stored at exactly 0 dies a second after the
  // spawn, provided this same entry is still the player.
  if (player_.stats().player_health.value_or(1) == 0) {
    after(1000, [this, weak] {
      if (auto pl = weak.lock(); pl && get_player() == pl.get()) kill_player(*pl, "load death");
    });
  }
  after(150, [this, weak, skip_stats] {
    if (weak.lock()) show_armor(skip_stats);
  });
}

void PlayerCore::remove_player() {
  PlayerEntry* p = get_player();
  if (!p) return;
  teleport_.cancel();
  // The dismount has to come before the horse fields are cleared and the views are taken down.
  if (p->on_horse) player_.dismount();
  p->on_horse = false;
  p->horse.reset();
  for (const char* v : {"right", "left", "back"})
    if (auto g = p->group(v)) g->removeSelf();
  p->right_anim.reset();
  p->left_anim.reset();
  p->back_anim.reset();
  eng_.timers.cancel(p->ct);
  player_.remove_body(p->body);
  // This drops the list's owning pointer and can free the entry, so p must not be used below. Weak
  // handles held by timers go empty once the last owner is gone.
  std::erase_if(*list_, [p](const auto& e) { return e.get() == p; });
  spine_.clean_spine();
}

void PlayerCore::clean_player() {
  // Removal goes first because it finds the player through list_, which the last step disengages.
  // After that, init_playerCore has to run again before any spawn.
  remove_player();
  proj_.clean_proj();
  box_.clean_box();
  for (auto t : timers_) eng_.timers.cancel(t);
  timers_.clear();
  for (auto t : tweens_) eng_.transitions.cancel(t);
  tweens_.clear();
  list_.reset();
}

void PlayerCore::respawn() {
  if (world_.overlay) world_.overlay->restore_hud();
  PlayerRecord& r = player_.stats();
  eng::Point at;
  // The bed wins over the stored spawn point, and a random place is the last resort. An x of 0
  // means unset for both. The bed is kept as a cell and needs converting, while spawn_locs is used
  // directly as a level position.
  if (r.player_bedX != 0) {
    at = player_.cell_centre(r.player_bedX, r.player_bedY);
  } else if (r.spawn_locs && (*r.spawn_locs)[0] != 0) {
    at = {static_cast<float>((*r.spawn_locs)[0]), static_cast<float>((*r.spawn_locs)[1])};
  } else {
    const Cell c = player_.random_map_loc();
    at = player_.cell_centre(c.col, c.row);
  }
  spawn_player(world_.settings.skin(), at.x, at.y);
}

void PlayerCore::switch_player(const std::string& skin, bool skip_stats) {
  PlayerEntry* p = get_player();
  if (!p) return;
  // The position is copied first because remove_player can free the entry that holds it.
  const double x = p->body.x, y = p->body.y;
  remove_player();
  spawn_player(skin, x, y, skip_stats);
}

void PlayerCore::update_playerStats() {
  PlayerEntry* p = get_player();
  if (!p) return;
  player_.stats().playerX = p->body.x;
  player_.stats().playerY = p->body.y;
}

void PlayerCore::show_armor(bool) {
  static constexpr const char* kKinds[] = {"helmet", "chestplate", "leggings", "boots"};
  // Slots count from 1 and the table from 0, so slot 2 updates "chestplate". Other slot numbers
  // are passed over.
  for (const auto& w : player_.worn_armor())
    if (w.slot >= 1 && w.slot <= 4) spine_.update_armr(kKinds[w.slot - 1], w.item, w.colour);
}

// The pointer is borrowed from list_ and is good only until remove_player runs, so code that waits
// should keep player_ref instead.
PlayerEntry* PlayerCore::get_player() const {
  if (!list_) return nullptr;
  for (const auto& e : *list_)
    if (e->main) return e.get();
  return nullptr;
}

std::vector<PlayerEntry*> PlayerCore::get_players() const {
  std::vector<PlayerEntry*> v;
  if (list_)
    for (const auto& e : *list_) v.push_back(e.get());
  return v;
}

int PlayerCore::get_numPlayer() const {
  return list_ ? static_cast<int>(list_->size()) : 0;
}

PlayerEntry* PlayerCore::get_playerArea(double x, double y) const {
  PlayerEntry* p = get_player();
  // Both distances must be under 30 px: a point 29 px away on each axis matches, one at exactly 30
  // does not.
  if (p && std::abs(p->body.x - x) < 30 && std::abs(p->body.y - y) < 30) return p;
  return nullptr;
}

std::optional<std::string> PlayerCore::get_playerSide() const {
  PlayerEntry* p = get_player();
  if (!p) return std::nullopt;
  // The visible view decides, not p->side, and the result is empty when all three are hidden.
  if (p->left->alpha > 0) return "left";
  if (p->right->alpha > 0) return "right";
  if (p->back->alpha > 0) return "back";
  return std::nullopt;
}

void PlayerCore::update_armr(const std::string& kind, const std::string& item,
                             const std::optional<eng::Color>& c) {
  spine_.update_armr(kind, item, c);
}
void PlayerCore::remove_armor(int slot) {
  spine_.remove_armr(slot);
}
void PlayerCore::update_heldItem(const std::string& item, const std::optional<eng::Color>& c) {
  spine_.update_equipped(item, c);
}
void PlayerCore::hide_heldItem() {
  spine_.hide_held();
}

// ---------------------------------------------------------------- damage and death

void PlayerCore::hit_player(PlayerEntry* p, double amount, const std::string& cause) {
  if (!p) p = get_player();
  if (!p) return;
  world_.sound.play("hit");
  color_player(*p, {0.9f, 0, 0, 1}, true);
  world_.core.cancel_digOp();
  p->body.onGround.reset();
  p->body.vy = -2;
  // This is a copy taken before the wear is applied, so a piece that gives out on this hit still
  // counts toward the protection below.
  const auto worn = player_.worn_armor();
  for (const auto& w : worn) player_.dmg_armor(w.item, 10);
  // Each worn piece takes one point off, up to four, and the result stops at zero: 10 damage
  // against three pieces leaves 7, and 2 against four leaves 0.
  if (!worn.empty()) amount = std::max(0.0, amount - static_cast<double>(std::min<size_t>(worn.size(), 4)));
  // Worked out before the overlay is told, so the death test rests on the health from before the
  // hit. A missing health value counts as 0.
  const double left = player_.stats().player_health.value_or(0) - amount;
  // In other modes the sound, the tint, the knock and the armour wear have already happened, but
  // health is untouched and the player cannot die here.
  if (world_.core.mode() != "survival") return;
  if (world_.overlay) world_.overlay->damage_health(static_cast<int>(std::lround(amount)));
  if (left <= 0) {
    kill_player(*p, cause);
    std::time_t now = std::time(nullptr);
    char buf[64];
    std::strftime(buf, sizeof buf, "%c", std::localtime(&now));
    world_.core.log_evnt("died", eng::Json{{"cause", cause}, {"time", std::string(buf)}});
  }
}

void PlayerCore::explode_player(double x, double y) {
  PlayerEntry* p = get_player();
  if (!p) return;
  const double dx = p->body.x - x;
  const double dy = (p->body.y - 14) - y;
  // The range limit also keeps the push below pointing outward: dx 40 gives vx 6 and dx -40 gives
  // -6. A dx of 0 takes the second branch and gives -10. The push is set before hit_player, which
  // may remove the player.
  if (std::abs(dx) >= 100 || std::abs(dy) >= 100) return;
  p->body.onGround.reset();
  // Away from the blast, up to 10 px a frame, weaker with distance on both sides.
  p->body.vx = dx > 0 ? (100 - dx) * 0.1 : -(100 + dx) * 0.1;
  hit_player(p, 10, "tnt_explosion");
}

// Everything that needs p comes before remove_player, which can free it. Callers must not touch
// the entry after this returns, as hit_player takes care not to.
void PlayerCore::kill_player(PlayerEntry& p, const std::string& cause) {
  player_.death.create_deathMenu(cause);
  const Cell c = player_.cell_of(p.body.x, p.body.y - 32);
  player_.drop_playerInv(c.col, c.row);
  player_.stats().playerX = p.body.x;
  player_.stats().playerY = p.body.y;
  remove_player();
}

void PlayerCore::color_player(PlayerEntry& p, eng::Color c, bool restore) {
  auto paint = [&c](DisplaySkeleton* view, int skip) {
    if (!view) return;
    for (auto& [slot, img] : view->images) {
      if (!img.obj) continue;
      // skip is the index of the held item's slot in a side view, which keeps its own look. 0
      // means that no slot is left out, as for the back view.
      if (skip > 0 && view->slotAt(skip) == slot) continue;
      // An image with a "color" property is set to that colour instead of the tint, both on a hit
      // and on the restore. The property must hold an eng::Color, or any_cast throws.
      auto own = img.obj->props.find("color");
      if (own != img.obj->props.end())
        img.obj->setFillColor(std::any_cast<eng::Color>(own->second));
      else
        img.obj->setFillColor(c);
    }
  };
  paint(p.back_base.get(), 0);
  paint(p.right_base.get(), kHeldRight);
  paint(p.left_base.get(), kHeldLeft);
  if (restore) {
    // A new hit replaces the pending restore, so the tint lasts 200 ms from the latest hit. The
    // handle lives on the entry so that remove_player can cancel it.
    eng_.timers.cancel(p.ct);
    p.ct = after(200, [this, weak = weak_of(&p)] {
      if (auto pl = weak.lock(); pl && get_player() == pl.get()) return_playerColor(*pl);
    });
  }
}

void PlayerCore::return_playerColor(PlayerEntry& p) {
  // restore is false here; with true, each restore would schedule the next one without end.
  color_player(p, {1, 1, 1, 1}, false);
}

void PlayerCore::apply_stats() {
  if (PlayerEntry* p = get_player()) p->inFluid = "none";
}

// Gives true only when the player is too full to eat, at a hunger value of 18 or more. Both a
// started meal and a missing player give an empty result.
std::optional<bool> PlayerCore::player_eat(double points) {
  PlayerEntry* p = get_player();
  if (!p) return std::nullopt;
  if (player_.stats().player_hunger.value_or(0) >= 18) {
    world_.core.show_msg("You are full.");
    return true;
  }
  world_.sound.play("eating", 5);
  world_.core.sub_bar();
  // A second food while eating runs its steps beside the first: nothing eaten is lost.
  const int steps = std::max(1, static_cast<int>(std::lround(points)));
  // One step runs every 200 ms, one for each rounded point and at least one: 4 points take four
  // steps over 800 ms, and 0.4 still takes one.
  eat_timer_ = eng_.timers.start(
      200,
      [this](const eng::TimerEvent&) {
        // The player is looked up at every step, since it may die or be switched during the meal.
        PlayerEntry* pl = get_player();
        if (!pl) return;
        set_place(*pl);
        if (world_.overlay) world_.overlay->eat_food();
        if (world_.rules) world_.rules->block_particles(world_.state.equipped, pl->body.x, pl->body.y - 16);
      },
      steps);
  // Each run is also kept in timers_, so clean_player can stop earlier runs that eat_timer_ no
  // longer refers to.
  timers_.push_back(eat_timer_);
  return std::nullopt;
}

void PlayerCore::cancel_eat() {
  eng_.timers.cancel(eat_timer_);
}

void PlayerCore::sleep_bed(const std::string&, int col, int row) {
  PlayerEntry* p = get_player();
  if (!p) return;
  const std::string time = world_.core.get_time();
  if (time == "day" || time == "dawn") {
    world_.core.show_msg("You can only sleep at night.");
    return;
  }
  p->isSleeping = true;
  // The bed becomes the respawn point, in cells, and is saved before the sleep plays out.
  player_.stats().player_bedX = col;
  player_.stats().player_bedY = row;
  player_.save_stats();
  // Tile 3 moves the lying spot one column left: used at column 12 the player lies at 11, while
  // player_bedX keeps 12.
  const int spot_col = player_.tile(2, col, row) == 3 ? col - 1 : col;
  const eng::Point spot = player_.cell_centre(spot_col, row);
  // The sleep pose has a clip for the left view only, so that view must be showing before
  // set_sleep runs.
  show_view(*p, "left");
  p->side = "left";
  set_walk(*p, "left");
  spine_.update_equipped(world_.state.equipped, std::nullopt);
  std::weak_ptr<PlayerEntry> weak = weak_of(p);
  // Both ends are fixed copies, so each tween step is computed from the start and not from an
  // already moved body: f 0.5 is exactly halfway.
  const eng::Point from{static_cast<float>(p->body.x), static_cast<float>(p->body.y)};
  const eng::Point to{spot.x + 10, spot.y};
  eng::TweenParams params;
  params.time = 100;
  params.onComplete = [this, weak] {
    auto pl = weak.lock();
    if (!pl || get_player() != pl.get()) return;
    set_sleep(*pl);
    world_.core.set_day();
    world_.core.fade_level(3000, "wake");
    // isSleeping stays true until this fires, three seconds after lying down. The handle is
    // checked again because the player can be removed or replaced in that time.
    after(3000, [this, weak] {
      auto q = weak.lock();
      if (!q || get_player() != q.get()) return;
      q->isSleeping = false;
      player_stand();
    });
  };
  tweens_.push_back(eng_.transitions.value(
      0, 1,
      [weak, from, to](float f) {
        if (auto pl = weak.lock()) {
          pl->body.x = from.x + (to.x - from.x) * f;
          pl->body.y = from.y + (to.y - from.y) * f;
        }
      },
      params, weak));
}

// ---------------------------------------------------------------- poses

void PlayerCore::show_view(PlayerEntry& p, const std::string& view) {
  // At most one view is visible. A name other than these three hides them all.
  p.right->alpha = view == "right" ? 1.0f : 0.0f;
  p.left->alpha = view == "left" ? 1.0f : 0.0f;
  p.back->alpha = view == "back" ? 1.0f : 0.0f;
}

void PlayerCore::pose(PlayerEntry& p, const std::string& name, const char* right, const char* left,
                      const char* back, bool loop) {
  // The name is recorded even when no clip is played. It is the state the other methods test, for
  // example to avoid restarting a pose or interrupting a dig.
  p.animation = name;
  // A null clip leaves that view's current animation running.
  if (right && p.right_anim) p.right_anim->setAnimation(0, right, loop);
  if (left && p.left_anim) p.left_anim->setAnimation(0, left, loop);
  if (back && p.back_anim) p.back_anim->setAnimation(0, back, loop);
}

void PlayerCore::set_stand(PlayerEntry& p) {
  // Repeated calls leave the pose alone instead of restarting its clip.
  if (p.animation == "stand") return;
  // Standing has no back clip, so a player seen from behind, as after a climb, is turned to the
  // right first.
  if (p.back->alpha == 1) {
    show_view(p, "right");
    p.side = "right";
  }
  pose(p, "stand", "stand_right", "stand_left", nullptr, false);
}

void PlayerCore::set_walk(PlayerEntry& p, const std::optional<std::string>& dir) {
  // The view turns only when the opposite side is fully showing; an empty dir leaves it as it is.
  // Clips are set on both sides, so a later flip shows the same pose.
  if (dir == "right" && p.left->alpha == 1) show_view(p, "right");
  if (dir == "left" && p.right->alpha == 1) show_view(p, "left");
  pose(p, "walk", "walk_right", "walk_left", nullptr, true);
}

void PlayerCore::set_run(PlayerEntry& p, const std::string& dir) {
  if (dir == "right" && p.left->alpha == 1) show_view(p, "right");
  if (dir == "left" && p.right->alpha == 1) show_view(p, "left");
  pose(p, "run", "run_right", "run_left", nullptr, true);
}

void PlayerCore::set_dig(PlayerEntry& p, const std::string& side) {
  // Only the named side gets a clip. For any other value just the pose name changes.
  pose(p, "dig", side == "right" ? "dig_right_strait" : nullptr, side == "left" ? "dig_left_strait" : nullptr,
       nullptr, true);
}

void PlayerCore::set_throw(PlayerEntry& p) {
  pose(p, "throw", "throw_right", "throw_left", nullptr, false);
}

void PlayerCore::set_climb(PlayerEntry& p) {
  show_view(p, "back");
  pose(p, "climb", nullptr, nullptr, "climb", true);
}

void PlayerCore::set_sleep(PlayerEntry& p) {
  pose(p, "sleep", nullptr, "laydown_left", nullptr, false);
}
void PlayerCore::set_ride(PlayerEntry& p) {
  pose(p, "ride", "ride_right", "ride_left", nullptr, false);
}
void PlayerCore::set_place(PlayerEntry& p) {
  pose(p, "place", "place_right", "place_left", nullptr, false);
}
void PlayerCore::set_jump(PlayerEntry& p) {
  pose(p, "jump", "jump_right", "jump_left", nullptr, false);
}

void PlayerCore::set_fall(PlayerEntry& p) {
  // The guard lets this be called again during one fall without starting the clip over;
  // set_fallFast and set_bowDraw do the same.
  if (p.animation == "fall") return;
  pose(p, "fall", "fall_right", "fall_left", nullptr, false);
}

void PlayerCore::set_fallFast(PlayerEntry& p) {
  if (p.animation == "fall_fast") return;
  pose(p, "fall_fast", "fall_right_fast", "fall_left_fast", nullptr, false);
}

void PlayerCore::set_bowDraw(PlayerEntry& p) {
  if (p.animation == "bow_draw") return;
  pose(p, "bow_draw", "bow_right_strait_draw", "bow_left_strait_draw", nullptr, false);
}

void PlayerCore::animate(PlayerEntry& p) {
  const std::string& dir = p.body.dir;
  std::optional<RiddenHorse> horse;
  if (p.on_horse && p.horse) horse = player_.horse(*p.horse);
  // A saddled horse on the ground follows the rider's direction and its own speed.
  const bool steering = horse && horse->saddled && horse->onGround;
  if (steering && horse->vx == 0 && horse->animation != "stand") player_.horse_do(*p.horse, "stand");
  // When riding, the horse's speed decides, because it is the horse that moves.
  const double speed = std::abs(horse ? horse->vx : p.body.vx);
  if (dir == "left" || dir == "right") {
    if (p.animation == "dig") world_.core.cancel_digOp();
    // Speeds above 0 and up to 3 are a walk, anything faster a run: 2.5 walks and 3.5 runs. In the
    // air neither pose starts, and a mounted player keeps its pose while the horse gets the
    // matching one.
    if (p.animation != "walk" && speed > 0 && speed <= 3) {
      if (!p.on_horse && p.body.onGround) set_walk(p, dir);
      if (steering) player_.horse_do(*p.horse, "walk");
    }
    if (p.animation != "run" && speed > 3) {
      if (!p.on_horse && p.body.onGround) set_run(p, dir);
      if (steering) player_.horse_do(*p.horse, "run");
    }
  } else if (dir == "none") {
    if (steering && horse->state != "stand") player_.horse_do(*p.horse, "stand");
  } else if (dir == "up" || dir == "down") {
    const auto b = level_bounds(p);
    const Cell c = player_.cell_of(p.body.x, b.bottom);
    // The tile is read at the bottom of the body. Outside the map -1 stands in, which matches
    // neither climbable id.
    const int id = player_.tile(2, c.col, c.row).value_or(-1);
    if ((id == kLadderId || id == kVineId) && !p.on_horse && p.animation != "climb") set_climb(p);
  }
}

// ---------------------------------------------------------------- actions

void PlayerCore::player_stand() {
  PlayerEntry* p = get_player();
  if (!p) return;
  // While the target box is showing, the head is left as it is. Otherwise it is reset after 100
  // ms, if this player is still there.
  if (!box_.shown()) {
    after(100, [this, weak = weak_of(p)] {
      if (auto pl = weak.lock(); pl && get_player() == pl.get()) reset_headRot(pl.get());
    });
  }
  if (p->on_horse)
    set_ride(*p);
  else
    set_stand(*p);
}

void PlayerCore::player_dig() {
  PlayerEntry* p = get_player();
  if (!p) return;
  // "right" covers the case of no visible view. From the back, the dig state is set without a side
  // clip.
  set_dig(*p, get_playerSide().value_or("right"));
}

void PlayerCore::player_place() {
  PlayerEntry* p = get_player();
  if (!p || p->animation == "dig") return;
  set_place(*p);
  // Placing and throwing share this timer, so a quick second action restarts the 300 ms and an
  // earlier one cannot reset the head in the middle of it.
  eng_.timers.cancel(reset_headTimer_);
  reset_headTimer_ = after(300, [this, weak = weak_of(p)] {
    auto pl = weak.lock();
    // Tested again because a dig may have begun during the wait, and its pose must not be
    // disturbed.
    if (!pl || get_player() != pl.get() || pl->animation == "dig") return;
    if (pl->on_horse) set_ride(*pl);
    reset_headRot(pl.get());
  });
}

void PlayerCore::player_throw() {
  PlayerEntry* p = get_player();
  if (!p || p->animation == "dig") return;
  set_throw(*p);
  eng_.timers.cancel(reset_headTimer_);
  reset_headTimer_ = after(300, [this, weak = weak_of(p)] {
    auto pl = weak.lock();
    if (!pl || get_player() != pl.get() || pl->animation == "dig") return;
    reset_headRot(pl.get());
  });
}

void PlayerCore::player_walk(PlayerEntry& p) {
  reset_headRot(&p);
  pose(p, "walk", "walk_right", "walk_left", nullptr, true);
}

void PlayerCore::set_ride() {
  if (PlayerEntry* p = get_player()) set_ride(*p);
}

void PlayerCore::reset_headRot(PlayerEntry* p) {
  if (!p) p = get_player();
  if (p) spine_.reset_rotation(*p);
}

void PlayerCore::rotate_head(PlayerEntry* p, double x, double y) {
  if (!p) p = get_player();
  if (p) spine_.update_headRot(*p, x, y);
}

void PlayerCore::lock_legs() {
  if (PlayerEntry* p = get_player()) spine_.lock_legs(*p);
}
void PlayerCore::unlock_legs() {
  if (PlayerEntry* p = get_player()) spine_.unlock_legs(*p);
}

void PlayerCore::flip_player(const std::string& side) {
  PlayerEntry* p = get_player();
  if (!p || (side != "right" && side != "left")) return;
  // PlayerBox::move can ask for the same side on every call; stopping here avoids reapplying the
  // selected item each time.
  if (p->group(side)->alpha >= 1) return;
  show_view(*p, side);
  const auto sel = player_.selected_item();
  // The selected item is applied again after the view has changed, so it is set up with the new
  // side showing.
  player_.update_selected(sel.first, sel.second);
  p->side = side;
  if (p->on_horse && p->horse) player_.mirror_horse(*p->horse, side == "left");
}

void PlayerCore::orientate_player(double x, double) {
  PlayerEntry* p = get_player();
  if (!p) return;
  // A point exactly at the player's x turns it left.
  flip_player(p->body.x < x ? "right" : "left");
}

void PlayerCore::key_action(const std::optional<std::string>&) {
  PlayerEntry* p = get_player();
  if (!p || !p->back) return;
  const Cell me = player_.cell_of(p->body.x, p->body.y);
  // A visible target box takes precedence: the action goes to its cell and nothing below runs.
  if (box_.shown()) {
    const eng::Point b{box_.box()->x, box_.box()->y};
    const Cell bc = player_.cell_of(b.x, b.y);
    world_.core.spawn_destroy(bc.col, bc.row, b.x, b.y);
    return;
  }
  // The box is hidden here but still has a position, so the shot uses its x together with the
  // player's own y. The code then carries on with the place pose and the search for a horse.
  if (world_.state.equipped == "bow_standby" && box_.box()) {
    const Cell bc = player_.cell_of(box_.box()->x, box_.box()->y);
    world_.core.spawn_destroy(bc.col, bc.row, box_.box()->x, p->body.y);
  }
  player_place();
  if (world_.rules) world_.rules->cancel_dig();  // the break animation only: the place pose stays
  double ahead = 0;
  // The horse search looks 36 px ahead on the facing side, or at the player's own position when
  // seen from behind. A horse found there is mounted and no block is dug.
  if (p->back->alpha != 1) ahead = p->side == "left" ? -36 : 36;
  if (auto horse = player_.get_horse(p->body.x + ahead, p->body.y)) {
    mount_attempt(*horse);
    return;
  }
  auto_dig(me.col, me.row);
}

void PlayerCore::action_release() {
  // A dig in progress keeps its pose on release. With no rules object there is no dig to protect.
  if (!world_.rules || world_.rules->dig_stage() == 0) player_stand();
}

bool PlayerCore::auto_dig(int col, int row) {
  PlayerEntry* p = get_player();
  if (!p || p->back->alpha == 1) return false;
  const auto side = get_playerSide();
  if (!side || *side == "back") return false;
  const int s = *side == "right" ? 1 : -1;
  // Nearer column first, and in each column the row above first. Facing right from column 10, row
  // 5, the order is (11,4), (11,5), (12,4), (12,5), and the first cell with a tile on layer 2 is
  // taken.
  const Cell tries[4] = {{col + s, row - 1}, {col + s, row}, {col + 2 * s, row - 1}, {col + 2 * s, row}};
  for (const Cell& c : tries) {
    if (player_.tile(2, c.col, c.row).value_or(0) > 0) {
      const eng::Point at = player_.cell_centre(c.col, c.row);
      world_.core.spawn_destroy(c.col, c.row, at.x, at.y);
      return true;
    }
  }
  return false;
}

void PlayerCore::setup_bow(double x, double y, const std::string& phase) {
  if (world_.state.equipped != "bow_standby") return;
  if (phase == "aim") aim_bow(x, y);
  if (phase == "release") {
    // The body stands at once, while the arms stay aimed until reset_bow runs 300 ms later.
    player_stand();
    release_bow();
  }
}

void PlayerCore::aim_bow(double x, double y) {
  PlayerEntry* p = get_player();
  if (!p) return;
  const std::string& a = p->animation;
  // Movement poses are kept while aiming, so only the arms follow the target and the legs go on
  // walking, running or falling.
  if (a != "bow_draw" && a != "walk" && a != "run" && a != "jump" && a != "fall") set_bowDraw(*p);
  spine_.aim(*p, x, y);
}

void PlayerCore::release_bow() {
  // Restarted on every release, so a quick second shot is not cut short by the first one's reset.
  eng_.timers.cancel(reset_timer_);
  reset_timer_ = after(300, [this] { reset_bow(); });
}

void PlayerCore::reset_bow() {
  PlayerEntry* p = get_player();
  if (!p) return;
  spine_.reset_arms(*p);
  player_stand();
}

void PlayerCore::mount_attempt(int horse) {
  player_.mount_attempt(horse);
}

void PlayerCore::project_projectile(double x, double y, const std::string& kind) {
  PlayerEntry* p = get_player();
  if (!p) return;
  if (kind == "egg" || kind == "emerald" || kind == "snowball") player_throw();
  if (kind == "arrow") world_.sound.play("bow");
  // The target is fixed at the call, but the starting point is read 150 ms later, so the
  // projectile leaves from where the player is by then. If the player has been removed, nothing is
  // launched.
  after(150, [this, weak = weak_of(p), x, y, kind] {
    auto pl = weak.lock();
    if (!pl || get_player() != pl.get()) return;
    proj_.create_proj(x, y, kind, pl->body.x, pl->body.y);
  });
}

eng::Point PlayerCore::move_box(double sx, double sy, bool active) {
  PlayerEntry* p = get_player();
  if (!p) return {};
  // The turn goes through flip_player, so the held item and a ridden horse follow the box as well.
  return box_.move(*p, sx, sy, active, [this](const std::string& s) { flip_player(s); });
}

}  // namespace zandri
