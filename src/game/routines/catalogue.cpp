/*
 * Answers property queries by looking a name or id up in the loaded block, tool and mob tables.
 * Most block properties go through the header's field helper, which takes a pointer to the
 * record's member and so does the lookup and the null check in one place; lists, colours and the
 * tables outside the records have their own code. Results are returned by value, so they stay
 * usable on their own, while the tables themselves must outlive this object because it holds only
 * references.
 */
#include "game/routines/catalogue.h"

#include <map>

namespace zandri {

namespace {
// Works on any map with text values. It uses find rather than operator[], which would insert an
// empty entry for an unknown key and cannot be called on a const map.
template <class M>
std::optional<std::string> find_text(const M& m, const std::string& key) {
  auto it = m.find(key);
  if (it == m.end()) return std::nullopt;
  return it->second;
}
}  // namespace

// An id without a name gives an empty optional, so callers need a fallback; the bed code uses
// value_or("") before it compares names.
std::optional<std::string> block_catalogue::name_of(int id) const {
  return dt_.data.name(id);
}
std::optional<int> block_catalogue::id(const std::string& name) const {
  return dt_.data.id(name);
}
// An unknown name and a known block without a hardness both come back as nullopt; a stored
// hardness of 0 comes back as 0, so test the optional and not its value.
std::optional<double> block_catalogue::hardness(const std::string& n) const {
  return field(n, &ItemRecord::hardness);
}
std::optional<std::string> block_catalogue::best(const std::string& n) const {
  return field(n, &ItemRecord::best);
}
// Copies the record's list into a vector in the same order, so an index still means the same tier.
// A list that is present but empty gives an empty vector, not nullopt.
std::optional<std::vector<int>> block_catalogue::drops(const std::string& n) const {
  auto* r = dt_.data.find(n);
  if (!r || !r->drops) return std::nullopt;
  return std::vector<int>(r->drops->begin(), r->drops->end());
}
std::optional<std::string> block_catalogue::block_class(const std::string& n) const {
  return field(n, &ItemRecord::cls);
}
std::optional<std::string> block_catalogue::snd(const std::string& n) const {
  return field(n, &ItemRecord::snd);
}
std::optional<std::string> block_catalogue::bgBlock(const std::string& n) const {
  return field(n, &ItemRecord::bgBlock);
}
std::optional<std::string> block_catalogue::stage(const std::string& n) const {
  return field(n, &ItemRecord::stage);
}
std::optional<std::string> block_catalogue::db(const std::string& n) const {
  return field(n, &ItemRecord::db);
}
// Membership in a separate set of names, independent of the record's own bg flag that bg() reads;
// an unlisted name is false.
bool block_catalogue::no_bg(const std::string& n) const {
  return dt_.no_bg.count(n) != 0;
}
std::optional<std::string> block_catalogue::type(const std::string& n) const {
  return field(n, &ItemRecord::type);
}
// Here an unknown name and a cleared flag both read as false, with no way to tell them apart.
bool block_catalogue::bg(const std::string& n) const {
  auto* r = dt_.data.find(n);
  return r && r->bg;
}
std::optional<int> block_catalogue::lyr(const std::string& n) const {
  return field(n, &ItemRecord::lyr);
}
// Reads a different field from drops(): rows of DropRow instead of plain integers. A block may
// have either, both or neither, so one result says nothing about the other.
std::optional<std::vector<DropRow>> block_catalogue::drop(const std::string& n) const {
  auto* r = dt_.data.find(n);
  if (!r || !r->drop) return std::nullopt;
  return *r->drop;
}
std::optional<std::string> block_catalogue::mat(const std::string& n) const {
  return field(n, &ItemRecord::mat);
}
std::optional<Rgb3> block_catalogue::color(const std::string& n) const {
  auto* r = dt_.data.find(n);
  if (!r || !r->color) return std::nullopt;
  return *r->color;
}
std::optional<std::string> block_catalogue::variant(const std::string& n) const {
  return field(n, &ItemRecord::variant);
}
// Takes a tile id, not a name, so a tile read from the map can be tested without a name lookup
// first.
bool block_catalogue::pass(int id) const {
  return dt_.pass.count(id) != 0;
}
// A word missing from the table gives nullopt and not 0, so the caller chooses the fallback.
std::optional<int> block_catalogue::toolTbl(const std::string& w) const {
  auto it = dt_.toolTbl.find(w);
  if (it == dt_.toolTbl.end()) return std::nullopt;
  return it->second;
}
std::optional<std::string> block_catalogue::color_glass(const std::string& d) const {
  return find_text(dt_.color_glass, d);
}
std::optional<std::string> block_catalogue::color_wool(const std::string& d) const {
  return find_text(dt_.color_wool, d);
}
std::optional<std::string> block_catalogue::color_clay(const std::string& d) const {
  return find_text(dt_.color_clay, d);
}
// The field is itself optional, so a known tool without a class gives the same empty result as an
// unknown item.
std::optional<std::string> block_catalogue::tool_class(const std::string& i) const {
  auto* r = td_.td.find(i);
  return r ? r->cls : std::nullopt;
}
std::optional<Rgb3> block_catalogue::tool_color(const std::string& i) const {
  auto* r = td_.td.find(i);
  if (!r || !r->color) return std::nullopt;
  return *r->color;
}
bool block_catalogue::is_mob(const std::string& n) const {
  return md_.mobs.is_kind(n);
}
// Mobs have their own table, so a block name finds nothing here unless a mob kind shares it. The
// rows are copied, and changing them does not touch the catalogue.
std::optional<std::vector<DropRow>> block_catalogue::mob_drop(const std::string& k) const {
  auto* r = md_.mobs.find(k);
  if (!r || !r->drop) return std::nullopt;
  return *r->drop;
}
std::optional<std::string> block_catalogue::mob_food(const std::string& k) const {
  auto* r = md_.mobs.find(k);
  return r ? r->food : std::nullopt;
}

}  // namespace zandri
