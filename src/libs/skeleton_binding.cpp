/*
 * Shows a posed skeleton as display objects, one image per slot that has an attachment.
 * updateWorldTransform poses the bones, display_step creates, swaps, moves and stacks the images,
 * and debug_step draws bones and bounds over them. The createImage and modifyImage hooks supply
 * the images, while the images map keeps, by slot index, each one with the pose last applied to
 * it, so later steps apply only the difference. Skeleton y grows upward and display y downward,
 * hence the negated y values and rotations. read_skeleton loads the shared data such a skeleton is
 * built on.
 */
#include "libs/skeleton_binding.h"

#include <algorithm>
#include <cmath>

#include "engine/objects.h"

namespace zandri {

DisplaySkeleton::DisplaySkeleton(std::shared_ptr<const eng::skel::SkeletonData> data, eng::Console& console,
                                 eng::GroupRef g)
    : skeleton(std::move(data)),
      group(g ? std::move(g) : std::make_shared<eng::Group>()),
      console_(console) {}

// Takes away only the debug shapes; this body leaves the slot images in the group, which a caller
// may have supplied.
DisplaySkeleton::~DisplaySkeleton() {
  for (auto& o : debug_objects_) o->removeSelf();
}

// The order matters: images need the new bone transforms, and the debug shapes are added after the
// images are stacked.
void DisplaySkeleton::updateWorldTransform() {
  skeleton.updateWorldTransform();
  display_step();
  debug_step();
}

void DisplaySkeleton::debug_step() {
  // The old shapes go before the flags are tested, so switching debugging off clears them on the
  // next step.
  for (auto& o : debug_objects_) o->removeSelf();
  debug_objects_.clear();
  if (!graphics || (!debug && !debugAabb)) return;
  if (debug) {
    for (const auto& b : skeleton.bones) {
      const float x = b.worldX, y = -b.worldY;
      const float len = b.data->length;
      // The bone's tip lies its length along the first matrix column. A bone at (10, 20) of length
      // 50 with m00 = 1 and m10 = 0 gives a line from (10, -20) to (60, -20).
      auto line = graphics->newLine(*group, {{x, y}, {x + len * b.m00, -(b.worldY + len * b.m10)}});
      line->setStrokeColor({1, 0, 0, 1});
      line->strokeWidth = 1;
      auto dot = graphics->newCircle(*group, x, y, 3);
      dot->setFillColor(0, 1, 0);
      debug_objects_.push_back(line);
      debug_objects_.push_back(dot);
    }
  }
  if (debugAabb) {
    // The limits start inside out so that the first corner sets all four. With no attachment they
    // stay that way, and the x0 <= x1 test below draws no box.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto& s : skeleton.slots) {
      if (!s.attachment) continue;
      const auto& a = *s.attachment;
      const auto& b = skeleton.bones[static_cast<size_t>(s.bone)];
      const float r = a.rotation * 3.14159265f / 180, c = std::cos(r), sn = std::sin(r);
      for (float cx : {-0.5f, 0.5f})
        for (float cy : {-0.5f, 0.5f}) {
          // Each corner is half the scaled size from the attachment's centre: width 100 at scale 2
          // gives -100 and 100. It is then turned and shifted by the attachment and carried
          // through the bone's matrix.
          const float lx = cx * a.width * a.scaleX, ly = cy * a.height * a.scaleY;
          const float ax = a.x + lx * c - ly * sn, ay = a.y + lx * sn + ly * c;
          const float wx = b.worldX + ax * b.m00 + ay * b.m01, wy = -(b.worldY + ax * b.m10 + ay * b.m11);
          x0 = std::min(x0, wx);
          y0 = std::min(y0, wy);
          x1 = std::max(x1, wx);
          y1 = std::max(y1, wy);
        }
    }
    if (x0 <= x1) {
      auto box = graphics->newRect(*group, (x0 + x1) / 2, (y0 + y1) / 2, x1 - x0, y1 - y0);
      box->setFillColor(0, 0, 0, 0);
      box->setStrokeColor({0, 1, 0, 1});
      box->strokeWidth = 1;
      debug_objects_.push_back(box);
    }
  }
}

// Leaves a record with the name and no image, even if the slot had none before. The old image is
// removed first because overwriting the record drops the reference to it.
void DisplaySkeleton::forceRebuild(int slot, std::string name) {
  auto it = images.find(slot);
  if (it != images.end() && it->second.obj) it->second.obj->removeSelf();
  SkelImage rec;
  rec.name = std::move(name);
  images[slot] = std::move(rec);
}

// Compares the display object's own name, not the record's, and returns the first match in draw
// order. The pointer leads into images, so it must not be kept past a step that may erase the
// record.
SkelImage* DisplaySkeleton::imageNamed(std::string_view name) {
  for (int si : skeleton.drawOrder) {
    auto it = images.find(si);
    if (it != images.end() && it->second.obj && it->second.obj->name == name) return &it->second;
  }
  return nullptr;
}

// Positions count from 1: with a draw order of 4, 2, 7, position 1 gives slot 4. Position 0 or 4
// gives -1.
int DisplaySkeleton::slotAt(int position) const {
  if (position < 1 || static_cast<size_t>(position) > skeleton.drawOrder.size()) return -1;
  return skeleton.drawOrder[static_cast<size_t>(position - 1)];
}

// An out-of-range position looks up slot -1, which display_step never adds, so the result is null.
SkelImage* DisplaySkeleton::imageAt(int position) {
  auto it = images.find(slotAt(position));
  return it == images.end() ? nullptr : &it->second;
}

// Brings each slot's image in line with its attachment, then with its bone, and finally checks the
// stacking. Slots missing from the draw order are not visited.
void DisplaySkeleton::display_step() {
  // The images in draw order; they are re-stacked at the end only when the group's last children
  // are not already these, in this order.
  std::vector<eng::DisplayObject*> order;
  order.reserve(skeleton.drawOrder.size());
  // Each slot's image, found in one walk over the map rather than a search per slot.
  std::vector<SkelImage*> at(skeleton.slots.size(), nullptr);
  for (auto& [index, rec] : images)
    if (index >= 0 && static_cast<size_t>(index) < at.size()) at[static_cast<size_t>(index)] = &rec;
  for (int si : skeleton.drawOrder) {
    eng::skel::Slot& slot = skeleton.slots[static_cast<size_t>(si)];
    // A reference into the table, so that images made or dropped here are seen by the re-stacking
    // loop at the end.
    SkelImage*& found = at[static_cast<size_t>(si)];
    if (!slot.attachment) {
      if (found) {
        if (found->obj) found->obj->removeSelf();
        images.erase(si);
        found = nullptr;
      }
      continue;
    }
    eng::skel::RegionAttachment& att = *slot.attachment;
    if (found && found->attachment != &att) {
      // The hook may adapt the existing image to the new attachment. If it returns true the object
      // and its last pose are kept, while the cleared alpha forces a fresh write; otherwise the
      // image is removed and built anew below.
      if (modifyImage && modifyImage(*this, *found, att)) {
        found->attachment = &att;
        found->colour.reset();
        found->alpha.reset();
      } else {
        if (found->obj) found->obj->removeSelf();
        images.erase(si);
        found = nullptr;
      }
    }
    if (!found) {
      SkelImage rec;
      eng::ObjectRef obj = createImage ? createImage(*this, att) : nullptr;
      if (obj) {
        rec.obj = obj;
        rec.attachment = &att;
        // The position worked out below is the attachment's centre, so the image must be anchored
        // there.
        obj->anchorX = 0.5f;
        obj->anchorY = 0.5f;
        if (auto* img = dynamic_cast<eng::Image*>(obj.get()))
          img->setSize(att.width, att.height);
        else if (auto* rect = dynamic_cast<eng::Rect*>(obj.get()))
          rect->setSize(att.width, att.height);
        obj->blendMode = slot.data->blend;
      } else {
        console_.print("Error creating image: " + att.name);
      }
      // A record is stored even when no image could be made; the test below then leaves it out of
      // placing and stacking.
      found = &images.emplace(si, std::move(rec)).first->second;
    }
    SkelImage& img = *found;
    if (!img.obj) continue;
    const eng::skel::Bone& bone = skeleton.bones[static_cast<size_t>(slot.bone)];
    const float fx = bone.worldFlipX ? -1.0f : 1.0f;
    const float fy = bone.worldFlipY ? -1.0f : 1.0f;
    // The attachment's offset goes through the bone's matrix. For an unturned, unscaled bone at
    // (100, 50), an offset of (10, 5) gives x = 110 and y = -55.
    const float x = bone.worldX + att.x * bone.m00 + att.y * bone.m01;
    const float y = -(bone.worldY + att.x * bone.m10 + att.y * bone.m11);
    float sx = att.scaleX * fx, sy = att.scaleY * fy;
    // At a quarter turn the image's width lies along the bone's y axis, so the bone's scales
    // change places. fabs and fmod let -90 and 270 count too; other angles keep the direct
    // pairing.
    if (std::fmod(std::fabs(att.rotation), 180.0f) == 90.0f) {
      sx *= bone.worldScaleY;
      sy *= bone.worldScaleX;
    } else {
      sx *= bone.worldScaleX;
      sy *= bone.worldScaleY;
    }
    // A bone at 30 with an attachment at 15 gives -45. One flip mirrors the turn to 45, and two
    // flips cancel out.
    const float rot = -(bone.worldRotation + att.rotation) * fx * fy;
    // A locked image keeps its place and its recorded pose but is still stacked. Once unlocked, it
    // receives the whole difference since then in one step.
    if (!img.locked) {
      eng::DisplayObject& o = *img.obj;
      if (!img.placed) {
        o.x = x;
        o.y = y;
        o.xScale = sx;
        o.yScale = sy;
        o.rotation = rot;
        img.placed = true;
      } else {
        // Moving by the difference preserves shifts made elsewhere: if the pose goes from 100 to
        // 103, an image pushed to 105 ends at 108. Scale and rotation follow the same rule.
        if (x != img.x || y != img.y) o.translate(x - img.x, y - img.y);
        if (sx != img.sx || sy != img.sy) {
          // A scale of 0 cannot be divided back out: it is then set outright.
          if (img.sx != 0 && img.sy != 0)
            o.scale(sx / img.sx, sy / img.sy);
          else {
            o.xScale = sx;
            o.yScale = sy;
          }
        }
        if (rot != img.rotation) o.rotate(rot - img.rotation);
      }
      img.x = x;
      img.y = y;
      img.sx = sx;
      img.sy = sy;
      img.rotation = rot;
      // The tint is only noted in the record here; of the combined colour, just the alpha is
      // written to the object.
      img.colour = eng::Color{skeleton.color.r * slot.color.r, skeleton.color.g * slot.color.g,
                              skeleton.color.b * slot.color.b, 1};
      const float a = skeleton.color.a * slot.color.a;
      if (!img.alpha || *img.alpha != a) {
        o.alpha = a;
        img.alpha = a;
      }
    }
    order.push_back(img.obj.get());
  }
  const auto& kids = group->children();
  // Only the tail of the group is compared, so other children may lie below: background, a, b is
  // in order for a, b. The size test comes first because the tail would otherwise begin before the
  // list.
  const bool stacked =
      kids.size() >= order.size() &&
      std::equal(order.begin(), order.end(), kids.end() - static_cast<std::ptrdiff_t>(order.size()),
                 [](const eng::DisplayObject* o, const eng::ObjectRef& k) { return k.get() == o; });
  if (stacked) return;
  for (int si : skeleton.drawOrder)
    if (SkelImage* img = at[static_cast<size_t>(si)]; img && img->obj) group->insert(img->obj);
}

std::optional<std::string> readFile(const eng::Files& files, std::string_view path,
                                    std::optional<eng::fs::path> dir) {
  const eng::fs::path base = dir ? *dir : files.resources();
  return eng::Files::read(base / eng::fs::path(path));
}

std::optional<eng::Json> readJSON(std::string_view text) {
  return eng::parse_json(text);
}

// Every failure prints a message and returns null, so callers must test the result. The reason
// starts as "not JSON" and is passed to the parser, which runs only if the text was valid JSON.
std::shared_ptr<const eng::skel::SkeletonData> read_skeleton(const eng::Files& files, eng::Console& console,
                                                             std::string_view path) {
  auto text = readFile(files, path);
  if (!text) {
    console.print("Skeleton export not found: " + std::string(path));
    return nullptr;
  }
  auto json = readJSON(*text);
  std::string why = "not JSON";
  std::optional<eng::skel::SkeletonData> data;
  if (json) data = eng::skel::SkeletonData::parse(*json, &why);
  if (!data) {
    console.print("Skeleton export unreadable: " + std::string(path) + " (" + why + ")");
    return nullptr;
  }
  // The data is handed out as const, so several skeletons can share one copy.
  return std::make_shared<const eng::skel::SkeletonData>(std::move(*data));
}

}  // namespace zandri
