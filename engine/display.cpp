/*
 * Keeps the display tree and turns its positions into content points. Each object builds a matrix
 * from its own fields, and climbing the parent links multiplies these into one, which the box and
 * point conversions use. Groups own their children by shared pointer while children point back
 * with a plain pointer, so insertion and removal change both sides together. Removal is final: a
 * released object takes no listeners and cannot be inserted again.
 */
#include "engine/display.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

BlendMode blend_mode_from_name(const std::string& name) {
  if (name == "add") return BlendMode::Add;
  if (name == "multiply") return BlendMode::Multiply;
  if (name == "screen") return BlendMode::Screen;
  return BlendMode::Normal;
}

// `o` acts first, then this. With this moving by 10 in x and `o` doubling, x = 1 gives 2, then 12.
Affine Affine::operator*(const Affine& o) const {
  Affine r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  return r;
}

Affine Affine::inverse() const {
  float det = a * d - b * c;
  // A scale of 0 has no inverse; the all-zero result sends every point to (0, 0) instead of
  // dividing by zero.
  if (std::fabs(det) < 1e-12f) return Affine{0, 0, 0, 0, 0, 0};
  float id = 1.0f / det;
  Affine r;
  r.a = d * id;
  r.b = -b * id;
  r.c = -c * id;
  r.d = a * id;
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

// ---- DisplayObject ----

DisplayObject::~DisplayObject() = default;

void DisplayObject::removeSelf() {
  if (parent_) {
    parent_->remove(shared_from_this());
  } else if (!removed_) {
    // An object outside the tree is still released, so removed() turns true and its listeners go.
    release();
  }
}

void DisplayObject::toFront() {
  if (!parent_) return;
  auto self = shared_from_this();
  auto& v = parent_->children_;
  v.erase(std::remove(v.begin(), v.end(), self), v.end());
  v.push_back(self);
}

void DisplayObject::toBack() {
  if (!parent_) return;
  auto self = shared_from_this();
  auto& v = parent_->children_;
  v.erase(std::remove(v.begin(), v.end(), self), v.end());
  v.insert(v.begin(), self);
}

// Scales first, then turns, then moves. Unscaled at rotation 90, the offset (1, 0) becomes (0, 1),
// which is clockwise with y pointing down.
Affine DisplayObject::localTransform() const {
  float cs = 1, sn = 0;
  if (rotation != 0) {
    const float rad = rotation * 3.14159265358979f / 180.0f;
    cs = std::cos(rad), sn = std::sin(rad);
  }
  Affine m;
  m.a = cs * xScale;
  m.b = sn * xScale;
  m.c = -sn * yScale;
  m.d = cs * yScale;
  m.tx = x;
  m.ty = y;
  return m;
}

Affine DisplayObject::contentTransform() const {
  Affine m = localTransform();
  // Each ancestor goes on the left so that the nearest parent applies first and the root last.
  for (const Group* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
  return m;
}

Point DisplayObject::localToContent(float lx, float ly) const {
  return contentTransform().apply(lx, ly);
}

Point DisplayObject::contentToLocal(float cx, float cy) const {
  return contentTransform().inverse().apply(cx, cy);
}

Bounds DisplayObject::localBox() const {
  float w = width(), h = height();
  return {-anchorX * w, -anchorY * h, (1 - anchorX) * w, (1 - anchorY) * h};
}

// Takes all four corners, since rotation can make any of them the extreme: a 10 by 10 box turned
// 45 degrees measures about 14.1 each way.
static Bounds transformed_box(const Affine& m, const Bounds& b) {
  Point p[4] = {m.apply(b.xMin, b.yMin), m.apply(b.xMax, b.yMin), m.apply(b.xMax, b.yMax),
                m.apply(b.xMin, b.yMax)};
  Bounds r{p[0].x, p[0].y, p[0].x, p[0].y};
  for (auto& q : p) {
    r.xMin = std::min(r.xMin, q.x);
    r.yMin = std::min(r.yMin, q.y);
    r.xMax = std::max(r.xMax, q.x);
    r.yMax = std::max(r.yMax, q.y);
  }
  return r;
}

Bounds DisplayObject::contentBounds() const {
  return transformed_box(contentTransform(), localBox());
}

int DisplayObject::addEventListener(const std::string& event, EventListener fn) {
  // 0 marks a refusal; real ids start at 1, so removing 0 later does nothing.
  if (removed_ || !fn) return 0;
  int id = next_listener_++;
  listeners_.push_back({id, event, std::move(fn)});
  return id;
}

void DisplayObject::removeEventListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [&](auto& l) { return l.id == id; }),
                   listeners_.end());
}

void DisplayObject::removeEventListeners(const std::string& event) {
  listeners_.erase(
      std::remove_if(listeners_.begin(), listeners_.end(), [&](auto& l) { return l.event == event; }),
      listeners_.end());
}

bool DisplayObject::dispatchEvent(Event& e) {
  if (removed_) return false;
  // Listeners may add or remove listeners (or remove the object): work on a copy of the ids.
  std::vector<int> ids;
  // Ids are taken newest first; listeners added during the dispatch wait for the next one.
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
    if (it->event == e.name) ids.push_back(it->id);
  // Keeps the object alive should a listener drop the last other reference to it.
  auto keep = shared_from_this();
  if (!e.target) e.target = keep;
  for (int id : ids) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](auto& l) { return l.id == id; });
    if (it == listeners_.end()) continue;
    EventListener fn = it->fn;  // the listener may remove itself while it runs
    if (fn(e)) return true;
    if (removed_) return false;
  }
  return false;
}

bool DisplayObject::hasListener(const std::string& event) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [&](auto& l) { return l.event == event; });
}

void DisplayObject::release() {
  removed_ = true;
  parent_ = nullptr;
  listeners_.clear();
}

// ---- Group ----

void Group::insert(ObjectRef child) {
  insert(children_.size(), std::move(child));
}

void Group::insert(size_t index, ObjectRef child) {
  if (!child || removed_ || child.get() == this || child->removed_) return;
  // A group never goes inside itself.
  for (const Group* p = this; p; p = p->parent_)
    if (p == child.get()) return;
  if (child->parent_) {
    auto& v = child->parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), child), v.end());
  }
  child->parent_ = this;
  // Clamped after the child has left its old place, so a move within one group counts positions
  // without it: in [A, B, C], moving A to 1 gives [B, A, C].
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

void Group::remove(const ObjectRef& child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  ObjectRef keep = *it;  // alive until released
  children_.erase(it);
  keep->release();
}

void Group::clear() {
  // The list is emptied before any child is released.
  auto kids = std::move(children_);
  children_.clear();
  for (auto& c : kids) c->release();
}

void Group::release() {
  clear();
  DisplayObject::release();
}

float Group::width() const {
  if (children_.empty()) return 0;
  Bounds b = contentBounds();
  // Undoes the group's own scale; the floor avoids dividing by zero when xScale is 0.
  return b.width() / std::max(std::fabs(xScale), 1e-6f);
}

float Group::height() const {
  if (children_.empty()) return 0;
  Bounds b = contentBounds();
  return b.height() / std::max(std::fabs(yScale), 1e-6f);
}

Bounds Group::contentBounds() const {
  if (children_.empty()) {
    // An empty group yields a zero-size box at its origin, which still counts in its parent's
    // bounds.
    Point p = localToContent(0, 0);
    return {p.x, p.y, p.x, p.y};
  }
  Bounds r{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
           std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (auto& c : children_) {
    Bounds b = c->contentBounds();
    r.xMin = std::min(r.xMin, b.xMin);
    r.yMin = std::min(r.yMin, b.yMin);
    r.xMax = std::max(r.xMax, b.xMax);
    r.yMax = std::max(r.yMax, b.yMax);
  }
  return r;
}

// ---- Stage ----

void Stage::setFocus(const ObjectRef& object, int touchId) {
  if (!object || object->removed()) {
    focus_.erase(touchId);
    return;
  }
  focus_[touchId] = object;
}

// Focus is held weakly, so it never keeps an object alive; a destroyed or removed holder reads as
// none though its entry stays.
ObjectRef Stage::focus(int touchId) const {
  auto it = focus_.find(touchId);
  if (it == focus_.end()) return nullptr;
  auto o = it->second.lock();
  if (!o || o->removed()) return nullptr;
  return o;
}

}  // namespace eng
