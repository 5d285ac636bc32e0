// The catalogue queries the block rules ask: one property of a block, tool or mob, nothing when the
// name is unknown or the property absent. A read-only view over the game's loaded content.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/catalogue_json.h"
#include "data/entity_data.h"
#include "data/mob_data.h"
#include "data/tool_data.h"

namespace zandri {

class block_catalogue {
 public:
  block_catalogue(const entity_data& dt, const tool_data& td, const mob_data& md)
      : dt_(dt), td_(td), md_(md) {}

  std::optional<std::string> name_of(int id) const;  // the block name of a tile id
  std::optional<int> id(const std::string& name) const;
  std::optional<double> hardness(const std::string& name) const;
  std::optional<std::string> best(const std::string& name) const;
  std::optional<std::vector<int>> drops(const std::string& name) const;  // per tier
  std::optional<std::string> block_class(const std::string& name) const;
  std::optional<std::string> snd(const std::string& name) const;
  std::optional<std::string> bgBlock(const std::string& name) const;
  std::optional<std::string> stage(const std::string& name) const;
  std::optional<std::string> db(const std::string& name) const;
  bool no_bg(const std::string& name) const;
  std::optional<std::string> type(const std::string& name) const;
  bool bg(const std::string& name) const;
  std::optional<int> lyr(const std::string& name) const;
  std::optional<std::vector<DropRow>> drop(const std::string& name) const;
  std::optional<std::string> mat(const std::string& name) const;
  std::optional<Rgb3> color(const std::string& name) const;
  std::optional<std::string> variant(const std::string& name) const;
  bool pass(int id) const;
  std::optional<int> toolTbl(const std::string& tier_word) const;
  // The block of a dye's colour.
  std::optional<std::string> color_glass(const std::string& dye) const;
  std::optional<std::string> color_wool(const std::string& dye) const;
  std::optional<std::string> color_clay(const std::string& dye) const;
  // The tool catalogue.
  std::optional<std::string> tool_class(const std::string& item) const;
  std::optional<Rgb3> tool_color(const std::string& item) const;
  // The mob catalogue: a kind has a display name.
  bool is_mob(const std::string& name) const;
  std::optional<std::vector<DropRow>> mob_drop(const std::string& kind) const;
  std::optional<std::string> mob_food(const std::string& kind) const;

 private:
  template <class T>
  std::optional<T> field(const std::string& name, std::optional<T> ItemRecord::*f) const {
    const ItemRecord* r = dt_.data.find(name);
    return r ? r->*f : std::nullopt;
  }

  const entity_data& dt_;
  const tool_data& td_;
  const mob_data& md_;
};

}  // namespace zandri
