// The thirteen mob kinds as the mob list draws them: each kind's skeleton export, its skin images and
// atlases, its scale as an adult and as a baby, how far above its point it is placed and the game
// fields it starts with. What a kind does beyond the common life of every mob is its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandri {

struct MobKind {
  enum class Lift { Always, UnlessSilent, UnlessSilentBaby };
  struct Skin {
    std::string atlas;              // the atlas that cuts it
    std::string file;               // below the pack's textures folder; empty: the mob's own skin
    std::string default_file = {};  // the name in the default pack, when it differs
  };

  std::string name;
  std::string skeleton;  // the export
  float scale = 1;
  std::optional<float> baby_scale;  // nothing: a baby is drawn at the adult size
  double lift = 0;
  Lift lift_rule = Lift::Always;
  bool ages = true;  // takes the asked age (baby or adult); otherwise always adult
  double speed = 0.5;
  std::vector<Skin> skins;          // the main one first; a part takes the last that holds it
  std::vector<std::string> items;   // parts drawn as item images
  std::vector<std::string> hidden;  // parts hidden at creation
  // Its images are the same for every mob and must be found at the start: without them the kind
  // cannot be made. The kinds whose images differ per mob are looked up per image.
  bool fixed_images = true;
  std::string skin_folder;                // kinds whose skin is chosen per mob (cat, villager)
  std::vector<std::string> skin_choices;  // the skins one is picked from
  // The fields the kind starts with.
  bool breeds = true;     // has a breeding counter
  bool grows = false;     // has a growth counter
  bool keyed = true;      // starts with a pair key of 0
  bool shoots = false;    // has a shot counter
  bool tameable = false;  // has a tame field
};

// The kind of that name, or nothing.
const MobKind* find_kind(std::string_view name);
const std::vector<MobKind>& mob_kinds();

}  // namespace zandri
