// A small skeletal-animation runtime: skeleton data read from a JSON export, skeletons posed from it
// (bones with a hierarchy and world transforms, slots with colours and region attachments of the
// default skin), keyed animations (bone rotate/translate/scale, slot attachment and colour) with
// linear, stepped and bezier curves, and an animation state that plays one animation on track 0 with
// or without looping and reports its completions. It knows nothing of the display; the game's
// skeleton binding draws a skeleton's region attachments.
//
// Coordinates are the editor's: y points up, rotations are counter-clockwise degrees.
//
// Export layout:
//   { "bones": [ {"name", "parent", "length", "x", "y", "rotation", "scaleX", "scaleY"} ... ],
//     "slots": [ {"name", "bone", "color": "rrggbbaa", "attachment", "blend"} ... ],   (draw order)
//     "skins": { "default": { slot: { attachment: {"x","y","rotation","scaleX","scaleY","width","height"} } }
//     }, "animations": { name: {
//         "bones": { bone: { "rotate": [ {"time","angle","curve"} ], "translate": [ {"time","x","y","curve"}
//         ],
//                             "scale": [ {"time","x","y","curve"} ] } },
//         "slots": { slot: { "attachment": [ {"time","name"} ], "color": [ {"time","color","curve"} ] } } } }
//         }
//   A curve is "stepped", [cx1, cy1, cx2, cy2] (a bezier on 0..1) or absent (linear).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display.h"
#include "engine/json.h"

namespace eng::skel {

struct BoneData {
  std::string name;
  int parent = -1;  // index into the bones, -1 for a root
  float length = 0;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
  std::string name;
  int bone = 0;
  Color color;
  std::optional<std::string> attachment;  // the setup attachment's name
  BlendMode blend = BlendMode::Normal;
};

struct RegionAttachment {
  std::string name;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
};

struct Curve {
  enum class Kind { Linear, Stepped, Bezier };
  Kind kind = Kind::Linear;
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
  // The eased fraction for a linear fraction t in [0, 1].
  float apply(float t) const;
};

struct Key {
  float time = 0;
  float a = 0, b = 0;               // rotate: angle; translate and scale: x, y
  std::array<float, 4> rgba;        // colour keys
  std::optional<std::string> name;  // attachment keys (nothing clears the slot)
  Curve curve;
};

struct Timeline {
  enum class Type { Rotate, Translate, Scale, Attachment, Color };
  Type type = Type::Rotate;
  int target = 0;  // bone index, or slot index for attachment and colour
  std::vector<Key> keys;
};

struct Animation {
  std::string name;
  float duration = 0;
  std::vector<Timeline> timelines;
};

class SkeletonData {
 public:
  // Nothing (and a reason in `error`) when the JSON is not a skeleton export.
  static std::optional<SkeletonData> parse(const Json& j, std::string* error = nullptr);

  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  // Default skin: per slot, the attachments by name.
  std::vector<std::vector<RegionAttachment>> skin;
  std::vector<Animation> animations;

  int findBone(std::string_view name) const;
  int findSlot(std::string_view name) const;
  const Animation* findAnimation(std::string_view name) const;
};

struct Bone {
  const BoneData* data = nullptr;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // local pose
  // World transform: position, the 2 by 2 matrix, the summed rotation, the multiplied scales and
  // whether the transform is mirrored on each axis.
  float worldX = 0, worldY = 0;
  float m00 = 1, m01 = 0, m10 = 0, m11 = 1;
  float worldRotation = 0, worldScaleX = 1, worldScaleY = 1;
  bool worldFlipX = false, worldFlipY = false;
  void setToSetupPose();
};

struct Slot {
  const SlotData* data = nullptr;
  int index = 0;
  int bone = 0;
  Color color;
  // The slot's current attachment: one of the skeleton's own attachments, or nothing.
  RegionAttachment* attachment = nullptr;
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);
  // Slots point into the skeleton's own attachments: moving keeps them, copying would not.
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;
  Skeleton(Skeleton&&) = default;
  Skeleton& operator=(Skeleton&&) = default;

  const SkeletonData& data() const { return *data_; }
  std::vector<Bone> bones;
  std::vector<Slot> slots;
  std::vector<int> drawOrder;  // slot indices, first drawn first
  Color color;
  bool flipX = false, flipY = false;  // mirror flags, honoured by the world transform

  void setToSetupPose();
  void setBonesToSetupPose();
  void setSlotsToSetupPose();
  void updateWorldTransform();

  Bone* findBone(std::string_view name);
  Slot* findSlot(std::string_view name);
  // The skeleton's own attachment of a slot by its name in the skin (owners may rename attachments;
  // the data stays as read).
  RegionAttachment* getAttachment(int slot, std::string_view name);
  // Sets a slot's attachment by name; nothing for an unknown name clears the slot.
  void setAttachment(int slot, const std::optional<std::string>& name);

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<std::vector<RegionAttachment>> skin_;   // the skeleton's copies
  std::vector<std::vector<std::string>> skin_names_;  // the names they were read under
};

// Applies an animation at a time (looped or clamped) to a skeleton.
void applyAnimation(const Animation& a, Skeleton& s, float time, bool loop);

class AnimationStateData {
 public:
  explicit AnimationStateData(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}
  const SkeletonData& skeletonData() const { return *data_; }
  std::shared_ptr<const SkeletonData> shared() const { return data_; }

 private:
  std::shared_ptr<const SkeletonData> data_;
};

class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<AnimationStateData> data) : data_(std::move(data)) {}

  // Starts a named animation on a track (only track 0 plays); false for an unknown name.
  bool setAnimation(int track, std::string_view name, bool loop);
  void clearTrack(int track);
  // Advances the current animation; completion callbacks fire for every end reached.
  void update(float seconds);
  void apply(Skeleton& s) const;
  // The animation playing on a track, or nothing.
  const Animation* getCurrent(int track) const;
  float trackTime() const { return time_; }
  bool loop() const { return loop_; }

  // Called with (track, loop count) each time the animation ends (each loop for a looping one).
  std::function<void(int, int)> onComplete;

 private:
  std::shared_ptr<AnimationStateData> data_;
  const Animation* current_ = nullptr;
  float time_ = 0;
  bool loop_ = false;
  int completions_ = 0;
};

}  // namespace eng::skel
