// A documents folder with worlds in it, and the services the stores need.
#pragma once

#include <filesystem>
#include <string>

#include "console_log.h"
#include "engine/console.h"
#include "engine/files.h"
#include "engine/json.h"
#include "save/world_paths.h"
#include "test_util.h"

namespace savetest {

struct WorldFixture {
  testutil::TempDir tmp;
  eng::Files files{tmp.path / "documents", tmp.path / "resources"};
  testutil::RecordingConsole console;

  WorldFixture() {
    console.set_echo(false);
    std::filesystem::create_directories(files.documents());
  }

  // The world's folder and subfolders, as a new world gets them.
  void make_world(const std::string& name) {
    for (auto folder : zandri::kWorldFolders) {
      std::filesystem::create_directories(files.documents() / "worlds" / name / std::string(folder));
    }
  }
  // A saved world: its folders and a map file.
  void make_saved_world(const std::string& name) {
    make_world(name);
    write(name, "map/" + name + ".json", "{\"width\":1}");
  }

  std::filesystem::path file(const std::string& world, const std::string& relative) const {
    return files.documents() / "worlds" / world / relative;
  }
  void write(const std::string& world, const std::string& relative, const std::string& text) const {
    ASSERT_TRUE(eng::Files::write(file(world, relative), text));
  }
  std::optional<std::string> read(const std::string& world, const std::string& relative) const {
    return eng::Files::read(file(world, relative));
  }
  eng::Json json(const std::string& world, const std::string& relative) const {
    auto text = read(world, relative);
    if (!text) return eng::Json();
    return eng::parse_json(*text).value_or(eng::Json("not json"));
  }
};

}  // namespace savetest
