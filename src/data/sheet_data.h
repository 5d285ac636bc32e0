// Frame tables: how one image is cut into numbered, named rectangles.
//
// A table never names its image: the user pairs it with an image file to make an image sheet, so one
// table cuts every image of the same layout. The same shape serves the sprite sheets below, the mob
// skin atlases, the player skin formats and the armour layers.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandri {

struct FrameRect {
  int x = 0, y = 0, width = 0, height = 0;  // top-left corner, y grows downwards
  bool operator==(const FrameRect&) const = default;
};

// A frame rectangle in the pixels of an actual image (which may differ in size from the content size).
struct PixelRect {
  double x = 0, y = 0, width = 0, height = 0;
};

class SheetTable {
 public:
  SheetTable(std::string name, int content_width, int content_height)
      : name_(std::move(name)), content_width_(content_width), content_height_(content_height) {}

  const std::string& name() const { return name_; }
  int contentWidth() const { return content_width_; }
  int contentHeight() const { return content_height_; }
  // `sheet`: frame n (from 1) is frames()[n - 1].
  const std::vector<FrameRect>& frames() const { return frames_; }
  int numFrames() const { return static_cast<int>(frames_.size()); }
  // frame name -> frame number; several names may share a number.
  const std::map<std::string, int, std::less<>>& frameIndex() const { return index_; }

  // The number of a named frame, or nothing for a name the table does not hold.
  std::optional<int> getFrameIndex(std::string_view name) const;
  std::optional<FrameRect> frame(int number) const;
  // Frame `number` cut from an image of the given pixel size at the table's proportions, clipped to
  // the image; nothing when the frame does not exist or lies wholly outside the image.
  std::optional<PixelRect> frameInImage(int number, int image_width, int image_height) const;

  // Building (tables are built once and then only read).
  int add(FrameRect r);
  int add(FrameRect r, std::initializer_list<std::string_view> names);
  void name_frame(std::string_view name, int number) { index_.emplace(std::string(name), number); }

 private:
  std::string name_;
  int content_width_, content_height_;
  std::vector<FrameRect> frames_;
  std::map<std::string, int, std::less<>> index_;
};

// The ten sprite-sheet tables.
const SheetTable& block_particleSheet();
const SheetTable& chest_sheet();
const SheetTable& fence_sheet();
const SheetTable& moon_phases();
const SheetTable& creative_sheet();
const SheetTable& icon_sheet();
const SheetTable& inv_sheet();
const SheetTable& particle_sheet();
const SheetTable& tab_sheet();
const SheetTable& widget_sheet();

// Every table by its module name (sprite sheets, mob atlases, skin formats, armour layers); nothing
// for an unknown name.
const SheetTable* sheet_table(std::string_view name);
std::vector<const SheetTable*> all_sheet_tables();

}  // namespace zandri
