/*
 * Cuts the armour images of a texture pack into frame sheets and hands out hidden sprites that
 * show one frame of them. create_armorSheets fills a sheet map and a sequence list under shared
 * names, and get_armorFrame looks both up by a name joined from material and layer number, so it
 * yields empty pieces until the sheets exist.
 */
#include "data/armor_sheets.h"
#include "data/sheet_options.h"

#include "engine/files.h"

namespace zandri {

void ArmorData::create_armorSheets(std::string_view pack, std::string_view draw_mode) {
  sheets_.clear();
  sequences_.clear();
  gfx_.setMagFilter(eng::Filter::Nearest);
  auto exists = [this](const std::string& p) { return gfx_.imageSize(p).has_value(); };
  for (const auto& src : armor_sheet_sources(pack, default_pack_, exists)) {
    const auto& table = src.layer == 1 ? armor_skin_layer1() : armor_skin_layer2();
    auto sheet = gfx_.newImageSheet(src.path, sheet_options(table));
    if (!sheet) {
      // An image that fails to load costs only its own sheet: the loop goes on, and get_armorFrame
      // returns an empty piece for that name.
      console_.print("no armour image " + src.path);
      continue;
    }
    sheets_[src.sheet] = sheet;
    eng::SequenceData seq;
    seq.name = src.sheet;
    // The sequence spans the layer's whole frame table, so that setFrame can later pick a frame by
    // its table index.
    seq.start = 1;
    seq.count = table.numFrames();
    seq.sheet = sheet;
    sequences_.push_back(seq);
  }
  gfx_.setMagFilter(std::string(draw_mode));
}

ArmorPiece ArmorData::get_armorFrame(eng::Group& parent, std::string_view material,
                                     std::string_view frame_name) {
  const auto layer = armor_layer_of(frame_name);
  if (!layer) return {};
  const std::string sheet_name = std::string(material) + std::to_string(*layer);
  auto it = sheets_.find(sheet_name);
  if (it == sheets_.end()) return {};
  const auto& table = *layer == 1 ? armor_skin_layer1() : armor_skin_layer2();
  auto sprite = gfx_.newSprite(parent, it->second, sequences_);
  if (!sprite) return {};
  sprite->setSequence(sheet_name);
  sprite->setFrame(*table.getFrameIndex(frame_name));
  sprite->name = std::string(frame_name);
  sprite->isVisible = false;
  return {sprite, std::string(material)};
}

}  // namespace zandri
