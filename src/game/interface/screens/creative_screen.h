// The creative catalogue: eight tabs of item lists, a scrolling grid of the chosen list and the hot
// bar, over the inventory board. A tap on an item puts one of it into the hot bar (or the backpack);
// a tap on a hot-bar slot deletes its stack. The world keeps running while it is open.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/creative_data.h"
#include "engine/objects.h"
#include "game/interface/screens/inv_kit.h"

namespace zandri {

struct World;
class core_grid;
class InvCatalogue;

class creative_menu {
 public:
  static constexpr const char* kScreen = "creative_menu";
  struct Tab {
    const char* icon;
    const char* list;
  };
  static constexpr std::array<Tab, 8> kTabs{{{"grass_side", "blocks"},
                                             {"iron_ingot", "items"},
                                             {"crafting_table_front", "decor"},
                                             {"apple", "food"},
                                             {"stone_pickaxe", "tools"},
                                             {"stone_sword", "weapon"},
                                             {"iron_chestplate", "armor"},
                                             {"sheep", "eggs"}}};
  static constexpr double kBox = 40;  // boxes are 40 points apart both ways

  creative_menu(InvKit& kit, World& world, core_grid& grids, const InvCatalogue& cat);
  ~creative_menu();
  creative_menu(const creative_menu&) = delete;
  creative_menu& operator=(const creative_menu&) = delete;

  // `origin` "chest": opened from the overlay's button.
  void init_creative(const std::optional<std::string>& origin);
  // Closes the catalogue; nothing when it is not open.
  void kill_group();
  bool is_open() const { return open_; }

  // Shows tab 1 to 8 from the top of its list.
  void choose_tab(int tab);
  // Builds the boxes of a list into the list group, replacing the ones shown.
  void create_list(const std::vector<std::string>& items);
  // The close button's press: closes with the chest sound when opened from the overlay, else with a
  // click and opens the inventory.
  void press_close();

  // Scrolling of the list by a touch on the list panel (y in content points, time in ms).
  void scroll_touch(const std::string& phase, double y, double time_ms);
  // One frame: the glide and the limits.
  void frame();

  int tab() const { return tab_; }
  const std::vector<std::string>& shown_items() const { return items_; }
  // The centre of box i (from 1) on the screen, with the scroll.
  std::pair<double, double> box_centre(int i) const;
  double offset() const { return offset_; }
  double velocity() const { return velocity_; }
  const Edges& panel() const { return panel_; }
  const creative_list& lists() const { return lists_; }

 private:
  struct Box {
    std::string item;
    eng::ObjectRef bg, picture;
  };
  void clear_boxes();
  void draw_tabs();
  bool scrolls() const;
  void place_list();

  InvKit& kit_;
  World& world_;
  core_grid& grids_;
  const InvCatalogue& cat_;
  creative_list lists_;
  bool open_ = false;
  std::optional<std::string> origin_;
  int tab_ = 1;
  std::vector<std::string> items_;
  std::vector<Box> boxes_;
  Edges board_, panel_;
  double offset_ = 0, velocity_ = 0;
  double touch_dist_ = 0, touch_time_ = 0, touch_offset_ = 0;
  bool touching_ = false;
  std::optional<int> frame_hook_;
  eng::GroupRef group_, blocker_, list_;
  struct TabView {
    eng::ImageRef light, dark;
    eng::ObjectRef icon;
    Edges at;
    bool held = false;
  };
  std::array<TabView, 8> tabs_{};
  WidgetRef close_;
};

}  // namespace zandri
