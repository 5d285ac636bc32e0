// The display tree: groups with drawing order and the objects drawn in them.
//
// Objects are held by std::shared_ptr; a group owns its children. Removing an object takes it (and
// its children) out of the tree; a handle kept elsewhere stays valid to test (`removed()`) and every
// call on it is harmless. Positions are in the parent group's coordinates; the stage's coordinates
// are content points of the 480 by 320 view.
//
// This header fixes the shape that the game codes against; the drawing back end lives in the
// renderer.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct Point {
  float x = 0, y = 0;
};

struct Bounds {  // content-space axis-aligned box
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  bool contains(float x, float y) const { return x >= xMin && x <= xMax && y >= yMin && y <= yMax; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
};

enum class BlendMode { Normal, Add, Multiply, Screen };

class Group;
struct Event;

using EventListener = std::function<bool(Event&)>;  // true: handled, stop propagation

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  virtual ~DisplayObject();

  // Transform and appearance (public fields, as transitions and the game set them directly).
  float x = 0, y = 0;
  float xScale = 1, yScale = 1;
  float rotation = 0;  // degrees, clockwise
  float alpha = 1;
  bool isVisible = true;
  float anchorX = 0.5f, anchorY = 0.5f;  // 0..1 of the object's own size
  BlendMode blendMode = BlendMode::Normal;
  bool isHitTestable = false;  // receives touches even when invisible
  std::string name;            // for debugging and tests

  Group* parent() const { return parent_; }
  bool removed() const { return removed_; }
  // Takes the object out of its parent; children go with it.
  void removeSelf();
  void toFront();
  void toBack();

  // Size in the object's own coordinates (before its scale).
  virtual float width() const { return 0; }
  virtual float height() const { return 0; }

  // Conversion between this object's local coordinates and content points.
  Point localToContent(float lx, float ly) const;
  Point contentToLocal(float cx, float cy) const;
  // The on-screen box of the object (and, for a group, its children).
  virtual Bounds contentBounds() const;

  // Listeners by event name ("touch", "tap", or any name the game dispatches itself).
  int addEventListener(const std::string& event, EventListener fn);
  void removeEventListener(int id);
  void removeEventListeners(const std::string& event);
  // Calls this object's listeners for event.name, latest first; true when one handled it.
  bool dispatchEvent(Event& e);
  bool hasListener(const std::string& event) const;

 protected:
  friend class Group;
  Group* parent_ = nullptr;
  bool removed_ = false;
  struct Listener {
    int id;
    std::string event;
    EventListener fn;
  };
  std::vector<Listener> listeners_;
  int next_listener_ = 1;
};

using ObjectRef = std::shared_ptr<DisplayObject>;

class Group : public DisplayObject {
 public:
  // Children in drawing order (first drawn first, i.e. at the back).
  const std::vector<ObjectRef>& children() const { return children_; }
  size_t numChildren() const { return children_.size(); }
  void insert(ObjectRef child);               // at the front (drawn last)
  void insert(size_t index, ObjectRef child); // 0-based position
  void remove(const ObjectRef& child);
  void clear();  // removes every child

  float width() const override;
  float height() const override;
  Bounds contentBounds() const override;

 private:
  friend class DisplayObject;
  std::vector<ObjectRef> children_;
};

using GroupRef = std::shared_ptr<Group>;

}  // namespace eng
