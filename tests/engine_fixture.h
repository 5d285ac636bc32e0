// A headless engine over a test's own documents folder and the build's resources.
#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/engine.h"
#include "test_util.h"

namespace testutil {

inline eng::EngineOptions headless_options(const std::filesystem::path& documents, std::uint64_t seed = 1) {
  eng::EngineOptions o;
  o.documents = documents;
  o.resources = resources();
  o.seed = seed;
  return o;
}

}  // namespace testutil
