// Which animation a mob plays, with its direction and facing kept in step, grazing, and the health
// bar over a mob.
#include <cmath>

#include "game/game_content.h"
#include "game/game_core.h"
#include "game/mobs/mob_core.h"
#include "game/world.h"
#include "libs/sound_lib.h"
#include "libs/tile_engine/engine.h"

namespace zandri {

namespace {

// A missing record, or one without animations, counts as not having the name, so callers need no
// null check of their own.
bool has_animation(const MobRecord* rec, const std::string& name) {
  return rec && rec->animations && rec->animations->count(name);
}

double round2(double v) {
  return std::round(v * 100) / 100;
}

}  // namespace

// Nothing changes, direction and facing included, when the kind lacks the animation, when the name
// is already current or when the mob has no animation state. Otherwise "rnd" becomes left or right
// by a roll, and a direction such as "none" is stored while the mob keeps facing the way it did.
void MobCore::set_animation(Mob& m, const std::string& name, bool loop, std::string dir) {
  if (m.name.empty() || !has_animation(record(m.name), name)) return;
  if (m.animation == name || !m.anim) return;
  m.animation = name;
  m.anim->setAnimation(0, name, loop);
  if (dir == "rnd") dir = roll(0, 1) == 1 ? "left" : "right";
  if (dir != m.dir) m.dir = dir;
  if (m.sp) {
    if (dir == "right") m.sp->skeleton.flipX = false;
    if (dir == "left") m.sp->skeleton.flipX = true;
  }
}

// Unforced, the walk gets a random direction and breeding, hostile or sitting mobs are left alone.
// Forced, it takes m.dir as it stands, so listen_player and make_babies set that first.
void MobCore::mob_walk(Mob& m, bool forced) {
  if (!forced) {
    if (m.mood == "breed" || m.mood == "hostile") return;
    if (m.animation == "walk" || m.animation == "run" || m.animation == "sit") return;
    set_animation(m, "walk", true, "rnd");
  } else {
    set_animation(m, "walk", true, m.dir);
  }
  m.animation = "walk";
}

void MobCore::mob_run(Mob& m, bool forced) {
  if (!forced) {
    if (!has_animation(record(m.name), "run")) return;
    set_animation(m, "run", true, "rnd");
  } else {
    set_animation(m, "run", true, m.dir);
  }
  m.animation = "run";
}

void MobCore::mob_stand(Mob& m, bool forced) {
  if (!forced) {
    if (m.mood == "breed" || m.mood == "hostile" || m.animation == "sit") return;
    // A mounted mob that is wild or saddled keeps its animation; a missing tame value counts as
    // wild.
    if (m.mounted && (m.tame.value_or("wild") == "wild" || m.saddle.value_or(false))) return;
    set_animation(m, "stand", true, "none");
  } else {
    set_animation(m, "stand", true, m.dir);
  }
  m.animation = "stand";
}

void MobCore::mob_attack(Mob& m) {
  set_animation(m, "attack", false, "none");
  m.animation = "attack";
}

void MobCore::mob_eat(Mob& m) {
  if (m.mood == "breed" || m.mood == "hostile" || m.animation == "eat" || m.animation == "sit") return;
  if (m.mounted && (m.tame.value_or("wild") == "wild" || m.saddle.value_or(false))) return;
  // Checked before the tile is touched, so a kind that cannot graze leaves the grass in place.
  if (!has_animation(record(m.name), "eat")) return;
  auto c = w_.tiles.levelToLoc(m.x, m.y);
  if (!c) return;
  // The grazed tile is one column ahead and one row down: from column 10, row 5, facing left, it
  // is column 9, row 6.
  const int col = c->col + (m.flipped() ? -1 : 1), row = c->row + 1;
  auto t = w_.tiles.getTileAt(col, row, 2);
  if (!t || t->tile != kGrass) return;
  w_.core.update_tile({.layer = 2, .tile = 0, .locX = col, .locY = row});
  w_.core.update_tile({.layer = 2, .tile = kDirt, .locX = col, .locY = row});
  w_.sound.play_rndm("ground");
  set_animation(m, "eat", false, "none");
}

void MobCore::wolf_sit(int id) {
  Mob* m = find(id);
  if (!m) return;
  // While this name stays set, unforced walking and standing, and grazing, pass the mob over.
  set_animation(*m, "sit", false, "none");
}

// ---------------------------------------------------------------------------------------------
// Health bars

HealthBar MobCore::create_bar(double life, double full) {
  HealthBar bar;
  bar.group = std::make_shared<eng::Group>();  // the caller places it
  auto back = gfx_.newRect(*bar.group, 0, 0, 40, 4);
  back->setFillColor(0, 0, 0);
  bar.fill = gfx_.newRect(*bar.group, -19, 0, 38, 2);
  bar.fill->anchorX = 0;
  bar.fill->setFillColor(bar.colour);
  // A bar made for a mob already wounded replays the lost life, which gives it the matching length
  // and colour.
  if (life < full) dmg_bar(bar, full - life, full);
  return bar;
}

// With a full life of 20 a step is 0.05, so 3 points of damage take a fresh bar from 1 to 0.85.
void MobCore::dmg_bar(HealthBar& bar, double damage, double full) {
  if (full <= 0) return;
  const double step = round2(1 / full);
  // One step for each whole point of damage, and one for a fraction.
  const int steps = static_cast<int>(std::ceil(damage - 1e-9));
  for (int i = 0; i < steps; ++i) {
    const double next = round2(bar.scale - step);
    // The fill keeps its last positive width instead of reaching zero or turning inside out.
    if (next <= 0) return;
    bar.scale = static_cast<float>(next);
    bar.fill->xScale = bar.scale;
    // Red rises first, and green drains only from half length down, so the bar passes from green
    // through yellow to red.
    if (next > 0.5) {
      bar.colour.r = std::min(1.0f, bar.colour.r + 0.2f);
    } else {
      bar.colour.r = std::min(1.0f, bar.colour.r + 0.2f);
      bar.colour.g = std::max(0.0f, bar.colour.g - 0.2f);
    }
    bar.fill->setFillColor(bar.colour);
  }
}

void MobCore::update_healthBars(bool on) {
  for (size_t i = list_.size(); i-- > 0;) {
    Mob& m = *list_[i];
    if (on && !m.bar) {
      m.bar = create_bar(m.life, m.full_life);
      w_.tiles.addSprite(m.bar->group, 3);
      place_bar(m);
    } else if (!on && m.bar) {
      m.bar->group->removeSelf();
      m.bar.reset();
    }
  }
}

}  // namespace zandri
