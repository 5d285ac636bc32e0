// The crafting panel: shown in the inventory screen's right-hand panel in place of the backpack. It
// lists the recipes of one category as tiles, green when the hot bar and backpack hold enough of
// every ingredient and red when not, works out the most the player can make, and hands a chosen
// recipe to the craft dialog. Kind "simple" is the inventory's small crafting (no weapons tab);
// "complex" is the crafting table.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/objects.h"
#include "game/interface/screens/inv_board.h"

namespace zandri {

class ScreenKit;
class craft_confirm;
struct Recipe;

// One listed recipe.
struct CraftTile {
  std::string result;
  int qty = 1;
  bool available = false;
  int max = 0;  // the most items that can be made: whole batches times the batch size
  float x = 0, y = 0;
  eng::ImageRef bg;
};

// Whether the inventory totals ([key, count]) hold enough of every ingredient, and the most items
// they make. What the result itself adds to a total (`by_id`, the totals by item id) does not count
// for an ingredient it would stand in for.
std::pair<bool, int> craft_availability(const std::string& result, const Recipe& recipe,
                                        const std::vector<std::pair<std::string, int>>& totals,
                                        const std::vector<std::pair<std::string, int>>& by_id);

class simple_crafting {
 public:
  static constexpr const char* kCategories[] = {"blocks", "items", "decor", "foods", "tools", "weapons"};

  simple_crafting(ScreenKit& kit, craft_confirm& dialog);
  ~simple_crafting();

  // Opens the panel on "blocks" within the panel's edges.
  void init_smpcraft(const Edges& panel, const std::string& kind = "simple");
  void create_craftList(const std::string& category);
  void kill_craft();
  // After a craft: the tiles of the category again, with fresh totals; the scroll stays.
  void remote_update(const std::optional<std::string>& category);
  void clean_crafting();

  // The open category; nothing while the panel is closed.
  const std::optional<std::string>& current_tab() const { return current_tab_; }
  const std::string& kind() const { return kind_; }
  const std::vector<CraftTile>& tiles() const { return tiles_; }
  // A tap on tile k (from 0).
  void tap_tile(size_t k);
  // The completed press of tab i (from 1).
  void press_tab(int i);
  bool tab_shown(int i) const;
  // The scroll: the tile group's offset and speed, one frame of glide and limits, and the touch.
  float list_y() const;
  double speed() const { return speed_; }
  void frame();
  bool scroll_touch(const eng::Event& e);
  // The bounds of tab i's image on the screen.
  eng::Bounds tab_bounds(int i) const;

 private:
  struct Tab {
    eng::ImageRef light, dark;
    eng::ObjectRef icon;
  };
  void select_look(int i);
  bool tab_touch(int i, const eng::Event& e);
  float tile_group_height() const;

  ScreenKit& kit_;
  craft_confirm& dialog_;
  Edges panel_;
  std::string kind_ = "simple";
  std::optional<std::string> current_tab_;
  std::vector<CraftTile> tiles_;
  std::vector<Tab> tabs_;
  eng::GroupRef group_, tiles_group_;
  eng::ObjectRef scroll_area_;
  std::optional<int> frame_hook_;
  int pressed_tab_ = 0;
  // The scroll touch: the finger's offset to the group, when it began and the group's y then.
  double grab_ = 0, began_ = 0, began_y_ = 0, speed_ = 0;
  int scroll_touch_id_ = 0;
};

}  // namespace zandri
