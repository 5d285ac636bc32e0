// The skeleton binding: a skeleton of the runtime drawn as a display group with one image per slot.
// The owner builds each image through `createImage`; after every world-transform update the binding
// moves, scales, turns, fades and re-stacks the images in draw order. Moves, scales and turns after
// the first are relative, so an owner's own offset on an unlocked image stays; a locked image keeps
// whatever the owner gives it and only keeps its place in the draw order.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/console.h"
#include "engine/display.h"
#include "engine/files.h"
#include "engine/graphics.h"
#include "engine/json.h"
#include "engine/skeleton.h"

namespace zandri {

// What the binding keeps for a slot: the display object (nothing for the failure marker or a
// plain record that forces a rebuild), the attachment it was made for and the last computed pose.
struct SkelImage {
  eng::ObjectRef obj;
  const eng::skel::RegionAttachment* attachment = nullptr;  // made for; nothing: not marked
  std::string name;                                         // a plain record's name
  bool locked = false;                                      // the owner's lock
  bool placed = false;
  float x = 0, y = 0, sx = 1, sy = 1, rotation = 0;
  std::optional<float> alpha;
  std::optional<eng::Color> colour;  // kept, never applied
};

class DisplaySkeleton {
 public:
  using CreateImage = std::function<eng::ObjectRef(DisplaySkeleton&, eng::skel::RegionAttachment&)>;
  using ModifyImage = std::function<bool(DisplaySkeleton&, SkelImage&, eng::skel::RegionAttachment&)>;

  // `group`: the group to draw in; nothing: a new group (not yet in the display).
  DisplaySkeleton(std::shared_ptr<const eng::skel::SkeletonData> data, eng::Console& console,
                  eng::GroupRef group = nullptr);
  ~DisplaySkeleton();
  DisplaySkeleton(const DisplaySkeleton&) = delete;
  DisplaySkeleton& operator=(const DisplaySkeleton&) = delete;

  eng::skel::Skeleton skeleton;
  eng::GroupRef group;
  std::map<int, SkelImage> images;  // by slot index
  CreateImage createImage;
  ModifyImage modifyImage = [](DisplaySkeleton&, SkelImage&, eng::skel::RegionAttachment&) { return false; };
  // Developer switches: bones drawn as red lines with green origins, the skeleton's box as a green
  // outline. They need the graphics to draw with.
  bool debug = false, debugAabb = false;
  eng::Graphics* graphics = nullptr;

  // The runtime's world transform, then the display step.
  void updateWorldTransform();

  // The slot's entry becomes a plain record holding `name`: the next update builds its image anew.
  void forceRebuild(int slot, std::string name);
  // The record of the first slot in draw order whose image carries that name, or nothing.
  SkelImage* imageNamed(std::string_view name);
  // The record of the slot at a draw-order position counted from 1, or nothing.
  SkelImage* imageAt(int position);
  int slotAt(int position) const;

 private:
  void display_step();
  void debug_step();
  eng::Console& console_;
  std::vector<eng::ObjectRef> debug_objects_;
};

// The whole text of a file in `dir` (the resource directory when not given); nothing when it
// cannot be opened.
std::optional<std::string> readFile(const eng::Files& files, std::string_view path,
                                    std::optional<eng::fs::path> dir = std::nullopt);
std::optional<eng::Json> readJSON(std::string_view text);
// A skeleton export read from the resources; nothing (and a console line) when it cannot be read.
std::shared_ptr<const eng::skel::SkeletonData> read_skeleton(const eng::Files& files, eng::Console& console,
                                                             std::string_view path);

}  // namespace zandri
