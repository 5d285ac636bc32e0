/*
 * Draws a panel with a heading and five rows, each with an ore's name at the left and its count at
 * the right. The names come from keys and the counts from kOres by the same index, so both arrays
 * must keep the same order.
 */
#include "menus/game/stats_menu.h"

#include "game/game_core.h"
#include "game/world.h"
#include "menus/game/menu_kit.h"
#include "save/save_stats.h"

namespace zandri {

std::string StatsMenu::ore_value(PlayerRecord* record, const std::string& ore) {
  if (!record) return "No Data";
  std::optional<OreCounter>* c = record->ore(ore);
  // Covers both a null pointer and an empty counter. With 3 mined of 40 the result below is "3 /
  // 40".
  if (!c || !*c) return "No Data";
  return std::to_string((*c)->mined) + " / " + std::to_string((*c)->total);
}

void StatsMenu::init_statsMenu() {
  open_frame(kit_.text(lang_key("statisticsTitle")), "back_st");
  // Emptied so that opening the screen again does not add to the texts of the last time.
  values_.clear();
  const float w = right_ - left_ - 110, h = bot_ - top_ - 115;
  auto panel = kit_.gfx().newRect(*group_, GameKit::kMidX, GameKit::kMidY, w, h);
  panel->setFillColor(0, 0, 0, 0.7f);
  const float ptop = GameKit::kMidY - h / 2, pleft = GameKit::kMidX - w / 2, pright = GameKit::kMidX + w / 2;
  kit_.add_text(*group_, kit_.text(lang_key("blocksDestroyed")), 14, 0.7f, GameKit::kMidX, ptop + 10);
  PlayerRecord* record = kit_.world.stores.stats.get_stats();
  const std::string_view keys[5] = {lang_key("diamond_ore"), lang_key("emerald_ore"), lang_key("gold_ore"),
                                    lang_key("iron_ore"), lang_key("coal_ore")};
  for (int i = 0; i < 5; ++i) {
    // The rows are 15 apart, from ptop + 35 to ptop + 95.
    const float y = ptop + 20 + 15.0f * static_cast<float>(i + 1);
    auto name = kit_.add_text(*group_, kit_.text(keys[i]), 14, 0.5f, pleft + 5, y);
    // The name is anchored at its left end and the value at its right end, so texts of different
    // lengths still line up with the panel's sides.
    name->anchorX = 0;
    auto value = kit_.add_text(*group_, ore_value(record, kOres[i]), 14, 0.5f, pright - 5, y);
    value->anchorX = 1;
    values_.push_back(value);
  }
}

}  // namespace zandri
