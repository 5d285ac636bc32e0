// The block and item catalogue against the fixed ids, sets and spellings, and walks over every table
// that names items, so that no rule of the game meets a name the catalogue does not know.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "catalogue_fixture.h"

namespace {

using catalogue_test::Catalogue;

// The sixteen colour suffixes as the item names spell them, with "silver" among them. The colour
// table checks append each one to a fixed prefix, so "red" stands for dye_powder_red,
// wool_colored_red, glass_red and hardened_clay_stained_red.
const std::vector<std::string> kColours = {"black",      "blue",   "brown",   "cyan",   "gray", "green",
                                           "light_blue", "lime",   "magenta", "orange", "pink", "purple",
                                           "red",        "silver", "white",   "yellow"};

// Building the Catalogue loads the tables, and its recording console keeps what they print
// meanwhile. Each printed line becomes a failure of its own, so a single run shows the full list
// of complaints instead of stopping at the first.
TEST(CatalogueBlocks, ContentFilesLoadWithoutComplaint) {
  Catalogue c;
  for (const auto& line : c.console.lines()) ADD_FAILURE() << line;
  // Many tests below loop over all() and would pass without checking a thing if it were empty;
  // this lower bound rules that out.
  EXPECT_GT(c.dt.data.all().size(), 250u);
}

// Pins tile numbers to names, so that renumbering a listed block in the content file shows up
// here.
TEST(CatalogueBlocks, FixedTileIdsHoldTheirBlocks) {
  Catalogue c;
  const std::vector<std::pair<int, std::string>> fixed = {{3, "bed_head_side"},
                                                          {4, "bedrock"},
                                                          {17, "coal_ore"},
                                                          {29, "diamond_ore"},
                                                          {53, "emerald_ore"},
                                                          {90, "gold_ore"},
                                                          {116, "iron_ore"},
                                                          {174, "redstone_ore"},
                                                          {30, "dirt"},
                                                          {56, "farmland"},
                                                          {91, "grass_side"},
                                                          {92, "grass_side_snowed"},
                                                          {119, "ladder"},
                                                          {212, "vine"},
                                                          {122, "leaves_birch"},
                                                          {123, "leaves_jungle"},
                                                          {124, "leaves_oak"},
                                                          {125, "leaves_spruce"},
                                                          {129, "log_birch"},
                                                          {130, "log_jungle"},
                                                          {131, "log_oak"},
                                                          {132, "log_spruce"},
                                                          {163, "pumpkin_face_off"},
                                                          {164, "pumpkin_face_on"},
                                                          {173, "redstone_lamp_on"},
                                                          {189, "snow"},
                                                          {203, "stone"},
                                                          {210, "tnt_side"},
                                                          {211, "torch_on"},
                                                          {239, "fog"}};
  // Checked in both directions, since the two lookups can disagree: a stair has the id of its
  // material, yet that id must lead back to the material's name.
  for (const auto& [id, name] : fixed) {
    EXPECT_EQ(c.dt.data.name(id), name) << id;
    EXPECT_EQ(c.dt.data.id(name), id) << name;
  }
  // Id 0 is the empty cell and 240 lies just past the highest id in use, 239. Neither has a block,
  // and name_or_none() turns that absence into the text "none".
  EXPECT_FALSE(c.dt.data.name(0).has_value());
  EXPECT_EQ(c.dt.data.name_or_none(0), "none");
  EXPECT_EQ(c.dt.data.name_or_none(240), "none");
  // The fixed ids as the rules name them.
  EXPECT_EQ(c.dt.data.id("bedrock"), zandri::tile_ids::bedrock);
  EXPECT_EQ(c.dt.data.id("stone"), zandri::tile_ids::stone);
  EXPECT_EQ(c.dt.data.id("snow"), zandri::tile_ids::snow);
  EXPECT_EQ(c.dt.data.id("pumpkin_face_off"), zandri::tile_ids::pumpkin_carved);
  // What the rules expect of the blocks behind the other fixed numbers.
  EXPECT_EQ(c.dt.data.find(c.dt.data.name_or_none(176))->cls, "torch");
  EXPECT_EQ(c.dt.data.find("torch_on")->cls, "torch");
  // The assertion comes before the field checks because rec is dereferenced there; an id without a
  // record ends the test with that id in the message.
  for (int id : zandri::tile_ids::falling_chain) {
    const auto* rec = c.dt.data.find(c.dt.data.name_or_none(id));
    ASSERT_NE(rec, nullptr) << id;
    EXPECT_EQ(rec->cls, "dblock") << id;
    EXPECT_EQ(rec->type, "dynamic_block") << id;
  }
  EXPECT_EQ(c.dt.data.find("farmland")->cls, "farm");
}

// Two entries may share a tile id only when one is a stair. A stair takes the id of the block it
// is made of, so stair_planks_oak and planks_oak have one number between them, and looking that
// number up must give planks_oak. Other entries with an id must each have their own.
TEST(CatalogueBlocks, TileIdsAreUniqueAndStairsStandAsTheirMaterial) {
  Catalogue c;
  std::set<int> seen;
  for (const auto& [name, rec] : c.dt.data.all()) {
    // Entries without an id, such as plain items, are not tiles and have nothing to compare.
    if (!rec.id) continue;
    EXPECT_GT(*rec.id, 0) << name;
    EXPECT_LE(*rec.id, 239) << name;
    if (rec.cls == "stair") {
      ASSERT_TRUE(rec.mat) << name;
      EXPECT_EQ(rec.id, c.dt.data.id(*rec.mat)) << name;
      EXPECT_EQ(c.dt.data.name(*rec.id), rec.mat) << name;
    } else {
      // insert() reports false when the id is already in the set. Stairs never enter it, so they
      // cannot clash with their own material.
      EXPECT_TRUE(seen.insert(*rec.id).second) << name << " shares id " << *rec.id;
      EXPECT_EQ(c.dt.data.name(*rec.id), name);
    }
  }
}

// Compares whole containers, so an added entry fails as surely as a missing one. A deliberate
// change to one of these tables in the content files needs the same change here.
TEST(CatalogueBlocks, FixedSetsAndTablesAreExact) {
  Catalogue c;
  const std::set<int> pass = {0,   2,   3,   10,  11,  12,  13,  24,  33,  34,  35,  36,  39,  40,  41,  42,
                              43,  44,  48,  49,  62,  69,  70,  114, 119, 134, 135, 159, 160, 161, 162, 165,
                              166, 176, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221, 238};
  EXPECT_EQ(c.dt.pass, pass);
  for (int id : c.dt.pass)  // the empty cell (0) aside, each names a block of the catalogue
    EXPECT_TRUE(id == 0 || c.dt.data.name(id)) << id << " names no block";
  // The second set must be the first plus the four leaf tiles 122 to 125 and nothing else.
  // Building it from pass keeps the two expectations in step.
  std::set<int> with_leaves = pass;
  with_leaves.insert({122, 123, 124, 125});
  EXPECT_EQ(c.dt.passWithLeaves, with_leaves);

  const std::set<std::string, std::less<>> no_bg = {"pumpkin_face_off",
                                                    "pumpkin_stem_disconnected",
                                                    "pumpkin_stem_connected",
                                                    "leaves_jungle",
                                                    "leaves_oak",
                                                    "leaves_birch",
                                                    "leaves_spruce",
                                                    "vine",
                                                    "torch_on",
                                                    "melon_stem_connected",
                                                    "melon_stem_disconnected",
                                                    "melon_side",
                                                    "pumpkin_side",
                                                    "wheat_stage_7",
                                                    "cocoa_stage_2",
                                                    "cactus_side",
                                                    "carrots_stage_3",
                                                    "potatoes_stage_3",
                                                    "web",
                                                    "mob_spawner"};
  EXPECT_EQ(c.dt.no_bg, no_bg);

  // Iron comes before stone.
  const std::map<std::string, int, std::less<>> tiers = {
      {"hand", 1}, {"wood", 2}, {"iron", 3}, {"stone", 4}, {"gold", 5}, {"diamond", 6}, {"shears", 7}};
  // The numbers also serve as positions: the tier minus 1 is the index into a block's drops list,
  // so changing a number here changes which tool gets which drop.
  EXPECT_EQ(c.dt.toolTbl, tiers);
  const std::set<std::string, std::less<>> doors = {"door_wood_lower", "door_wood_upper", "door_iron_lower",
                                                    "door_iron_upper"};
  EXPECT_EQ(c.dt.doorTbl, doors);

  // With sixteen keys in each table and sixteen different colours looked up below, the sizes prove
  // that no further key is present. at() throws on a missing key, which fails the test.
  ASSERT_EQ(c.dt.color_wool.size(), 16u);
  ASSERT_EQ(c.dt.color_glass.size(), 16u);
  ASSERT_EQ(c.dt.color_clay.size(), 16u);
  ASSERT_EQ(c.dt.color_to.size(), 16u);
  for (const auto& colour : kColours) {
    const std::string dye = "dye_powder_" + colour;
    EXPECT_EQ(c.dt.color_wool.at(dye), "wool_colored_" + colour);
    EXPECT_EQ(c.dt.color_glass.at(dye), "glass_" + colour);
    EXPECT_EQ(c.dt.color_clay.at(dye), "hardened_clay_stained_" + colour);
    // Each component of a tint must be a fraction from 0 to 1, not a byte value up to 255.
    for (double v : c.dt.color_to.at(dye)) {
      EXPECT_GE(v, 0);
      EXPECT_LE(v, 1);
    }
  }

  // Lists the names of a crop's stages in growing order, counted from 0: stages("carrots_stage_",
  // 4) gives carrots_stage_0 to carrots_stage_3.
  auto stages = [](const std::string& stem, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(stem + std::to_string(i));
    return out;
  };
  EXPECT_EQ(c.dt.wheatReference, stages("wheat_stage_", 8));
  EXPECT_EQ(c.dt.carrotReference, stages("carrots_stage_", 4));
  EXPECT_EQ(c.dt.potatoReference, stages("potatoes_stage_", 4));
  // Stems have two stages instead of numbered ones, and the order matters: the disconnected stem
  // comes first and the connected one ends the chain.
  EXPECT_EQ(c.dt.melonReference,
            (std::vector<std::string>{"melon_stem_disconnected", "melon_stem_connected"}));
  EXPECT_EQ(c.dt.pumpkinReference,
            (std::vector<std::string>{"pumpkin_stem_disconnected", "pumpkin_stem_connected"}));
  const std::map<std::string, std::string, std::less<>> bows = {{"bow_standby", "bow_standby"},
                                                                {"bow_pulling_2", "bow_pulling_2"}};
  EXPECT_EQ(c.dt.bow_states, bows);
}

// get() takes an entry's name and a property joined into one string, and the join differs by
// property. burnTime and Result follow the name directly, while id, farm, class, mat and damage
// come after an underscore. The near misses in the list make sure that the other spelling finds
// nothing.
TEST(CatalogueBlocks, ComposedKeysKeepTheirSpellings) {
  Catalogue c;
  struct Case {
    const char* key;
    std::optional<eng::Json> value;
  };
  // A key of digits alone goes the other way, from tile id to name: "30" gives "dirt", while "0",
  // the empty cell, gives nothing. An absent property, as in dirt_foodPoints, reads as no value,
  // not as 0 or false. The text "vegitation" is the stored class and has to match letter for
  // letter.
  const std::vector<Case> cases = {
      {"planks_oakburnTime", eng::Json(4500)},
      {"planks_oak_burnTime", std::nullopt},
      {"sandResult", eng::Json("glass")},
      {"sand_Result", std::nullopt},
      {"dirt_id", eng::Json(30)},
      {"30", eng::Json("dirt")},
      {"0", std::nullopt},
      {"dirt_farm", eng::Json(true)},
      {"stone_farm", std::nullopt},
      {"leaves_oak_class", eng::Json("leave")},
      {"flower_rose_class", eng::Json("vegitation")},
      {"stair_planks_oak_mat", eng::Json("planks_oak")},
      {"cactus_damage", eng::Json(1)},
      {"dirt_foodPoints", std::nullopt},
      {"nothing_at_all", std::nullopt},
  };
  for (const auto& k : cases) EXPECT_EQ(c.dt.data.get(k.key), k.value) << k.key;
}

// Every name that another table hands to the catalogue must have an entry.
TEST(CatalogueBlocks, EveryNameUsedByATableHasAnEntry) {
  Catalogue c;
  std::vector<std::pair<std::string, std::string>> used;  // where, name
  // Only collects. The names are looked up together at the end of the test, so one run reports
  // each unknown name along with the table that used it.
  auto use = [&](const std::string& where, const std::string& name) { used.emplace_back(where, name); };

  for (const auto& [result, recipe] : c.rd.recs) {
    use("recipe result", result);
    for (const auto& [ing, n] : recipe.ingredients) use("ingredient of " + result, ing);
  }
  for (const auto& [list, names] : c.rd.simple_recs)
    for (const auto& n : names) use("craft list " + list, n);
  for (const auto& [tab, names] : c.cl.inv)
    for (const auto& n : names) use("creative tab " + tab, n);
  for (const auto& [size, names] : c.wc.randomChest)
    for (const auto& n : names) use("loot list " + size, n);
  // The profile holds tile ids, not names. An id without a block turns into "none", which is then
  // looked up like the other names.
  for (const auto& [profile, rows] : c.wc.chunk_data)
    for (const auto& [row, id] : rows) use("flat profile", c.dt.data.name_or_none(id));
  // The names are put together from the species, so a tree needs its log, leaves and sapling under
  // exactly these prefixes as well as an entry in the trees table.
  for (const auto& species : {"oak", "birch", "spruce", "jungle"}) {
    const std::string s = species;
    use("tree", "log_" + s);
    use("tree", "leaves_" + s);
    use("tree", "sapling_" + s);
    EXPECT_TRUE(c.wc.trees.count(s)) << s;
  }
  for (const auto* list : {&c.dt.wheatReference, &c.dt.carrotReference, &c.dt.potatoReference,
                           &c.dt.melonReference, &c.dt.pumpkinReference})
    for (const auto& n : *list) use("crop stage", n);
  for (const auto& n : c.dt.no_bg) use("no_bg", n);
  for (const auto& n : c.dt.doorTbl) use("door part", n);
  for (const auto& [a, b] : c.dt.bow_states) use("bow state", b);
  for (const auto* table : {&c.dt.color_wool, &c.dt.color_glass, &c.dt.color_clay})
    for (const auto& [dye, block] : *table) {
      use("dye", dye);
      use("dyed block", block);
    }
  for (const auto& [dye, tint] : c.dt.color_to) use("dye tint", dye);
  for (const auto& [dye, tint] : c.md.dye_tints) use("mob dye tint", dye);

  for (const auto& [name, rec] : c.dt.data.all()) {
    const std::string of = " of " + name;
    if (rec.drop)
      for (const auto& row : *rec.drop) use("_drop" + of, row.item);
    // These fields are optional and are visited through pointers: *ref asks whether a value is
    // there, and **ref is the name itself.
    for (const auto* ref : {&rec.mat, &rec.variant, &rec.Result, &rec.grows, &rec.harvest})
      if (*ref) use("reference" + of, **ref);
    // "none" marks the end of a chain or an empty back wall and is not an item name, so it is left
    // out of the lookup.
    if (rec.next && *rec.next != "none") use("_next" + of, *rec.next);
    if (rec.bgBlock && *rec.bgBlock != "none") use("_bgBlock" + of, *rec.bgBlock);
  }
  for (const auto& [kind, rec] : c.md.mobs.all()) {
    const std::string of = " of mob " + kind;
    if (rec.drop)
      for (const auto& row : *rec.drop) use("_drop" + of, row.item);
    if (rec.dropBurned)
      for (const auto& n : *rec.dropBurned) use("_dropBurned" + of, n);
    if (rec.food) use("_food" + of, *rec.food);
    if (rec.foe) {
      // Foes are checked against the mob kinds directly. known() would be too lenient, since it
      // also accepts the name of a block or a tool.
      for (const auto& n : *rec.foe) EXPECT_TRUE(c.md.mobs.is_kind(n)) << "foe " << n << of;
    }
  }
  for (const auto* list : {&c.md.hostile, &c.md.nuetral, &c.md.special})
    for (const auto& n : *list) EXPECT_TRUE(c.md.mobs.is_kind(n)) << "spawn list kind " << n;

  for (const auto& [where, name] : used) EXPECT_TRUE(c.known(name)) << where << ": " << name;
}

// Gathers the names a player may place from several sources, then checks each once; the set
// removes names that arrive by more than one route. The three permitted types are static,
// dynamic_block and dynamic.
TEST(CatalogueBlocks, PlaceableItemsHaveAType) {
  Catalogue c;
  const std::set<std::string> types = {"static", "dynamic_block", "dynamic"};
  std::set<std::string> placeable;
  for (const char* tab : {"blocks", "decor"})
    for (const auto& n : c.cl.inv.at(tab)) placeable.insert(n);
  for (const auto& [name, rec] : c.dt.data.all()) {
    // A tile id makes an entry count as placeable, apart from fog and the two still liquids.
    if (rec.id && name != "fog" && name != "water_still" && name != "lava_still") placeable.insert(name);
    if (rec.cls == "sapling" || rec.cls == "seeds" || rec.cls == "dye_powder") placeable.insert(name);
    if (rec.foodPoints || rec.grows) placeable.insert(name);
  }
  // Listed by hand because the rules above do not promise to catch them: a bucket or a bone need
  // not have a tile id, a planting class or food points.
  for (const char* n : {"bucket_empty", "bucket_water", "bucket_lava", "bone", "wheat"}) placeable.insert(n);
  for (const auto& kind : c.cl.inv.at("eggs")) placeable.insert(kind);
  for (const auto& name : placeable) {
    const auto* rec = c.dt.data.find(name);
    ASSERT_NE(rec, nullptr) << name;
    ASSERT_TRUE(rec->type) << name << " has no _type";
    EXPECT_TRUE(types.count(*rec->type)) << name << ": " << *rec->type;
    // An item that is neither dynamic nor of a special class is taken to be set down as a tile and
    // needs an id. Beds and doors are let off. rfind with position 0 tests for a prefix: it gives
    // 0 for door_wood_lower and npos for a name that does not start with "door_".
    if (*rec->type != "dynamic" && !rec->cls.has_value() && name != "bed" && name.rfind("door_", 0) != 0) {
      EXPECT_TRUE(rec->id) << name << " is placed as a tile but has no id";
    }
  }
}

// Covers what breaking a block reads: how long it takes, which tools yield a drop, which sound
// plays and which tool class is best. The fields are optional, so each is asserted to exist before
// its value is used.
TEST(CatalogueBlocks, BreakableBlocksHaveHardnessDropsAndSound) {
  Catalogue c;
  const std::set<std::string> groups = {"ground", "stone", "wood", "cloth", "sandy", "snowy"};
  const std::set<std::string> classes = {"pickaxe", "axe",   "shovel", "shears",
                                         "hand",    "sword", "hammer", "hoe"};
  for (const auto& [name, rec] : c.dt.data.all()) {
    if (!rec.id || name == "fog" || name == "water_still" || name == "lava_still") continue;
    ASSERT_TRUE(rec.hardness) << name;
    EXPECT_GT(*rec.hardness, 0) << name;
    ASSERT_TRUE(rec.drops) << name;
    // An entry in drops is a yes or no for one tool tier, not an amount.
    for (int d : *rec.drops) EXPECT_TRUE(d == 0 || d == 1) << name;
    ASSERT_TRUE(rec.snd) << name;
    EXPECT_TRUE(groups.count(*rec.snd)) << name << ": " << *rec.snd;
    ASSERT_TRUE(rec.best) << name;
    EXPECT_TRUE(classes.count(*rec.best)) << name << ": " << *rec.best;
  }
  // Every item that is not a tool stacks.
  for (const auto& [name, rec] : c.dt.data.all()) {
    if (!rec.name && !c.md.mobs.is_kind(name)) continue;  // damage causes and image-only entries
    // An entry in the tool table with a number of uses is one that wears out, so it needs no stack
    // size. Tools without uses still have to pass the check below, where a stack size of 1 is
    // enough.
    if (c.td.td.has(name) && c.td.td.find(name)->uses) continue;
    EXPECT_TRUE(rec.stk && *rec.stk >= 1) << name;
  }
}

// Holds relations between values instead of exact numbers, so the content can be rebalanced as
// long as the order of hardness, the drop tiers and the food and fuel limits survive.
TEST(CatalogueBlocks, ValuesPlayWell) {
  Catalogue c;
  // Dereferences the record and its hardness unchecked, so it may only be given names known to
  // have both.
  auto hard = [&](const char* n) { return *c.dt.data.find(n)->hardness; };
  EXPECT_GT(hard("stone"), hard("dirt"));
  EXPECT_GT(hard("cobblestone"), hard("sand"));
  EXPECT_GT(hard("obsidian"), hard("diamond_ore"));
  EXPECT_GT(hard("diamond_ore"), hard("planks_oak"));
  // Stone drops nothing by hand but cobblestone with any pickaxe tier; diamond ore needs iron or diamond.
  const auto& stone = *c.dt.data.find("stone")->drops;
  // Tiers count from 1 and the list from 0, so hand (1) reads index 0 and wood (2) reads index 1.
  EXPECT_EQ(stone[c.dt.toolTbl.at("hand") - 1], 0);
  EXPECT_EQ(stone[c.dt.toolTbl.at("wood") - 1], 1);
  const auto& diamond = *c.dt.data.find("diamond_ore")->drops;
  // Iron is tier 3 and stone tier 4, so a higher number does not mean a better tool: diamond ore
  // refuses index 3 but yields at index 2 and again at index 5.
  EXPECT_EQ(diamond[c.dt.toolTbl.at("stone") - 1], 0);
  EXPECT_EQ(diamond[c.dt.toolTbl.at("iron") - 1], 1);
  EXPECT_EQ(diamond[c.dt.toolTbl.at("diamond") - 1], 1);
  for (const auto& [name, rec] : c.dt.data.all()) {
    if (!rec.foodPoints) continue;
    EXPECT_GT(*rec.foodPoints, 0) << name;
    EXPECT_LE(*rec.foodPoints, 9) << name;  // half the hunger bar at most
  }
  EXPECT_GT(*c.dt.data.find("beef_cooked")->foodPoints, *c.dt.data.find("beef_raw")->foodPoints);
  for (const auto& [name, rec] : c.dt.data.all())
    if (rec.burnTime) {
      // Fuel is measured against a furnace tick of 300; planks_oak with 4500 lasts for 15 of them.
      EXPECT_GE(*rec.burnTime, 300) << name << " burns less than one furnace tick";
    }
}

// Each counted ore leaves a copy of itself on the back wall, so that its back-wall key can be mined.
TEST(CatalogueBlocks, CountedOresLeaveThemselvesOnTheBackWall) {
  Catalogue c;
  for (const char* ore : {"diamond_ore", "emerald_ore", "gold_ore", "iron_ore", "coal_ore"}) {
    const auto* rec = c.dt.data.find(ore);
    ASSERT_NE(rec, nullptr);
    // An absent bgBlock counts as the ore itself. Another block or "none" there fails, and so does
    // a place in no_bg, whatever bgBlock says.
    EXPECT_EQ(rec->bgBlock.value_or(ore), ore) << ore;
    EXPECT_FALSE(c.dt.no_bg.count(ore)) << ore;
  }
}

// The growing order is stored twice, as a list per crop and as a next link in each stage, and both
// must tell the same story. For carrots, stage 0 links to stage 1 and so on, while stage 3 links
// to "none".
TEST(CatalogueBlocks, CropChainsEndAndConnectedStemsGrowFruit) {
  Catalogue c;
  for (const auto* chain : {&c.dt.wheatReference, &c.dt.carrotReference, &c.dt.potatoReference,
                            &c.dt.melonReference, &c.dt.pumpkinReference}) {
    for (size_t i = 0; i < chain->size(); ++i) {
      const auto* rec = c.dt.data.find((*chain)[i]);
      ASSERT_NE(rec, nullptr);
      const bool last = i + 1 == chain->size();
      EXPECT_EQ(rec->next, last ? std::string("none") : (*chain)[i + 1]) << rec->key;
      // The stage must be "growing" in front of the last link and must not be at the end. A
      // missing value compares unequal to the text, so a ripe crop may leave it out.
      EXPECT_EQ(rec->stage == std::string("growing"), !last) << rec->key;
      EXPECT_TRUE(rec->id) << rec->key;
    }
  }
  // A seed names the stage it is planted as, which has to be the first of its chain; starting
  // later would skip growth.
  EXPECT_EQ(c.dt.data.find("seeds_wheat")->grows, "wheat_stage_0");
  EXPECT_EQ(c.dt.data.find("seeds_melon")->grows, "melon_stem_disconnected");
  EXPECT_EQ(c.dt.data.find("seeds_pumpkin")->grows, "pumpkin_stem_disconnected");
  EXPECT_EQ(c.dt.data.find("melon_stem_connected")->harvest, "melon_side");
  EXPECT_EQ(c.dt.data.find("pumpkin_stem_connected")->harvest, "pumpkin_side");
  for (const char* seed : {"seeds_wheat", "seeds_melon", "seeds_pumpkin"})
    EXPECT_EQ(c.dt.data.find(seed)->cls, "seeds");
}

// Crafting counts items of one group together and treats names with "planks" or "wool_colored" as one:
// the groups must agree with that text rule.
TEST(CatalogueBlocks, CraftingGroupsAgreeWithTheNameRule) {
  Catalogue c;
  for (const auto& [name, rec] : c.dt.data.all()) {
    // An entry without a group is counted under its own name. A stair made of planks has "planks"
    // in its name but must not count as planks, so it needs a group without that word: left alone,
    // stair_planks_oak would be counted under its own name and fail here.
    const std::string total = rec.group.value_or(name);
    for (const char* word : {"planks", "wool_colored"}) {
      const bool named = name.find(word) != std::string::npos && rec.cls != "stair";
      EXPECT_EQ(total.find(word) != std::string::npos, named) << name << " counts under " << total;
    }
  }
  EXPECT_EQ(c.dt.data.find("planks_birch")->group, c.dt.data.find("planks_oak")->group);
  EXPECT_EQ(c.dt.data.find("wool_colored_red")->group, c.dt.data.find("wool_colored_white")->group);
}

// A dug stair is known only by its material's name and a flag, because it shares the material's
// tile id. pickup_name() joins the two into the item name, and must not add the prefix again to a
// name that already has it.
TEST(CatalogueBlocks, StairsArePickedUpAsTheStairItemOnce) {
  Catalogue c;
  struct Case {
    const char* name;
    bool stair_msk;
    const char* picked;
  };
  const std::vector<Case> cases = {
      {"planks_oak", true, "stair_planks_oak"},        // dug from a cell drawn as a stair
      {"stair_planks_oak", true, "stair_planks_oak"},  // a stair item dropped from a chest
      {"stair_planks_oak", false, "stair_planks_oak"},
      {"planks_oak", false, "planks_oak"},
      {"dirt", true, "dirt"},  // no stair item of that material: stays itself
  };
  for (const auto& k : cases) EXPECT_EQ(c.dt.pickup_name(k.name, k.stair_msk), k.picked) << k.name;
  for (const auto& [name, rec] : c.dt.data.all()) {
    if (rec.cls != "stair") continue;
    EXPECT_EQ(name, "stair_" + *rec.mat);
    // Takes each stair in the catalogue through its material and back, so a new stair is covered
    // without a new case above.
    EXPECT_EQ(c.dt.pickup_name(*rec.mat, true), name);
  }
}

// The fixture has already loaded the tables in English, so this is a second load over filled ones.
// The entry count must stay as it was and pass must again hold its 46 ids.
TEST(CatalogueBlocks, InitDataRebuildsFromScratch) {
  Catalogue c;
  const size_t n = c.dt.data.all().size();
  c.dt.init_data("polish");
  EXPECT_EQ(c.dt.data.all().size(), n);
  EXPECT_EQ(c.dt.pass.size(), 46u);
  EXPECT_EQ(c.dt.language(), "polish");
  // Changing the language alone goes through update_lang(), with no further init_data() call.
  c.dt.update_lang("russian");
  EXPECT_EQ(c.dt.language(), "russian");
}

}  // namespace
