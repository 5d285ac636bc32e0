// The armour module: one image sheet a material and layer from the selected texture pack, and the
// one-frame sprites (armour pieces) drawn over the player.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/armor_data.h"
#include "engine/console.h"
#include "engine/graphics.h"

namespace zandri {

// A sprite showing one armour frame; `name` of the sprite is the frame name.
struct ArmorPiece {
  eng::SpriteRef sprite;
  std::string cls;  // the material it was made for
  explicit operator bool() const { return sprite != nullptr; }
};

class ArmorData {
 public:
  ArmorData(eng::Graphics& gfx, eng::Console& console, std::string default_pack)
      : gfx_(gfx), console_(console), default_pack_(std::move(default_pack)) {}

  // Builds the sheet table and the sequence list afresh, with the nearest-pixel filter, then sets
  // the filter back to the draw mode ("linear" or "nearest").
  void create_armorSheets(std::string_view pack, std::string_view draw_mode);
  // A hidden piece of that material and frame, or nothing for a frame neither layer holds.
  ArmorPiece get_armorFrame(eng::Group& parent, std::string_view material, std::string_view frame_name);

  const std::map<std::string, eng::SheetRef, std::less<>>& armorSheet_tbl() const { return sheets_; }
  const std::vector<eng::SequenceData>& sequences() const { return sequences_; }

 private:
  eng::Graphics& gfx_;
  eng::Console& console_;
  std::string default_pack_;
  std::map<std::string, eng::SheetRef, std::less<>> sheets_;
  std::vector<eng::SequenceData> sequences_;
};

}  // namespace zandri
