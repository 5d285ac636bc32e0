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

std::optional<std::vector<SlotRow>> SaveInv::load_slots(std::string_view world, std::string_view file,
                                                        int slots) const {
  auto path = world_path(files_, world, file);
  if (!path) {
    console_.print(refused_name_line(file, world));
    return std::nullopt;
  }
  auto list = read_list(read_store_file(*path, console_));
  if (!list) return std::nullopt;
  std::vector<SlotRow> rows;
  DropLog drops;
  for (const auto& j : *list) {
    std::string why;
    if (auto row = decode_slot_row(j, slots, why)) {
      rows.push_back(std::move(*row));
    } else {
      drops.add(why);
    }
  }
  drops.report(console_, *path);
  return rows;
}

std::optional<std::vector<SlotRow>> SaveInv::load_actionBar(std::string_view world) const {
  return load_slots(world, kActionBarFile, kHotBarSlots);
}

std::optional<std::vector<SlotRow>> SaveInv::load_inv(std::string_view world) const {
  return load_slots(world, kInventoryFile, kBackpackSlots);
}

std::optional<std::vector<ArmorRow>> SaveInv::load_armor(std::string_view world) const {
  auto path = world_path(files_, world, kArmorFile);
  if (!path) {
    console_.print(refused_name_line(kArmorFile, world));
    return std::nullopt;
  }
  auto list = read_list(read_store_file(*path, console_));
  if (!list) return std::nullopt;
  std::vector<ArmorRow> rows;
  DropLog drops;
  for (const auto& j : *list) {
    std::string why;
    if (auto row = decode_armor_row(j, why)) {
      rows.push_back(std::move(*row));
    } else {
      drops.add(why);
    }
  }
  drops.report(console_, *path);
  return rows;
}

bool SaveInv::write(std::string_view world, std::string_view file, const eng::Json& rows) const {
  if (world.empty()) return false;
  auto path = world_path(files_, world, file);
  if (!path) {
    console_.print(refused_name_line(file, world));
    return false;
  }
  return write_store_file(*path, rows, console_);
}

bool SaveInv::save_actionBar(std::string_view world, const std::vector<SlotRow>& rows) const {
  eng::Json j = eng::Json::array();
  for (const auto& row : rows) j.push_back(encode_slot_row(row));
  return write(world, kActionBarFile, j);
}

bool SaveInv::save_inv(std::string_view world, const std::vector<SlotRow>& rows) const {
  eng::Json j = eng::Json::array();
  for (const auto& row : rows) j.push_back(encode_slot_row(row));
  return write(world, kInventoryFile, j);
}

bool SaveInv::save_armor(std::string_view world, const std::vector<ArmorRow>& rows) const {
  eng::Json j = eng::Json::array();
  for (const auto& row : rows) j.push_back(encode_armor_row(row));
  return write(world, kArmorFile, j);
}

}  // namespace zandri
