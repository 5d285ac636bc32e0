// Small operations shared by modules of every subsystem: rounding, angles, distances, the velocity
// of a shot, image checks and the search for player-skin files.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display.h"
#include "engine/files.h"

namespace zandri {

class Utils {
 public:
  // Where a skin file lies: in the resources (built-in skins) or in the documents directory.
  struct FileLocation {
    std::string folder;
    bool documents = false;
    bool operator==(const FileLocation&) const = default;
  };
  enum class Dir { Resource, Documents };

  // Tells whether an image can be loaded from a resource path; the display engine supplies it.
  using ImageCheck = std::function<bool(const std::string& path)>;

  explicit Utils(const eng::Files& files, ImageCheck image_check = {})
      : files_(files), image_check_(std::move(image_check)) {}
  void set_image_check(ImageCheck check) { image_check_ = std::move(check); }

  static bool is_default_skin(std::string_view name);

  static std::optional<double> rnd_secondDec(std::optional<double> x);
  static std::optional<double> rnd_thirdDec(std::optional<double> x);
  // The angle from an object's position (its `x`, `y`) to a point.
  template <class Obj>
  static double angleBetween(const Obj& obj, double x, double y) {
    return angleBetweenSpec(obj.x, obj.y, x, y);
  }
  static double angleBetweenSpec(double x1, double y1, double x2, double y2);
  static double distance_between(double x1, double y1, double x2, double y2);
  // The velocity of a shot; the horizontal part is held at -360 on the left. A target on the start
  // point gives no velocity.
  static eng::Point shoot(double x1, double y1, double x2, double y2, double speed);

  std::optional<std::string> is_validPath(const std::string& path) const;
  std::optional<FileLocation> locate_file(const std::string& folder, Dir dir, const std::string& name) const;
  int countImportedSkins() const;

  // `pattern` inside `text`, with "." of the pattern matching any character.
  static bool contains_pattern(std::string_view text, std::string_view pattern);

 private:
  const eng::Files& files_;
  ImageCheck image_check_;
};

}  // namespace zandri
