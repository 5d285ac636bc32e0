/*
 * Answers the player side's questions about the running world by asking the game core, the tile
 * world and the tile engine beneath it at the moment of each call, keeping no copies of its own.
 * Results are turned into plain types on the way out, and absent data becomes nullopt, false, a
 * null pointer or an empty list. The factory at the end hands the object out under its abstract
 * type, so the core's headers stay on this side.
 */
#include "game/core_player_link.h"

#include "engine/engine.h"
#include "game/core_tiles.h"
#include "game/game_core.h"

namespace zandri {

namespace {

// Holds three references and owns none of them, so the core, the engine and the tile world must
// outlive it. The catalogues behind dt() and td() may be null, which is why each lookup tests them
// again.
class CoreLink : public PlayerWorldLink {
 public:
  CoreLink(GameCore& core, eng::Engine& engine, TileEngineWorld& tiles)
      : core_(core), engine_(engine), tiles_(tiles) {}

  // The layer comes first here but last in getTileAt. A failed read gives nullopt, while a tile id
  // of 0 is passed on as a value.
  std::optional<int> tile(int layer, int col, int row) const override {
    auto t = tiles_.getTileAt(col, row, layer);
    if (!t) return std::nullopt;
    return t->tile;
  }
  std::pair<int, int> cell_of(double x, double y) const override {
    if (auto l = tiles_.engine().levelToLoc(x, y)) return {l->x, l->y};
    // Fallback for when the engine gives no cell: 32-unit cells numbered from 1, so x = 70 gives
    // floor(2.19) + 1 = 3. Floor, unlike a plain cast, puts x = -5 in column 0 instead of column
    // 1.
    return {static_cast<int>(std::floor(x / 32)) + 1, static_cast<int>(std::floor(y / 32)) + 1};
  }
  eng::Point cell_centre(int col, int row) const override {
    if (auto p = tiles_.engine().locToLevelPos(col, row))
      return {static_cast<float>(p->x), static_cast<float>(p->y)};
    // The inverse of the fallback in cell_of: column 3 has its centre at 2 * 32 + 16 = 80, and
    // cell_of(80) leads back to column 3.
    return {(col - 1) * 32.0f + 16, (row - 1) * 32.0f + 16};
  }
  std::optional<Drawn> tile_object(int layer, int col, int row) const override {
    const TileObj* o = tiles_.engine().getTileObj(col, row, layer);
    // A cell record without a display object counts as nothing drawn, so a returned Drawn has a
    // usable obj.
    if (!o || !o->obj) return std::nullopt;
    return Drawn{o->obj, o->isMask, o->stair_msk};
  }
  void update_tile(int layer, int col, int row, int id) override {
    // The write goes through the core's update_tile, not straight to the tile engine.
    core_.update_tile(TileWriteSpec{.layer = layer, .tile = id, .locX = col, .locY = row});
  }
  int num_layers() const override { return tiles_.get_layers(); }
  eng::Group* layer_group(int layer) override { return tiles_.engine().layer_group(layer); }
  double world_scale() const override { return core_.scale(); }
  std::optional<std::string> fluid_at(int col, int row) const override {
    auto f = core_.get_fluid(col, row);
    if (!f) return std::nullopt;
    return f->name;
  }
  std::optional<std::pair<int, int>> random_map_loc() override {
    auto l = tiles_.getRandomMapLocs();
    if (!l) return std::nullopt;
    return std::pair{l->col, l->row};
  }
  void focus_camera(const eng::ObjectRef& obj, double offset, bool* bound) override {
    tiles_.engine().focus_camera(obj, static_cast<float>(offset), false, bound);
  }
  void move_bg(double dx) override { core_.move_bg(dx); }

  // Without a catalogue the answer is false, so every tile then counts as not passable.
  bool passes(int id) const override { return core_.dt() && core_.dt()->pass.count(id) != 0; }
  // Looks in passWithLeaves alone: an id that is in pass but not in this set gives false.
  bool passes_with_leaves(int id) const override {
    return core_.dt() && core_.dt()->passWithLeaves.count(id) != 0;
  }
  std::optional<std::string> tile_name(int id) const override {
    if (!core_.dt()) return std::nullopt;
    return core_.dt()->data.name(id);
  }
  // Shared lookup for block_class and item_colour. Null can mean a missing catalogue, so callers
  // test the pointer before reading a field.
  const ItemRecord* item(std::string_view name) const {
    return core_.dt() ? core_.dt()->data.find(std::string(name)) : nullptr;
  }
  std::optional<std::string> block_class(std::string_view name) const override {
    const ItemRecord* r = item(name);
    // nullopt covers both an unknown name and a record that has no class.
    return r ? r->cls : std::nullopt;
  }
  std::optional<std::string> tool_class(std::string_view name) const override {
    auto* r = core_.td() ? core_.td()->td.find(std::string(name)) : nullptr;
    return r ? r->cls : std::nullopt;
  }
  std::optional<std::string> armor_kind(std::string_view name) const override {
    auto* r = core_.td() ? core_.td()->td.find(std::string(name)) : nullptr;
    return r ? r->kind : std::nullopt;
  }
  std::optional<Rgb3> item_colour(std::string_view name) const override {
    // The td record wins when it has a colour. One without a colour falls through to the block
    // catalogue, so a name found in both can still get its block colour.
    if (auto* t = core_.td() ? core_.td()->td.find(std::string(name)) : nullptr; t && t->color)
      return Rgb3{(*t->color)[0], (*t->color)[1], (*t->color)[2]};
    const ItemRecord* r = item(name);
    if (r && r->color) return Rgb3{(*r->color)[0], (*r->color)[1], (*r->color)[2]};
    return std::nullopt;
  }
  eng::ObjectRef item_image(eng::Group& parent, std::string_view name) override {
    return tiles_.sprites().get_frame(parent, name).object;
  }

  std::string mode() const override { return core_.mode(); }
  PlayerRecord* saved_stats() override { return core_.saved_stats(); }
  void save_stats() override {
    // With no saved record there is nothing to write, and the call does nothing.
    if (core_.saved_stats()) core_.stats().save_stats(core_.world_name());
  }
  std::string skin() const override { return core_.ctx().settings.skin(); }
  std::string texture_pack() const override { return core_.ctx().settings.texture_pack(); }
  std::optional<Rgb3> accent() const override { return core_.ctx().settings.accent_color(); }
  // Gives out the core's own string: an assignment through the reference changes the core at once.
  // The same goes for current_screen.
  std::string& equipped() override { return core_.equipped; }
  std::string& current_screen() override { return core_.current_screen; }
  void update_selected(const std::string& i, const std::optional<Rgb3>& tint) override {
    core_.update_selected(i, tint);
  }
  void cancel_digOp() override { core_.cancel_digOp(); }
  void spawn_destroy(int col, int row, double x, double y) override { core_.spawn_destroy(col, row, x, y); }
  void show_msg(const std::string& text) override { core_.show_msg(text); }
  std::string get_time() const override { return core_.get_time(); }
  void set_day() override { core_.set_day(); }
  void fade_level(double ms, const std::string& mode) override { core_.fade_level(ms, mode); }
  void log_evnt(const std::string& name, const eng::Json& fields) override { core_.log_evnt(name, fields); }
  void check_drops(double x, double y) override { core_.check_drops(x, y); }
  void sub_bar() override { core_.sub_bar(); }
  void play_rndm(const std::string& group) override { core_.ctx().sound.play_rndm(group); }
  void block_particles(const std::string& block, double x, double y) override {
    if (core_.rules()) core_.rules()->block_particles(block, x, y);
  }
  void spawn_fire(double x, double y) override { core_.spawn_fire(x, y); }
  std::vector<ArmorRow> worn_armor() const override {
    GridModule* g = core_.grid_core();
    // No grid module and no worn armour both look like an empty list, so callers can loop without
    // a check.
    return g ? g->get_armorPlayer() : std::vector<ArmorRow>{};
  }
  void drop_playerInv(double x, double y) override { core_.drop_playerInv(x, y); }
  std::optional<std::string> text(const std::string& key) const override {
    return core_.ctx().settings.text(key);
  }

 private:
  GameCore& core_;
  eng::Engine& engine_;
  TileEngineWorld& tiles_;
};

}  // namespace

// CoreLink has no name outside this source, so this is the way to obtain one. The caller owns the
// link but not the three objects it refers to.
std::unique_ptr<PlayerWorldLink> make_player_world_link(GameCore& core, eng::Engine& engine,
                                                        TileEngineWorld& tiles) {
  return std::make_unique<CoreLink>(core, engine, tiles);
}

}  // namespace zandri
