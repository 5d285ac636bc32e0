// The break animation: times every dig, lays a ten-stage crack over the cell, and at the tenth stage
// wears the tool, counts the block and removes it. One dig runs at a time; a new tap cancels it.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "data/map_values.h"
#include "engine/display.h"
#include "engine/timers.h"
#include "game/routines/catalogue.h"

namespace zandri {

// How long a block takes to break with an item, and whether it drops.
struct dig_plan {
  double time_ms = 0;   // T
  double stage_ms = 0;  // T / 10 to the hundredth (0.5 with the world's `creative` "on")
  bool drop = false;
  std::string tier_word;  // W
  int tier = 1;           // N
};

// The tier word of a held item: "stone_pickaxe" gives "stone"; "hand" and "shears" stay; every other
// name without an underscore gives "hand".
std::string tier_word(const std::string& item);
// Speed by tier word; a word outside the table digs at the speed of the hand.
double tier_speed(const std::string& word);
// Dig time and drop decision for a block dug with an item in a mode.
dig_plan plan_dig(const block_catalogue& cat, const std::string& block, const std::string& item,
                  const std::string& mode, const std::string& creative_flag);
// x * 100 to the nearest whole number, times 0.01.
double rnd_secondDec(double x);

struct World;
class TileEngine;
class destroy_routine;

class break_anim {
 public:
  static constexpr int kStages = 10;

  break_anim(World& w, const block_catalogue& cat, TileEngine& tiles);
  ~break_anim();
  break_anim(const break_anim&) = delete;
  break_anim& operator=(const break_anim&) = delete;

  // The removal that the tenth stage calls (set at module start).
  void set_destroy(destroy_routine* d) { destroy_ = d; }

  void init_break();
  void clean_break();
  void animate_break(const TileRead& ref, int col, int row);
  void cancel_dig();
  void apply_mask(const std::string& cls, const TileRead& ref);
  void remove_masks();

  // The stage counter: 0 when idle or after a finished dig, 1 to 9 while the stages advance.
  int cnt() const { return cnt_; }
  bool digging() const { return static_cast<bool>(dg_timer_) && timers_.exists(dg_timer_); }

  // The running (or last) dig's own fields.
  struct dig_fields {
    float x = 0, y = 0;
    int lX = 0, lY = 0;
    int tgt_lyr = 2;
    std::string tgt_name;
    bool drop = false;
    double stage_ms = 0;
  };
  const dig_fields& dig() const { return dig_; }
  const eng::GroupRef& localGroup() const { return group_; }
  const std::array<eng::ObjectRef, kStages>& break_tbl() const { return tbl_; }

 private:
  void tick();
  void hide_all();

  World& w_;
  const block_catalogue& cat_;
  TileEngine& tiles_;
  eng::Timers& timers_;
  destroy_routine* destroy_ = nullptr;
  eng::GroupRef group_;
  std::array<eng::ObjectRef, kStages> tbl_{};
  eng::Timer dg_timer_;
  int cnt_ = 0;
  dig_fields dig_;
};

}  // namespace zandri
