// The shape most per-world stores share: one table for the open world, from tile key to a value,
// kept in the store object. The routine that owns a store starts it, loads it (or creates it empty,
// which writes it at once) and keeps the table it gets back; it and other routines may change that
// table directly, since the store writes that very table when the game is saved.
//
// A store knows nothing of what its values mean beyond their shape: entries of the wrong shape are
// dropped when the file is read, with a console line, and the rest of the file is kept.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/console.h"
#include "engine/files.h"
#include "engine/json.h"
#include "save/store_file.h"
#include "save/world_paths.h"

namespace zandri {

// Codec requirements:
//   using Value = ...;
//   static constexpr std::string_view kFile;       // below "worlds/<name>/"
//   static constexpr bool kStartsEmpty;            // the table exists (empty) from the start
//   static constexpr bool kAddReplaces;            // add_value also stores over a stored value
//   static std::optional<Value> decode(const std::string& key, const eng::Json&, DropLog&);
//   static eng::Json encode(const Value&);
template <class Codec>
class KeyedStore {
 public:
  using CodecType = Codec;
  using Value = typename Codec::Value;
  using Table = std::map<std::string, Value, std::less<>>;

  KeyedStore(eng::Files& files, eng::Console& console) : files_(files), console_(console) {}

  // Makes the table empty and writes it at once; gives the table.
  Table& create_tbl(std::string_view world) {
    table_.emplace();
    save(world);
    return *table_;
  }

  // Stores the value under the key, only when the key holds none yet (unless the store replaces).
  void add_value(std::string_view key, Value value) {
    if (!table_) table_.emplace();
    auto it = table_->find(key);
    if (it == table_->end()) {
      table_->emplace(std::string(key), std::move(value));
    } else if (Codec::kAddReplaces) {
      it->second = std::move(value);
    }
  }

  void remove_value(std::string_view key) {
    if (!table_) return;
    if (auto it = table_->find(key); it != table_->end()) table_->erase(it);
  }

  // The live table, or nothing before it was loaded or created.
  Table* table() { return table_ ? &*table_ : nullptr; }
  const Table* table() const { return table_ ? &*table_ : nullptr; }

 protected:
  // Starts afresh: the table of the previous world is forgotten.
  void start() {
    table_.reset();
    if (Codec::kStartsEmpty) table_.emplace();
  }

  // When the file reads, the table becomes its content. Gives the table: nothing when the file is
  // absent (or holds no table) and no table was made before.
  Table* load(std::string_view world) {
    const auto checked = WorldName::make(world);
    auto path = checked ? world_path(files_, *checked, Codec::kFile) : std::nullopt;
    if (!path) {
      console_.print(refused_name_line(Codec::kFile, world));
      return table();
    }
    StoreText text = read_store_file(*path, console_);
    if (!text.usable()) return table();
    const eng::Json& root = text.value;
    if (root.is_array() && root.empty()) {
      table_.emplace();
      return table();
    }
    if (!root.is_object()) {
      report_unread(*path, console_, "holds no table");
      return table();
    }
    Table fresh;
    DropLog drops;
    for (auto it = root.begin(); it != root.end(); ++it) {
      if (auto v = Codec::decode(it.key(), it.value(), drops)) fresh.emplace(it.key(), std::move(*v));
    }
    drops.report(console_, *path);
    table_ = std::move(fresh);
    return table();
  }

  // The value under the key, or nothing.
  std::optional<Value> check(std::string_view key) const {
    if (!table_) return std::nullopt;
    auto it = table_->find(key);
    if (it == table_->end()) return std::nullopt;
    return it->second;
  }

  // Writes the table whole. Nothing is written while there is no table.
  bool save(std::string_view world) const {
    if (!table_) return false;
    const auto checked = WorldName::make(world);
    auto path = checked ? world_path(files_, *checked, Codec::kFile) : std::nullopt;
    if (!path) {
      console_.print(refused_name_line(Codec::kFile, world));
      return false;
    }
    eng::Json out = eng::Json::object();
    for (const auto& [key, value] : *table_) out[key] = Codec::encode(value);
    return write_store_file(*path, out, console_);
  }

  eng::Files& files_;
  eng::Console& console_;

 private:
  std::optional<Table> table_;
};

}  // namespace zandri
