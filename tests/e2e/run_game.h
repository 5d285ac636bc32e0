// Runs the built game headless on a script, as a player's session would be driven.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "test_util.h"

namespace testutil {

// Writes the script to dir/<name>.txt with every "SHOTS" replaced by the shots folder, runs the game on
// it over the documents folder docs, and gives its exit status; its error output lands in dir/<name>.err.
inline int run_game(const std::filesystem::path& dir, const std::filesystem::path& docs,
                    const std::filesystem::path& shots, std::string script, const std::string& name) {
  for (size_t at; (at = script.find("SHOTS")) != std::string::npos;) script.replace(at, 5, shots.string());
  const std::filesystem::path file = dir / (name + ".txt");
  std::ofstream(file) << script;
  const std::string cmd = std::string(ZANDRI_BINARY) + " --headless --seed 5 --documents " + docs.string() +
                          " --resources " + resources().string() + " --script " + file.string() + " 2>" +
                          (dir / (name + ".err")).string();
  return std::system(cmd.c_str());
}

}  // namespace testutil
