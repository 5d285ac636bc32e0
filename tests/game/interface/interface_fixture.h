// A recording stand-in for the game core and the catalogue and stores the interface modules read.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "console_log.h"
#include "data/entity_data.h"
#include "data/mob_data.h"
#include "data/recipie_data.h"
#include "data/tool_data.h"
#include "engine/console.h"
#include "engine/files.h"
#include "game/interface/core_ports.h"
#include "game/interface/grids/core_grid.h"
#include "save/save_inv.h"
#include "save/world_paths.h"
#include "test_util.h"

namespace ifacetest {

// Holds a call of drop_item or of drop_at_player. The flag at_player tells them apart, and for a
// drop at the player the point keeps its default value.
struct Drop {
  std::string item;
  int count = 0;
  int wear = 0;
  std::optional<zandri::Rgb3> tint;
  bool at_player = false;
  zandri::MapPoint at;
};

// The arguments of one spawn_destroy call.
struct Tap {
  int col, row;
  double x, y;
};

// Setters write public fields that the getters read back, so a test can prepare state directly.
// Most commands just leave a record. Those in calls share one list, so their order can be checked
// against each other; messages, events, sounds and drops have lists of their own and keep no order
// between them.
class FakeCore : public zandri::CorePorts {
 public:
  // equipped_ ends in an underscore, as do scale_, head_turned_ and bow_turned_ below, because a
  // member function already has the plain name.
  std::string equipped_ = "hand", mode = "survival", world = "w", screen = "game";
  zandri::DropBounds bounds{100, 380, 40, 280};
  // No getter returns rotation or flip; tests read the fields. Starting at -1, they show whether a
  // reset to 0 or 0.5 took place.
  int layer = 2, rotation = -1;
  double flip = -1, scale_ = 0.5;
  bool zoom = false, player = false, interact = false;
  std::vector<std::string> msgs, events, sounds, dirs, calls;
  std::vector<std::pair<std::string, std::optional<zandri::Rgb3>>> selected;
  std::vector<Drop> drops;
  std::vector<Tap> taps;
  std::vector<double> scales;
  std::map<std::string, eng::Json> settings;
  std::map<std::string, std::string> texts{{"survival", "Survival"}, {"creative", "Creative"}};
  // Tiles of the edit layer by cell; cells missing read as empty.
  std::map<std::pair<int, int>, int> tiles;
  double zoom_level = 1;  // map pixels per content point are 1 / zoom_level
  // Where the map's origin lies on the screen. moveCamera leaves these as they are, so a test that
  // wants a shifted map sets them itself.
  double cam_x = 0, cam_y = 0;
  std::vector<std::array<double, 3>> camera_moves;

  std::string equipped() const override { return equipped_; }
  void set_equipped(const std::string& item) override { equipped_ = item; }
  std::string world_mode() const override { return mode; }
  std::string world_name() const override { return world; }
  std::string current_screen() const override { return screen; }
  void set_current_screen(const std::string& s) override { screen = s; }
  zandri::DropBounds drop_bounds() const override { return bounds; }
  int edit_layer() const override { return layer; }
  void set_edit_layer(int l) override { layer = l; }
  void set_rotation(int d) override { rotation = d; }
  void set_flip(double m) override { flip = m; }
  double scale() const override { return scale_; }
  void set_zoom(bool held) override { zoom = held; }
  // Records the call without touching equipped_, which changes through set_equipped alone.
  void update_selected(const std::string& item, const std::optional<zandri::Rgb3>& tint) override {
    selected.emplace_back(item, tint);
  }
  void cancel_digOp() override { calls.push_back("cancel_digOp"); }
  void show_msg(const std::string& m) override { msgs.push_back(m); }
  // Joins the name, a colon and the JSON text into one string, so that a test can compare an event
  // in one piece.
  void log_evnt(const std::string& name, const eng::Json& params) override {
    events.push_back(name + ":" + params.dump());
  }
  void drop_item(const std::string& item, int count, int wear, const std::optional<zandri::Rgb3>& tint,
                 zandri::MapPoint at) override {
    drops.push_back({item, count, wear, tint, false, at});
  }
  void drop_at_player(const std::string& item, int count, int wear,
                      const std::optional<zandri::Rgb3>& tint) override {
    drops.push_back({item, count, wear, tint, true, {}});
  }
  void spawn_destroy(int col, int row, double x, double y) override { taps.push_back({col, row, x, y}); }
  void rotate() override { calls.push_back("rotate"); }
  void flip_it() override { calls.push_back("flip_it"); }
  // Changes scale_ but not zoom_level, so the conversions below keep their ratio until the test
  // sets zoom_level.
  void scale_world1(double s) override {
    scales.push_back(s);
    scale_ = s;
  }
  // The map group sits at the camera offset and is scaled by the zoom; tiles are 32 pixels and a
  // cell is the ceiling of the point over the tile size.
  zandri::MapPoint screenToPos(double x, double y, int) const override {
    // With cam_x 10 and zoom_level 2, screen x 74 gives map x 32. zoom_level is a divisor and must
    // not be 0.
    return {(x - cam_x) / zoom_level, (y - cam_y) / zoom_level};
  }
  std::optional<zandri::Cell> screenToLoc(double x, double y, int layer_no) const override {
    auto p = screenToPos(x, y, layer_no);
    // Cells count from 1, so a point at or before the map's left or top edge has none.
    if (p.x <= 0 || p.y <= 0) return std::nullopt;
    // Map x 32 is still in column 1, and 32.5 is in column 2.
    return zandri::Cell{static_cast<int>(std::ceil(p.x / 32)), static_cast<int>(std::ceil(p.y / 32))};
  }
  // Expects a point already on the map, such as screenToPos returns; camera and zoom are not
  // applied again.
  std::optional<TileRef> getTileAt(zandri::MapPoint at, int) const override {
    if (at.x <= 0 || at.y <= 0) return std::nullopt;
    TileRef t;
    t.col = static_cast<int>(std::ceil(at.x / 32));
    t.row = static_cast<int>(std::ceil(at.y / 32));
    auto it = tiles.find({t.col, t.row});
    // A cell missing from tiles is still returned, with tile 0; an empty result means a point off
    // the map.
    t.tile = it == tiles.end() ? 0 : it->second;
    return t;
  }
  void moveCamera(double dx, double dy, double dt) override { camera_moves.push_back({dx, dy, dt}); }
  bool has_player() const override { return player; }
  void hide_heldItem() override { calls.push_back("hide_heldItem"); }
  void set_dir(const std::string& d) override { dirs.push_back(d); }
  void player_jump() override { calls.push_back("player_jump"); }
  void jump_release() override { calls.push_back("jump_release"); }
  void key_action(const std::string& kind) override { calls.push_back("key_action:" + kind); }
  void action_release() override { calls.push_back("action_release"); }
  // A fixed offset of 100 on both axes, with the flag ignored, so that expected positions are easy
  // to work out.
  zandri::MapPoint move_box(double sx, double sy, bool) override { return {100 + sx, 100 + sy}; }
  void setup_bow(double, double, const std::string& m) override { calls.push_back("setup_bow:" + m); }
  void rotate_head(double, double) override { calls.push_back("rotate_head"); }
  // Answers for the player queries, set by the test. reset_headRot, reset_bow and release_bow just
  // log their call, so head_turned_, bow_turned_ and drawn stay as set.
  bool head_turned_ = false, bow_turned_ = false, ground = true, asleep = false, drawn = false;
  double body = 200;
  std::string face = "right";
  bool head_turned() const override { return head_turned_; }
  void reset_headRot() override { calls.push_back("reset_headRot"); }
  bool bow_turned() const override { return bow_turned_; }
  void reset_bow() override { calls.push_back("reset_bow"); }
  bool on_ground() const override { return ground; }
  bool sleeping() const override { return asleep; }
  double body_x() const override { return body; }
  std::string facing() const override { return face; }
  // Besides logging the call it changes face, so that facing() reports the new side to the code
  // under test.
  void flip_player(const std::string& side) override {
    face = side;
    calls.push_back("flip_player:" + side);
  }
  void aim_bow(double, double) override { calls.push_back("aim_bow"); }
  bool bow_drawn() const override { return drawn; }
  void release_bow() override { calls.push_back("release_bow"); }
  bool interact_flag() const override { return interact; }
  void set_interact_flag(bool on) override { interact = on; }
  // A call without a kind and one with an empty kind are logged alike.
  void open_inventory(const std::optional<std::string>& kind) override {
    calls.push_back("open_inventory:" + kind.value_or(""));
  }
  void open_pause_menu() override { calls.push_back("open_pause_menu"); }
  void open_creative() override { calls.push_back("open_creative"); }
  void open_chest_screen(int c, int r) override {
    calls.push_back("open_chest:" + std::to_string(c) + "," + std::to_string(r));
  }
  void open_furnace_screen(int c, int r) override {
    calls.push_back("open_furnace:" + std::to_string(c) + "," + std::to_string(r));
  }
  std::optional<eng::Json> setting(const std::string& key) const override {
    auto it = settings.find(key);
    if (it == settings.end()) return std::nullopt;
    return it->second;
  }
  // A written value is seen by the next setting() call; keys that were not written or prepared
  // read as missing.
  void write_setting(const std::string& key, const eng::Json& value) override { settings[key] = value; }
  std::optional<std::string> text(const std::string& key) const override {
    auto it = texts.find(key);
    if (it == texts.end()) return std::nullopt;
    return it->second;
  }
  // Logged as the name, an @ and the channel, for example "misc/click2@15".
  void play_sound(const std::string& name, int channel) override {
    sounds.push_back(name + "@" + std::to_string(channel));
  }
};

// The real catalogue, a world folder for the stores and the fake core.
struct Catalogue {
  // Members are built in the order declared, so the console and the files must stay above the data
  // objects that take them.
  testutil::RecordingConsole console;
  eng::Files res{testutil::resources(), testutil::resources()};
  zandri::entity_data dt{res, console};
  zandri::tool_data td{res, console};
  zandri::mob_data md{res, console};
  zandri::recipie_data rd{res, console};
  Catalogue() {
    console.set_echo(false);
    dt.init_data("english");
    td.init_data("english");
  }
};

// The order of the members matters: the folder comes before files, files before the store, and the
// catalogue, core and store before grids, which takes them all. The catalogue has a console of its
// own, so its load messages do not mix with those of the store and the grids.
struct GridFixture : ::testing::Test {
  testutil::TempDir tmp;
  Catalogue c;
  testutil::RecordingConsole console;
  // Documents go to the temporary folder, so saves do not touch the resources.
  eng::Files files{tmp.path / "documents", testutil::resources()};
  zandri::InvCatalogue cat{c.dt, c.td, c.md, &c.rd};
  FakeCore core;
  zandri::SaveInv store{files, console};
  zandri::core_grid grids{cat, core, store, console};

  GridFixture() {
    console.set_echo(false);
    // The folder "w" matches the world name that FakeCore gives, which leads the store to these
    // paths.
    for (auto folder : zandri::kWorldFolders) {
      std::filesystem::create_directories(files.documents() / "worlds" / "w" / std::string(folder));
    }
  }
  // Not run by the fixture itself, so a test can write store files or set up the core before the
  // grids are built.
  void start() {
    grids.init_core(40, 28);
    grids.init_playerGrid();
    grids.createInvGrid();
  }
  zandri::bar_grid& bar() { return grids.bar(); }
  zandri::player_grid& pack() { return grids.backpack(); }
  // i counts from 1 and must name a slot that exists, because the result is dereferenced without a
  // check.
  const zandri::slot_box& b(int i) { return *bar().slot(i); }
  const zandri::slot_box& p(int i) { return *pack().slot(i); }
  // Gives just the path; the file itself may not exist yet.
  std::filesystem::path store_file(const std::string& name) const {
    return files.documents() / "worlds" / "w" / "player_data" / name;
  }
};

}  // namespace ifacetest
