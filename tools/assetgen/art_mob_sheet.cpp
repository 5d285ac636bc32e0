/*
 * Draws the mob kinds with the game's own engine and captures the stage as one PNG. A temporary
 * engine is started on the files already written, the entity, tool and mob tables are loaded, and
 * the item pictures are indexed from them. Each kind is then bound to its skeleton, posed,
 * stripped of hidden parts, scaled, measured and set down in its cell. The small helpers before it
 * settle which skin file and which frame table a part is looked up in. A missing skeleton, a part
 * without a picture or a failed capture throws.
 */
#include "assetgen/art_mob_sheet.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/armor_data.h"
#include "data/entity_data.h"
#include "data/item_image_lookup.h"
#include "data/item_images.h"
#include "data/mob_data.h"
#include "data/mob_skins.h"
#include "data/sheet_options.h"
#include "data/tool_data.h"
#include "engine/engine.h"
#include "game/mobs/mob_kinds.h"
#include "libs/skeleton_binding.h"

namespace assetgen::art {

namespace {

// The default pack's textures, where every kind's skins are.
const std::string kMobPack = "textures/packs/dirozoz_uduzu/assets/varnstead/textures/";

// The skin file a kind is shown in: the default pack's own name, else the kind's; a kind whose skin
// is chosen per mob is shown in one chosen here.
std::string skin_file(const zandri::MobKind& k, const zandri::MobKind::Skin& skin) {
  if (!skin.default_file.empty()) return skin.default_file;
  if (!skin.file.empty()) return skin.file;
  // The horse is layered from two sheets: the "horse_skin" atlas takes the brown coat, its other
  // atlas the white markings.
  if (k.name == "horse")
    return skin.atlas == "horse_skin" ? "mobs/horse/horse_brown.png" : "mobs/horse/horse_markings_white.png";
  // Last resort for a skin with neither name; every kind but the ocelot needs a farmer.png in its
  // skin_folder here.
  return k.skin_folder + (k.name == "ocelot" ? "ocelot.png" : "farmer.png");
}

// A horse is made without its saddle: these parts show only on a saddled one.
bool saddle_part(const std::string& name) {
  static const std::vector<std::string> parts = {"bridle",      "pommel",        "bridle_clamp",
                                                 "cantle_one",  "cantle_two",    "stirups_one",
                                                 "stirups_two", "stirups_three", "reigns"};
  return std::count(parts.begin(), parts.end(), name) > 0;
}

// The armour layer has a table of its own; the other atlas names go to mob_atlas.
const zandri::SheetTable* sheet_atlas(const std::string& name) {
  if (name == "armor_skin_layer1") return &zandri::armor_skin_layer1();
  return zandri::mob_atlas(name);
}

}  // namespace

void write_mob_contact_sheet(const Context& ctx) {
  // The engine's documents folder, beside the resources and never read.
  const auto scratch = ctx.out().parent_path() / "assetgen_mob_sheet_documents";
  std::filesystem::create_directories(scratch);
  eng::Engine engine([&] {
    eng::EngineOptions o;
    o.documents = scratch;
    // Skeletons and textures are read from the output folder, so they must be written before this
    // function runs.
    o.resources = ctx.out();
    o.seed = 1;
    return o;
  }());
  engine.console.set_echo(false);
  zandri::entity_data dt{engine.files, engine.console};
  zandri::tool_data td{engine.files, engine.console};
  zandri::mob_data md{engine.files, engine.console};
  dt.init_data("english");
  td.init_data("english");
  // The three tables are filled before the lookup is built on them, and as locals they outlive the
  // last use of items.
  zandri::CatalogueImageLookup lookup{dt, td, md};
  zandri::ItemSprites items{engine.graphics, lookup, "dirozoz_uduzu"};
  items.init_index(std::nullopt);
  engine.background = {0.55f, 0.75f, 1, 1};

  // Five to a row, each standing on a strip of ground, its name below.
  std::vector<std::unique_ptr<zandri::DisplaySkeleton>> drawn;
  const float cw = 96, ch = 106;
  for (size_t i = 0; i < zandri::mob_kinds().size(); ++i) {
    const zandri::MobKind& k = zandri::mob_kinds()[i];
    // Cells fill left to right, then down: kind 7 is in column 2 of row 1, so cx is 96 * 2 + 48 =
    // 240 and top is 106.
    const float cx = cw * static_cast<float>(i % 5) + cw / 2, top = ch * static_cast<float>(i / 5);
    auto ground = engine.graphics.newRect(engine.stage(), cx, top + 82, cw - 6, 4);
    ground->setFillColor(0.35f, 0.55f, 0.25f);
    auto data = zandri::read_skeleton(engine.files, engine.console, k.skeleton);
    if (!data) throw std::runtime_error("mob contact sheet: no skeleton export for " + k.name);
    auto ds = std::make_unique<zandri::DisplaySkeleton>(data, engine.console);
    engine.stage().insert(ds->group);
    std::vector<std::pair<const zandri::SheetTable*, eng::SheetRef>> sheets;
    for (const auto& skin : k.skins) {
      const zandri::SheetTable* table = sheet_atlas(skin.atlas);
      sheets.push_back({table, engine.graphics.newImageSheet(kMobPack + skin_file(k, skin),
                                                             zandri::sheet_options(*table))});
    }
    auto unplaced = engine.graphics.newGroup(engine.stage());
    int failed = 0;
    // Supplies the picture for one skeleton part. It holds this pass's locals by reference while
    // ds lives on in drawn, so it must not be called once the pass has ended.
    ds->createImage = [&](zandri::DisplaySkeleton&, eng::skel::RegionAttachment& a) -> eng::ObjectRef {
      eng::ObjectRef obj;
      if (std::count(k.items.begin(), k.items.end(), a.name)) {
        // The snow golem's item part is drawn as "pumpkin_side" whatever the attachment is called.
        obj = items.get_frame(*unplaced, k.name == "snow_golem" ? "pumpkin_side" : a.name).object;
      } else {
        // Searched from the last skin to the first, so a later skin wins where two atlases share a
        // part name and the earlier ones fill in the rest.
        for (auto it = sheets.rbegin(); it != sheets.rend() && !obj; ++it)
          if (auto n = it->first->getFrameIndex(a.name); n && it->second)
            obj = engine.graphics.newImage(*unplaced, it->second, *n);
      }
      // The hiding step below finds parts by this name.
      if (obj)
        obj->name = a.name;
      else
        ++failed;
      return obj;
    };
    eng::skel::AnimationState state(std::make_shared<eng::skel::AnimationStateData>(data));
    // The setup pose comes first because the animation changes only what it has keys for;
    // update(0) keeps "stand" at its first frame.
    ds->skeleton.setToSetupPose();
    state.setAnimation(0, "stand", true);
    state.update(0);
    state.apply(ds->skeleton);
    ds->updateWorldTransform();
    // Misses are counted in the callback and reported here, once posing has asked for the
    // pictures.
    if (failed) throw std::runtime_error("mob contact sheet: " + k.name + " has parts without a picture");
    for (auto& [slot, img] : ds->images)
      if (img.obj && (std::count(k.hidden.begin(), k.hidden.end(), img.obj->name) ||
                      (k.name == "horse" && saddle_part(img.obj->name))))
        img.obj->alpha = 0;
    // Scaled before the bounds are taken, so that the height used for placing is the final one.
    ds->group->xScale = ds->group->yScale = k.scale;
    const auto b = ds->group->contentBounds();
    ds->group->x = cx;
    // Puts the lowest edge of the mob at top + 80 whatever its origin: with yMax 12 in the first
    // row, y becomes 68.
    ds->group->y = top + 80 - b.yMax;
    eng::TextOptions o;
    o.text = k.name;
    o.fontSize = 10;
    auto label = engine.graphics.newText(engine.stage(), o);
    label->x = cx;
    label->y = top + 96;
    // Keeps the skeleton alive until the capture after the loop.
    drawn.push_back(std::move(ds));
  }
  const auto out = ctx.path("mob_contact_sheet.png");
  if (!engine.capture(out.string())) throw std::runtime_error("mob contact sheet: the capture failed");
  std::filesystem::remove_all(scratch);
}

}  // namespace assetgen::art
