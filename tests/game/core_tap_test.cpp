// The tap action's decision order on a table of held items and targets.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>

#include "core_rig.h"
#include "game/interface/interface_modules.h"
#include "game/processes/world_processes.h"
#include "game/routines/block_rules.h"

using namespace coretest;

namespace {

constexpr int kCol = 10, kRow = 20;
constexpr double kX = kCol * 32 - 16, kY = kRow * 32 - 16;

struct TapCase {
  const char* what;
  std::string mode;
  std::string held;
  int tile = 0;  // layer 2 of the target cell
  std::function<void(CoreRig&)> setup;
  // The work of the block rules, the world processes and the mobs ("rules.X", "processes.X",
  // "mobs.X", by what the map, the break animation, the loose items, the fires and the mob met show:
  // see `rules_work` and `mobs_work`).
  std::vector<std::string> expect;
  std::vector<std::string> absent;      // calls not made, work not done
  std::string info;                     // the info line, when one shows
  std::string console;                  // a line the interface prints (a screen not built yet)
  std::function<void(CoreRig&)> check;  // what the hot bar holds afterwards
  size_t sounds = 0;                    // sounds played
};
void PrintTo(const TapCase& c, std::ostream* os) {
  *os << c.what;
}

// Puts an item into the hot bar and selects its slot.
void hold(CoreRig& r, const std::string& item) {
  r.core->add_toInv(item, 1, 0, std::nullopt);
  for (const SlotRow& s : r.core->grid_core()->get_barPlayer())
    if (s.item == item) r.core->grid_core()->bar().select(s.slot);
}

int in_bar(CoreRig& r, const std::string& item) {
  int n = 0;
  for (const SlotRow& s : r.core->grid_core()->get_barPlayer())
    if (s.item == item) n += s.count;
  return n;
}

// A real mob of the kind standing at the tapped point. The world is paused until the tap, so it
// stays there.
void meet(CoreRig& r, const char* kind, MobSpec spec = {}) {
  Mob* m = r.spawn(kind, kX, kY, std::move(spec));
  ASSERT_NE(m, nullptr) << kind;
  m->x = kX;
  m->y = kY;
  r.core->game_paused = true;
}

// What the tap did to the mobs: "mobs.hit_mob" (the mob met lost life, or died), "mobs.shear_sheep"
// (a sheep met is shorn), "mobs.wolf_sit" (a wolf met sits) and "mobs.check_golem" (the snow golem
// of `golem_parts` stands).
std::vector<std::string> mobs_work(CoreRig& r, std::optional<int> met, double full_life) {
  std::vector<std::string> out;
  MobCore& mobs = r.mobs();
  if (met) {
    const Mob* m = mobs.find(*met);
    if (!m || m->life < full_life) out.push_back("mobs.hit_mob");
    if (m && m->name == "sheep" && m->fur == "sheared") out.push_back("mobs.shear_sheep");
    if (m && m->animation == "sit") out.push_back("mobs.wolf_sit");
  }
  for (const auto& m : mobs.mobs())
    if (m->name == "snow_golem") out.push_back("mobs.check_golem");
  return out;
}

// A pumpkin on two snow blocks just above the tapped cell: a golem check of the cell makes them a
// snow golem.
void golem_parts(CoreRig& r) {
  r.put(kCol, kRow - 3, 2, MobCore::kPumpkin);
  r.put(kCol, kRow - 2, 2, MobCore::kSnow);
  r.put(kCol, kRow - 1, 2, MobCore::kSnow);
}

// A dig of stone by hand started two cells to the right of the target (its dig sound stopped, so
// the tap's own sounds are counted), and the loose items before the tap.
struct Dug {
  std::size_t loose = 0;
};
Dug dig_beside(CoreRig& r) {
  const std::string held = r.core->equipped;
  r.put(kCol + 2, kRow, 2, 203);
  r.core->equipped = "hand";
  r.core->rules()->destroy(kCol + 2, kRow, kX + 64, kY, 2);
  r.core->stop_digSnd();
  r.core->equipped = held;
  EXPECT_TRUE(r.core->rules()->breaking().digging());
  return {r.core->rules()->drop_list().drps().size()};
}

// What the block rules did with the tap: "rules.cancel_dig" (the dig beside no longer runs),
// "rules.destroy" (a dig of the target runs, or its block is gone), "rules.spawn_object" (the held
// item is in the target cell, lies loose, or is the core's last placed) and "rules.drop" (an item
// more lies loose).
std::vector<std::string> rules_work(CoreRig& r, const TapCase& c, const Dug& before) {
  const BlockRules& rules = *r.core->rules();
  const break_anim& brk = rules.breaking();
  std::vector<std::string> out;
  if (!(brk.digging() && brk.dig().lX == kCol + 2)) out.push_back("rules.cancel_dig");
  const auto target = r.tiles.getTileAt(kCol, kRow, 2);
  if ((brk.digging() && brk.dig().lX == kCol && brk.dig().lY == kRow) ||
      (c.tile != 0 && target && target->tile == 0))
    out.push_back("rules.destroy");
  const auto& loose = rules.drop_list().drps();
  bool placed = false;
  if (const auto id = r.core->dt()->data.id(c.held))
    for (int l = 1; l <= 5; ++l)
      if (auto t = r.tiles.getTileAt(kCol, kRow, l); t && t->tile == *id && c.tile != *id) placed = true;
  for (std::size_t i = before.loose; i < loose.size(); ++i)
    if (loose[i]->name == c.held) placed = true;
  // An item without a placing of its own (a snowball in sandbox) shows only in the core's record.
  if (r.core->last_spawned == c.held) placed = true;
  if (placed) out.push_back("rules.spawn_object");
  if (loose.size() > before.loose) out.push_back("rules.drop");
  // The world processes: a fire burns, or the target was tilled.
  if (!r.core->processes()->fire.fires().empty()) out.push_back("processes.create_fire");
  if (target && r.core->dt()->data.name(target->tile).value_or("") == "farmland")
    out.push_back("processes.till_ground");
  return out;
}

}  // namespace

class CoreTap : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {}
};

std::vector<TapCase> tap_cases() {
  return {
      {"bare hand on a door toggles it", "survival", "hand", 35, nullptr, {}, {"rules.destroy"}},
      {"a pickaxe breaks the door",
       "survival",
       "wood_pickaxe",
       35,
       nullptr,
       {"rules.cancel_dig", "rules.destroy"},
       {}},
      {"dirt on a door toggles it, nothing placed",
       "survival",
       "dirt",
       35,
       nullptr,
       {},
       {"rules.spawn_object"}},
      {"dirt on an empty cell is placed",
       "survival",
       "dirt",
       0,
       golem_parts,
       {"rules.spawn_object"},
       {"mobs.check_golem"},
       "",
       "",
       nullptr,
       1},  // the placing sound
      {"an occupied cell refuses",
       "survival",
       "dirt",
       203,
       nullptr,
       {},
       {"rules.spawn_object"},
       "Block already in location"},
      {"fog refuses outside sandbox, the dig goes on",
       "survival",
       "dirt",
       0,
       [](CoreRig& r) { r.put(kCol, kRow, 6, 239); },
       {},
       {"rules.cancel_dig", "rules.spawn_object"},
       "You have not explored this area yet."},
      {"fog is ignored in sandbox",
       "sandbox",
       "dirt",
       0,
       [](CoreRig& r) { r.put(kCol, kRow, 6, 239); },
       {"rules.cancel_dig", "rules.spawn_object"},
       {},
       "",
       "",
       nullptr,
       1},
      {"bedrock never breaks",
       "survival",
       "wood_pickaxe",
       4,
       nullptr,
       {"rules.cancel_dig"},
       {"rules.destroy"}},
      {"a hoe tills farmable ground",
       "survival",
       "wood_hoe",
       30,
       nullptr,
       {"processes.till_ground"},
       {"rules.destroy"},
       "",
       "",
       nullptr,
       1},
      {"a hoe breaks what cannot be farmed",
       "survival",
       "wood_hoe",
       203,
       nullptr,
       {"rules.destroy"},
       {"processes.till_ground"}},
      {"a snowball is thrown", "survival", "snowball", 0, nullptr, {}, {"rules.spawn_object"}},
      {"in sandbox a snowball is placed", "sandbox", "snowball", 0, nullptr, {"rules.spawn_object"}, {}},
      {"the drawn bow shoots without the placing gesture",
       "survival",
       "bow_standby",
       0,
       nullptr,
       {},
       {"rules.destroy"}},
      {"flint and steel lights a fire",
       "survival",
       "flint_and_steel",
       203,
       nullptr,
       {"processes.create_fire"},
       {"rules.destroy"},
       "",
       "",
       nullptr,
       1},  // the fire's sound
      {"shears shear a sheep",
       "survival",
       "shears",
       0,
       [](CoreRig& r) { meet(r, "sheep"); },
       {"mobs.shear_sheep"},
       {"mobs.hit_mob"}},
      {"shears hit another mob",
       "survival",
       "shears",
       0,
       [](CoreRig& r) { meet(r, "cow"); },
       {"mobs.hit_mob"},
       {"mobs.shear_sheep"}},
      {"a tool hits a mob",
       "survival",
       "wood_sword",
       203,
       [](CoreRig& r) { meet(r, "zombie"); },
       {"mobs.hit_mob"},
       {"rules.destroy"}},
      {"the bare hand mounts a horse",
       "survival",
       "hand",
       0,
       [](CoreRig& r) { meet(r, "horse"); },
       {},
       {"rules.destroy"}},
      {"a tool takes a horse's saddle off",
       "survival",
       "wood_pickaxe",
       0,
       [](CoreRig& r) { meet(r, "horse"); },
       {},
       {"rules.destroy"}},
      {"a saddle saddles a horse",
       "survival",
       "saddle",
       0,
       [](CoreRig& r) { meet(r, "horse"); },
       {},
       {"rules.spawn_object"}},
      {"any other item mounts a horse",
       "survival",
       "dirt",
       0,
       [](CoreRig& r) { meet(r, "horse"); },
       {},
       {"rules.spawn_object"}},
      {"a tame wolf sits",
       "survival",
       "dirt",
       0,
       [](CoreRig& r) { meet(r, "wolf", {.tame = "tame"}); },
       {"mobs.wolf_sit"},
       {"rules.spawn_object"}},
      {"no eating in creative", "creative", "apple", 0, nullptr, {"rules.spawn_object"}, {}},
      {"an iron block checks for a golem",
       "survival",
       "iron_block",
       0,
       golem_parts,
       {"rules.spawn_object", "mobs.check_golem"},
       {},
       "",
       "",
       nullptr,
       1},
      {"a crafting table opens",
       "survival",
       "hand",
       15,
       nullptr,
       {},
       {"rules.destroy"},
       "",
       "",
       [](CoreRig& r) {
         EXPECT_EQ(r.core->current_screen, "player_inv");
         EXPECT_EQ(r.core->interface()->screens.craft.kind(), "complex");
       },
       1},
      {"a chest opens",
       "survival",
       "hand",
       137,
       nullptr,
       {},
       {"rules.destroy"},
       "",
       "",
       [](CoreRig& r) {
         const auto open = r.core->interface()->item_screens.chest_screen.cell();
         EXPECT_TRUE(open && *open == std::make_pair(10, 20));
       },
       1},
      {"a furnace opens",
       "survival",
       "dirt",
       31,
       nullptr,
       {},
       {"rules.spawn_object"},
       "",
       "",
       [](CoreRig& r) {
         const auto open = r.core->interface()->item_screens.furnace.cell();
         EXPECT_TRUE(open && *open == std::make_pair(10, 20));
       },
       1},
      {"a bed is slept in", "survival", "hand", 3, nullptr, {}, {"rules.destroy"}},
      {"an empty frame takes the held item",
       "survival",
       "dirt",
       62,
       [](CoreRig& r) { hold(r, "dirt"); },
       {},
       {"rules.cancel_dig", "rules.spawn_object"},
       "",
       "",
       [](CoreRig& r) {
         EXPECT_EQ(in_bar(r, "dirt"), 0) << "the frame took it";
         const auto held = r.core->obj_save().get_itemData(kCol, kRow);
         ASSERT_TRUE(held);
         EXPECT_EQ(held->item, "dirt");
       }},
      {"a hammer breaks an empty frame",
       "survival",
       "wood_hammer",
       62,
       nullptr,
       {"rules.destroy"},
       {},
       "",
       "",
       [](CoreRig& r) { EXPECT_FALSE(r.core->obj_save().get_itemData(kCol, kRow)); }},
      {"a tool takes the item out of a frame",
       "survival",
       "wood_pickaxe",
       62,
       [](CoreRig& r) { r.core->obj_save().add_itemData(kCol, kRow, "apple", 0); },
       {"rules.drop"},
       {"rules.destroy"},
       "",
       "",
       [](CoreRig& r) { EXPECT_FALSE(r.core->obj_save().get_itemData(kCol, kRow)) << "the frame is empty"; }},
  };
}

// Each case starts a world of its own, so the cases run side by side.
class CoreTapOrder : public ::testing::TestWithParam<TapCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, CoreTapOrder, ::testing::ValuesIn(tap_cases()),
                         [](const ::testing::TestParamInfo<TapCase>& param) {
                           std::string name;
                           for (const char* ch = param.param.what; *ch; ++ch)
                             name += std::isalnum(static_cast<unsigned char>(*ch)) ? *ch : '_';
                           return name;
                         });

TEST_P(CoreTapOrder, DecisionOrder) {
  const TapCase& c = GetParam();
  CoreRig rig;
  rig.start_world("Tap");
  rig.core->world_d().mode = c.mode;
  rig.core->equipped = c.held;
  for (int l = 1; l <= 6; ++l) rig.put(kCol, kRow, l, 0);
  rig.put(kCol, kRow, 2, c.tile);
  if (c.setup) c.setup(rig);
  rig.tiles.set_game_mode(c.mode);  // as a change of mode tells the map
  rig.core->last_spawned = "none";
  // What the overlay shows from the start has faded.
  for (int i = 0; i < 100 && rig.core->gui_core()->message_pending(); ++i) rig.run_ms(50);
  const std::string shown = rig.core->gui_core()->info_text();
  // A dig under way in another cell, which the tap may end; its dig sound is stopped.
  const Dug dug = dig_beside(rig);
  rig.sound.load_sounds();
  const size_t plays = rig.plays();
  // The mob met, if any: the one at the tapped point.
  std::optional<int> met;
  double full_life = 0;
  if (const Mob* m = rig.mobs().mob_at(kX, kY, 1)) {
    met = m->id;
    full_life = m->life;
  }
  rig.core->game_paused = false;

  rig.core->spawn_destroy(kCol, kRow, kX, kY);

  std::vector<std::string> work = rules_work(rig, c, dug);
  for (auto& w : mobs_work(rig, met, full_life)) work.push_back(w);
  auto done = [&work](const std::string& w) { return std::find(work.begin(), work.end(), w) != work.end(); };
  for (const auto& w : c.expect) EXPECT_TRUE(done(w)) << "not done: " << w;
  for (const auto& w : c.absent) EXPECT_FALSE(done(w)) << "done: " << w;
  if (!c.console.empty()) {
    EXPECT_TRUE(rig.log.contains(c.console)) << c.console;
  }
  if (c.check) c.check(rig);
  rig.run_ms(100);  // the info line shows a moment after the tap
  EXPECT_EQ(rig.core->gui_core()->info_text(), c.info.empty() ? shown : c.info);
  EXPECT_EQ(rig.plays() - plays, c.sounds);
}

TEST_F(CoreTap, TargetLayerAndTheStateItWrites) {
  CoreRig rig;
  rig.start_world("Layers");
  const break_anim& brk = rig.core->rules()->breaking();
  for (int l = 1; l <= 6; ++l) rig.put(kCol, kRow, l, 0);
  rig.put(kCol, kRow, 1, 203);
  rig.put(kCol, kRow, 6, 30);

  // Nothing held counts as the bare hand; an empty edit layer digs the lowest layer that holds a block.
  rig.core->equipped = "none";
  rig.core->spawn_destroy(kCol, kRow, kX, kY);
  EXPECT_EQ(rig.core->equipped, "hand");
  ASSERT_TRUE(brk.digging());
  EXPECT_EQ(brk.dig().tgt_lyr, 1);
  EXPECT_EQ(rig.core->last_dug, "stone");

  rig.put(kCol, kRow, 1, 0);
  rig.put(kCol, kRow, 6, 0);
  rig.core->equipped = "cobblestone";
  rig.core->edit_layer = 1;
  rig.core->spawn_destroy(kCol, kRow, kX, kY);
  EXPECT_EQ(rig.tiles.getTileAt(kCol, kRow, 1)->tile, rig.core->dt()->data.id("cobblestone"));
  EXPECT_EQ(rig.tiles.getTileAt(kCol, kRow, 2)->tile, 0);
  EXPECT_EQ(rig.core->last_spawned, "cobblestone");

  // A cell outside the map ends the tap.
  rig.core->equipped = "wood_pickaxe";
  rig.core->spawn_destroy(100000, kRow, 0, 0);
  EXPECT_FALSE(brk.digging());
}
