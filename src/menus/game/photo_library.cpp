/*
 * Resolves a folder, lists the pictures in it by file extension, and copies files out of it or
 * into it. Nothing is cached: each public call works out the folder again through configured(), so
 * a changed setting counts from the next call on. The file system calls take an error code, so
 * their failures come back as false, an empty list or nothing.
 */
#include "menus/game/photo_library.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "save/save_settings.h"

namespace fs = std::filesystem;

namespace zandri {

namespace {

bool is_picture(const std::string& name) {
  std::string low = name;
  std::transform(low.begin(), low.end(), low.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* ext : {".png", ".jpg", ".jpeg"}) {
    const std::string e = ext;
    // The test runs on the lower-case name, so "A.PNG" counts. At least one character must stand
    // before the extension, so a file called just ".png" does not.
    if (low.size() > e.size() && low.compare(low.size() - e.size(), e.size(), e) == 0) return true;
  }
  return false;
}

}  // namespace

fs::path PhotoLibrary::configured() const {
  // An empty setting or environment variable counts as not set and falls through to the next
  // choice.
  if (auto s = settings_.string_setting("photo_library"); s && !s->empty()) return fs::path(*s);
  if (headless_) return files_.doc("photo_library");
  if (const char* pics = std::getenv("XDG_PICTURES_DIR"); pics && *pics) return fs::path(pics);
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / "Pictures";
  return files_.doc("photo_library");
}

std::optional<fs::path> PhotoLibrary::folder() const {
  std::error_code ec;
  fs::path p = configured();
  if (!fs::is_directory(p, ec)) return std::nullopt;
  return p;
}

std::vector<std::string> PhotoLibrary::pictures() const {
  std::vector<std::string> out;
  auto dir = folder();
  if (!dir) return out;
  std::error_code ec;
  fs::directory_iterator it(*dir, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code fe;
    if (!it->is_regular_file(fe)) continue;
    const std::string name = it->path().filename().string();
    if (is_picture(name)) out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool PhotoLibrary::pick_into(const std::string& name, const fs::path& target) const {
  const auto all = pictures();
  // Only a bare file name from the list passes, so a name with path parts such as "../a.png" is
  // refused.
  if (std::find(all.begin(), all.end(), name) == all.end()) return false;
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (fs::exists(target, ec)) return false;  // never over a file that is there
  return fs::copy_file(*folder() / name, target, ec) && !ec;
}

std::optional<std::string> PhotoLibrary::save_capture(const fs::path& capture) const {
  auto dir = folder();
  if (!dir) return std::nullopt;
  std::error_code ec;
  // Takes the lowest free number: with shots 1 and 3 present the next is 2. copy_file() refuses an
  // existing target by default, so a file that appears after the test is not overwritten.
  for (int n = 1; n < 100000; ++n) {
    const std::string name = "zandri_shot" + std::to_string(n) + ".png";
    if (fs::exists(*dir / name, ec)) continue;
    if (!fs::copy_file(capture, *dir / name, ec) || ec) return std::nullopt;
    return name;
  }
  return std::nullopt;
}

}  // namespace zandri
