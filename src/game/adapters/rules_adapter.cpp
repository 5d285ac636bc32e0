#include "game/adapters/rules_adapter.h"

#include <array>

#include "engine/engine.h"
#include "game/core_tiles.h"
#include "libs/sound_lib.h"
#include "libs/tile_engine/engine.h"
#include "save/tile_key.h"

namespace zandri {

namespace {

std::optional<rgb> to_rgb(const std::optional<Rgb>& c) {
  if (!c) return std::nullopt;
  return rgb{static_cast<float>((*c)[0]), static_cast<float>((*c)[1]), static_cast<float>((*c)[2])};
}

std::optional<Rgb3> to_rgb3(const std::optional<rgb>& c) {
  if (!c) return std::nullopt;
  return Rgb3{c->r, c->g, c->b};
}

std::optional<rgb> from_rgb3(const std::optional<Rgb3>& c) {
  if (!c) return std::nullopt;
  return rgb{static_cast<float>((*c)[0]), static_cast<float>((*c)[1]), static_cast<float>((*c)[2])};
}

std::optional<std::vector<drop_row>> to_rows(const std::optional<std::vector<DropRow>>& rows) {
  if (!rows) return std::nullopt;
  std::vector<drop_row> out;
  out.reserve(rows->size());
  for (const auto& r : *rows) out.push_back({r.item, r.chance, r.most});
  return out;
}

std::optional<std::string> lookup(const std::map<std::string, std::string, std::less<>>& m,
                                  const std::string& key) {
  auto it = m.find(key);
  if (it == m.end()) return std::nullopt;
  return it->second;
}

template <class T>
std::optional<double> to_double(const std::optional<T>& v) {
  if (!v) return std::nullopt;
  return static_cast<double>(*v);
}

}  // namespace

RulesAdapter::RulesAdapter(GameCore& core, eng::Engine& engine, TileEngine& tiles, SoundLib* sound)
    : core_(core),
      engine_(engine),
      tiles_(tiles),
      sound_(sound),
      ports_{*this, *this, *this, *this},
      lookup_(*core.dt(), *core.td(), *core.md()),
      sprites_(engine.graphics, lookup_, "dirozoz_uduzu"),
      preset_data_(engine.files, engine.console),
      images_(engine.graphics),
      lib_(engine.timers, engine.random, images_, [&engine] { return engine.now(); }),
      parts_(
          ports_, lib_, [this](const std::string& name) { return preset(name); }, engine.console),
      drops_(ports_, physics_, engine.transitions, engine.random),
      brk_(ports_, engine.timers),
      destroy_(ports_, brk_, drops_, parts_),
      spawn_(ports_) {
  brk_.set_destroy(&destroy_);
}

RulesAdapter::~RulesAdapter() {
  lib_.stop_engine();
  brk_.clean_break();
  drops_.clean_drops();
  physics_.clear();
}

// ---- BlockRules ----

void RulesAdapter::init(const std::string&) {
  const std::string pack = texture_pack();
  sprites_.init_index(pack.empty() ? std::nullopt : std::optional<std::string>(pack));
  brk_.init_break();
  spawn_.init_spawn();
  drops_.init_drop();
  parts_.init_particles();
}

void RulesAdapter::destroy(int col, int row, double x, double y, int layer) {
  destroy_.destroy(col, row, static_cast<float>(x), static_cast<float>(y), layer);
}

void RulesAdapter::spawn_object(const PlaceSpec& s) {
  place_spec p;
  p.name = s.name;
  p.locX = s.locX;
  p.locY = s.locY;
  p.posX = static_cast<float>(s.posX);
  p.posY = static_cast<float>(s.posY);
  p.layer = s.layer;
  spawn_.spawn_object(p);
}

void RulesAdapter::drop(const DropSpec& s) {
  drop_spec d;
  d.name = s.name;
  d.locX = s.locX;
  d.locY = s.locY;
  if (s.levelPosX) d.levelPosX = static_cast<float>(*s.levelPosX);
  if (s.levelPosY) d.levelPosY = static_cast<float>(*s.levelPosY);
  d.pop = s.pop;
  d.collide = s.collide;
  d.numberOf = s.numberOf;
  d.uses = s.uses;
  d.color = from_rgb3(s.color);
  if (extras_) {
    d.isMob = extras_->isMob;
    d.clr = extras_->clr;
    d.stair_msk = extras_->stair_msk;
    extras_.reset();
  }
  drops_.drop(d);
}

void RulesAdapter::drop_container(int col, int row, const ContainerDrop& item) {
  drops_.drop_container(container_record{item.name, item.num, item.uses, from_rgb3(item.color), item.collide},
                        col, row);
}

void RulesAdapter::collect_drops(double x, double y) {
  drops_.collect_drops(static_cast<float>(x), static_cast<float>(y));
}

void RulesAdapter::explode_drops(double x, double y) {
  drops_.explode_drops(static_cast<float>(x), static_cast<float>(y));
}

void RulesAdapter::block_particles(const std::string& name, double x, double y) {
  parts_.block_particles({name, static_cast<float>(x), static_cast<float>(y)});
}

void RulesAdapter::start_particles() {
  lib_.start_engine(&engine_.runtime);
}

void RulesAdapter::clean_drops() {
  drops_.clean_drops();
  physics_.clear();
}

std::shared_ptr<emitter_spec> RulesAdapter::preset(const std::string& name) {
  if (auto it = presets_.find(name); it != presets_.end()) return it->second;
  const eng::Json* j = preset_data_.preset(name);
  if (!j) return nullptr;
  auto spec = std::make_shared<emitter_spec>(emitter_spec_from_json(*j));
  presets_[name] = spec;
  return spec;
}

// ---- catalogue_port ----

const ItemRecord* RulesAdapter::item(const std::string& name) const {
  return core_.dt() ? core_.dt()->data.find(name) : nullptr;
}

std::optional<std::string> RulesAdapter::name_of(int id) const {
  return core_.dt() ? core_.dt()->data.name(id) : std::nullopt;
}
std::optional<int> RulesAdapter::id(const std::string& name) const {
  return core_.dt() ? core_.dt()->data.id(name) : std::nullopt;
}
std::optional<double> RulesAdapter::hardness(const std::string& name) const {
  auto r = item(name);
  return r ? r->hardness : std::nullopt;
}
std::optional<std::string> RulesAdapter::best(const std::string& name) const {
  auto r = item(name);
  return r ? r->best : std::nullopt;
}
std::optional<std::vector<int>> RulesAdapter::drops(const std::string& name) const {
  auto r = item(name);
  if (!r || !r->drops) return std::nullopt;
  return std::vector<int>(r->drops->begin(), r->drops->end());
}
std::optional<std::string> RulesAdapter::block_class(const std::string& name) const {
  auto r = item(name);
  return r ? r->cls : std::nullopt;
}
std::optional<std::string> RulesAdapter::snd(const std::string& name) const {
  auto r = item(name);
  return r ? r->snd : std::nullopt;
}
std::optional<std::string> RulesAdapter::bgBlock(const std::string& name) const {
  auto r = item(name);
  return r ? r->bgBlock : std::nullopt;
}
std::optional<std::string> RulesAdapter::stage(const std::string& name) const {
  auto r = item(name);
  return r ? r->stage : std::nullopt;
}
std::optional<std::string> RulesAdapter::db(const std::string& name) const {
  auto r = item(name);
  return r ? r->db : std::nullopt;
}
bool RulesAdapter::no_bg(const std::string& name) const {
  return core_.dt() && core_.dt()->no_bg.count(name) != 0;
}
std::optional<std::string> RulesAdapter::type(const std::string& name) const {
  auto r = item(name);
  return r ? r->type : std::nullopt;
}
bool RulesAdapter::bg(const std::string& name) const {
  auto r = item(name);
  return r && r->bg;
}
std::optional<int> RulesAdapter::lyr(const std::string& name) const {
  auto r = item(name);
  return r ? r->lyr : std::nullopt;
}
std::optional<std::vector<drop_row>> RulesAdapter::drop(const std::string& name) const {
  auto r = item(name);
  return r ? to_rows(r->drop) : std::nullopt;
}
std::optional<std::string> RulesAdapter::mat(const std::string& name) const {
  auto r = item(name);
  return r ? r->mat : std::nullopt;
}
std::optional<rgb> RulesAdapter::color(const std::string& name) const {
  auto r = item(name);
  return r ? to_rgb(r->color) : std::nullopt;
}
std::optional<std::string> RulesAdapter::variant(const std::string& name) const {
  auto r = item(name);
  return r ? r->variant : std::nullopt;
}
bool RulesAdapter::pass(int id) const {
  return core_.dt() && core_.dt()->pass.count(id) != 0;
}
std::optional<int> RulesAdapter::toolTbl(const std::string& tier_word) const {
  if (!core_.dt()) return std::nullopt;
  auto it = core_.dt()->toolTbl.find(tier_word);
  if (it == core_.dt()->toolTbl.end()) return std::nullopt;
  return it->second;
}
std::optional<std::string> RulesAdapter::color_glass(const std::string& dye) const {
  return core_.dt() ? lookup(core_.dt()->color_glass, dye) : std::nullopt;
}
std::optional<std::string> RulesAdapter::color_wool(const std::string& dye) const {
  return core_.dt() ? lookup(core_.dt()->color_wool, dye) : std::nullopt;
}
std::optional<std::string> RulesAdapter::color_clay(const std::string& dye) const {
  return core_.dt() ? lookup(core_.dt()->color_clay, dye) : std::nullopt;
}
std::optional<std::string> RulesAdapter::tool_class(const std::string& item_name) const {
  const ToolRecord* r = core_.td() ? core_.td()->td.find(item_name) : nullptr;
  return r ? r->cls : std::nullopt;
}
std::optional<rgb> RulesAdapter::tool_color(const std::string& item_name) const {
  const ToolRecord* r = core_.td() ? core_.td()->td.find(item_name) : nullptr;
  return r ? to_rgb(r->color) : std::nullopt;
}
bool RulesAdapter::is_mob(const std::string& name) const {
  return core_.md() && core_.md()->mobs.is_kind(name);
}
std::optional<std::vector<drop_row>> RulesAdapter::mob_drop(const std::string& kind) const {
  const MobRecord* r = core_.md() ? core_.md()->mobs.find(kind) : nullptr;
  return r ? to_rows(r->drop) : std::nullopt;
}
std::optional<std::string> RulesAdapter::mob_food(const std::string& kind) const {
  const MobRecord* r = core_.md() ? core_.md()->mobs.find(kind) : nullptr;
  return r ? r->food : std::nullopt;
}

// ---- tile_port ----

int RulesAdapter::numLayers() const {
  return tiles_.numLayers;
}

std::optional<tile_ref> RulesAdapter::getTileAt(int col, int row, int layer) const {
  auto r = tiles_.getTileAt(col, row, layer);
  if (!r) return std::nullopt;
  return tile_ref{static_cast<int>(r->id), r->locX, r->locY, r->layer, r->width};
}

std::optional<std::pair<int, int>> RulesAdapter::findTileAt(int col, int row) const {
  auto e = tiles_.findTileAt(col, row);
  if (!e) return std::nullopt;
  return std::pair<int, int>{static_cast<int>(e->id), e->layer};
}

void RulesAdapter::update_t(const tile_write& w) {
  TileWrite out;
  out.layer = w.layer;
  if (w.tile) out.tile = static_cast<TileId>(*w.tile);
  out.locX = w.locX;
  out.locY = w.locY;
  out.levelPosX = to_double(w.levelPosX);
  out.levelPosY = to_double(w.levelPosY);
  if (w.color) out.color = eng::Color{w.color->r, w.color->g, w.color->b, 1};
  tiles_.update_t(out);
}

std::optional<tile_obj_info> RulesAdapter::getTileObj(int col, int row, int layer) const {
  const TileObj* o = tiles_.getTileObj(col, row, layer);
  if (!o) return std::nullopt;
  tile_obj_info info;
  info.index = static_cast<int>(o->index);
  info.stair_msk = o->stair_msk;
  info.isMask = o->isMask;
  if (o->obj) {
    info.rotation = o->obj->rotation;
    info.xScale = o->obj->xScale;
  }
  return info;
}

void RulesAdapter::mark_stair(int col, int row, int layer) {
  TileObj* o = tiles_.getTileObj(col, row, layer);
  if (!o) return;
  o->stair_msk = true;
  if (o->obj) set_mask(o->obj, std::string(kStairMask), 0, 1);
}

void RulesAdapter::set_tile_transform(int col, int row, int layer, float rotation, float xScale) {
  TileObj* o = tiles_.getTileObj(col, row, layer);
  if (!o || !o->obj) return;
  o->obj->rotation = rotation;
  o->obj->xScale = xScale;
}

void RulesAdapter::addSprite(const eng::ObjectRef& obj, int layer) {
  tiles_.addSprite(obj, layer);
}

// ---- core_port ----

std::string RulesAdapter::equipped() const {
  return core_.equipped.empty() ? "none" : core_.equipped;
}

std::string RulesAdapter::creative_flag() const {
  return core_.world_d().creative.value_or("off");
}

void RulesAdapter::update_tile(const tile_write& w) {
  TileWriteSpec out;
  out.layer = w.layer;
  out.tile = w.tile;
  out.locX = w.locX;
  out.locY = w.locY;
  out.levelPosX = to_double(w.levelPosX);
  out.levelPosY = to_double(w.levelPosY);
  out.color = to_rgb3(w.color);
  core_.update_tile(out);
}

void RulesAdapter::drop_item(const drop_spec& s) {
  DropSpec out;
  out.name = s.name;
  out.locX = s.locX;
  out.locY = s.locY;
  out.levelPosX = to_double(s.levelPosX);
  out.levelPosY = to_double(s.levelPosY);
  out.pop = s.pop;
  out.collide = s.collide;
  out.numberOf = s.numberOf;
  out.uses = s.uses;
  out.color = to_rgb3(s.color);
  // The core checks the fluid of the cell and hands the request back to `drop`.
  extras_ = drop_extras{s.isMob, s.clr, s.stair_msk};
  core_.drop_item(out);
  extras_.reset();
}

void RulesAdapter::add_toInv(const std::string& name, int count, int uses, std::optional<rgb> color) {
  core_.add_toInv(name, count, uses, to_rgb3(color));
}

item_image RulesAdapter::get_imgPth(const std::string& name) {
  ItemSprite img = sprites_.get_frame(*scratch_, name);
  if (!img) return {};
  if (img.sprite) img.sprite->play();
  return item_image{img.object, img.pth};
}

void RulesAdapter::log_evnt(const std::string& event, const std::map<std::string, std::string>& params) {
  eng::Json j = eng::Json::object();
  for (const auto& [k, v] : params) j[k] = v;
  core_.log_evnt(event, j);
}

void RulesAdapter::player_stand() {
  if (core_.mode() != "sandbox" && core_.player()) core_.player()->player_stand();
}

void RulesAdapter::destroy_fogArea(int col, int row) {
  const int fog_layer = tiles_.numLayers;
  if (fog_layer < 1) return;
  const std::array<std::pair<int, int>, 4> around{
      {{col - 1, row}, {col + 1, row}, {col, row - 1}, {col, row + 1}}};
  for (auto [c, r] : around) {
    auto fog = tiles_.getTileAt(c, r, fog_layer);
    if (!fog) return;  // outside the map
    if (fog->id != static_cast<TileId>(tile_ids::fog)) continue;
    TileWrite clear;
    clear.layer = fog_layer;
    clear.tile = 0;
    clear.locX = c;
    clear.locY = r;
    tiles_.update_t(clear);
    TileWrite redraw;
    redraw.layer = 2;
    redraw.locX = c;
    redraw.locY = r;
    tiles_.update_t(redraw);
  }
}

void RulesAdapter::play_rndm(const std::string& group) {
  core_.ctx().sound.play_rndm(group);
}

void RulesAdapter::playRandomPlace() {
  if (!sound_) return;
  static constexpr std::array<const char*, 3> kCollect{"collect1", "collect2", "collect3"};
  sound_->playRandomPlace(sound_->sound(kCollect[static_cast<size_t>(engine_.random.range(1, 3) - 1)]));
}

bool RulesAdapter::has_bg_mark(int col, int row, int layer) const {
  return core_.bg_data().check_bg(tile_key(col, row, layer)).has_value();
}

void RulesAdapter::add_bg_mark(int col, int row, int layer, int tile) {
  core_.bg_data().add_value(tile_key(col, row, layer), tile);
}

void RulesAdapter::remove_bg_mark(int col, int row, int layer) {
  core_.bg_data().remove_value(tile_key(col, row, layer));
}

void RulesAdapter::add_rotation(int col, int row, int layer, const std::string& suffix,
                                const rotation_row& r) {
  core_.rt_data().add_value(tile_key(col, row, layer, suffix), RotationRow{r.tile, r.xScale, r.rotation});
}

void RulesAdapter::remove_rotation(int col, int row, int layer, const std::string& suffix) {
  core_.rt_data().remove_value(tile_key(col, row, layer, suffix));
}

std::string RulesAdapter::texture_pack() const {
  return core_.ctx().settings.texture_pack();
}

eng::ObjectRef RulesAdapter::new_image(const std::string& path, float w, float h) {
  return engine_.graphics.newImageRect(*scratch_, path, w, h);
}

void RulesAdapter::set_mask(const eng::ObjectRef& obj, const std::string& mask, float rotation,
                            float xScale) {
  auto img = std::dynamic_pointer_cast<eng::Image>(obj);
  if (!img) return;
  auto m = engine_.graphics.newMask(mask);
  if (!m) return;
  img->setMask(std::move(m));
  img->maskRotation = rotation;
  img->maskScaleX = xScale < 0 ? -1.0f : 1.0f;
}

void RulesAdapter::remove_mask(const eng::ObjectRef& obj) {
  if (auto img = std::dynamic_pointer_cast<eng::Image>(obj)) img->setMask(nullptr);
}

// ---- rules_port ----

bool RulesAdapter::get_fire(int col, int row) {
  return core_.processes() && core_.processes()->get_fire(col, row);
}

void RulesAdapter::destroy_fire(int col, int row) {
  if (core_.processes()) core_.processes()->destroy_fire(col, row);
}

std::optional<fluid_at> RulesAdapter::get_fluid(int col, int row) {
  auto f = core_.get_fluid(col, row);
  if (!f) return std::nullopt;
  return fluid_at{f->name, f->flow};
}

std::optional<mob_view> RulesAdapter::get_mob(float x, float y) {
  if (!core_.core_mob()) return std::nullopt;
  auto m = core_.core_mob()->get_mob(x, y);
  if (!m) return std::nullopt;
  return mob_view{m->id, m->name, m->tame};
}

ModuleMakers rules_makers(eng::Engine& engine, std::function<TileEngineWorld&()> tiles, SoundLib* sound,
                          ModuleMakers makers) {
  makers.rules = [&engine, tiles = std::move(tiles), sound](GameCore& core) -> std::unique_ptr<BlockRules> {
    return std::make_unique<RulesAdapter>(core, engine, tiles().engine(), sound);
  };
  return makers;
}

}  // namespace zandri
