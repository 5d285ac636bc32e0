// Shared test helpers.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace testutil {

// A fresh empty folder for one test, removed afterwards. The process id keeps runs of the suite that
// happen at the same time (two build folders) out of each other's way.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path =
        std::filesystem::temp_directory_path() / ("zandri-" + std::to_string(::getpid()) + "-" +
                                                  std::string(info->test_suite_name()) + "-" + info->name());
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

// The generated resource directory of the build.
inline std::filesystem::path resources() {
  return ZANDRI_TEST_RESOURCES;
}

}  // namespace testutil
