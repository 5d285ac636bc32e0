// The tap action's decision order on a table of held items and targets.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>

#include "core_rig.h"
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
  // Calls made to the modules in stand-ins, in this order, and the block rules' work ("rules.X", by
  // what the map, the break animation and the loose items show: see `rules_work`).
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

MobInfo mob(const char* kind, const char* fur = "full", const char* tame = "wild") {
  return {7, kind, fur, tame};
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
       nullptr,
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
       {"rules.destroy"}},
      {"shears shear a sheep",
       "survival",
       "shears",
       0,
       [](CoreRig& r) { dynamic_cast<StandinMobs*>(r.core->core_mob())->mob = mob("sheep"); },
       {"mobs.shear_sheep"},
       {"mobs.hit_mob"}},
      {"shears hit another mob",
       "survival",
       "shears",
       0,
       [](CoreRig& r) { dynamic_cast<StandinMobs*>(r.core->core_mob())->mob = mob("cow"); },
       {"mobs.hit_mob"},
       {"mobs.shear_sheep"}},
      {"a bowl milks a full mooshroom",
       "survival",
       "bowl",
       0,
       [](CoreRig& r) {
         hold(r, "bowl");
         dynamic_cast<StandinMobs*>(r.core->core_mob())->mob = mob("mooshroom");
       },
       {"mobs.hide_shrooms"},
       {"rules.spawn_object"},
       "Mushroom Stew",  // the name of the new held item
       "",
       [](CoreRig& r) {
         EXPECT_EQ(in_bar(r, "mushroom_stew"), 1);
         EXPECT_EQ(in_bar(r, "bowl"), 0);
       }},
      {"a tool hits a mob",
       "survival",
       "wood_sword",
       203,
       [](CoreRig& r) { dynamic_cast<StandinMobs*>(r.core->core_mob())->mob = mob("zombie"); },
       {"mobs.hit_mob"},
       {"rules.destroy"}},
      {"the bare hand mounts a horse",
       "survival",
       "hand",
       0,
       [](CoreRig& r) { dynamic_cast<StandinMobs*>(r.core->core_mob())->horse = mob("horse"); },
       {},
       {"rules.destroy"}},
      {"a tool takes a horse's saddle off",
       "survival",
       "wood_pickaxe",
       0,
       [](CoreRig& r) { dynamic_cast<StandinMobs*>(r.core->core_mob())->horse = mob("horse"); },
       {},
       {"rules.destroy"}},
      {"a saddle saddles a horse",
       "survival",
       "saddle",
       0,
       [](CoreRig& r) { dynamic_cast<StandinMobs*>(r.core->core_mob())->horse = mob("horse"); },
       {},
       {"rules.spawn_object"}},
      {"any other item mounts a horse",
       "survival",
       "dirt",
       0,
       [](CoreRig& r) { dynamic_cast<StandinMobs*>(r.core->core_mob())->horse = mob("horse"); },
       {},
       {"rules.spawn_object"}},
      {"a tame wolf sits",
       "survival",
       "dirt",
       0,
       [](CoreRig& r) { dynamic_cast<StandinMobs*>(r.core->core_mob())->mob = mob("wolf", "full", "tame"); },
       {"mobs.wolf_sit"},
       {"rules.spawn_object"}},
      {"no eating in creative", "creative", "apple", 0, nullptr, {"rules.spawn_object"}, {}},
      {"an iron block checks for a golem",
       "survival",
       "iron_block",
       0,
       nullptr,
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
       "in-game screen not available: crafting table"},
      {"a chest opens",
       "survival",
       "hand",
       137,
       nullptr,
       {},
       {"rules.destroy"},
       "",
       "in-game screen not available: chest at 10,20"},
      {"a furnace opens",
       "survival",
       "dirt",
       31,
       nullptr,
       {},
       {"rules.spawn_object"},
       "",
       "in-game screen not available: furnace at 10,20"},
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
  rig.trace.calls.clear();
  const size_t plays = rig.plays();

  rig.core->spawn_destroy(kCol, kRow, kX, kY);

  const std::vector<std::string> work = rules_work(rig, c, dug);
  auto of_rules = [](const std::string& w) { return w.rfind("rules.", 0) == 0; };
  auto done = [&work](const std::string& w) { return std::find(work.begin(), work.end(), w) != work.end(); };
  for (const auto& w : c.expect) {
    if (of_rules(w)) {
      EXPECT_TRUE(done(w)) << "not done: " << w;
    }
  }
  for (const auto& w : c.absent) {
    if (of_rules(w)) {
      EXPECT_FALSE(done(w)) << "done: " << w;
    }
  }
  int at = -1;
  for (const auto& call : c.expect) {
    if (of_rules(call)) continue;
    auto it = std::find(rig.trace.calls.begin() + (at + 1), rig.trace.calls.end(), call);
    EXPECT_NE(it, rig.trace.calls.end()) << "missing or out of order: " << call;
    if (it != rig.trace.calls.end()) at = static_cast<int>(it - rig.trace.calls.begin());
  }
  for (const auto& call : c.absent) {
    if (!of_rules(call)) {
      EXPECT_FALSE(rig.trace.has(call)) << "unexpected: " << call;
    }
  }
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
