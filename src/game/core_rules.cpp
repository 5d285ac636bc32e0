/*
 * Ties the block rules to the running world, in both directions. Calls from the game core enter
 * here and go to the routine for breaking, removal, drops, placing or particles. Those routines
 * reach the world through ports_, which points back at this same object, and the port methods pass
 * their requests on to the tile engine, the core, the world processes or the sound library. Parts
 * that may be absent, such as the processes, the player and the mobs, are tested at each call, and
 * a missing one means no action, false or nullopt.
 */
#include "game/core_rules.h"

#include <array>

#include "engine/engine.h"
#include "game/game_content.h"
#include "game/game_core.h"
#include "game/player/player.h"
#include "libs/sound_lib.h"
#include "libs/tile_engine/engine.h"
#include "save/tile_key.h"

namespace zandri {

namespace {
template <class M>
std::optional<std::string> find_text(const M& m, const std::string& key) {
  auto it = m.find(key);
  if (it == m.end()) return std::nullopt;
  return it->second;
}
}  // namespace

// ports_ is made of the catalogue and this object in three roles, and every routine built from it
// gets the same set. This object is still under construction at that point, so the routines'
// constructors may keep the ports but must not call through them.
CoreRules::CoreRules(GameCore& core, eng::Engine& engine, TileEngine& tiles, eng::Group& scratch,
                     SoundLib* sound)
    : core_(core),
      sound_(sound),
      engine_(engine),
      tiles_(tiles),
      scratch_(scratch),
      cat_(core.world().content.dt, core.world().content.td, core.world().content.md),
      ports_{cat_, *this, *this, *this},
      preset_data_(engine.files, engine.console),
      parts_(
          ports_, core.world().particles,
          [this](const std::string& name) -> std::shared_ptr<emitter_spec> {
            // A preset is parsed at its first use and kept by name. Later requests share that one
            // spec, so a change made through one pointer shows for every holder.
            if (auto it = presets_.find(name); it != presets_.end()) return it->second;
            const eng::Json* j = preset_data_.preset(name);
            // A missing preset is not remembered, so the next request for the name looks it up
            // again.
            if (!j) return nullptr;
            auto spec = std::make_shared<emitter_spec>(emitter_spec_from_json(*j));
            presets_[name] = spec;
            return spec;
          },
          engine.console),
      drops_(ports_, physics_, engine.transitions, engine.random),
      brk_(ports_, engine.timers),
      destroy_(ports_, brk_, drops_, parts_),
      spawn_(ports_) {
  // Breaking and removal need each other. destroy_ takes brk_ in its constructor, so the link back
  // can be set only once both exist.
  brk_.set_destroy(&destroy_);
}

const particle& CoreRules::particle_lib() const {
  return core_.world().particles;
}

// The body runs while the members are still alive, so the drops can be cleaned before the physics
// they share is cleared.
CoreRules::~CoreRules() {
  drops_.clean_drops();
  physics_.clear();
}

// The world's name is not used. The shared physics is emptied before the drops are set up, so that
// the new list does not start on top of old state.
void CoreRules::init(const std::string&) {
  physics_.clear();
  drops_.init_drop();
  brk_.init_break();
  parts_.init_particles();
}

// Clears the whole shared physics as well, after the drops have been taken away.
void CoreRules::clean_drops() {
  drops_.clean_drops();
  physics_.clear();
}

void CoreRules::spawn_object(const PlaceSpec& s) {
  spawn_.spawn_object(s);
}

void CoreRules::drop(const DropSpec& s) {
  drops_.drop(s);
}

// The routine takes the item first and the cell after it, the reverse of this method's order.
void CoreRules::drop_container(int col, int row, const ContainerDrop& item) {
  drops_.drop_container(item, col, row);
}

void CoreRules::block_particles(const std::string& name, double x, double y) {
  // Options not set here keep their defaults, and the position is narrowed to float.
  block_particle_opts o;
  o.name = name;
  o.posX = static_cast<float>(x);
  o.posY = static_cast<float>(y);
  parts_.block_particles(o);
}

// ---- tiles ----

int CoreRules::numLayers() const {
  return tiles_.get_layers();
}

std::optional<TileRead> CoreRules::getTileAt(int col, int row, int layer) const {
  return tiles_.getTileAt(col, row, layer);
}

std::optional<std::pair<int, int>> CoreRules::findTileAt(int col, int row) const {
  auto e = tiles_.findTileAt(col, row);
  if (!e) return std::nullopt;
  // The tile id comes first and the layer second. Both are ints, so the compiler will not catch a
  // swap.
  return std::pair<int, int>{static_cast<int>(e->id), e->layer};
}

void CoreRules::update_t(const TileWriteSpec& w) {
  tiles_.update_t(w);
}

// Returns a copy: changing it does not touch the cell, for which mark_stair and set_tile_transform
// exist. Without a display object the flags are still filled in, and the rotation and scale keep
// their defaults.
std::optional<tile_obj_info> CoreRules::getTileObj(int col, int row, int layer) const {
  const TileObj* o = tiles_.getTileObj(col, row, layer);
  if (!o) return std::nullopt;
  tile_obj_info i;
  i.index = static_cast<int>(o->index);
  i.stair_msk = o->stair_msk;
  i.isMask = o->isMask;
  if (o->obj) {
    i.rotation = o->obj->rotation;
    i.xScale = o->obj->xScale;
  }
  return i;
}

void CoreRules::mark_stair(int col, int row, int layer) {
  TileObj* o = tiles_.getTileObj(col, row, layer);
  if (!o) return;
  // The flag is set before the mask and stays set even if the cell has no display object, in which
  // case set_mask returns at once.
  o->stair_msk = true;
  set_mask(o->obj, "textures/masks/stair_mask.png", 0, 1);
}

// Replaces both values outright. A mask on the object has its own rotation and scale, which are
// left as they were.
void CoreRules::set_tile_transform(int col, int row, int layer, float rotation, float xScale) {
  TileObj* o = tiles_.getTileObj(col, row, layer);
  if (!o || !o->obj) return;
  o->obj->rotation = rotation;
  o->obj->xScale = xScale;
}

void CoreRules::addSprite(const eng::ObjectRef& obj, int layer) {
  tiles_.addSprite(obj, layer);
}

// ---- core ----

std::string CoreRules::equipped() const {
  return core_.equipped;
}
std::string CoreRules::mode() const {
  return core_.mode();
}
std::string CoreRules::creative_flag() const {
  // A world without a stored creative value counts as "off".
  return core_.world_d().creative.value_or("off");
}
int CoreRules::rotation() const {
  return core_.rotation;
}
float CoreRules::flip() const {
  return static_cast<float>(core_.flip);
}

// Goes through the core, whereas update_t above writes straight to the tile engine.
void CoreRules::update_tile(const TileWriteSpec& w) {
  core_.update_tile(w);
}

void CoreRules::drop_item(const DropSpec& spec) {
  std::optional<Cell> cell;
  // A level position takes precedence over a cell, but needs both coordinates: with levelPosX
  // alone plus locX and locY, the cell is used. With neither pair complete there is no fluid
  // check, yet the item is still dropped.
  if (spec.levelPosX && spec.levelPosY) {
    auto [c, r] = cell_at(*spec.levelPosX, *spec.levelPosY);
    cell = Cell{c, r};
  } else if (spec.locX && spec.locY) {
    cell = Cell{*spec.locX, *spec.locY};
  }
  // The fluid check comes before the drop. The plain drop() above leaves it out.
  if (cell && core_.processes()) core_.processes()->check_fluid(cell->col, cell->row);
  drops_.drop(spec);
}

void CoreRules::add_toInv(const std::string& name, int count, int uses, std::optional<Rgb3> c) {
  core_.add_toInv(name, count, uses, c);
}
int CoreRules::get_inventorySpace(const std::string& name) {
  return core_.get_inventorySpace(name);
}
void CoreRules::sub_bar() {
  core_.sub_bar();
}
void CoreRules::damage_tool() {
  core_.damage_tool();
}
void CoreRules::show_msg(const std::string& text) {
  core_.show_msg(text);
}

ItemSprite CoreRules::get_imgPth(const std::string& name) {
  // The image is created in the scratch group and stays there until something moves it.
  auto img = core_.world().content.sprites.get_frame(scratch_, name);
  if (!img) return {};
  return img;
}

void CoreRules::log_evnt(const std::string& event, const std::map<std::string, std::string>& params) {
  eng::Json j = eng::Json::object();
  // The map holds strings, so numbers too reach the log as JSON strings. An empty map gives an
  // empty object.
  for (const auto& [k, v] : params) j[k] = v;
  core_.log_evnt(event, j);
}

void CoreRules::count_block(const std::string& name, int col, int row, int layer, int id) {
  core_.count_block(name, col, row, layer, id);
}
void CoreRules::dig_effects(const std::optional<std::string>& s, float x, float y, const std::string& name) {
  core_.dig_effects(s, x, y, name);
}
void CoreRules::stop_digSnd() {
  core_.stop_digSnd();
}
void CoreRules::break_bed(int col, int row, const std::string& part) {
  core_.break_bed(col, row, part);
}
bool CoreRules::check_bedBlock(int col, int row) {
  return core_.check_bedBlock(col, row);
}
void CoreRules::drop_chestContents(int col, int row) {
  core_.drop_chestContents(col, row);
}
void CoreRules::drop_furnaceContents(int col, int row) {
  core_.drop_furnaceContents(col, row);
}
void CoreRules::spawn_fluid(const std::string& name, int col, int row) {
  core_.spawn_fluid(name, col, row);
}
bool CoreRules::collect_fluid(int col, int row) {
  return core_.collect_fluid(col, row);
}
void CoreRules::player_stand() {
  if (core_.player()) core_.player()->player_stand();
}

// The fog of the four neighbours, left, right, above, below, goes; the first neighbour outside the
// map stops the walk.
void CoreRules::destroy_fogArea(int col, int row) {
  // The fog lies on the highest layer, whose number equals the layer count.
  const int last = tiles_.get_layers();
  const std::array<std::pair<int, int>, 4> around = {
      {{col - 1, row}, {col + 1, row}, {col, row - 1}, {col, row + 1}}};
  for (auto [c, r] : around) {
    auto t = tiles_.getTileAt(c, r, last);
    if (!t) return;
    // A neighbour without fog is passed over, so both writes below happen just where fog was
    // found.
    if (t->tile != GameCore::kFog) continue;
    tiles_.update_t(TileWriteSpec{.layer = last, .tile = 0, .locX = c, .locY = r});
    // No id is not the same as id 0: the fog layer is given 0, while this write names the cell on
    // layer 2 without an id.
    tiles_.update_t(TileWriteSpec{.layer = 2, .tile = std::nullopt, .locX = c, .locY = r});
  }
}

void CoreRules::play_rndm(const std::string& group) {
  core_.ctx().sound.play_rndm(group);
}

bool CoreRules::has_bg_mark(int col, int row, int layer) const {
  // What counts is whether an entry exists, so a stored tile id of 0 is a mark as well.
  return core_.bg_data().check_bg(tile_key(col, row, layer)).has_value();
}
void CoreRules::add_bg_mark(int col, int row, int layer, int tile) {
  core_.bg_data().add_value(tile_key(col, row, layer), tile);
}
void CoreRules::remove_bg_mark(int col, int row, int layer) {
  core_.bg_data().remove_value(tile_key(col, row, layer));
}
// The suffix is part of the key, so one cell and layer can hold several rows. remove_rotation must
// be given the same suffix to find the row again.
void CoreRules::add_rotation(int col, int row, int layer, const std::string& suffix, const RotationRow& r) {
  core_.rt_data().add_value(tile_key(col, row, layer, suffix), RotateValue{r});
}
void CoreRules::remove_rotation(int col, int row, int layer, const std::string& suffix) {
  core_.rt_data().remove_value(tile_key(col, row, layer, suffix));
}
std::string CoreRules::texture_pack() const {
  return core_.ctx().settings.texture_pack();
}

eng::ObjectRef CoreRules::new_image(const std::string& path, float w, float h) {
  auto img = engine_.graphics.newImageRect(scratch_, path, w, h);
  return img;
}

// The mask lies in the image's own coordinates: turned and mirrored as the block under it is.
void CoreRules::set_mask(const eng::ObjectRef& obj, const std::string& mask, float rotation, float xScale) {
  if (!obj) return;
  auto m = engine_.graphics.newMask(mask);
  // If the mask cannot be made, the object keeps its former mask, rotation and scale.
  if (!m) return;
  obj->setMask(std::move(m));
  obj->maskRotation = rotation;
  // Only the sign of the scale is taken: -0.5 gives -1, while 0.5 and 0 both give 1.
  obj->maskScaleX = xScale < 0 ? -1.0f : 1.0f;
}

// One of the three collect sounds, on the pick-up channel.
void CoreRules::playRandomPlace() {
  if (!sound_) return;
  static constexpr std::array<const char*, 3> kCollect{"collect1", "collect2", "collect3"};
  // A draw from 1 to 3 becomes an index from 0 to 2, so drawing 2 plays "collect2".
  sound_->playRandomPlace(sound_->sound(kCollect[static_cast<size_t>(engine_.random.range(1, 3) - 1)]));
}

// The rules ask the player to take the dig pose while a block breaks.
void CoreRules::player_dig() {
  if (Player* p = core_.player()) p->player_dig();
}

void CoreRules::remove_mask(const eng::ObjectRef& obj) {
  // The cast gives null for an empty reference and for objects that are not images, and both are
  // left alone.
  if (auto* img = dynamic_cast<eng::Image*>(obj.get())) img->setMask(nullptr);
}

// ---- other rules ----

bool CoreRules::get_fire(int col, int row) {
  // False stands both for a cell without fire and for a world whose processes are absent.
  return core_.processes() && core_.processes()->get_fire(col, row);
}
void CoreRules::destroy_fire(int col, int row) {
  if (core_.processes()) core_.processes()->destroy_fire(col, row);
}
// Crops and trees belong to the world processes.
void CoreRules::remove_crop(int col, int row) {
  if (auto* p = core_.processes()) p->remove_crop(col, row);
}
void CoreRules::check_melons(const std::string& fruit, int col, int row) {
  if (auto* p = core_.processes()) p->check_melons(fruit, col, row);
}
void CoreRules::grow_grass(int col, int row) {
  if (auto* p = core_.processes()) p->grow_grass(col, row);
}
// A false result also covers absent processes, in which case nothing was planted.
bool CoreRules::plant_farm(const std::string& seed, int col, int row) {
  auto* p = core_.processes();
  return p && p->plant_farm(seed, col, row);
}
void CoreRules::destroy_vines(int col, int row) {
  if (auto* p = core_.processes()) p->destroy_vines(col, row);
}
bool CoreRules::get_tree(int col, int row) {
  auto* p = core_.processes();
  return p && p->get_tree(col, row);
}
void CoreRules::kill_tree(int col, int row) {
  if (auto* p = core_.processes()) p->kill_tree(col, row);
}
void CoreRules::destroy_tree(const TileRead& log) {
  if (auto* p = core_.processes()) p->destroy_tree(log);
}
bool CoreRules::boost_sapling(int col, int row) {
  auto* p = core_.processes();
  return p && p->boost_sapling(col, row);
}
// Asks the core itself, unlike boost_sapling, so no test for the processes is needed here.
bool CoreRules::plant_sapling(const std::string& name, int col, int row) {
  return core_.plant_sapling(name, col, row);
}
std::optional<FluidInfo> CoreRules::get_fluid(int col, int row) {
  return core_.get_fluid(col, row);
}
std::optional<MobInfo> CoreRules::get_mob(float x, float y) {
  // Without the mob module the answer is the same as for a spot with no mob.
  if (!core_.core_mob()) return std::nullopt;
  return core_.core_mob()->get_mob(x, y);
}

}  // namespace zandri
