/*
 * Holds number helpers that need no state and skin-file lookups that read the documents directory
 * through files_. The rounding helpers pass an absent value through, and distance_between builds
 * on one of them. locate_file checks the built-in names first and then matches directory entries
 * with contains_pattern.
 */
#include "libs/utilities.h"

#include <array>
#include <cmath>
#include <numbers>

namespace zandri {

namespace {
constexpr std::array<std::string_view, 10> kDefaultSkins = {
    "bill.png",    "jill.png",  "joe.png",   "missy.png", "player.png",
    "pumpkin.png", "sarah.png", "steve.png", "tim.png",   "zombie.png"};
constexpr double kDeg = 180.0 / std::numbers::pi;
}  // namespace

bool Utils::is_default_skin(std::string_view name) {
  for (auto s : kDefaultSkins) {
    if (s == name) return true;
  }
  return false;
}

// Halves round away from zero: 2.346 becomes 234.6, then 235, then 2.35.
std::optional<double> Utils::rnd_secondDec(std::optional<double> x) {
  if (!x) return std::nullopt;
  return std::round(*x * 100) * 0.01;
}

std::optional<double> Utils::rnd_thirdDec(std::optional<double> x) {
  if (!x) return std::nullopt;
  return std::round(*x * 1000) * 0.001;
}

double Utils::angleBetweenSpec(double x1, double y1, double x2, double y2) {
  return std::atan2(y2 - y1, x2 - x1) * kDeg;
}

double Utils::distance_between(double x1, double y1, double x2, double y2) {
  // The dereference is valid because the argument always holds a value.
  return *rnd_secondDec(std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2)));
}

eng::Point Utils::shoot(double x1, double y1, double x2, double y2, double speed) {
  // The length is taken after this limit, so the result still has the full speed. From (0, 0) to
  // (3, 4) at speed 10, k is 2 and the velocity (6, 8).
  const double dx = std::max(x2 - x1, -360.0);
  const double dy = y2 - y1;
  const double len = std::sqrt(dx * dx + dy * dy);
  if (len == 0) return {0, 0};
  const double k = speed / len;
  return {static_cast<float>(dx * k), static_cast<float>(dy * k)};
}

std::optional<std::string> Utils::is_validPath(const std::string& path) const {
  if (image_check_ && image_check_(path)) return path;
  return std::nullopt;
}

bool Utils::contains_pattern(std::string_view text, std::string_view pattern) {
  // An empty pattern passes this test and matches at once, even in an empty text.
  if (pattern.size() > text.size()) return false;
  for (size_t i = 0; i + pattern.size() <= text.size(); ++i) {
    bool ok = true;
    for (size_t j = 0; j < pattern.size() && ok; ++j) ok = pattern[j] == '.' || pattern[j] == text[i + j];
    if (ok) return true;
  }
  return false;
}

std::optional<Utils::FileLocation> Utils::locate_file(const std::string& folder, Dir dir,
                                                      const std::string& name) const {
  // Built-in names win before dir is looked at.
  if (is_default_skin(name)) return FileLocation{folder, false};
  if (dir == Dir::Resource) return std::nullopt;
  for (const auto& entry : eng::Files::list(files_.doc(folder))) {
    // The name acts as a pattern, and the result carries the folder, not the entry that matched.
    if (contains_pattern(entry, name)) return FileLocation{folder, true};
  }
  return std::nullopt;
}

int Utils::countImportedSkins() const {
  int n = 0;
  for (const auto& entry : eng::Files::list(files_.doc("imported_skins"))) {
    // The search starts at index 1, so an entry that merely begins with "png" does not count.
    if (entry.find("png", 1) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace zandri
