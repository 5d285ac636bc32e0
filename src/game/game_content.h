// The game's content, loaded once per run and shared by every world the run visits: the block, tool
// and mob catalogues, the recipes, the world content, the item pictures, the armour sheets and the
// skins.
// A world start only tells it the language and texture pack in force.
#pragma once

#include <optional>
#include <string>

#include "data/armor_sheets.h"
#include "data/entity_data.h"
#include "data/item_image_lookup.h"
#include "data/item_images.h"
#include "data/mob_data.h"
#include "data/recipie_data.h"
#include "data/skin_data.h"
#include "data/tool_data.h"
#include "data/world_content.h"
#include "engine/engine.h"

namespace zandri {

struct GameContent {
  explicit GameContent(eng::Engine& engine)
      : dt(engine.files, engine.console),
        td(engine.files, engine.console),
        md(engine.files, engine.console),
        recipes(engine.files, engine.console),
        world(engine.files, engine.console),
        lookup(dt, td, md),
        sprites(engine.graphics, lookup, "dirozoz_uduzu"),
        armor(engine.graphics, engine.console, "dirozoz_uduzu"),
        skins(engine.graphics, engine.files, armor,
              [this](std::string_view item) -> std::optional<std::string> {
                const ToolRecord* rec = td.td.find(item);
                return rec ? rec->kind : std::nullopt;
              }) {
    dt.init_data("english");
    td.init_data("english");
  }
  GameContent(const GameContent&) = delete;
  GameContent& operator=(const GameContent&) = delete;

  // The language of a world about to start.
  void use_language(const std::string& language) {
    dt.update_lang(language);
    td.update_lang(language);
  }
  // The texture pack of a world about to start: the item pictures are indexed again only for a new one.
  void use_pack(const std::string& pack) {
    if (pack != pack_) {
      pack_ = pack;
      sprites.init_index(pack.empty() ? std::nullopt : std::optional<std::string>(pack));
    }
  }

  // The item image factory's start for a world: indexed afresh with the world's pack.
  void start_item_images(const std::string& pack) {
    pack_ = pack;
    sprites.init_index(pack.empty() ? std::nullopt : std::optional<std::string>(pack));
  }
  // The armour sheets' start for a world: made afresh from the world's pack.
  void start_armor(const std::string& pack, const std::string& draw_mode) {
    armor.create_armorSheets(pack, draw_mode);
  }

  entity_data dt;
  tool_data td;
  mob_data md;
  recipie_data recipes;  // what the inventory crafts
  world_content world;
  CatalogueImageLookup lookup;
  ItemSprites sprites;
  ArmorData armor;
  SkinData skins;

 private:
  std::optional<std::string> pack_;
};

}  // namespace zandri
