// The live list: making a mob, its frame, culling to the view, removal, damage and death, and saving
// and restoring the mobs with the world.
#include "game/mobs/mob_core.h"

#include <algorithm>
#include <cmath>

#include "data/armor_data.h"
#include "data/mob_skins.h"
#include "data/sheet_options.h"
#include "engine/engine.h"
#include "game/animated/particles.h"
#include "game/game_content.h"
#include "game/game_core.h"
#include "game/player/player.h"
#include "game/routines/game_physics.h"
#include "game/world.h"
#include "libs/kelvane_particle.h"
#include "libs/sound_lib.h"
#include "libs/tile_engine/engine.h"

namespace zandri {

namespace {

// The pack used when the settings name none, and the one searched when the chosen pack lacks an
// image.
const std::string kDefaultPack = "dirozoz_uduzu";

std::string pack_file(const std::string& pack, const std::string& file) {
  return "textures/packs/" + pack + "/assets/varnstead/textures/" + file;
}

// The armour layer comes from the armour data, all other names from the mob atlases. The result
// can be null, and both callers test for it.
const SheetTable* atlas_named(const std::string& name) {
  if (name == "armor_skin_layer1") return &armor_skin_layer1();
  return mob_atlas(name);
}

}  // namespace

MobCore::MobCore(World& world)
    : w_(world),
      gfx_(world.engine.graphics),
      store_(world.files, world.console),
      presets_(world.files, world.console) {}

// Timers and transitions belong to the world and their callbacks hold this object, so they are
// cancelled before it goes. Sprites are not taken down here; clean_mobs does that.
MobCore::~MobCore() {
  stop_riding_steps();
  for (auto& m : list_) {
    if (m->ret) w_.timers.cancel(m->ret);
    if (m->tim) w_.timers.cancel(m->tim);
    if (m->trans) w_.engine.transitions.cancel(m->trans);
  }
}

// ---------------------------------------------------------------------------------------------
// Start, spawning a mob

void MobCore::init_mobCore(const std::string& world) {
  // The pack has to be settled before the image checks below, which look in it.
  pack_ = w_.settings.texture_pack();
  if (pack_.empty()) pack_ = kDefaultPack;
  store_.init_mobSave();
  // A world without stored mobs gets a new table, which is then loaded like any other.
  if (!store_.load_mobs(world)) {
    store_.create_mtbl(world);
    store_.load_mobs(world);
  }
  list_.clear();
  projectiles_.clear();
  sheets_.clear();
  chickens_ = false;
  // A kind whose fixed images are in neither pack cannot be made.
  unready_.clear();
  // One missing image is enough to rule a kind out, and spawn_mob then refuses it. Kinds without
  // fixed images are not checked here.
  for (const MobKind& k : mob_kinds()) {
    if (!k.fixed_images) continue;
    for (const auto& skin : k.skins)
      if (!image_found(skin.file, skin.default_file)) unready_.insert(k.name);
  }
  // Only the game's own kinds live in a world: a stored row of another is dropped.
  if (auto* rows = store_.list()) {
    for (size_t i = rows->size(); i-- > 0;) {
      if (find_kind((*rows)[i].name)) continue;
      w_.console.print("Mob store: a row of the unknown kind \"" + (*rows)[i].name + "\" is dropped");
      rows->erase(rows->begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

// Looks in the same order as sheet(): the file in the chosen pack, then in the default pack under
// its default name, or under the same name if it has none.
bool MobCore::image_found(const std::string& file, const std::string& default_file) const {
  return eng::Files::exists(w_.files.res(pack_file(pack_, file))) ||
         eng::Files::exists(
             w_.files.res(pack_file(kDefaultPack, default_file.empty() ? file : default_file)));
}

const MobRecord* MobCore::record(const std::string& kind) const {
  return w_.content.md.mobs.find(kind);
}

// Bars are on unless the setting is a plain false; a missing setting or a value of another type
// counts as on.
bool MobCore::bars_on() const {
  const eng::Json* s = w_.core.settings();
  if (!s || !s->contains("health_bars")) return true;
  const auto& v = (*s)["health_bars"];
  return !v.is_boolean() || v.get<bool>();
}

int MobCore::roll(int lo, int hi) {
  return w_.random.range(lo, hi);
}

// Fills the mob from its kind, its record and the spec, with the spec winning where it has a
// value, then builds the drawing and adds the mob to the list. It returns null for an unknown,
// unrecorded or unready kind. The list owns the mob; the pointer stays good while the list grows,
// because each mob has its own allocation, and ends when kill_mob takes the mob out.
Mob* MobCore::spawn_mob(const MobSpec& spec, bool silent) {
  const MobKind* kind = find_kind(spec.name);
  const MobRecord* rec = record(spec.name);
  if (!kind || !rec || !kind_ready(spec.name)) return nullptr;
  if (kind->name == "chicken") chickens_ = true;
  auto owned = std::make_unique<Mob>();
  Mob& m = *owned;
  m.id = next_id_++;
  m.name = spec.name;
  m.kind = kind;

  // The lift: some kinds stay at a restored or spawned point.
  double lift = kind->lift;
  // The spec's baby field holds the age as text, and a kind without ages is adult whatever it
  // says.
  const bool baby = kind->ages && spec.baby.value_or("adult") == "baby";
  // A saved point already contains the lift. With a lift of 40, a spawn at 500 stands at 460;
  // restored silently it stays at 460 instead of rising to 420.
  if (kind->lift_rule == MobKind::Lift::UnlessSilent && silent) lift = 0;
  if (kind->lift_rule == MobKind::Lift::UnlessSilentBaby && silent && baby) lift = 0;
  m.x = spec.px;
  m.y = spec.py - lift;

  m.age = baby ? "baby" : "adult";
  m.full_life = rec->life.value_or(1);
  m.life = spec.life.value_or(m.full_life);
  m.side = rec->side.value_or("");
  m.sound = rec->sound.value_or("");
  m.food = rec->food.value_or("");
  m.speed = kind->speed;
  if (kind->breeds) m.breed_counter = 0;
  if (kind->grows) m.gcnt = static_cast<int>(spec.gcnt.value_or(0));
  if (kind->keyed) m.indx = 0;
  if (kind->shoots) m.pcnt = 0;
  if (kind->tameable) m.tame = spec.tame.value_or("wild");
  if (kind->name == "wolf" && m.tame == "tame") m.food = "beef_raw";  // a tame wolf follows meat
  if (kind->name == "sheep") {
    m.color = spec.color.value_or("dye_powder_white");
    // The sheared field goes before fur because spec_of puts the saved fur state there; with
    // neither the wool is full.
    m.fur = spec.sheared.value_or(spec.fur.value_or("full"));
    m.fur_counter = spec.counter.value_or(0);
  }
  if (kind->name == "horse") {
    pick_coat(m, spec);
    m.saddle = spec.saddle.value_or(false);
  }
  if (kind->name == "wolf") m.color = spec.color.value_or("dye_powder_white");
  if (kind->name == "zombie") m.held = spec.held.value_or("none");
  // A random skin is drawn when asked for by "rnd" and for a villager without one. Other kinds are
  // left unset, and make_image then chooses the file.
  if (!kind->skin_choices.empty()) {
    std::string skin = spec.skin.value_or("");
    if (skin == "rnd" || (skin.empty() && kind->name == "villager"))
      skin =
          kind->skin_choices[static_cast<size_t>(roll(0, static_cast<int>(kind->skin_choices.size()) - 1))];
    if (!skin.empty()) m.skin = skin;
  }

  // The images depend on the skin, colour and held item, so those are set before this call. If the
  // skeleton cannot be read, the mob still lives in the list without a drawing, which is why later
  // code tests m.sp.
  build(m, *kind, spec);

  m.vx = m.vy = 0;
  if (!silent && !m.sound.empty()) w_.sound.play(m.sound, 24);
  // Starting in the air lets gravity settle the mob on the ground below its point.
  m.onGround = false;
  if (bars_on()) {
    m.bar = create_bar(m.life, m.full_life);
    w_.tiles.addSprite(m.bar->group, 3);
  }
  list_.push_back(std::move(owned));
  if (spec.walk) {
    m.dir = spec.sd;
    mob_walk(m, true);
  }
  return &m;
}

// Finds the sheet in the chosen pack first, then in the default pack. The result is kept even when
// it is null, so a missing file is not searched for again with every image. The fallback name is
// not part of the key: one atlas and file pair has to come with the same fallback each time.
eng::SheetRef MobCore::sheet(const std::string& atlas, const std::string& file,
                             const std::string& default_file, bool default_only) {
  const std::string key = atlas + "|" + (default_only ? kDefaultPack : pack_) + "|" + file;
  if (auto it = sheets_.find(key); it != sheets_.end()) return it->second;
  const SheetTable* table = atlas_named(atlas);
  eng::SheetRef s;
  if (table) {
    if (!default_only && eng::Files::exists(w_.files.res(pack_file(pack_, file))))
      s = gfx_.newImageSheet(pack_file(pack_, file), sheet_options(*table));
    const std::string& fallback = default_file.empty() ? file : default_file;
    if (!s && eng::Files::exists(w_.files.res(pack_file(kDefaultPack, fallback))))
      s = gfx_.newImageSheet(pack_file(kDefaultPack, fallback), sheet_options(*table));
  }
  sheets_[key] = s;
  return s;
}

// Makes the picture for one attachment of the skeleton, or returns null when nothing supplies it.
// On the way it notes the parts that later steps need: wool, collar, helmet and each image's own
// tint.
eng::ObjectRef MobCore::make_image(Mob& m, eng::skel::RegionAttachment& a) {
  const MobKind& k = *m.kind;
  eng::Group& parent = *m.sp->group;
  eng::ObjectRef obj;
  std::string from_atlas;  // the atlas the image was cut by
  if (k.name == "horse") {
    obj = horse_image(m, a.name);
  } else if (k.name == "snow_golem" && a.name == "head_right") {
    obj = w_.content.sprites.get_frame(parent, "pumpkin_side").object;
  } else {
    // The skins are tried from last to first, and the first one whose atlas has the frame and
    // whose sheet loads is used, so a later skin covers an earlier one.
    for (auto it = k.skins.rbegin(); it != k.skins.rend() && !obj; ++it) {
      const SheetTable* table = atlas_named(it->atlas);
      if (!table) continue;
      auto n = table->getFrameIndex(a.name);
      if (!n) continue;
      std::string file = it->file;
      // An empty file name means the picture depends on the mob: its skin is looked up in the
      // kind's folder, and an ocelot without one takes its plain picture.
      if (file.empty()) file = k.skin_folder + m.skin.value_or(k.name == "ocelot" ? "ocelot.png" : "");
      if (auto s = sheet(it->atlas, file, it->default_file)) {
        obj = gfx_.newImage(parent, s, *n);
        from_atlas = it->atlas;
      }
    }
    // A skeleton's or a zombie's other parts are items (a bow; what a zombie holds).
    if (!obj && (k.name == "skeleton" || k.name == "zombie")) {
      // Every item a zombie could hold gets an image, and all but the held one are made fully
      // transparent.
      obj = w_.content.sprites.get_frame(parent, a.name).object;
      // A zombie shows the item its hand holds, nothing else.
      if (obj && k.name == "zombie" && m.held.value_or("none") != a.name) obj->alpha = 0;
    }
  }
  if (!obj) return nullptr;
  obj->name = a.name;
  // A zombie is left out because its visibility was settled above; the hidden list would cover the
  // item in its hand.
  if (std::count(k.hidden.begin(), k.hidden.end(), a.name) && k.name != "zombie") obj->alpha = 0;
  if (from_atlas == "sheep_fur") m.wool.push_back(obj);
  if (from_atlas == "wolf_collar_skin") m.collar = obj;
  if (k.name == "skeleton" && a.name == "helmet_right") m.tool = obj;
  // Wool and a collar take the dye.
  if (auto t = kind_tint(m, *obj)) obj->setFillColor(*t);
  // Noted after any dye, so recover can give the image back this colour when the red flash ends.
  if (auto* img = dynamic_cast<eng::Image*>(obj.get())) m.own_tint[obj.get()] = img->tint;
  return obj;
}

// Sets up the drawing in its first pose, playing the "stand" animation in a loop, with a random
// facing. Skeleton data is read once per skeleton and shared by the mobs that use it; a failed
// read is not kept and is tried again at the next spawn.
void MobCore::build(Mob& m, const MobKind& kind, const MobSpec& spec) {
  auto& data = exports_[kind.skeleton];
  if (!data) data = read_skeleton(w_.files, w_.console, kind.skeleton);
  if (!data) return;
  m.sp = std::make_unique<DisplaySkeleton>(data, w_.console);
  // The callback keeps a plain pointer. That holds because the mob is allocated on its own and
  // does not move when its owner goes into the list, and because the callback is dropped together
  // with the mob's drawing.
  Mob* mp = &m;
  m.sp->createImage = [this, mp](DisplaySkeleton&, eng::skel::RegionAttachment& a) {
    return make_image(*mp, a);
  };
  m.sp->skeleton.flipX = roll(0, 1) == 1;
  m.sp->group->x = static_cast<float>(m.x);
  m.sp->group->y = static_cast<float>(m.y);
  float scale = kind.scale;
  if (m.age == "baby" && kind.baby_scale) scale = *kind.baby_scale;
  m.sp->group->xScale = m.sp->group->yScale = scale;
  m.sp->skeleton.setToSetupPose();
  w_.tiles.addSprite(m.sp->group, 3);
  m.anim = std::make_shared<eng::skel::AnimationState>(std::make_shared<eng::skel::AnimationStateData>(data));
  m.anim->setAnimation(0, "stand", true);
  (void)spec;
}

// The drawn extent, taken once the images exist: the group's box on screen, back in level pixels.
void MobCore::measure(Mob& m) {
  // Any early return leaves box_known false, and run_mobs tries again on the next frame.
  if (!m.sp || m.sp->images.empty()) return;
  const auto b = m.sp->group->contentBounds();
  if (b.width() <= 0 || b.height() <= 0) return;
  auto tl = w_.tiles.screenToPos(b.xMin, b.yMin, 2);
  auto br = w_.tiles.screenToPos(b.xMax, b.yMax, 2);
  if (!tl || !br) return;
  MobBox box{tl->x - m.x, br->x - m.x, tl->y - m.y, br->y - m.y};
  // The box is stored as for an unflipped mob. A flipped one reaching from -10 to 30 around its x
  // is kept as -30 to 10.
  if (m.flipped()) box = {-box.right, -box.left, box.top, box.bottom};
  m.box = box;
  m.box_known = true;
}

void MobCore::effect(const std::string& preset, double x, double y) {
  const eng::Json* j = presets_.preset(preset);
  if (!j) return;
  auto g = w_.particles.create_particle(std::make_shared<emitter_spec>(emitter_spec_from_json(*j)));
  if (!g) return;
  // Maps with six or more layers show the effect on layer 5, smaller ones on layer 3 with the
  // mobs. An unknown preset shows nothing.
  w_.tiles.addSprite(g, w_.tiles.get_layers() >= 6 ? 5 : 3);
  g->x = static_cast<float>(x);
  g->y = static_cast<float>(y);
}

// ---------------------------------------------------------------------------------------------
// The frame

void MobCore::place_bar(Mob& m) {
  if (!m.bar) return;
  m.bar->group->x = static_cast<float>(m.x);
  m.bar->group->y = static_cast<float>(m.top() - 5);
  // Over a ridden horse the bar would sit across the rider's face: it waits until the rider is off.
  m.bar->group->isVisible = !carries_rider(m);
}

// Takes each live mob through falling, probes, velocity, pose, calming and walking, in that order,
// since walking uses the probes made earlier in the same frame. The dead are erased before the
// projectiles move, so a projectile meets only live mobs.
void MobCore::run_mobs(double dt) {
  for (size_t i = list_.size(); i-- > 0;) {
    // A step inside the loop may erase several mobs. If two of five go while index 4 is handled,
    // index 3 is past the end and is skipped, and the loop goes on at 2.
    if (i >= list_.size()) continue;
    Mob& m = *list_[i];
    if (m.age == "dead") continue;
    if (m.stepping()) {
      // A step or climb moves the mob up by itself over its 100 ms; gravity waits.
      const double d = std::min(m.step_left, m.step_rate * dt * 1000);
      // The rate is per millisecond and dt in seconds: at a rate of 0.32 a frame of 0.016 lifts
      // 5.12 pixels. The smaller of that and the rest is taken, so the climb ends exactly at its
      // height.
      m.y -= d;
      m.step_left -= d;
      m.vy = 0;
    } else {
      // The shared gravity's rule, kept in level pixels.
      if (!m.onGround) {
        // Gravity is added once per frame whatever dt is, and the cap limits how far a mob can
        // fall in one frame.
        m.vy = std::min(m.vy + game_physics::kGravity, static_cast<double>(game_physics::kMaxFall));
        m.y += m.vy;
        if (m.vx > 0) {
          m.vx -= game_physics::kAirDrag;
        } else if (m.vx < 0) {
          m.vx += game_physics::kAirDrag;
        }
      } else {
        m.vy = 0;
        const double fric = m.fric.value_or(game_physics::kFriction);
        // Friction works only without a walking direction and stops at zero instead of turning the
        // mob round: a vx of 0.3 with a friction of 0.5 becomes 0, not -0.2.
        if (m.dir == "none") m.vx = m.vx > 0 ? std::max(0.0, m.vx - fric) : std::min(0.0, m.vx + fric);
      }
      m.x += m.vx;
    }

    const MobProbes p = check_collisions(m);
    velocity_check(m, p);
    if (m.anim && m.sp) {
      m.anim->update(static_cast<float>(dt));
      m.anim->apply(m.sp->skeleton);
      m.sp->group->x = static_cast<float>(m.x);
      m.sp->group->y = static_cast<float>(m.y);
      m.sp->updateWorldTransform();
      // Dressing and measuring wait for the pose because both need the images, and the measured
      // box is taken relative to the position just given to the group.
      if (!m.dressed) dress(m);
      if (!m.box_known) measure(m);
      if (m.on_fire) show_burning(m);
    }
    // Counts frames since the last provocation: become_hostile, shoot and hit_mob all set the
    // counter back to 0.
    if (m.mood == "hostile" && ++m.mcounter >= kHostileFrames) {
      m.mood = "nuetral";
      m.mcounter = 0;
    }
    place_bar(m);
    move_mobs(m, dt, p);
    // Walking may have moved the mob after its pose, so the drawing and the bar are placed again;
    // otherwise they would trail one frame behind.
    if (m.sp) {
      m.sp->group->x = static_cast<float>(m.x);
      m.sp->group->y = static_cast<float>(m.y);
    }
    place_bar(m);
  }
  kill_mob();
  move_projectiles(dt);
}

// ---------------------------------------------------------------------------------------------
// Culling to the view, removal

StoredMob MobCore::row_of(const Mob& m, bool with_life) const {
  StoredMob r;
  r.name = m.name;
  if (with_life) r.life = m.life;
  r.px = m.x;
  r.py = m.y;
  r.age = m.age;
  r.color = m.color;
  r.fur = m.fur;
  r.fur_counter = m.fur_counter;
  r.skin = m.skin;
  r.held = m.held;
  if (m.gcnt) r.gcnt = *m.gcnt;
  if (m.tame) r.tame = *m.tame == "tame";
  r.saddle = m.saddle;
  r.state = m.state;
  return r;
}

// The way back from row_of: the age goes into baby and the fur state into sheared, the fields
// spawn_mob reads first.
MobSpec MobCore::spec_of(const StoredMob& row) {
  MobSpec s;
  s.name = row.name;
  s.life = row.life;
  s.px = row.px;
  s.py = row.py;
  s.baby = row.age;
  s.color = row.color;
  s.sheared = row.fur;
  s.held = row.held;
  s.counter = row.fur_counter;
  s.skin = row.skin;
  s.gcnt = row.gcnt;
  if (row.tame) s.tame = *row.tame ? "tame" : "wild";
  s.saddle = row.saddle;
  return s;
}

bool MobCore::night() const {
  const std::string t = w_.core.get_time();
  return t == "night" || t == "dusk";
}

// Marks which live mobs are out of view, then brings back at most one stored mob that lies inside
// it, so a crowded area fills over several calls.
void MobCore::cull_mobs(int left, int right, int top, int bottom) {
  for (size_t i = list_.size(); i-- > 0;) {
    Mob& m = *list_[i];
    auto c = w_.tiles.levelToLoc(m.x, m.y);
    if (!c) continue;
    // A mob on the border itself keeps its old mark: with left at 10, column 9 is out, column 11
    // is in and column 10 changes nothing. This keeps a mob at the edge from switching back and
    // forth.
    if (c->col < left || c->col > right || c->row < top || c->row > bottom) {
      m.off_screen = true;
    } else if (c->col > left && c->col < right && c->row > top && c->row < bottom) {
      m.off_screen = false;
    }
  }
  std::vector<StoredMob>* rows = store_.list();
  if (!rows) return;
  for (size_t i = rows->size(); i-- > 0;) {
    // A copy, since it is still needed while its row is being removed from the store.
    const StoredMob row = (*rows)[i];
    auto c = w_.tiles.levelToLoc(row.px, row.py);
    if (!c || !(c->col > left && c->col < right && c->row > top && c->row < bottom)) continue;
    const auto& hostile = w_.content.md.hostile;
    const bool is_hostile = std::find(hostile.begin(), hostile.end(), row.name) != hostile.end();
    // A hostile kind comes back only at night or dusk. By day its row is removed all the same, so
    // that mob is gone for good.
    if (!(is_hostile && !night())) spawn_mob(spec_of(row), true);
    store_.remove_data(row.name, row.px, row.py);
    return;
  }
}

// Takes down what the mob has outside the list: rider, timers, transition, bar and drawing. The
// entry itself stays for kill_mob to erase. Each handle is cleared once used, so a second call
// finds nothing left to undo.
void MobCore::remove(Mob& m) {
  if (m.mounted) release_rider(m);
  if (m.ret) w_.timers.cancel(m.ret);
  m.ret = {};
  if (m.tim) w_.timers.cancel(m.tim);
  m.tim = {};
  if (m.trans) w_.engine.transitions.cancel(m.trans);
  m.trans = {};
  m.step_left = 0;
  if (m.bar) m.bar->group->removeSelf();
  m.bar.reset();
  m.anim.reset();
  if (m.sp) m.sp->group->removeSelf();
  m.sp.reset();
}

// The one place where mobs leave the list during play. Pointers and references to the dead mobs
// end here, so callers must be done with them.
void MobCore::kill_mob() {
  for (size_t i = list_.size(); i-- > 0;) {
    if (list_[i]->age != "dead") continue;
    remove(*list_[i]);
    list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Empties the world without deaths: setting the age directly skips the smoke, sounds and drops of
// create_death. The riding steps stop first because they would act on a horse that is gone.
void MobCore::clean_mobs() {
  stop_riding_steps();
  for (auto& m : list_) m->age = "dead";
  kill_mob();
  for (auto& p : projectiles_)
    if (p.image) p.image->removeSelf();
  projectiles_.clear();
}

// ---------------------------------------------------------------------------------------------
// Saving and restoring

void MobCore::save_mobs(const std::string& world) {
  std::vector<StoredMob> live;
  for (const auto& m : list_)
    if (m->age != "dead") live.push_back(row_of(*m, true));
  store_.add_mobOn(live, world);
  store_.save_mobs(world);
}

// Restores silently, so no mob calls out on loading and the kinds with a silent rule keep their
// saved height.
void MobCore::load_onMobs(const std::string& world) {
  for (const StoredMob& row : store_.load_mobsOn(world)) {
    if (find_kind(row.name)) {
      spawn_mob(spec_of(row), true);
    } else {
      w_.console.print("Mob store: a live mob of the unknown kind \"" + row.name + "\" is dropped");
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Look-ups

Mob* MobCore::find(int id) {
  for (auto& m : list_)
    if (m->id == id && m->age != "dead") return m.get();
  return nullptr;
}

// The reach is a square, not a circle: with 32, a mob 31 away in both x and y is found, one 32
// away in either is not. The search runs from the end, so of several the newest is returned.
Mob* MobCore::mob_at(double x, double y, double reach) {
  for (size_t i = list_.size(); i-- > 0;) {
    Mob& m = *list_[i];
    if (m.age == "dead") continue;
    if (std::fabs(m.x - x) < reach && std::fabs(m.y - y) < reach) return &m;
  }
  return nullptr;
}

MobInfo MobCore::info(const Mob& m) const {
  return MobInfo{m.id, m.name, m.fur.value_or(""), m.tame.value_or("wild")};
}

std::optional<MobInfo> MobCore::get_mob(double x, double y) {
  if (Mob* m = mob_at(x, y, 32)) return info(*m);
  return std::nullopt;
}

std::optional<MobInfo> MobCore::get_horse(double x, double y) {
  if (w_.core.mode() == "sandbox") return std::nullopt;
  for (size_t i = list_.size(); i-- > 0;) {
    Mob& m = *list_[i];
    // The age test also leaves out dead horses, because death replaces the age with "dead".
    if (m.name != "horse" || m.age != "adult") continue;
    if (std::fabs(m.x - x) < 30 && std::fabs(m.y - y) < 30) return info(m);
  }
  return std::nullopt;
}

std::vector<std::string> MobCore::get_numMobs(const std::string& side) const {
  std::vector<std::string> names;
  for (const auto& m : list_)
    if (m->age != "dead" && m->side == side) names.push_back(m->name);
  return names;
}

bool MobCore::get_mobsOn(double x, double y) const {
  for (const auto& m : list_)
    if (m->age != "dead" && std::fabs(m->x - x) < 50 && std::fabs(m->y - y) < 50) return true;
  return false;
}

std::optional<MapPoint> MobCore::player_at() const {
  if (!w_.player) return std::nullopt;
  return w_.player->player_position();
}

// Rounds to two decimals, which matters at the range limits: 39.996 becomes 40 and is no longer
// below a limit of 40.
double MobCore::dist(double x1, double y1, double x2, double y2) {
  return std::round(std::hypot(x2 - x1, y2 - y1) * 100) / 100;
}

// ---------------------------------------------------------------------------------------------
// Damage and death

double MobCore::damage_of(const std::string& weapon) const {
  if (const ToolRecord* t = w_.content.td.td.find(weapon); t && t->damage) return *t->damage;
  if (const MobRecord* r = record(weapon); r && r->attack) return *r->attack;
  if (const ItemRecord* i = w_.content.dt.data.find(weapon); i && i->damage) return *i->damage;
  return 0.01;
}

// Knocks the mob up by 5 pixels and paints its images red. Only recover takes the red off again,
// so a caller has to start that timer.
void MobCore::hit_flash(Mob& m) {
  m.y -= 5;
  if (!m.sp) return;
  for (auto& [slot, img] : m.sp->images)
    if (img.obj) img.obj->setFillColor(0.9f, 0, 0);
}

// Takes the life off at once but leaves death to recover, so a mob can stay in the list for a
// moment with no life left. An id that is gone or dead is ignored.
void MobCore::hit_mob(int id, const std::string& weapon) {
  Mob* mp = find(id);
  if (!mp) return;
  Mob& m = *mp;
  const double dmg = damage_of(weapon);
  // Being on fire is remembered and makes create_death choose the burned drop.
  if (weapon == "light_sword_green") m.on_fire = true;
  hit_flash(m);
  // A new hit replaces the running recovery: with hits at 0 and 100 ms, the mob recovers or dies
  // once, at 250 ms.
  if (m.ret) w_.timers.cancel(m.ret);
  m.ret = w_.timers.start(150, [this, id](const eng::TimerEvent&) { recover(id); });
  if (m.bar) dmg_bar(*m.bar, dmg, m.full_life);
  m.life -= dmg;
  mob_run(m, false);
  m.mood = "hostile";
  m.mcounter = 0;
  m.speed = 1;
}

// The hit recovery: every image gets its own colour back (white, a sheep's wool its dye, an item
// image the tint it was drawn with), then a mob out of life dies.
void MobCore::recover(int id) {
  Mob* mp = find(id);
  if (!mp) return;
  Mob& m = *mp;
  // The timer has fired, so its handle is cleared and nothing later tries to cancel it.
  m.ret = {};
  if (m.sp) {
    for (auto& [slot, img] : m.sp->images) {
      if (!img.obj) continue;
      // Wool and a collar show the dye the mob has now (one given during the flash stays).
      if (auto t = kind_tint(m, *img.obj)) {
        img.obj->setFillColor(*t);
      } else if (auto own = m.own_tint.find(img.obj.get()); own != m.own_tint.end()) {
        img.obj->setFillColor(own->second);
      } else {
        img.obj->setFillColor(1, 1, 1);
      }
    }
  }
  if (m.life <= 0) {
    if (m.indx) m.indx = 0;
    // create_death erases the mob, so m must not be used after it and the method returns at once.
    // A dying mob therefore makes its death sound but no hit sound.
    create_death(m);
    return;
  }
  const MobRecord* rec = record(m.name);
  if (rec) {
    // The kind's own hit sound goes first, then its general sound; an empty name plays nothing.
    const std::string snd = rec->hit ? *rec->hit : rec->sound.value_or("");
    if (!snd.empty()) w_.sound.play(snd, 13);
  }
}

// Drops what the mob leaves, then marks it dead and erases it. The mob is destroyed on return, so
// a caller must not touch it or hold on to its reference.
void MobCore::create_death(Mob& m) {
  const MobRecord* rec = record(m.name);
  if (rec && rec->die) w_.sound.play(*rec->die);
  if (m.ret) w_.timers.cancel(m.ret);
  m.ret = {};
  std::string drop = m.name;
  // A burned mob drops the first entry of its burned list; otherwise the drop carries the mob's
  // own name and is marked as a mob's by isMob.
  if (m.on_fire && rec && rec->dropBurned && !rec->dropBurned->empty()) drop = rec->dropBurned->front();
  std::optional<std::string> clr;
  if (m.name == "sheep") clr = m.color;
  // The held item falls as a drop of its own, besides the mob's.
  if (m.held && *m.held != "none") {
    DropSpec held;
    held.name = *m.held;
    held.levelPosX = m.x;
    held.levelPosY = m.y;
    held.pop = true;
    w_.core.drop_item(held);
  }
  // The rider gets off while the horse is still live and has its place.
  if (m.mounted) release_rider(m);
  effect("smoke", m.x, m.y);
  DropSpec d;
  d.name = drop;
  d.levelPosX = m.x;
  d.levelPosY = m.y;
  d.pop = true;
  d.isMob = true;
  d.clr = clr;
  w_.core.drop_item(d);
  m.age = "dead";
  kill_mob();
}

void MobCore::explode_mobs(double x, double y) {
  // The ids are gathered first so that hits cannot disturb the walk through the list. Each mob
  // less than 100 pixels away in both x and y takes the same damage, whatever its distance.
  std::vector<int> ids;
  for (const auto& m : list_)
    if (m->age != "dead" && std::fabs(m->x - x) < 100 && std::fabs(m->y - y) < 100) ids.push_back(m->id);
  for (int id : ids) hit_mob(id, "tnt");
}

}  // namespace zandri
