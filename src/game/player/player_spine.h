// The player's three skeletal views (right, left, back), built from the chosen skin, the armour
// sheets and the held item's image; head and arm aiming, leg locks, armour and the held item.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/map_values.h"
#include "engine/engine.h"
#include "engine/skeleton.h"
#include "game/player/player_values.h"
#include "libs/skeleton_binding.h"

namespace zandri {

class Player;
struct World;

// A view set, completed by the player core into the live player.
struct PlayerEntry {
  eng::GroupRef right, left, back;
  std::unique_ptr<DisplaySkeleton> right_base, left_base, back_base;
  std::unique_ptr<eng::skel::AnimationState> right_anim, left_anim, back_anim;

  bool main = true;
  std::string animation;
  std::string side = "right";
  bool isSleeping = false;
  bool on_horse = false;
  std::optional<int> horse;
  std::string inFluid = "none";
  int burnTimer = 0;
  std::optional<int> lastY;
  std::optional<MapPoint> teleport;      // the landing point while a teleport runs
  std::optional<std::string> sideAlpha;  // the view shown when it started
  eng::Timer ct;
  double headRotation = 0, armRotation = 0, bowX = 0;
  PlayerBody body;  // the back view's movement state

  DisplaySkeleton* base(std::string_view view);
  eng::skel::AnimationState* anim(std::string_view view);
  eng::GroupRef group(std::string_view view) const;
};

// Draw-order positions (from 1) of the held item and of what is hidden with it.
inline constexpr int kHeldRight = 18, kHeldLeft = 4;
inline constexpr int kHiddenRight[2] = {18, 21};
inline constexpr int kHiddenLeft[2] = {4, 5};

bool in_head_set(std::string_view name);
bool in_arm_set(std::string_view name);
bool in_leg_set(std::string_view name);
bool never_an_item(std::string_view name);
// The armour kind ("helmet", "chestplate", "leggings", "boots") of an armour part, or nothing.
std::optional<std::string> armor_kind_of_part(std::string_view part);

class PlayerSpine {
 public:
  static constexpr std::string_view kRight = "root_lib/data/player_data/player_animationDataRight.json";
  static constexpr std::string_view kLeft = "root_lib/data/player_data/player_animationDataLeft.json";
  static constexpr std::string_view kBack = "root_lib/data/player_data/player_animationDataBack.json";

  PlayerSpine(eng::Engine& engine, Player& player, World& world)
      : eng_(engine), player_(player), world_(world) {}
  ~PlayerSpine();

  void init_playerSpine();
  bool loaded() const { return right_data_ && left_data_ && back_data_; }
  // A new view set at a level point, on tile layer 3, all three views shown (the caller hides two).
  std::shared_ptr<PlayerEntry> create_player(const std::string& skin, double x, double y);
  void run_spine(double dt);

  // "right", "left" or "back": the first view set with a view at alpha exactly 1; nothing during fades.
  std::optional<std::string> visible_side() const;

  void update_headRot(PlayerEntry& p, double x, double y);
  void reset_rotation(PlayerEntry& p);
  std::optional<double> get_headRot(PlayerEntry& p);
  void aim(PlayerEntry& p, double x, double y);
  void update_armsRot(PlayerEntry& p, double x, double y);
  void reset_arms(PlayerEntry& p);
  void lock_legs(PlayerEntry& p);
  void unlock_legs(PlayerEntry& p);

  void update_armr(const std::string& kind, const std::string& item, const std::optional<eng::Color>& colour);
  void remove_armr(int slot);
  void update_equipped(const std::string& item, const std::optional<eng::Color>& colour);
  void hide_held();
  void update_itemLoc();
  eng::ObjectRef get_arm();
  void clean_spine();

  const std::vector<std::shared_ptr<PlayerEntry>>& players() const { return players_; }
  struct ArmorImage {
    eng::ObjectRef obj;
    std::string part;
  };
  const std::vector<ArmorImage>& armor() const { return armor_; }

 private:
  eng::ObjectRef create_image(DisplaySkeleton& view, const std::string& skin, eng::skel::RegionAttachment& a);
  void aim_angle_images(DisplaySkeleton& view, bool (*in_set)(std::string_view),
                        const std::function<void(SkelImage&)>& fn);
  PlayerEntry* visible_player(std::string* side);

  eng::Engine& eng_;
  Player& player_;
  World& world_;
  std::shared_ptr<const eng::skel::SkeletonData> right_data_, left_data_, back_data_;
  std::vector<std::shared_ptr<PlayerEntry>> players_;
  std::vector<ArmorImage> armor_;
  std::optional<eng::Color> held_colour_;  // the tint of the held item's slot
  std::vector<eng::Timer> timers_;
};

}  // namespace zandri
