// The skin data module: finds player skins (built in or imported), tells their format by size,
// hands out the frame of any body part, builds front-view preview figures and draws the worn
// armour over the inventory figure.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/armor_sheets.h"
#include "data/imported_skins.h"
#include "data/skin_formats.h"
#include "engine/files.h"
#include "engine/graphics.h"

namespace zandri {

// `skin_frame`: what `get_frame` gives for one body part.
struct SkinFrame {
  eng::SheetRef sheet;                 // the skin file cut by its format
  std::vector<eng::SequenceData> seq;  // the format's one sequence
  std::optional<int> frame;            // nothing when the format has no such part
  std::string sequence;                // the format key, also the sequence's name
};

// Where a skin file was found.
struct SkinLocation {
  eng::Dir dir;
  std::string path;  // relative to that directory
};

struct SkinRecord {
  std::string name;
  std::string format;
  SkinLocation where;
};

// A worn armour piece: slot name ("helmet", "chestplate", "leggings", "boots"), item id, colour.
struct WornArmor {
  std::string slot;
  std::string item;
  std::optional<eng::Color> colour;
};

class SkinData {
 public:
  // `kind_of` gives an armour item's material (the tool table's `_kind`).
  using KindOf = std::function<std::optional<std::string>(std::string_view item)>;
  SkinData(eng::Graphics& gfx, const eng::Files& files, ArmorData& armor, KindOf kind_of)
      : gfx_(gfx), files_(files), armor_(armor), kind_of_(std::move(kind_of)) {}

  // Built-in names from "textures/player_skins/", any other from "imported_skins/" when an entry
  // there contains the name (a "." of the name matching any character); nothing otherwise.
  std::optional<SkinLocation> locate(std::string_view name) const;
  // The format key of a located skin, found from its image's pixel size.
  std::optional<std::string> format_of(const SkinLocation& where) const;

  SkinFrame get_frame(std::optional<std::string_view> skin, std::string_view part);
  std::vector<SkinRecord> get_types(const std::vector<std::string>& names) const;
  // Every imported skin (in folder order) and then the ten built-in ones, as preview figures named
  // after their files, made in `parent`. Starts a new preview list.
  std::vector<eng::GroupRef> search_skins(eng::Group& parent, std::string_view draw_mode);
  // Removes earlier figures, builds the figure of one skin in `parent` and the worn armour, whose
  // group (in `stage`) is placed at x, y.
  eng::GroupRef create_player(eng::Group& parent, eng::Group& stage, std::string_view skin, float x, float y,
                              const std::vector<WornArmor>& worn);
  eng::GroupRef load_armorSkin(eng::Group& stage, std::string_view slot, std::string_view item,
                               std::optional<eng::Color> colour);
  void clear_armr(int slot_index);
  void color_armor(int slot_index, eng::Color colour);
  std::optional<bool> delete_imported(std::string_view name) { return zandri::delete_imported(files_, name); }
  void kill_armor();
  void kill_players();

  const std::vector<eng::GroupRef>& previews() const { return previews_; }
  struct Piece {
    eng::SpriteRef sprite;
    int indx;
    std::string name;  // the slot name
  };
  const std::vector<Piece>& armor_pieces() const { return pieces_; }
  const eng::GroupRef& armor_group() const { return armor_group_; }

 private:
  eng::SheetRef sheet_of(const SkinLocation& where, const std::string& format);
  eng::GroupRef build_figure(eng::Group& parent, const eng::SheetRef& sheet, const std::string& format);

  eng::Graphics& gfx_;
  const eng::Files& files_;
  ArmorData& armor_;
  KindOf kind_of_;
  std::vector<eng::GroupRef> previews_;
  std::vector<Piece> pieces_;
  eng::GroupRef armor_group_;
};

}  // namespace zandri
