// Shared test helpers.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace testutil {

// The build folder's root for everything tests write.
inline std::filesystem::path output_root() {
  return ZANDRI_TEST_OUTPUT;
}

// The output folder of the running test: <build>/test-output/<suite>.<test>-<pid>, with `label`
// appended when given. The process id keeps two runs of the suite apart; a parameterised test's
// slashes become underscores. Outside a test the name is "no-test". Nothing is created.
inline std::filesystem::path test_output_path(std::string_view label = {}) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "no-test";
  for (char& c : name)
    if (c == '/' || c == '\\') c = '_';
  name += "-" + std::to_string(::getpid());
  if (!label.empty()) name += "-" + std::string(label);
  return output_root() / name;
}

// A fresh empty folder of the running test, in the build folder (test_output_path), removed
// afterwards. A second one made while the first still exists gets the next free number.
struct TempDir {
  std::filesystem::path path;
  explicit TempDir(std::string_view label = {}) {
    path = test_output_path(label);
    const auto base = path;
    for (int n = 2; std::filesystem::exists(path); ++n) path = base.string() + "-" + std::to_string(n);
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

// The generated resource directory of the build.
inline std::filesystem::path resources() {
  return ZANDRI_TEST_RESOURCES;
}

}  // namespace testutil
