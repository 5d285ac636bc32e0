// What mobs take and give besides fighting: a zombie with empty hands picks up an item it stands
// on and shows it in its hand, a chicken now and then lays an egg, and a burning mob shows its
// flames.
#include "engine/engine.h"
#include "game/animated/particles.h"
#include "game/game_content.h"
#include "game/game_core.h"
#include "game/mobs/mob_core.h"
#include "game/routines/block_rules.h"
#include "game/world.h"
#include "libs/kelvane_particle.h"
#include "libs/tile_engine/engine.h"

namespace zandri {

namespace {

constexpr int kHandPosition = 6;  // the hand is the sixth slot drawn

}  // namespace

bool MobCore::update_held(Mob& m, const std::string& item) {
  if (!m.sp) return false;
  const int slot = m.sp->slotAt(kHandPosition);
  if (slot < 0) return false;
  eng::skel::Slot& s = m.sp->skeleton.slots[static_cast<size_t>(slot)];
  SkelImage* img = m.sp->imageAt(kHandPosition);
  if (!s.attachment || !img || !img->obj) return false;
  // The hand's attachment now names the item; the next frame draws its image, shown, at half the
  // attachment's size.
  s.attachment->name = item;
  s.attachment->scaleX = s.attachment->scaleY = 0.5f;
  m.held = item;
  m.own_tint.erase(img->obj.get());
  m.sp->forceRebuild(slot, item);
  return true;
}

void MobCore::pick_up(Mob& m) {
  if (!m.sp || !w_.rules || m.sp->images.empty()) return;
  // Under the lower-left corner of the zombie as drawn, 4 points above its bottom.
  const auto b = m.sp->group->contentBounds();
  const auto at = w_.tiles.screenToPos(b.xMin, b.yMax - 4, 2);
  if (!at) return;
  auto& drops = w_.rules->drop_list();
  const auto x = static_cast<float>(at->x), y = static_cast<float>(at->y);
  const drop_ref d = drops.get_drop(x, y);
  // One item of a stack is taken; the rest lies on.
  if (d && update_held(m, d->name)) drops.destroy_drop(x, y);
}

void MobCore::lay_egg() {
  if (list_.empty() || roll(1, 20) != 7) return;
  const Mob& m = *list_[static_cast<size_t>(roll(0, static_cast<int>(list_.size()) - 1))];
  if (m.name != "chicken" || m.age != "adult") return;
  DropSpec d;
  d.name = "egg";
  d.levelPosX = m.x;
  d.levelPosY = m.y;
  d.pop = true;
  w_.core.drop_item(d);
}

// Flames over a burning mob: now and then smoke and fire rise from all over it.
void MobCore::show_burning(Mob& m) {
  if (!m.sp || roll(1, 10) != 10) return;
  const double half_w = (m.box.right - m.box.left) / 2, half_h = (m.box.bottom - m.box.top) / 2;
  for (const char* preset : {"smoke", "fire", "fire2"}) {
    const eng::Json* j = presets_.preset(preset);
    if (!j) continue;
    auto spec = std::make_shared<emitter_spec>(emitter_spec_from_json(*j));
    spec->areaX = particle_range{-half_w, half_w};
    spec->areaY = particle_range{-half_h, half_h};
    auto g = w_.particles.create_particle(spec);
    if (!g) continue;
    w_.tiles.addSprite(g, w_.tiles.get_layers() >= 6 ? 5 : 3);
    g->x = static_cast<float>(m.x);
    g->y = static_cast<float>(m.y + (m.box.top + m.box.bottom) / 2);
  }
}

}  // namespace zandri
