// What the player adapter asks of the running world, in plain types: the player's own headers and
// the core's catalogue headers cannot meet in one file, so the core side answers through this.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/display.h"
#include "engine/json.h"
#include "game/core_modules.h"
#include "save/save_stats.h"
#include "save/slot_row.h"

namespace eng {
// Forward declarations suffice for these three classes because the factory takes them by
// reference, which keeps their headers away from the player's side.
class Engine;
}

namespace zandri {

class GameCore;
class TileEngineWorld;

// Optional results mean that the world may have no answer, and callers must check them before use.
// The raw pointers returned here pass no ownership.
class PlayerWorldLink {
 public:
  // The factory returns a unique_ptr to this base, so deleting the link needs a virtual
  // destructor.
  virtual ~PlayerWorldLink() = default;
  // ---- tile world ----
  virtual std::optional<int> tile(int layer, int col, int row) const = 0;
  // Gives the column first, then the row. cell_centre goes the other way, from a cell to the
  // middle of it.
  virtual std::pair<int, int> cell_of(double x, double y) const = 0;
  virtual eng::Point cell_centre(int col, int row) const = 0;
  // The two flags are copied when tile_object is called, so a mask set on the cell afterwards does
  // not show in a Drawn already held.
  struct Drawn {
    eng::ObjectRef obj;
    bool isMask = false, stair_msk = false;
  };
  virtual std::optional<Drawn> tile_object(int layer, int col, int row) const = 0;
  // The id is a plain int, so a write without a tile id, which TileWriteSpec allows, cannot be
  // asked for through this call.
  virtual void update_tile(int layer, int col, int row, int id) = 0;
  virtual int num_layers() const = 0;
  virtual eng::Group* layer_group(int layer) = 0;
  virtual double world_scale() const = 0;
  virtual std::optional<std::string> fluid_at(int col, int row) const = 0;
  // The pair holds the column, then the row.
  virtual std::optional<std::pair<int, int>> random_map_loc() = 0;
  virtual void focus_camera(const eng::ObjectRef& obj, double offset, bool* bound) = 0;
  virtual void move_bg(double dx) = 0;
  // ---- catalogue ----
  virtual bool passes(int id) const = 0;
  virtual bool passes_with_leaves(int id) const = 0;
  virtual std::optional<std::string> tile_name(int id) const = 0;
  virtual std::optional<std::string> block_class(std::string_view name) const = 0;
  virtual std::optional<std::string> tool_class(std::string_view name) const = 0;
  virtual std::optional<std::string> armor_kind(std::string_view item) const = 0;
  virtual std::optional<Rgb3> item_colour(std::string_view name) const = 0;
  virtual eng::ObjectRef item_image(eng::Group& parent, std::string_view item) = 0;
  // ---- game core ----
  virtual std::string mode() const = 0;
  // May be null, and save_stats does nothing in that case.
  virtual PlayerRecord* saved_stats() = 0;
  virtual void save_stats() = 0;
  virtual std::string skin() const = 0;
  virtual std::string texture_pack() const = 0;
  virtual std::optional<Rgb3> accent() const = 0;
  // This and current_screen return references that can be written through; they are valid for as
  // long as the core lives.
  virtual std::string& equipped() = 0;
  virtual std::string& current_screen() = 0;
  virtual void update_selected(const std::string& item, const std::optional<Rgb3>& tint) = 0;
  virtual void cancel_digOp() = 0;
  virtual void spawn_destroy(int col, int row, double x, double y) = 0;
  virtual void show_msg(const std::string& text) = 0;
  virtual std::string get_time() const = 0;
  virtual void set_day() = 0;
  virtual void fade_level(double ms, const std::string& mode) = 0;
  virtual void log_evnt(const std::string& name, const eng::Json& fields) = 0;
  virtual void check_drops(double x, double y) = 0;
  virtual void sub_bar() = 0;
  virtual void play_rndm(const std::string& group) = 0;
  virtual void block_particles(const std::string& block, double x, double y) = 0;
  virtual void spawn_fire(double x, double y) = 0;
  virtual std::vector<ArmorRow> worn_armor() const = 0;
  virtual void drop_playerInv(double x, double y) = 0;
  virtual std::optional<std::string> text(const std::string& key) const = 0;
};

// The three arguments are kept by reference and must stay alive longer than the returned link.
std::unique_ptr<PlayerWorldLink> make_player_world_link(GameCore& core, eng::Engine& engine,
                                                        TileEngineWorld& tiles);

}  // namespace zandri
