// Graphics: the factories of display objects, the texture cache and the fonts.
//
// Every factory creates its object inside the given parent group (on top) and returns it; an image
// whose file is missing or unreadable gives nothing. File names are relative to the resource
// directory unless the Dir says otherwise or the name is an absolute path.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/display.h"
#include "engine/objects.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class Files;
class Console;

enum class Dir { Resources, Documents };

// The platform's own face, for texts that name no font of the game's (on a desktop, the face the
// game ships as its main font).
inline const std::string kSystemFont = "fonts/font_main.ttf";

struct TextOptions {
  std::string text;
  float x = 0, y = 0;
  std::string font;  // font file; empty: the system font
  float fontSize = 12;
  float width = 0;  // wrap width; 0: one line per line of the text
  TextAlign align = TextAlign::Left;
};

class Graphics {
 public:
  Graphics(Files& files, Console& console);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // The magnification filter given to textures loaded from now on ("nearest" or "linear").
  void setMagFilter(Filter f) { filter_ = f; }
  void setMagFilter(const std::string& name);
  Filter magFilter() const { return filter_; }

  GroupRef newGroup(Group& parent);
  // An image at its natural size (pixels as points).
  ImageRef newImage(Group& parent, const std::string& file, Dir dir = Dir::Resources);
  // An image drawn at width by height points.
  ImageRef newImageRect(Group& parent, const std::string& file, float w, float h, Dir dir = Dir::Resources);
  // One frame of a sheet as a plain image, at its frame size or the given size.
  ImageRef newImage(Group& parent, const SheetRef& sheet, int frame);
  ImageRef newImageRect(Group& parent, const SheetRef& sheet, int frame, float w, float h);
  // A mask from an image file; nothing when the file is missing.
  MaskRef newMask(const std::string& file, Dir dir = Dir::Resources);
  SheetRef newImageSheet(const std::string& file, const SheetOptions& options, Dir dir = Dir::Resources);
  // A sprite showing frame 1 of its first sequence (an empty list: one sequence over the whole
  // sheet); nothing without a sheet.
  SpriteRef newSprite(Group& parent, const SheetRef& sheet, std::vector<SequenceData> sequences);
  TextRef newText(Group& parent, const TextOptions& options);
  RectRef newRect(Group& parent, float x, float y, float w, float h);
  RectRef newRoundedRect(Group& parent, float x, float y, float w, float h, float radius);
  CircleRef newCircle(Group& parent, float x, float y, float radius);
  // A line through the points (content of the parent); the object sits at the first point.
  LineRef newLine(Group& parent, std::vector<Point> points);

  // The texture of a file, loaded once per file and filter; nothing when it cannot be read.
  TextureRef texture(const std::string& file, Dir dir = Dir::Resources);
  // Pixel size of an image file, without keeping it; nothing when it cannot be read.
  std::optional<std::pair<int, int>> imageSize(const std::string& file, Dir dir = Dir::Resources);
  size_t cachedTextures() const { return textures_.size(); }
  // The bytes of pixels held by the live textures (images and drawn texts), 4 per pixel.
  size_t textureBytes() const;
  // Forgets cached textures no object uses any more.
  void purgeCache();

  // Moves every live sprite to the time now (ms).
  void advanceSprites(double now);
  double now() const { return now_; }

  // Every texture made so far that is still alive (the renderer drops their uploads when it goes).
  std::vector<TextureRef> liveTextures();

  // A group the software renderer draws from one image of its drawing, made again only when
  // something it shows changes (an object's place on the screen, alpha, tint, image, frame or
  // visibility): for layers of a few large images that stay still on the screen. It draws as the
  // group does; below full alpha the group is drawn as it is. Forgotten when the group goes.
  void cacheDrawing(const GroupRef& group);
  void uncacheDrawing(const Group& group);
  bool cachesAnyDrawing() const { return !cached_.empty(); }
  bool cachesDrawing(const Group& group) const;

 private:
  friend class Text;
  void render_text(Text& t);
  TTF_Font* font(const std::string& file, int size);
  std::string resolve(const std::string& file, Dir dir) const;
  void track(const TextureRef& t);

  Files& files_;
  Console& console_;
  Filter filter_ = Filter::Linear;
  double now_ = 0;
  std::map<std::string, TextureRef> textures_;  // by path and filter
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::vector<std::weak_ptr<Sprite>> sprites_;
  std::vector<std::weak_ptr<Texture>> all_textures_;
  std::map<const Group*, std::weak_ptr<Group>> cached_;
  bool ttf_ = false;
};

}  // namespace eng
