// What a mob's coat shows and how it changes: a sheep's wool (dyed, shorn, grown back), a wolf's
// collar (its dye shows on the collar), a horse's own coat and markings and its saddle, and the
// steps each kind takes once its images exist (a restored sheep shorn and dyed, a saddled horse
// saddled, a skeleton's helmet put away, a zombie's item back in its hand).
#include <algorithm>
#include <array>

#include "data/mob_skins.h"
#include "game/game_content.h"
#include "game/game_core.h"
#include "game/mobs/mob_core.h"
#include "game/world.h"

namespace zandri {

namespace {

const std::string kWhite = "dye_powder_white";
const std::array<std::string, 3> kCoats = {"horse_black", "horse_white", "horse_brown"};
const std::array<std::string, 2> kMarkings = {"horse_markings_white", "horse_markings_whitefield"};
const std::array<std::string, 9> kSaddle = {"bridle",      "pommel",        "bridle_clamp",
                                            "cantle_one",  "cantle_two",    "stirups_one",
                                            "stirups_two", "stirups_three", "reigns"};

eng::Color coat_colour(const Rgb3& c) {
  return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), 1};
}

void set_alpha(std::vector<eng::ObjectRef>& parts, float a) {
  for (auto& o : parts)
    if (o) o->alpha = a;
}

}  // namespace

bool MobCore::kind_ready(const std::string& kind) const {
  return find_kind(kind) && !unready_.count(kind);
}

// The colour a kind's own part is drawn with: a sheep's wool and a wolf's collar take the dye.
std::optional<eng::Color> MobCore::kind_tint(const Mob& m, const eng::DisplayObject& obj) const {
  const bool dyed = (m.collar && m.collar.get() == &obj) ||
                    std::any_of(m.wool.begin(), m.wool.end(), [&](const auto& o) { return o.get() == &obj; });
  if (!dyed) return std::nullopt;
  if (auto t = w_.content.md.dye_tint(m.color.value_or(kWhite))) return coat_colour(*t);
  return eng::Color{1, 1, 1, 1};
}

void MobCore::dress(Mob& m) {
  if (m.dressed || !m.sp || m.sp->images.empty()) return;
  m.dressed = true;
  if (m.name == "sheep") {
    if (m.color.value_or(kWhite) != kWhite) color_wool(m, *m.color);
    if (m.fur == "sheared") hide_wool(m);
  } else if (m.name == "horse") {
    if (m.saddle.value_or(false))
      show_saddle(m);
    else
      hide_saddle(m);
  } else if (m.name == "wolf") {
    if (m.color.value_or(kWhite) != kWhite) dye_collar(m, *m.color);
  } else if (m.name == "skeleton") {
    if (m.tool) m.tool->alpha = 0;
  } else if (m.name == "zombie") {
    // Its hand shows only an item it holds.
    if (m.held && *m.held != "none") {
      update_held(m, std::string(*m.held));
    } else if (SkelImage* hand = m.sp->imageAt(6); hand && hand->obj) {
      hand->obj->alpha = 0;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Sheep

void MobCore::color_wool(Mob& m, const std::string& dye) {
  m.color = dye;
  const auto tint = w_.content.md.dye_tint(dye);
  for (auto& o : m.wool)
    if (o && tint) o->setFillColor(coat_colour(*tint));
}

void MobCore::dye_sheep(int id, const std::string& dye) {
  Mob* m = find(id);
  if (m && m->name == "sheep") color_wool(*m, dye);
}

void MobCore::shear(Mob& m) {
  if (m.name != "sheep" || m.age != "adult" || m.fur != "full") return;
  m.state = "none";
  m.fur = "sheared";
  m.fur_counter = 0;
  hide_wool(m);
  const auto& table = w_.content.dt.color_wool;
  const auto wool = table.find(m.color.value_or(kWhite));
  if (wool == table.end()) return;
  DropSpec d;
  d.name = wool->second;
  d.levelPosX = m.x;
  d.levelPosY = m.y;
  d.pop = true;
  d.numberOf = 3;
  w_.core.drop_item(d);
}

void MobCore::grow_wool(Mob& m) {
  set_alpha(m.wool, 1);
  m.fur = "full";
}

void MobCore::hide_wool(Mob& m) {
  set_alpha(m.wool, 0);
}

// ---------------------------------------------------------------------------------------------
// Wolf

void MobCore::dye_collar(Mob& m, const std::string& dye) {
  m.color = dye;
  const auto tint = w_.content.md.dye_tint(dye);
  if (!tint) return;
  if (m.sp)
    if (auto* slot = m.sp->skeleton.findSlot("collar"))
      slot->color = {static_cast<float>((*tint)[0]), static_cast<float>((*tint)[1]),
                     static_cast<float>((*tint)[2]), 1};
  // The slot's colour alone would not reach the drawn collar: the image takes the dye too.
  if (m.collar) m.collar->setFillColor(coat_colour(*tint));
}

void MobCore::dye_coll(int id, const std::string& dye) {
  Mob* m = find(id);
  if (m && m->name == "wolf") dye_collar(*m, dye);
}

void MobCore::tame_wolf(int id) {
  Mob* m = find(id);
  if (!m || m->name != "wolf") return;
  m->tame = "tame";
  m->food = "beef_raw";
}

// ---------------------------------------------------------------------------------------------
// Horse

// A horse's coat and markings: the stored ones, or chosen at random and kept from then on.
void MobCore::pick_coat(Mob& m, const MobSpec& spec) {
  Mob::Coat c;
  const auto known_coat = [](const std::optional<std::string>& s) {
    return s && std::find(kCoats.begin(), kCoats.end(), *s) != kCoats.end();
  };
  c.coat = known_coat(spec.color) ? *spec.color : kCoats[static_cast<size_t>(roll(0, 2))];
  const std::optional<std::string> marks = spec.sheared ? spec.sheared : spec.fur;
  const bool known_marks = marks && std::find(kMarkings.begin(), kMarkings.end(), *marks) != kMarkings.end();
  c.marks = known_marks ? *marks : kMarkings[static_cast<size_t>(roll(0, 1))];
  // The coat comes from the default pack only; the markings from the selected one when it has them.
  c.coat_sheet = sheet("horse_skin", "mobs/horse/" + c.coat + ".png", "", true);
  c.marks_sheet = sheet("horse_markings", "mobs/horse/" + c.marks + ".png", "");
  m.color = c.coat;
  m.fur = c.marks;
  m.horse = std::move(c);
}

eng::ObjectRef MobCore::horse_image(Mob& m, const std::string& name) {
  if (!m.horse || !m.horse->marks_sheet) return nullptr;
  eng::Group& parent = *m.sp->group;
  eng::ObjectRef obj;
  if (auto n = mob_atlas("horse_markings")->getFrameIndex(name)) {
    obj = gfx_.newImage(parent, m.horse->marks_sheet, *n);
  } else if (auto k = mob_atlas("horse_skin")->getFrameIndex(name); k && m.horse->coat_sheet) {
    obj = gfx_.newImage(parent, m.horse->coat_sheet, *k);
  }
  if (obj && std::find(kSaddle.begin(), kSaddle.end(), name) != kSaddle.end()) m.att.push_back(obj);
  return obj;
}

void MobCore::show_saddle(Mob& m) {
  if (m.sp) set_alpha(m.att, 1);
}

void MobCore::hide_saddle(Mob& m) {
  if (m.sp) set_alpha(m.att, 0);
}

}  // namespace zandri
