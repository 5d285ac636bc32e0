// Small fakes of the world ports over the real catalogue tables with a few blocks, a tiny grid map, a
// recording game core and recording rules. Every call that matters lands in one log, in order.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/console.h"
#include "engine/files.h"
#include "engine/objects.h"
#include "game/routines/world_ports.h"

namespace zandri::fake {

// What a test says about one block; catalogue::add copies it field by field into an ItemRecord. An
// optional left unset stays unset in the record, which is how a test gets a block with no
// hardness, no drops or even no id.
struct props {
  std::optional<int> id;
  std::optional<double> hardness;
  std::optional<std::vector<int>> drops;
  std::optional<std::string> best, cls, snd, bgBlock, stage, db, type, mat, variant;
  std::optional<std::vector<DropRow>> drop;
  std::optional<Rgb3> color;
  std::optional<int> lyr;
  bool bg = false;
};

// A space goes in only once s holds something, so leading empty parts vanish while a later empty
// part leaves two spaces in a row. The log is searched by exact text, so the parts and their order
// are what tests must spell out: join({"mark_stair", "3", "4", "2"}) gives "mark_stair 3 4 2".
inline std::string join(std::initializer_list<std::string> parts) {
  std::string s;
  for (const auto& p : parts) s += (s.empty() ? "" : " ") + p;
  return s;
}
inline std::string n(int v) {
  return std::to_string(v);
}

struct log_t {
  std::vector<std::string> lines;
  void add(std::string s) { lines.push_back(std::move(s)); }
  bool has(const std::string& s) const {
    for (const auto& l : lines)
      if (l == s) return true;
    return false;
  }
  // Position of the first line equal to s, or -1.
  int at(const std::string& s) const {
    // To check that one event came before another, make sure that both were found first: a missing
    // line gives -1, which is less than any real position.
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == s) return static_cast<int>(i);
    return -1;
  }
  int count_prefix(const std::string& p) const {
    int c = 0;
    // rfind with start 0 can match only at the front of the line, and the comparison adds 0 or 1.
    // The prefix is plain text, not a whole word: "update_t" also counts the "update_tile" lines
    // of core, while "update_t " with its space counts only the map writes.
    for (const auto& l : lines) c += l.rfind(p, 0) == 0;
    return c;
  }
};

// The real catalogue tables, empty, filled by the test with a few blocks, tools and mobs.
class catalogue {
 public:
  catalogue() {
    console.set_echo(false);
    dt.pass = {0};
    dt.toolTbl = {{"hand", 1}, {"wood", 2},    {"iron", 3},  {"stone", 4},
                  {"gold", 5}, {"diamond", 6}, {"shears", 7}};
    // Fills the three dye tables for sixteen colours by one naming scheme, so dye_powder_red leads
    // to glass_red, wool_colored_red and hardened_clay_stained_red. These are names only: the
    // blocks themselves are not in the catalogue until a test adds them.
    for (const char* c : {"white", "orange", "magenta", "light_blue", "yellow", "lime", "pink", "gray",
                          "silver", "cyan", "purple", "blue", "brown", "green", "red", "black"}) {
      const std::string dye = std::string("dye_powder_") + c;
      dt.color_glass[dye] = std::string("glass_") + c;
      dt.color_wool[dye] = std::string("wool_colored_") + c;
      dt.color_clay[dye] = std::string("hardened_clay_stained_") + c;
    }
  }
  // Lets the fake be passed where a block_catalogue is wanted. The view is built over dt, td and
  // md, the same tables that the setters below fill.
  operator const block_catalogue&() const { return view; }

  void add(const std::string& name, props p) {
    // The props are kept beside the record so that change can start from them later.
    blocks_[name] = p;
    ItemRecord r;
    r.key = name;
    r.id = p.id;
    r.hardness = p.hardness;
    if (p.drops) {
      std::array<int, 7> d{};
      // The record holds exactly seven drop flags whatever the test gave: a short list is filled
      // up with zeros and a long one is cut. {1, 1} becomes {1, 1, 0, 0, 0, 0, 0}.
      for (size_t i = 0; i < d.size() && i < p.drops->size(); ++i) d[i] = (*p.drops)[i];
      r.drops = d;
    }
    r.best = p.best;
    r.cls = p.cls;
    r.snd = p.snd;
    r.bgBlock = p.bgBlock;
    r.stage = p.stage;
    r.db = p.db;
    r.type = p.type;
    r.mat = p.mat;
    r.variant = p.variant;
    r.drop = p.drop;
    r.color = p.color;
    r.lyr = p.lyr;
    r.bg = p.bg;
    dt.data.add(std::move(r), eng::Json::object());
  }
  // Changes one block added before.
  void change(const std::string& name, const std::function<void(props&)>& f) {
    // Edits a copy of the kept props and runs the whole add again, so fields that f leaves alone
    // keep their values. A name not added before starts from empty props and so becomes a block
    // without an id.
    props p = blocks_[name];
    f(p);
    add(name, p);
  }
  void set_no_bg(std::initializer_list<std::string> names) { dt.no_bg = {names.begin(), names.end()}; }
  // Replaces the whole set, including the 0 from the constructor; list 0 again if empty cells are
  // still to count.
  void set_pass(std::initializer_list<int> ids) { dt.pass = ids; }
  void set_tool_class(const std::string& item, const std::string& cls) {
    // The tool is built up in tools_ and put into the table whole each time, so its class and
    // colour can be set in either order without one losing the other. Mobs work the same way with
    // their drops and food.
    tools_[item].cls = cls;
    put_tool(item);
  }
  void set_tool_color(const std::string& item, Rgb3 c) {
    tools_[item].color = c;
    put_tool(item);
  }
  void set_mob_drop(const std::string& kind, std::vector<DropRow> rows) {
    mobs_[kind].drop = std::move(rows);
    put_mob(kind);
  }
  void set_mob_food(const std::string& kind, const std::string& food) {
    mobs_[kind].food = food;
    put_mob(kind);
  }

  // The declaration order matters: the three data tables are built from files and console, and the
  // view from the tables, and members are initialised from top to bottom.
  eng::Console console;
  eng::Files files{std::filesystem::path(), std::filesystem::path()};
  entity_data dt{files, console};
  tool_data td{files, console};
  mob_data md{files, console};
  block_catalogue view{dt, td, md};

 private:
  void put_tool(const std::string& item) {
    // A copy is moved into the table, so the entry in tools_ stays whole for the next setter.
    ToolRecord r = tools_[item];
    r.key = item;
    td.td.add(std::move(r), eng::Json::object());
  }
  void put_mob(const std::string& kind) {
    MobRecord r = mobs_[kind];
    r.key = kind;
    r.name = kind;  // a display name makes it a kind
    md.mobs.add(std::move(r), eng::Json::object());
  }

  std::map<std::string, props> blocks_;
  std::map<std::string, ToolRecord> tools_;
  std::map<std::string, MobRecord> mobs_;
};

// A grid map of width by height cells on `layers` layers.
class tiles : public tile_port {
 public:
  tiles(log_t& log, int width = 10, int height = 10, int layers = 6)
      : log_(log), w_(width), h_(height), layers_(layers) {}
  // Cells are keyed by column, row, layer, and a missing entry reads as 0. The objects live in a
  // map of their own under the same key, so an object's turn or stair mask can be checked apart
  // from the cell's id.
  std::map<std::tuple<int, int, int>, int> cells;
  std::map<std::tuple<int, int, int>, tile_obj_info> objs;
  std::vector<std::pair<eng::ObjectRef, int>> sprites;

  // Sets up a cell without logging and without checking bounds. The object is made afresh, so any
  // turn, mirroring or stair mask that the cell had is gone.
  void set(int c, int r, int l, int id) {
    cells[{c, r, l}] = id;
    objs[{c, r, l}] = tile_obj_info{id};
  }
  int at(int c, int r, int l) const {
    auto it = cells.find({c, r, l});
    return it == cells.end() ? 0 : it->second;
  }

  int numLayers() const override { return layers_; }
  std::optional<TileRead> getTileAt(int c, int r, int l) const override {
    // The sides and the layers end the map, but the top and bottom do not: on the default 10 by 10
    // map column 11 gives nothing, while row 11 gives a tile read with id 0.
    if (l < 1 || l > layers_ || c < 1 || c > w_) return std::nullopt;
    return TileRead{r >= 1 && r <= h_ ? at(c, r, l) : 0, c, r, l, w_};
  }
  std::optional<std::pair<int, int>> findTileAt(int c, int r) const override {
    // Searches from the highest layer down, so the front block wins where several layers are
    // filled.
    for (int l = layers_; l >= 1; --l)
      if (at(c, r, l) != 0) return std::pair{at(c, r, l), l};
    return std::nullopt;
  }
  void update_t(const TileWriteSpec& w) override {
    int c = w.locX.value_or(0), r = w.locY.value_or(0);
    // Logged before the bounds check, so a write that is then refused still shows in the log. A
    // write without a tile is logged as -1 but clears the cell just as tile 0 does: "update_t 3 4
    // 2 -1" leaves cell 3, 4 of layer 2 empty.
    log_.add(join({"update_t", n(c), n(r), n(w.layer), n(w.tile.value_or(-1))}));
    if (c < 1 || c > w_) return;
    if (w.tile.value_or(0) == 0) {
      cells.erase({c, r, w.layer});
      objs.erase({c, r, w.layer});
    } else {
      set(c, r, w.layer, *w.tile);
    }
  }
  std::optional<tile_obj_info> getTileObj(int c, int r, int l) const override {
    // Gives a copy of the stored object. Changing the result does not change the map; mark_stair
    // and set_tile_transform do that.
    auto it = objs.find({c, r, l});
    return it == objs.end() ? std::nullopt : std::optional<tile_obj_info>(it->second);
  }
  void mark_stair(int c, int r, int l) override {
    log_.add(join({"mark_stair", n(c), n(r), n(l)}));
    objs[{c, r, l}].stair_msk = true;
  }
  void set_tile_transform(int c, int r, int l, float rot, float xs) override {
    // The log line holds whole numbers, cut towards zero, so a scale of 0.7 is logged as 0. The
    // object keeps the exact values; check those for fractions.
    log_.add(join({"transform", n(c), n(r), n(l), n(static_cast<int>(rot)), n(static_cast<int>(xs))}));
    objs[{c, r, l}].rotation = rot;
    objs[{c, r, l}].xScale = xs;
  }
  void addSprite(const eng::ObjectRef& obj, int layer) override { sprites.emplace_back(obj, layer); }

 private:
  log_t& log_;
  int w_, h_, layers_;
};

// Plays the game core with public fields: a test sets the answers (held item, mode, inventory
// space, bed and fluid results) before the call and reads the records (dropped, inventory, marks,
// rotations, masks) after it.
class core : public core_port {
 public:
  core(log_t& log, tiles& t) : log_(log), tiles_(t) {}
  std::string held = "none", mode_ = "survival", creative = "off";
  int rot = 0;
  float flp = 0.7f;
  int space = 1;
  bool bed_ok = true, fluid_ok = false;
  std::set<std::tuple<int, int, int>> bg_marks;
  std::map<std::string, RotationRow> rotations;
  std::function<void(const DropSpec&)> on_drop;  // forwards drops when set
  std::vector<DropSpec> dropped;
  std::vector<std::tuple<std::string, int, int>> inventory;

  std::string equipped() const override { return held; }
  std::string mode() const override { return mode_; }
  std::string creative_flag() const override { return creative; }
  int rotation() const override { return rot; }
  float flip() const override { return flp; }
  void update_tile(const TileWriteSpec& w) override {
    // One write through the core leaves two lines, "update_tile" and then the map's own "update_t"
    // line. A write made straight on the map leaves only the second, which tells the two paths
    // apart.
    log_.add("update_tile");
    tiles_.update_t(w);
  }
  void drop_item(const DropSpec& d) override {
    log_.add("drop_item " + d.name);
    dropped.push_back(d);
    // Called last, so the callback already finds the drop in dropped. It gets the caller's d, not
    // the stored copy, which stays valid if the callback drops more and the vector grows.
    if (on_drop) on_drop(d);
  }
  void add_toInv(const std::string& name, int count, int uses, std::optional<Rgb3>) override {
    log_.add(join({"add_toInv", name, n(count), n(uses)}));
    inventory.emplace_back(name, count, uses);
  }
  int get_inventorySpace(const std::string&) override { return space; }
  void sub_bar() override { log_.add("sub_bar"); }
  void damage_tool() override { log_.add("damage_tool"); }
  void show_msg(const std::string& t) override { log_.add("show_msg " + t); }
  ItemSprite get_imgPth(const std::string& name) override {
    // These two names give an empty sprite, the case of an item without a picture. Any other name
    // gets a new rectangle named after it, whether or not the catalogue knows it.
    if (name == "none" || name == "noimage") return {};
    auto r = std::make_shared<eng::Rect>(32.1f, 32.1f);
    r->name = name;
    return {r, "textures/" + name + ".png"};
  }
  ItemSprite spawn_egg_image(const std::string& kind) override {
    auto r = std::make_shared<eng::Rect>(32.1f, 32.1f);
    r->name = "egg_" + kind;
    return {r, ""};
  }
  void log_evnt(const std::string& e, const std::map<std::string, std::string>& p) override {
    std::string s = "log_evnt " + e;
    // The map is walked in key order, so the line does not depend on how the caller filled it: b=2
    // and a=1 are logged as "a=1 b=2".
    for (const auto& [k, v] : p) s += " " + k + "=" + v;
    log_.add(s);
  }
  void count_block(const std::string& name, int c, int r, int l, int id) override {
    log_.add(join({"count_block", name, n(c), n(r), n(l), n(id)}));
  }
  void dig_effects(const std::optional<std::string>& snd, float, float, const std::string& name) override {
    // A block without a sound is logged with "-" in its place, so the name stays the third word.
    log_.add(join({"dig_effects", snd.value_or("-"), name}));
  }
  void stop_digSnd() override { log_.add("stop_digSnd"); }
  void break_bed(int c, int r, const std::string& part) override {
    log_.add(join({"break_bed", n(c), n(r), part}));
  }
  bool check_bedBlock(int c, int r) override {
    log_.add(join({"check_bedBlock", n(c), n(r)}));
    return bed_ok;
  }
  void drop_chestContents(int c, int r) override { log_.add(join({"drop_chestContents", n(c), n(r)})); }
  void drop_furnaceContents(int c, int r) override { log_.add(join({"drop_furnaceContents", n(c), n(r)})); }
  void spawn_fluid(const std::string& name, int c, int r) override {
    log_.add(join({"spawn_fluid", name, n(c), n(r)}));
  }
  bool collect_fluid(int c, int r) override {
    log_.add(join({"collect_fluid", n(c), n(r)}));
    return fluid_ok;
  }
  void player_dig() override { log_.add("player_dig"); }
  void player_stand() override { log_.add("player_stand"); }
  void destroy_fogArea(int c, int r) override { log_.add(join({"destroy_fogArea", n(c), n(r)})); }
  void play_rndm(const std::string& g) override { log_.add("play_rndm " + g); }
  void playRandomPlace() override { log_.add("playRandomPlace"); }
  // Asking for a mark and adding one leave no log line; only removal does, even where there was no
  // mark. Check additions through bg_marks.
  bool has_bg_mark(int c, int r, int l) const override { return bg_marks.count({c, r, l}) != 0; }
  void add_bg_mark(int c, int r, int l, int) override { bg_marks.insert({c, r, l}); }
  void remove_bg_mark(int c, int r, int l) override {
    log_.add(join({"remove_bg_mark", n(c), n(r), n(l)}));
    bg_marks.erase({c, r, l});
  }
  void add_rotation(int c, int r, int l, const std::string& suffix, const RotationRow& row) override {
    // The key joins the cell and the suffix, as in "3_4_2bl". emplace keeps a row that is already
    // there, so a second add under the same key changes nothing until remove_rotation has erased
    // the first.
    rotations.emplace(n(c) + "_" + n(r) + "_" + n(l) + suffix, row);
  }
  void remove_rotation(int c, int r, int l, const std::string& suffix) override {
    rotations.erase(n(c) + "_" + n(r) + "_" + n(l) + suffix);
  }
  std::string texture_pack() const override { return "dirozoz_uduzu"; }
  eng::ObjectRef new_image(const std::string& path, float w, float h) override {
    auto r = std::make_shared<eng::Rect>(w, h);
    r->name = path;
    return r;
  }
  void set_mask(const eng::ObjectRef& obj, const std::string& mask, float, float) override {
    // Keyed by the object's address, which does not keep the object alive; look a mask up while
    // its object still exists.
    masks[obj.get()] = mask;
  }
  void remove_mask(const eng::ObjectRef& obj) override { masks.erase(obj.get()); }
  std::map<const eng::DisplayObject*, std::string> masks;

 private:
  log_t& log_;
  tiles& tiles_;
};

// Stands in for the other rules without running them: calls are logged and leave the map
// unchanged, and questions get the answer set in the fields. Fire, tree, sapling, TNT and mob
// answers are the same for every position; only fluids are looked up by cell.
class rules : public rules_port {
 public:
  explicit rules(log_t& log) : log_(log) {}
  bool fire = false, tree = false, door_ok = true, tnt = false, farm_ok = true, sapling = false;
  std::map<std::pair<int, int>, FluidInfo> fluids;
  std::optional<MobInfo> mob;

  bool get_fire(int, int) override { return fire; }
  void destroy_fire(int c, int r) override { log_.add(join({"destroy_fire", n(c), n(r)})); }
  void remove_particleTbl(int c, int r) override { log_.add(join({"remove_particleTbl", n(c), n(r)})); }
  void switch_dynamic(const std::string& name, int c, int r) override {
    log_.add(join({"switch_dynamic", name, n(c), n(r)}));
  }
  bool spawn_torch(const std::string& name, float, float) override {
    log_.add("spawn_torch " + name);
    return true;
  }
  void destroy_door(const std::string& name, int c, int r) override {
    log_.add(join({"destroy_door", name, n(c), n(r)}));
  }
  bool create_door(int c, int r, const std::string& kind) override {
    // Logged before the answer, so with door_ok false the line shows an attempt, not a door.
    // plant_farm does the same with farm_ok.
    log_.add(join({"create_door", n(c), n(r), kind}));
    return door_ok;
  }
  void remove_crop(int c, int r) override { log_.add(join({"remove_crop", n(c), n(r)})); }
  void check_melons(const std::string& name, int c, int r) override {
    log_.add(join({"check_melons", name, n(c), n(r)}));
  }
  void grow_grass(int c, int r) override { log_.add(join({"grow_grass", n(c), n(r)})); }
  bool plant_farm(const std::string& seed, int c, int r) override {
    log_.add(join({"plant_farm", seed, n(c), n(r)}));
    return farm_ok;
  }
  void destroy_vines(int c, int r) override { log_.add(join({"destroy_vines", n(c), n(r)})); }
  bool get_tree(int, int) override { return tree; }
  void kill_tree(int c, int r) override { log_.add(join({"kill_tree", n(c), n(r)})); }
  void destroy_tree(const TileRead& t) override { log_.add(join({"destroy_tree", n(t.col), n(t.row)})); }
  bool boost_sapling(int, int) override { return sapling; }
  bool plant_sapling(const std::string& name, int c, int r) override {
    log_.add(join({"plant_sapling", name, n(c), n(r)}));
    return true;
  }
  void check_fenceDestroy(int c, int r, int l, const std::string& name) override {
    log_.add(join({"check_fenceDestroy", n(c), n(r), n(l), name}));
  }
  void iterate_dyn(int c, int r, const std::string& name, int l) override {
    log_.add(join({"iterate_dyn", n(c), n(r), name, n(l)}));
  }
  bool spawn_dyn(const std::string& name, int c, int r, int l, bool) override {
    // Reports success without making a falling block or touching the map. The last argument is not
    // logged, so a test cannot see it here.
    log_.add(join({"spawn_dyn", name, n(c), n(r), n(l)}));
    return true;
  }
  bool check_tnt(int, int) override { return tnt; }
  std::optional<FluidInfo> get_fluid(int c, int r) override {
    auto it = fluids.find({c, r});
    return it == fluids.end() ? std::nullopt : std::optional<FluidInfo>(it->second);
  }
  void spawn_mob(const std::string& kind, float x, float y) override {
    log_.add(join({"spawn_mob", kind, n(static_cast<int>(x)), n(static_cast<int>(y))}));
  }
  std::optional<MobInfo> get_mob(float, float) override { return mob; }
  void dye_sheep(int m, const std::string& dye) override { log_.add(join({"dye_sheep", n(m), dye})); }
  void tame_wolf(int m) override { log_.add(join({"tame_wolf", n(m)})); }
  void dye_coll(int m, const std::string& dye) override { log_.add(join({"dye_coll", n(m), dye})); }
  void create_cat(int m) override { log_.add(join({"create_cat", n(m)})); }
  void set_breed(int m) override { log_.add(join({"set_breed", n(m)})); }

 private:
  log_t& log_;
};

// The four fakes wired together.
struct world {
  // Comes first because the map, the core and the rules keep references to it; the core also keeps
  // one to the map, and the ports are built from all four fakes. Keep this order when adding a
  // member.
  log_t log;
  catalogue cat;
  tiles map{log};
  core game{log, map};
  rules rule{log};
  world_ports ports{cat, map, game, rule};
};

}  // namespace zandri::fake
