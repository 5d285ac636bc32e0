/*
 * Loads and saves the three inventory lists through two shared templates, one for reading and one
 * for writing. The public methods only choose the file, the row type and the row codec. Nothing is
 * kept between calls, so the rows belong to the caller.
 */
#include "save/save_inv.h"

#include "save/store_file.h"
#include "save/world_paths.h"

namespace zandri {

namespace {

// The list of a file, when it holds one ({} counts as an empty list).
std::optional<eng::Json> read_list(const StoreText& text) {
  if (!text.usable()) return std::nullopt;
  if (text.value.is_array()) return text.value;
  if (text.value.is_object() && text.value.empty()) return eng::Json::array();
  return std::nullopt;
}

}  // namespace

// Nothing and an empty vector mean different things to the caller: nothing is a refused name, an
// unusable file or a value that is no list, while an empty vector is a list from which no row was
// kept.
template <class Row, class Decode>
std::optional<std::vector<Row>> SaveInv::load_rows(std::string_view world, std::string_view file,
                                                   Decode decode) const {
  const auto checked = WorldName::make(world);
  auto path = checked ? world_path(files_, *checked, file) : std::nullopt;
  if (!path) {
    console_.print(refused_name_line(file, world));
    return std::nullopt;
  }
  const StoreText text = read_store_file(*path, console_);
  auto list = read_list(text);
  if (!list) {
    // An unusable text adds no line here; only readable content of the wrong kind is reported.
    if (text.usable()) report_unread(*path, console_, "holds no list");
    return std::nullopt;
  }
  std::vector<Row> rows;
  DropLog drops;
  for (const auto& j : *list) {
    std::string why;
    // The decoder gives either a row or a reason in `why`, so one bad row costs only itself and
    // the kept rows stay in file order.
    if (std::optional<Row> row = decode(j, why)) {
      rows.push_back(std::move(*row));
    } else {
      drops.add(why);
    }
  }
  drops.report(console_, *path);
  return rows;
}

std::optional<std::vector<SlotRow>> SaveInv::load_actionBar(std::string_view world) const {
  // The lambda binds this grid's slot count, 9 here against 30 for the backpack, since load_rows
  // knows no grid size.
  return load_rows<SlotRow>(world, kActionBarFile, [](const eng::Json& j, std::string& why) {
    return decode_slot_row(j, kHotBarSlots, why);
  });
}

std::optional<std::vector<SlotRow>> SaveInv::load_inv(std::string_view world) const {
  return load_rows<SlotRow>(world, kInventoryFile, [](const eng::Json& j, std::string& why) {
    return decode_slot_row(j, kBackpackSlots, why);
  });
}

std::optional<std::vector<ArmorRow>> SaveInv::load_armor(std::string_view world) const {
  return load_rows<ArmorRow>(world, kArmorFile, decode_armor_row);
}

template <class Row>
bool SaveInv::write(std::string_view world, std::string_view file, const std::vector<Row>& rows,
                    eng::Json (*encode)(const Row&)) const {
  // An empty name fails without a console line, unlike a name that is refused below.
  if (world.empty()) return false;
  const auto checked = WorldName::make(world);
  auto path = checked ? world_path(files_, *checked, file) : std::nullopt;
  if (!path) {
    console_.print(refused_name_line(file, world));
    return false;
  }
  // Made an array up front so that no rows are written as [] and not as null.
  eng::Json j = eng::Json::array();
  for (const auto& row : rows) j.push_back(encode(row));
  return write_store_file(*path, j, console_);
}

bool SaveInv::save_actionBar(std::string_view world, const std::vector<SlotRow>& rows) const {
  return write(world, kActionBarFile, rows, encode_slot_row);
}

bool SaveInv::save_inv(std::string_view world, const std::vector<SlotRow>& rows) const {
  return write(world, kInventoryFile, rows, encode_slot_row);
}

bool SaveInv::save_armor(std::string_view world, const std::vector<ArmorRow>& rows) const {
  return write(world, kArmorFile, rows, encode_armor_row);
}

}  // namespace zandri
