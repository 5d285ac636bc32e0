/*
 * Checks how a tile's coordinates become a store key and how a world name becomes a path on disk.
 * Keys are first compared as strings, then used in the chest and background stores, where two
 * cells must not share an entry. Names go through WorldName::make, and the path functions take its
 * result. The last test gives refused names to the stores and compares the folder tree before and
 * after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <type_traits>

#include "all_stores.h"
#include "save/tile_key.h"
#include "save/world_paths.h"
#include "save_fixture.h"

namespace keys_and_paths_test {

using namespace zandri;

TEST(TileKey, JoinsWithASeparatorAndAppendsTheSuffix) {
  EXPECT_EQ(tile_key(12, 3), "12_3");
  EXPECT_EQ(tile_key(12, 3, 2), "12_3_2");
  EXPECT_EQ(tile_key(12, 3, 2, "rt"), "12_3_2rt");
  EXPECT_EQ(tile_key(12, 3, 2, "dr"), "12_3_2dr");
  EXPECT_EQ(tile_key(12, 3, "rt"), "12_3rt");
  EXPECT_EQ(tile_key(-1, 40), "-1_40");
  // Joined without a separator, both sides would be "112": 1 and 12 on the left, 11 and 2 on the
  // right. The next two lines repeat this with a layer, where both would be "1232", and with a
  // suffix, "1122dr".
  EXPECT_NE(tile_key(1, 12), tile_key(11, 2));
  EXPECT_NE(tile_key(1, 23, 2), tile_key(12, 3, 2));
  EXPECT_NE(tile_key(1, 12, 2, "dr"), tile_key(11, 2, 2, "dr"));
  // A layer handed over as text is still a number of its own.
  EXPECT_EQ(tile_key(12, 3, "2"), tile_key(12, 3, 2));
  EXPECT_EQ(tile_key(12, 3, "2dr"), tile_key(12, 3, 2, "dr"));
  // If the text "2" were appended bare, as "rt" is, the left key would be "1_232", the key of cell
  // 1, 232 without a layer.
  EXPECT_NE(tile_key(1, 23, "2"), tile_key(1, 232));
}

class KeyStores : public ::testing::Test, public savetest::WorldFixture {};

TEST_F(KeyStores, CellsWhoseDigitsRunTogetherKeepTheirOwnEntries) {
  make_world("w");
  SaveChest chest(files, console);
  chest.init_chestData();
  chest.create_tbl("w");
  chest.add_value(tile_key(1, 12, 2), {SlotRow{"diamond", 1, 1, 0, {}}});
  chest.add_value(tile_key(11, 2, 2), {SlotRow{"dirt", 1, 64, 0, {}}});
  chest.save_chData("w");
  // A second store reads the file back, so the answers come from disk and not from the first
  // store's table.
  SaveChest again(files, console);
  again.init_chestData();
  again.load_chData("w");
  EXPECT_EQ(again.check_ch(tile_key(1, 12, 2))->at(0).item, "diamond");
  EXPECT_EQ(again.check_ch(tile_key(11, 2, 2))->at(0).item, "dirt");

  BgData bg(files, console);
  bg.init_blockBG();
  bg.create_tbl("w");
  bg.add_value(tile_key(1, 23, 2), 4);
  // Only "1_23_2" was added. With plain digits both cells would be "1232" and this lookup would
  // find the 4.
  EXPECT_EQ(bg.check_bg(tile_key(12, 3, 2)), std::nullopt);
}

// A world name is made only through the check: nothing else builds one, so a path cannot be built
// from a name that was not checked.
static_assert(!std::is_constructible_v<WorldName, std::string>);
static_assert(!std::is_constructible_v<WorldName, const char*>);

TEST(WorldNames, RefusesNamesThatAreNotOneFolderName) {
  // The length 3 keeps the zero byte inside the name; without it the string would end at "a". The
  // last entry is the UTF-8 form of U+0085, a control character above the ASCII range.
  const std::string refused[] = {
      "",          ".",       "..",        "../x", "a/b", "a\\b", "/abs", "a\nb", std::string("a\0b", 3),
      "tab\there", "del\x7f", "c1\xc2\x85"};
  for (const auto& name : refused) {
    EXPECT_EQ(WorldName::make(name), std::nullopt) << name;
    EXPECT_FALSE(valid_world_name(name)) << name;
  }
  // Dots are refused only when they make up "." or ".."; three dots, a leading dot or dots inside
  // a name are ordinary folder names, and so are letters outside ASCII.
  const std::string accepted[] = {"World 1", "...", ".hidden", "Мир", "dünya", "a..b", "none"};
  for (const auto& name : accepted) {
    const auto made = WorldName::make(name);
    ASSERT_TRUE(made) << name;
    EXPECT_EQ(made->str(), name);
  }
}

TEST(WorldNames, PathsStayInTheWorldsFolder) {
  eng::Files files("/docs", "/res");
  const WorldName w = *WorldName::make("w");
  EXPECT_EQ(world_path(files, w, "block_data/bg_block.json"),
            std::filesystem::path("/docs/worlds/w/block_data/bg_block.json"));
  EXPECT_EQ(world_map_file(files, w), std::filesystem::path("/docs/worlds/w/map/w.json"));
  EXPECT_EQ(world_thumbnail(files, w), std::filesystem::path("/docs/worlds/w/map/world_shot.jpg"));
  EXPECT_EQ(world_map_file(files, *WorldName::make("a..b")),
            std::filesystem::path("/docs/worlds/a..b/map/a..b.json"));
  // A checked name is not enough, because the relative part can climb too: /docs/worlds/w/../../x
  // is /docs/x. An absolute part, as on the next line, would replace the whole base when joined
  // with std::filesystem.
  EXPECT_EQ(world_path(files, w, "../../x"), std::nullopt);
  EXPECT_EQ(world_path(files, w, "/etc/x"), std::nullopt);
}

std::vector<std::string> tree(const std::filesystem::path& root) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    out.push_back(std::filesystem::relative(e.path(), root).generic_string());
  }
  // Directory iteration has no fixed order, and two vectors are equal only in the same order.
  std::sort(out.begin(), out.end());
  return out;
}

// Starting, filling and saving every store of a world with a name that is not one folder name writes
// nothing anywhere, and reads nothing from where the name points.
TEST_F(KeyStores, RefusedWorldNameWritesNothingAnywhere) {
  make_world("x");  // what "../x" would reach from inside "worlds"
  std::filesystem::create_directories(files.documents() / "x" / "block_data");
  write("x", "block_data/bg_block.json", R"({"1_1_2":5})");
  // From "worlds", "../x" is this folder beside it. The file holds a readable entry, so a store
  // that followed the name would show a table that is not empty.
  eng::Files::write(files.documents() / "x" / "block_data" / "bg_block.json", R"({"1_1_2":5})");
  const auto before = tree(tmp.path);
  for (const std::string name : {"../x", "..", ".", "", "a/b", "..\\x", "x\n"}) {
    SCOPED_TRACE(name);
    savetest::AllStores s(files, console);
    s.start(name);
    EXPECT_TRUE(s.bg.table() == nullptr || s.bg.table()->empty());
    s.fill();
    s.save(name);
    SaveChunk chunks(files, console);
    EXPECT_FALSE(chunks.save_chunkData(name, 1, ChunkTable{}));
    EXPECT_EQ(chunks.load_ChunkData(name, 1), std::nullopt);
    EXPECT_EQ(tree(tmp.path), before);
  }
  EXPECT_TRUE(console.contains("refused world name"));
}

}  // namespace keys_and_paths_test
