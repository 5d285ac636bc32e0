/*
 * Whole-file access and folder handling for the two roots the object holds. The static methods
 * take full paths and never look at those roots, so callers build paths with `doc` or `res` first.
 * File-system failures come back as a false, empty or missing result, through `error_code`, not as
 * exceptions.
 */
#include "engine/files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace eng {

Files::Files(fs::path documents, fs::path resources)
    : documents_(std::move(documents)), resources_(std::move(resources)) {}

std::optional<std::string> Files::read(const fs::path& path) {
  std::error_code ec;
  // Keeps folders out: on some systems a stream opens on one and fails only when read.
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

bool Files::write(const fs::path& path, std::string_view data) {
  std::error_code ec;
  if (path.has_parent_path() && !fs::is_directory(path.parent_path(), ec)) return false;
  // The temporary file sits in the target's own folder ("a.json" goes through "a.json.tmp"), so
  // the rename stays within one file system.
  fs::path tmp = path;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Buffered data may fail only when it reaches the disk, so flush before testing the stream.
    // The block then closes the file ahead of the rename.
    out.flush();
    if (!out) {
      out.close();
      fs::remove(tmp, ec);
      return false;
    }
  }
  fs::rename(tmp, path, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

bool Files::exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool Files::is_dir(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool Files::make_dirs(const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // `create_directories` returns false for a folder that already exists, so the outcome is checked
  // instead.
  return fs::is_directory(path, ec);
}

bool Files::remove(const fs::path& path) {
  std::error_code ec;
  return fs::remove(path, ec);
}

bool Files::remove_all(const fs::path& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
  return !fs::exists(path, ec);
}

std::vector<std::string> Files::list(const fs::path& path) {
  std::vector<std::string> names;
  std::error_code ec;
  // An error during the walk ends it, and the names read so far are returned.
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

fs::path default_documents_dir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "zandri";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/zandri";
  return fs::current_path() / "zandri-data";
}

}  // namespace eng
