/*
 * Keeps the list of loose items and moves each through its life: made, falling, resting, gone.
 * drop turns a request into catalogue rows, drop_final and drop_container build entries through
 * make_entry, and the shared physics moves them while drop_collision, run per frame, tests for
 * walls and ground. On landing an item leaves the physics and bobs on a tween; set_dyn reverses
 * that when its support goes. A resting item thus has onGround and tran set, and a falling one has
 * neither. Items leave through remove_entry, which must undo the tween, the image and the physics
 * body along with the list entry.
 */
#include "game/routines/drop.h"

#include <array>
#include <cmath>

#include "data/item_image_plan.h"
#include "engine/engine.h"
#include "game/game_content.h"
#include "game/game_core.h"
#include "game/mobs/mob_core.h"
#include "game/processes/world_processes.h"
#include "game/routines/masks.h"
#include "libs/sound_lib.h"
#include "libs/tile_engine/engine.h"

namespace zandri {

drop_routine::drop_routine(World& w, const block_catalogue& cat, TileEngine& tiles, game_physics& gp)
    : w_(w), cat_(cat), tiles_(tiles), gp_(gp), tr_(w.engine.transitions), rnd_(w.random) {}

int drop_routine::lifetime() const {
  const std::string mode = w_.core.mode();
  if (mode == "creative" || mode == "sandbox") return 60;
  return 3000;
}

void drop_routine::drop(const DropSpec& spec) {
  if (spec.name == "none" || spec.name == "hand" || spec.name.empty()) return;
  std::vector<DropRow> rows;
  // The catalogue's drop rows win, then the mob table if the request is for a mob, and a name
  // found in neither drops itself as a single piece.
  if (auto r = cat_.drop(spec.name)) {
    rows = *r;
  } else if (auto m = spec.isMob ? cat_.mob_drop(spec.name) : std::nullopt) {
    rows = *m;
  } else {
    rows = {{spec.name, 1, 1}};
  }
  // A colour replaces the rows found above, so a coloured request asks for one wool block and
  // nothing else; an unknown colour gives nothing.
  if (spec.clr) {
    auto wool = cat_.color_wool(*spec.clr);
    if (!wool) return;
    rows = {{*wool, 1, 1}};
  }
  for (const auto& row : rows) {
    // Each row is rolled on its own, so one request can give several kinds of item or none.
    if (rnd_.unit() < row.chance) drop_final(row.item, row.most.value_or(1), spec);
  }
}

// Builds the item and hands it to the physics but does not list it: the caller fills in count and
// speed and adds it to drps_.
drop_ref drop_routine::make_entry(const std::string& name, float x, float y, int layer, bool stair_look,
                                  const std::string& image_name, std::optional<Rgb3> tint) {
  auto e = std::make_shared<drop_entry>();
  e->name = name;
  e->x = x;
  e->y = y;
  e->newY = y;
  e->layer = layer;
  e->dir = "none";
  e->onGround = false;
  e->stair_msk = stair_look;
  e->color = tint;
  e->img = w_.content.sprites.get_frame(image_name).object;  // a spawn egg shows its kind
  if (e->img) {
    if (stair_look) set_mask(w_.engine.graphics, e->img, std::string(kStairMask), 0, 1);
    if (tint)
      e->img->setFillColor(eng::Color{static_cast<float>((*tint)[0]), static_cast<float>((*tint)[1]),
                                      static_cast<float>((*tint)[2]), 1});
    e->img->xScale = e->img->yScale = 0.4f;
    tiles_.addSprite(e->img, layer);
    sync(*e);
  }
  gp_.insert_object(e);
  return e;
}

void drop_routine::drop_final(const std::string& item, int most, const DropSpec& spec) {
  // Makes n separate entries, each with the request's own count: a most of 3 gives one to three
  // entries. The max keeps the range valid when most is 0.
  const int n = rnd_.range(1, std::max(1, most));
  for (int i = 0; i < n; ++i) {
    std::string image = cat_.mat(item).value_or(item);
    if (cat_.is_mob(item)) image = spec.name;  // a spawn egg of the request's kind
    float x = spec.levelPosX.value_or(0), y = spec.levelPosY.value_or(0);
    if (spec.locX) {
      const MapPoint c = cell_centre(*spec.locX, spec.locY.value_or(0));
      x = static_cast<float>(c.x);
      y = static_cast<float>(c.y);
    }
    const bool stair = spec.stair_msk || cat_.block_class(item).value_or("") == "stair";
    std::optional<Rgb3> tint = spec.color;
    if (!tint) tint = cat_.color(item);
    if (!tint) tint = cat_.tool_color(item);
    auto e = make_entry(item, x, y, 3, stair, image, tint);
    e->numberOf = spec.numberOf.value_or(1);
    e->uses = spec.uses.value_or(0);
    e->collide = spec.collide;
    if (spec.pop) {
      // Up is negative, so the item hops up by 0 to 2 and sideways by at most 1.
      e->vx = static_cast<float>(rnd_.range(-1, 1));
      e->vy = static_cast<float>(rnd_.range(-2, 0));
    }
    drps_.push_back(e);
  }
}

void drop_routine::drop_container(const ContainerDrop& rec, int col, int row) {
  auto [x, y] = cell_centre(col, row);
  const bool stair = cat_.block_class(rec.name).value_or("") == "stair";
  std::string image = cat_.mat(rec.name).value_or(rec.name);
  std::optional<Rgb3> tint = rec.color;
  if (!tint) tint = cat_.color(rec.name);
  if (!tint) tint = cat_.tool_color(rec.name);
  auto e = make_entry(rec.name, x, y, 4, stair, image, tint);
  e->numberOf = rec.num.value_or(1);
  e->uses = rec.uses.value_or(0);
  e->collide = rec.collide;
  e->vx = static_cast<float>(rnd_.range(-1, 1));
  e->vy = -2.0f;
  drps_.push_back(e);
}

void drop_routine::sync(drop_entry& e) {
  if (!e.img) return;
  e.img->x = e.px();
  e.img->y = e.py();
}

void drop_routine::stop_bob(drop_entry& e) {
  // Cancelling ends the running leg, and clearing tran keeps a leg from starting the next one.
  if (e.twn) tr_.cancel(e.twn);
  e.twn = {};
  e.tran = false;
}

void drop_routine::start_bob(const drop_ref& e) {
  e->tran = true;
  std::weak_ptr<drop_entry> weak = e;
  // Rises 5 pixels over a second, sinks back over the next, and again.
  auto leg = std::make_shared<std::function<void(bool)>>();
  *leg = [this, weak, leg_w = std::weak_ptr<std::function<void(bool)>>(leg)](bool up) {
    auto self = weak.lock();
    auto next = leg_w.lock();
    // Ends the chain when the item is gone or stop_bob has cleared tran.
    if (!self || !self->tran || !next) return;
    float from = self->py();
    float to = from + (up ? -5.0f : 5.0f);
    eng::TweenParams p;
    p.time = 1000;
    // The callback flips the direction, and since each leg starts from the current y, the rises
    // and falls join up.
    p.onComplete = [next, up] { (*next)(!up); };
    self->twn = tr_.value(
        from, to,
        [weak](float v) {
          if (auto s = weak.lock()) {
            s->y = v;
            if (s->img) s->img->y = v;
          }
        },
        p, self);
  };
  e->newY = e->py() - 5;
  bob_legs_[e.get()] = leg;
  (*leg)(true);
}

void drop_routine::remove_entry(size_t index) {
  // The local copy keeps the entry alive until the end, since bob_legs_ and the physics are
  // cleared by its address.
  drop_ref e = drps_[index];
  stop_bob(*e);
  bob_legs_.erase(e.get());
  if (e->img) e->img->removeSelf();
  e->img.reset();
  gp_.remove_obj(e.get());
  drps_.erase(drps_.begin() + static_cast<std::ptrdiff_t>(index));
}

void drop_routine::clean_drops() {
  while (!drps_.empty()) remove_entry(drps_.size() - 1);
}

bool drop_routine::solid(float x, float y) const {
  auto [c, r] = cell_at(x, y);
  auto t = tiles_.getTileAt(c, r, 2);
  // Outside the map nothing is solid, so an item there is not stopped.
  if (!t) return false;
  return !cat_.pass(t->tile);
}

std::optional<FluidInfo> drop_routine::flow_objects(int col, int row) {
  return w_.core.get_fluid(col, row);
}

// Lets a thrown item act on the ground or the mob it met, and returns true when it is used up,
// upon which drop_collision removes it. The checks run in order and the first match wins: dye is
// tried on glass below it before it is tried on a sheep standing there.
bool drop_routine::land_action(drop_entry& e) {
  // The ground is looked up 6 pixels below the centre, the same offset drop_collision used to
  // decide that the item had landed.
  auto [gc, gr] = cell_at(e.px(), e.py() + 6);
  auto ground = tiles_.getTileAt(gc, gr, 2);
  const std::string gname = ground ? cat_.name_of(ground->tile).value_or("none") : "none";
  const std::string gcls = cat_.block_class(gname).value_or("");
  const std::string cls = cat_.block_class(e.name).value_or("");
  const int ar = gr - 1;

  // A sapling that takes no root lies where it fell.
  WorldProcessesModule* proc = w_.processes;
  if (cls == "sapling" && !(proc && proc->trees.get_tree(gc, ar)) && w_.core.plant_sapling(e.name, gc, gr))
    return true;
  if (e.name == "dye_powder_white" && gname == "grass_side") {
    if (proc) proc->crops.grow_grass(gc, gr);
    return true;
  }
  if (cls == "seeds" && gcls == "farm") {
    // A seed plants only into an empty cell; otherwise it lies there.
    auto above = tiles_.getTileAt(gc, ar, 2);
    if (above && above->tile == 0 && proc && proc->crops.plant_farm(e.name, gc, ar)) return true;
  }
  if (cls == "dye_powder" && (gcls == "glass" || gcls == "wool_colored" || gcls == "hardened_clay_stained")) {
    std::optional<std::string> dyed = gcls == "glass"          ? cat_.color_glass(e.name)
                                      : gcls == "wool_colored" ? cat_.color_wool(e.name)
                                                               : cat_.color_clay(e.name);
    if (dyed) {
      if (auto id = cat_.id(*dyed)) {
        TileWriteSpec clear;
        clear.tile = 0;
        clear.locX = gc;
        clear.locY = gr;
        clear.layer = 2;
        w_.core.update_tile(clear);
        TileWriteSpec put = clear;
        put.tile = *id;
        w_.core.update_tile(put);
        return true;
      }
    }
  }
  MobCore* mobs = w_.mobs;
  if (cat_.is_mob(e.name)) {
    auto [cx, cy] = cell_centre(gc, ar);
    if (mobs) mobs->spawn_mob(e.name, cx, cy);
    return true;
  }
  if (auto mob = mobs ? mobs->get_mob(e.px(), e.py()) : std::nullopt) {
    const bool dye = cls == "dye_powder";
    if (dye && mob->name == "sheep") {
      mobs->dye_sheep(mob->id, e.name);
      return true;
    }
    if (e.name == "bone" && mob->name == "wolf" && mob->tame != "tame") {
      mobs->tame_wolf(mob->id);
      mobs->dye_coll(mob->id, "dye_powder_red");
      return true;
    }
    if (dye && mob->name == "wolf" && mob->tame == "tame") {
      mobs->dye_coll(mob->id, e.name);
      return true;
    }
    // Only an untamed ocelot turns into a cat; any other mob, a tame ocelot included, is set to
    // breed by its food.
    if (auto food = cat_.mob_food(mob->name); food && *food == e.name) {
      if (mob->name == "ocelot" && mob->tame != "tame") {
        mobs->create_cat(mob->id);
      } else {
        mobs->set_breed(mob->id);
      }
      return true;
    }
  }
  return false;
}

void drop_routine::drop_collision(double t) {
  for (auto& e : drps_) sync(*e);
  for (size_t i = drps_.size(); i-- > 0;) {
    drop_ref e = drps_[i];
    auto [col, row] = cell_at(e->px(), e->py());
    if (e->onGround) {
      auto fluid = flow_objects(col, row);
      if (fluid && fluid->name == "lava_still") {
        remove_entry(i);
        // One removal ends this frame's pass; the items not yet reached are handled in the next
        // frame.
        return;
      }
      if (fluid && (fluid->flow == "left" || fluid->flow == "right")) {
        *e->x += (fluid->flow == "left" ? -1.0f : 1.0f) + static_cast<float>(t);
        sync(*e);
      }
      // The bob may have lifted the item 5 pixels, and 15 - 5 = 10 still reaches deeper than the 6
      // at which it landed, so a bobbing item does not lose its ground by mistake.
      auto [bc, br] = cell_at(e->px(), e->py() + 15);
      if (auto below = tiles_.getTileAt(bc, br, 2); below && below->tile == 0) set_dyn(e->px(), e->py());
      continue;
    }
    if (e->tran) continue;
    const bool up = solid(e->px(), e->py() - 6);
    const bool down = solid(e->px(), e->py() + 6);
    const bool right = solid(e->px() + 6, e->py());
    const bool left = solid(e->px() - 6, e->py());
    if (right || left) e->vx = 0.0f;
    if (up) e->vy = 0.0f;
    if (e->name == "dye_powder_white" && w_.processes && w_.processes->trees.boost_sapling(col, row)) {
      remove_entry(i);
      return;
    }
    if (down) {
      e->onGround = true;
      e->vy = 0.0f;
      // The item leaves the physics before it bobs, or gravity and the tween would both move y.
      gp_.remove_obj(e.get());
      if (e->collide && land_action(*e)) {
        // The action may have changed the list (a nested drop); find the item again.
        for (size_t k = drps_.size(); k-- > 0;) {
          if (drps_[k] == e) {
            remove_entry(k);
            break;
          }
        }
        return;
      }
      start_bob(e);
    }
  }
}

void drop_routine::collect_drops(float bx, float by) {
  for (size_t i = drps_.size(); i-- > 0;) {
    drop_ref e = drps_[i];
    if (std::abs(e->px() - bx) >= 48 || std::abs(e->py() - by) >= 48) continue;
    // A stair block comes back as its stair item; an item that is a stair already keeps its name.
    std::string name = e->name;
    if (e->stair_msk && cat_.block_class(e->name).value_or("") != "stair") name = "stair_" + e->name;
    if (w_.core.get_inventorySpace(name) == 0) return;
    // The item is pulled 5 pixels per call on each axis. From 40 pixels away along x the distance
    // goes 35, 30, 25, 20, 15, so the fifth call brings it within the 16 needed below.
    float x = e->px(), y = e->py();
    if (bx > x) x += 5;
    if (bx < x) x -= 5;
    if (by > y) y += 5;
    if (by < y) y -= 5;
    e->x = x;
    e->y = y;
    sync(*e);
    if (std::abs(bx - x) <= 16 && std::abs(by - y) <= 36) {
      // One of the three collect sounds, on the pick-up channel.
      static constexpr std::array<const char*, 3> kCollect{"collect1", "collect2", "collect3"};
      w_.sound.playRandomPlace(w_.sound.sound(kCollect[static_cast<size_t>(w_.random.range(1, 3) - 1)]));
      stop_bob(*e);
      w_.core.add_toInv(name, e->numberOf, e->uses, e->color);
      // The entry is looked up by pointer, not by i, in case add_toInv changed the list.
      for (size_t k = drps_.size(); k-- > 0;) {
        if (drps_[k] == e) {
          remove_entry(k);
          break;
        }
      }
    }
  }
}

void drop_routine::drop_timer() {
  const int life = lifetime();
  for (size_t i = drps_.size(); i-- > 0;) {
    auto& e = drps_[i];
    // One call adds one to the age, so with a lifetime of 60 the item goes on the 60th call.
    e->des_cnt += 1;
    if (e->des_cnt >= life) remove_entry(i);
  }
}

void drop_routine::set_dyn(float x, float y) {
  for (auto& e : drps_) {
    if (!e->onGround || !e->tran) continue;
    // For a block centred at y 100 this wakes items with y between 68 and 134 and x less than 16
    // to either side.
    if (x - 16 < e->px() && e->px() < x + 16 && y - 32 < e->py() && e->py() < y + 34) {
      stop_bob(*e);
      bob_legs_.erase(e.get());
      e->onGround = false;
      gp_.insert_object(e);
    }
  }
}

void drop_routine::explode_drops(float x, float y) {
  for (auto& e : drps_) {
    if (std::abs(e->px() - x) <= 64 && std::abs(e->py() - y) <= 64) {
      e->vx = static_cast<float>(rnd_.range(-5, 5));
      e->vy = -5.0f;
    }
  }
}

drop_ref drop_routine::get_drop(float x, float y) const {
  auto cell = cell_at(x, y);
  for (const auto& e : drps_) {
    if (e->onGround && cell_at(e->px(), e->py()) == cell) return e;
  }
  return nullptr;
}

void drop_routine::destroy_drop(float x, float y) {
  drop_ref e = get_drop(x, y);
  if (!e) return;
  // A pile of 3 becomes 2 and stays; only the last piece removes the entry.
  if (e->numberOf > 1) {
    e->numberOf -= 1;
    return;
  }
  for (size_t k = drps_.size(); k-- > 0;) {
    if (drps_[k] == e) {
      remove_entry(k);
      return;
    }
  }
}

}  // namespace zandri
