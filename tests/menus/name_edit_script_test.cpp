// A headless run of the game binary: a name typed into the new-world form is corrected with
// Backspace, not closed by it, and the world is created under the corrected name.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/run_game.h"
#include "engine/files.h"
#include "engine/json.h"
#include "test_util.h"

namespace {

namespace fs = std::filesystem;

// Main menu, play, new world, a name with two letters too many, three Backspaces (each down and up,
// as a keyboard sends them), the last letter again, then "Create".
constexpr const char* kNameScript = R"(wait-ms 4300
tap 240 205
wait-ms 1600
tap 240 205
wait-ms 1200
text Grasmerexy
wait 2
key down deleteBack
key up deleteBack
key down deleteBack
key up deleteBack
key down deleteBack
key up deleteBack
wait 2
text e
wait 2
shot SHOTS/name_edited.png
tap 314 260
wait-ms 3000
)";

TEST(NameEditScript, BackspaceEditsTheNameAndTheWorldTakesTheEditedName) {
  testutil::TempDir dir;
  const fs::path docs = dir.path / "docs";
  const fs::path shots = fs::path(ZANDRI_BINARY).parent_path() / "e2e_shots";
  fs::create_directories(shots);
  ASSERT_EQ(testutil::run_game(dir.path, docs, shots, kNameScript, "name_edit"), 0)
      << eng::Files::read(dir.path / "name_edit.err").value_or("");

  EXPECT_TRUE(fs::exists(docs / "worlds" / "Grasmere" / "map" / "Grasmere.json"));
  for (const char* wrong : {"Grasmerexy", "Grasmerex", "Grasmer"})
    EXPECT_FALSE(fs::exists(docs / "worlds" / wrong));
  auto list = eng::parse_json(eng::Files::read(docs / "game_Pref/saves_list.json").value_or(""));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->size(), 1u);
  EXPECT_EQ(list->value("Grasmere", ""), "save");
}

}  // namespace
