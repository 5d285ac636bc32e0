// Dropped items: every item that lies or flies loose in the world. Requests become items by the
// catalogue's drop rows; items fall under the shared gravity, land, act on what they land on when
// the player threw them, bob, wake when their support goes, drift in flowing fluid, burn in lava,
// are picked up by the player, thrown by blasts, and expire.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/map_values.h"
#include "engine/display.h"
#include "engine/random.h"
#include "engine/transitions.h"
#include "game/routines/catalogue.h"
#include "game/routines/game_physics.h"

namespace zandri {

struct World;
class TileEngine;

// A dropped item in the world: its image and its physics body.
struct drop_entry : physics_body {
  std::string name;
  int numberOf = 1;
  int uses = 0;
  std::optional<Rgb3> color;
  bool stair_msk = false;
  bool collide = false;
  bool tran = false;  // it bobs
  eng::Tween twn;     // the running bob movement
  float newY = 0;
  int des_cnt = 0;
  int layer = 3;
  eng::ObjectRef img;
  float px() const { return x.value_or(0); }
  float py() const { return y.value_or(0); }
};

using drop_ref = std::shared_ptr<drop_entry>;

class drop_routine {
 public:
  drop_routine(World& w, const block_catalogue& cat, TileEngine& tiles, game_physics& gp);
  ~drop_routine() { clean_drops(); }
  drop_routine(const drop_routine&) = delete;
  drop_routine& operator=(const drop_routine&) = delete;

  void init_drop() { clean_drops(); }
  void drop(const DropSpec& spec);
  void drop_final(const std::string& item, int most, const DropSpec& spec);
  void drop_container(const ContainerDrop& rec, int col, int row);
  // The per-frame step of all items.
  void drop_collision(double frame_time);
  // Pick-up by the player whose body stands at (bx, by).
  void collect_drops(float bx, float by);
  // The per-second ageing.
  void drop_timer();
  void set_dyn(float x, float y);
  void explode_drops(float x, float y);
  // The earliest-made item lying in the cell of the point.
  drop_ref get_drop(float x, float y) const;
  // A zombie's pick-up: one item taken from the entry that get_drop gives.
  void destroy_drop(float x, float y);
  std::optional<FluidInfo> flow_objects(int col, int row);
  void clean_drops();

  const std::vector<drop_ref>& drps() const { return drps_; }
  // Seconds an item lies in the world's mode.
  int lifetime() const;

 private:
  drop_ref make_entry(const std::string& name, float x, float y, int layer, bool stair_look,
                      const std::string& image_name, std::optional<Rgb3> tint);
  void remove_entry(size_t index);
  void start_bob(const drop_ref& e);
  void stop_bob(drop_entry& e);
  void sync(drop_entry& e);
  bool land_action(drop_entry& e);
  bool solid(float x, float y) const;

  World& w_;
  const block_catalogue& cat_;
  TileEngine& tiles_;
  game_physics& gp_;
  eng::Transitions& tr_;
  eng::Random& rnd_;
  std::vector<drop_ref> drps_;
  // The bob movement of each bobbing item (each leg starts the next).
  std::map<const drop_entry*, std::shared_ptr<std::function<void(bool)>>> bob_legs_;
};

}  // namespace zandri
