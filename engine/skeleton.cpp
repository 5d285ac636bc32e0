/*
 * Reads a skeleton and its animations from JSON and poses it over time. SkeletonData::parse
 * resolves names to indices once, and a Skeleton holds its bones and slots in the same order as
 * that shared data, so the indices serve both. AnimationState::update moves the clock and reports
 * the ends reached, apply writes local bone values and slot states through applyAnimation, and
 * Skeleton::updateWorldTransform then turns local values into world ones, so it has to come last.
 * Animated bone values are computed from the setup pose and not from the previous frame, so
 * nothing accumulates.
 */
#include "engine/skeleton.h"

#include <algorithm>
#include <cmath>

namespace eng::skel {

namespace {

constexpr float kDegRad = 3.14159265358979323846f / 180.0f;

// A missing key or a value of another type gives def, so neither is a parse error.
float num(const Json& j, const char* key, float def) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return def;
  return it->get<float>();
}

std::optional<std::string> str(const Json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// "rrggbbaa" (or "rrggbb") to a colour; white for anything else.
std::array<float, 4> parse_rgba(const std::string& s) {
  std::array<float, 4> c{1, 1, 1, 1};
  if (s.size() != 8 && s.size() != 6) return c;
  // Six digits run this loop three times and leave alpha at 1: "ff8000" gives 1, 128/255 (about
  // 0.5), 0 and 1.
  for (size_t i = 0; i < s.size() / 2; ++i) {
    unsigned v = 0;
    for (size_t k = 0; k < 2; ++k) {
      char ch = s[i * 2 + k];
      unsigned d = 0;
      if (ch >= '0' && ch <= '9')
        d = static_cast<unsigned>(ch - '0');
      else if (ch >= 'a' && ch <= 'f')
        d = static_cast<unsigned>(ch - 'a' + 10);
      else if (ch >= 'A' && ch <= 'F')
        d = static_cast<unsigned>(ch - 'A' + 10);
      else
        return {1, 1, 1, 1};
      v = v * 16 + d;
    }
    c[i] = static_cast<float>(v) / 255.0f;
  }
  return c;
}

// A key without a usable "curve" keeps Curve's default kind; only "stepped" or an array of four
// control values changes it.
Curve parse_curve(const Json& k) {
  Curve c;
  auto it = k.find("curve");
  if (it == k.end()) return c;
  if (it->is_string() && *it == "stepped") c.kind = Curve::Kind::Stepped;
  if (it->is_array() && it->size() == 4 && (*it)[0].is_number()) {
    c.kind = Curve::Kind::Bezier;
    c.cx1 = (*it)[0].get<float>();
    c.cy1 = (*it)[1].get<float>();
    c.cx2 = (*it)[2].get<float>();
    c.cy2 = (*it)[3].get<float>();
  }
  return c;
}

BlendMode parse_blend(const std::optional<std::string>& s) {
  if (!s) return BlendMode::Normal;
  if (*s == "additive" || *s == "add") return BlendMode::Add;
  if (*s == "multiply") return BlendMode::Multiply;
  if (*s == "screen") return BlendMode::Screen;
  return BlendMode::Normal;
}

// The key pair around a time: index of the last key at or before it (or -1), and the fraction
// toward the next one after easing.
struct Span {
  int i = -1;
  float f = 0;
};

// Needs keys sorted by time. With linear keys at 0, 1 and 3, t = 2 gives i = 1 and f = (2 - 1) /
// (3 - 1) = 0.5. At or after the last key f stays 0, so its value holds.
Span span(const std::vector<Key>& keys, float t) {
  Span s;
  // Before the first key i stays -1, and applyAnimation then leaves the bone or slot as it is.
  if (keys.empty() || t < keys.front().time) return s;
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
  s.i = static_cast<int>(i);
  if (i + 1 < keys.size()) {
    const float d = keys[i + 1].time - keys[i].time;
    const float lin = d > 0 ? (t - keys[i].time) / d : 1;
    s.f = keys[i].curve.apply(std::clamp(lin, 0.0f, 1.0f));
  }
  return s;
}

// Brings an angle into -180..180, so that a difference between two angles becomes the shorter
// turn: -340 gives 20.
float wrap180(float a) {
  a = std::fmod(a, 360.0f);
  if (a > 180) a -= 360;
  if (a < -180) a += 360;
  return a;
}

}  // namespace

float Curve::apply(float t) const {
  switch (kind) {
    case Kind::Linear:
      return t;
    case Kind::Stepped:
      // The first key's value holds until the next key is reached.
      return t >= 1 ? 1.0f : 0.0f;
    case Kind::Bezier: {
      // x(s) is monotonic for control x in [0, 1]: find s by bisection, give y(s).
      auto bez = [](float p1, float p2, float s) {
        // The curve runs from (0, 0) to (1, 1), so the start point adds nothing and the end point
        // adds s cubed: p1 = 0, p2 = 1 and s = 0.5 give 0.375 + 0.125 = 0.5.
        const float u = 1 - s;
        return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
      };
      float lo = 0, hi = 1;
      // Thirty halvings bring the interval down to about the precision of a float, at a fixed cost
      // per call.
      for (int k = 0; k < 30; ++k) {
        const float mid = (lo + hi) / 2;
        if (bez(cx1, cx2, mid) < t)
          lo = mid;
        else
          hi = mid;
      }
      return bez(cy1, cy2, (lo + hi) / 2);
    }
  }
  return t;
}

// The first structural error in the bones or slots ends the parse with nothing returned. Skins and
// animations are read leniently: entries of the wrong type, or for an unknown slot or bone, are
// skipped.
std::optional<SkeletonData> SkeletonData::parse(const Json& j, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<SkeletonData> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (!j.is_object()) return fail("not an object");
  SkeletonData d;
  auto bones = j.find("bones");
  if (bones == j.end() || !bones->is_array() || bones->empty()) return fail("no bones");
  for (const auto& b : *bones) {
    if (!b.is_object()) return fail("bad bone");
    BoneData bd;
    auto name = str(b, "name");
    if (!name) return fail("bone without a name");
    bd.name = *name;
    if (auto p = str(b, "parent")) {
      // Only the bones read so far are searched, so a parent has to come before its children in
      // the file. updateWorldTransform relies on this order to finish in one pass.
      bd.parent = d.findBone(*p);
      if (bd.parent < 0) return fail("bone " + bd.name + " has an unknown parent " + *p);
    }
    bd.length = num(b, "length", 0);
    bd.x = num(b, "x", 0);
    bd.y = num(b, "y", 0);
    bd.rotation = num(b, "rotation", 0);
    bd.scaleX = num(b, "scaleX", 1);
    bd.scaleY = num(b, "scaleY", 1);
    d.bones.push_back(std::move(bd));
  }
  if (auto slots = j.find("slots"); slots != j.end() && slots->is_array()) {
    for (const auto& s : *slots) {
      if (!s.is_object()) return fail("bad slot");
      SlotData sd;
      auto name = str(s, "name");
      auto bone = str(s, "bone");
      if (!name || !bone) return fail("slot without a name or bone");
      sd.name = *name;
      sd.bone = d.findBone(*bone);
      if (sd.bone < 0) return fail("slot " + sd.name + " has an unknown bone " + *bone);
      if (auto c = str(s, "color")) {
        auto v = parse_rgba(*c);
        sd.color = {v[0], v[1], v[2], v[3]};
      }
      sd.attachment = str(s, "attachment");
      sd.blend = parse_blend(str(s, "blend"));
      d.slots.push_back(std::move(sd));
    }
  }
  // The skin is indexed by slot, so it can be sized only after the slots are read; a slot without
  // attachments keeps an empty list.
  d.skin.resize(d.slots.size());
  if (auto skins = j.find("skins"); skins != j.end() && skins->is_object()) {
    if (auto def = skins->find("default"); def != skins->end() && def->is_object()) {
      for (auto it = def->begin(); it != def->end(); ++it) {
        const int si = d.findSlot(it.key());
        if (si < 0 || !it->is_object()) continue;
        for (auto a = it->begin(); a != it->end(); ++a) {
          if (!a->is_object()) continue;
          // Only region attachments are read; other kinds are not drawn.
          if (auto type = str(*a, "type"); type && *type != "region") continue;
          RegionAttachment r;
          r.name = str(*a, "name").value_or(a.key());
          r.x = num(*a, "x", 0);
          r.y = num(*a, "y", 0);
          r.rotation = num(*a, "rotation", 0);
          r.scaleX = num(*a, "scaleX", 1);
          r.scaleY = num(*a, "scaleY", 1);
          r.width = num(*a, "width", 0);
          r.height = num(*a, "height", 0);
          d.skin[static_cast<size_t>(si)].push_back(std::move(r));
        }
      }
    }
  }
  if (auto anims = j.find("animations"); anims != j.end() && anims->is_object()) {
    for (auto it = anims->begin(); it != anims->end(); ++it) {
      Animation an;
      an.name = it.key();
      // Adds one timeline to the animation being read. target is a bone index for Rotate,
      // Translate and Scale, and a slot index for Attachment and Color; applyAnimation uses it
      // without a range check for all but attachments.
      auto read_keys = [&](const Json& arr, Timeline::Type type, int target) {
        if (!arr.is_array()) return;
        Timeline tl;
        tl.type = type;
        tl.target = target;
        for (const auto& k : arr) {
          if (!k.is_object()) continue;
          Key key;
          key.time = num(k, "time", 0);
          key.curve = parse_curve(k);
          switch (type) {
            case Timeline::Type::Rotate:
              key.a = num(k, "angle", 0);
              break;
            case Timeline::Type::Translate:
              key.a = num(k, "x", 0);
              key.b = num(k, "y", 0);
              break;
            case Timeline::Type::Scale:
              // Scale keys are factors on the setup scale, so a missing axis is 1, while missing
              // angles and offsets are 0.
              key.a = num(k, "x", 1);
              key.b = num(k, "y", 1);
              break;
            case Timeline::Type::Attachment:
              key.name = str(k, "name");
              break;
            case Timeline::Type::Color:
              key.rgba = parse_rgba(str(k, "color").value_or("ffffffff"));
              break;
          }
          // The animation lasts until the latest key of its timelines, so a shorter timeline holds
          // its last value until then.
          an.duration = std::max(an.duration, key.time);
          tl.keys.push_back(std::move(key));
        }
        // span needs ascending times. A stable sort keeps keys with equal times in file order, and
        // span then picks the last of them.
        std::stable_sort(tl.keys.begin(), tl.keys.end(),
                         [](const Key& a, const Key& b) { return a.time < b.time; });
        if (!tl.keys.empty()) an.timelines.push_back(std::move(tl));
      };
      if (auto bs = it->find("bones"); bs != it->end() && bs->is_object()) {
        for (auto b = bs->begin(); b != bs->end(); ++b) {
          const int bi = d.findBone(b.key());
          if (bi < 0 || !b->is_object()) continue;
          if (b->contains("rotate")) read_keys((*b)["rotate"], Timeline::Type::Rotate, bi);
          if (b->contains("translate")) read_keys((*b)["translate"], Timeline::Type::Translate, bi);
          if (b->contains("scale")) read_keys((*b)["scale"], Timeline::Type::Scale, bi);
        }
      }
      if (auto ss = it->find("slots"); ss != it->end() && ss->is_object()) {
        for (auto s = ss->begin(); s != ss->end(); ++s) {
          const int si = d.findSlot(s.key());
          if (si < 0 || !s->is_object()) continue;
          if (s->contains("attachment")) read_keys((*s)["attachment"], Timeline::Type::Attachment, si);
          if (s->contains("color")) read_keys((*s)["color"], Timeline::Type::Color, si);
        }
      }
      d.animations.push_back(std::move(an));
    }
  }
  return d;
}

int SkeletonData::findBone(std::string_view name) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return static_cast<int>(i);
  return -1;
}

int SkeletonData::findSlot(std::string_view name) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == name) return static_cast<int>(i);
  return -1;
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
  for (const auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

void Bone::setToSetupPose() {
  x = data->x;
  y = data->y;
  rotation = data->rotation;
  scaleX = data->scaleX;
  scaleY = data->scaleY;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  // Each skeleton starts with its own copy of the skin, so changing an attachment through
  // getAttachment leaves the shared data and other skeletons as they are.
  skin_ = data_->skin;
  // Lookups go by these names, taken once here, so renaming an attachment later does not change
  // which name finds it.
  skin_names_.resize(skin_.size());
  for (size_t s = 0; s < skin_.size(); ++s)
    for (const auto& a : skin_[s]) skin_names_[s].push_back(a.name);
  for (const auto& bd : data_->bones) {
    Bone b;
    // Points into the shared data, which data_ keeps alive.
    b.data = &bd;
    b.parent = bd.parent;
    bones.push_back(b);
  }
  for (size_t i = 0; i < data_->slots.size(); ++i) {
    Slot s;
    s.data = &data_->slots[i];
    s.index = static_cast<int>(i);
    s.bone = s.data->bone;
    slots.push_back(s);
    drawOrder.push_back(static_cast<int>(i));
  }
  setToSetupPose();
}

void Skeleton::setToSetupPose() {
  setBonesToSetupPose();
  setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
  for (auto& b : bones) b.setToSetupPose();
}

// Undoes what attachment and colour timelines have written and restores the draw order to slot
// order.
void Skeleton::setSlotsToSetupPose() {
  drawOrder.clear();
  for (auto& s : slots) {
    s.color = s.data->color;
    setAttachment(s.index, s.data->attachment);
    drawOrder.push_back(s.index);
  }
}

// Goes through the bones once, parents first, and maps each local position through the parent's
// matrix. A parent at (10, 0) turned by 90 degrees with scale 1 has m00 = 0 and m10 = 1, so a
// child at x = 5, y = 0 lands at (10, 5).
void Skeleton::updateWorldTransform() {
  for (auto& b : bones) {
    if (b.parent >= 0) {
      const Bone& p = bones[static_cast<size_t>(b.parent)];
      b.worldX = b.x * p.m00 + b.y * p.m01 + p.worldX;
      b.worldY = b.x * p.m10 + b.y * p.m11 + p.worldY;
      // Scales multiply and rotations add, and the matrix is rebuilt from the results below
      // instead of being multiplied by the parent's. A child under an unevenly scaled parent is
      // therefore not sheared.
      b.worldScaleX = p.worldScaleX * b.scaleX;
      b.worldScaleY = p.worldScaleY * b.scaleY;
      b.worldRotation = p.worldRotation + b.rotation;
      b.worldFlipX = p.worldFlipX;
      b.worldFlipY = p.worldFlipY;
    } else {
      // Only root positions are mirrored by hand; a child's position is mirrored already by its
      // parent's flipped matrix.
      b.worldX = flipX ? -b.x : b.x;
      b.worldY = flipY ? -b.y : b.y;
      b.worldScaleX = b.scaleX;
      b.worldScaleY = b.scaleY;
      b.worldRotation = b.rotation;
      b.worldFlipX = flipX;
      b.worldFlipY = flipY;
    }
    const float r = b.worldRotation * kDegRad;
    const float c = std::cos(r), s = std::sin(r);
    b.m00 = c * b.worldScaleX;
    b.m01 = -s * b.worldScaleY;
    b.m10 = s * b.worldScaleX;
    b.m11 = c * b.worldScaleY;
    // Negating the first row mirrors the x results, and negating the second row below mirrors the
    // y results.
    if (b.worldFlipX) {
      b.m00 = -b.m00;
      b.m01 = -b.m01;
    }
    if (b.worldFlipY) {
      b.m10 = -b.m10;
      b.m11 = -b.m11;
    }
  }
}

Bone* Skeleton::findBone(std::string_view name) {
  const int i = data_->findBone(name);
  return i < 0 ? nullptr : &bones[static_cast<size_t>(i)];
}

Slot* Skeleton::findSlot(std::string_view name) {
  const int i = data_->findSlot(name);
  return i < 0 ? nullptr : &slots[static_cast<size_t>(i)];
}

// The pointer leads into this skeleton's skin_; an index out of range or an unknown name gives
// null.
RegionAttachment* Skeleton::getAttachment(int slot, std::string_view name) {
  if (slot < 0 || static_cast<size_t>(slot) >= skin_.size()) return nullptr;
  auto& names = skin_names_[static_cast<size_t>(slot)];
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return &skin_[static_cast<size_t>(slot)][i];
  return nullptr;
}

void Skeleton::setAttachment(int slot, const std::optional<std::string>& name) {
  if (slot < 0 || static_cast<size_t>(slot) >= slots.size()) return;
  // No name clears the slot, and so does a name that the slot's skin does not have.
  slots[static_cast<size_t>(slot)].attachment = name ? getAttachment(slot, *name) : nullptr;
}

// Writes only the bones and slots that have a timeline with a key at or before time. Others keep
// what an earlier animation left, unless the setup pose is restored first.
void applyAnimation(const Animation& a, Skeleton& s, float time, bool loop) {
  // A looping time equal to the duration wraps to 0, the start. A zero duration is left out
  // because fmod by zero gives no number.
  if (loop && a.duration > 0) time = std::fmod(time, a.duration);
  for (const auto& tl : a.timelines) {
    const Span sp = span(tl.keys, time);
    if (sp.i < 0) continue;
    const Key& k0 = tl.keys[static_cast<size_t>(sp.i)];
    // At the last key k1 is k0 itself, so the differences below are zero and its value holds.
    const Key& k1 =
        static_cast<size_t>(sp.i) + 1 < tl.keys.size() ? tl.keys[static_cast<size_t>(sp.i) + 1] : k0;
    switch (tl.type) {
      case Timeline::Type::Rotate: {
        Bone& b = s.bones[static_cast<size_t>(tl.target)];
        // Turns the shorter way round: from 170 to -170 the difference of -340 becomes 20, so
        // halfway is 180 and not 0.
        const float ang = k0.a + wrap180(k1.a - k0.a) * sp.f;
        b.rotation = b.data->rotation + ang;
        break;
      }
      case Timeline::Type::Translate: {
        Bone& b = s.bones[static_cast<size_t>(tl.target)];
        // Translation keys are offsets added to the setup position.
        b.x = b.data->x + k0.a + (k1.a - k0.a) * sp.f;
        b.y = b.data->y + k0.b + (k1.b - k0.b) * sp.f;
        break;
      }
      case Timeline::Type::Scale: {
        Bone& b = s.bones[static_cast<size_t>(tl.target)];
        // The interpolated factor multiplies the setup scale: a setup scale of 2 with keys 1 and 2
        // gives 2 * 1.5 = 3 halfway.
        b.scaleX = b.data->scaleX * (k0.a + (k1.a - k0.a) * sp.f);
        b.scaleY = b.data->scaleY * (k0.b + (k1.b - k0.b) * sp.f);
        break;
      }
      case Timeline::Type::Attachment:
        // Attachment keys hold until the next key.
        s.setAttachment(tl.target, k0.name);
        break;
      case Timeline::Type::Color: {
        Slot& sl = s.slots[static_cast<size_t>(tl.target)];
        std::array<float, 4> c{};
        for (size_t i = 0; i < 4; ++i) c[i] = k0.rgba[i] + (k1.rgba[i] - k0.rgba[i]) * sp.f;
        // Colour keys replace the slot's colour, unlike bone keys, which build on the setup
        // values.
        sl.color = {c[0], c[1], c[2], c[3]};
        break;
      }
    }
  }
}

// Track 0 is the only one. On another track or an unknown name nothing changes and the current
// animation goes on; otherwise the clock and the completion count start again, even for the same
// animation.
bool AnimationState::setAnimation(int track, std::string_view name, bool loop) {
  if (track != 0) return false;
  const Animation* a = data_->skeletonData().findAnimation(name);
  if (!a) return false;
  current_ = a;
  time_ = 0;
  loop_ = loop;
  completions_ = 0;
  return true;
}

void AnimationState::clearTrack(int track) {
  // The skeleton keeps the pose last applied, since later calls to update and apply do nothing.
  if (track == 0) current_ = nullptr;
}

void AnimationState::update(float seconds) {
  if (!current_) return;
  const float before = time_;
  time_ += seconds;
  const float d = current_->duration;
  // An animation without length completes once, on its first update, whether it loops or not. The
  // early return also keeps d out of the divisions below.
  if (d <= 0) {
    if (completions_ == 0) {
      ++completions_;
      if (onComplete) onComplete(0, completions_);
    }
    return;
  }
  // Ends reached in this step: each loop for a looping animation, the one end otherwise.
  const int ends = static_cast<int>(std::floor(time_ / d)) - static_cast<int>(std::floor(before / d));
  // A step can pass several ends: with d = 1, going from 0.9 to 2.2 gives 2 - 0 = 2, and a looping
  // animation reports both.
  if (ends <= 0) return;
  if (!loop_) {
    // The clock runs on past the end, so later multiples of the duration are reached too; only the
    // first counts without looping.
    if (completions_ > 0) return;
    ++completions_;
    if (onComplete) onComplete(0, completions_);
    return;
  }
  // Completions are counted one by one, so the callback gets a rising number for each loop passed.
  for (int i = 0; i < ends; ++i) {
    ++completions_;
    // The callback may set another animation: stop reporting the old one's ends then.
    const Animation* playing = current_;
    if (onComplete) onComplete(0, completions_);
    if (current_ != playing) return;
  }
}

void AnimationState::apply(Skeleton& s) const {
  // time_ is passed on unwrapped; applyAnimation folds it into the loop, or holds the last keys
  // when not looping.
  if (current_) applyAnimation(*current_, s, time_, loop_);
}

const Animation* AnimationState::getCurrent(int track) const {
  return track == 0 ? current_ : nullptr;
}

}  // namespace eng::skel
