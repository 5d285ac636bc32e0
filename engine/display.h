// The display tree: groups with drawing order and the objects drawn in them.
//
// Objects are held by std::shared_ptr; a group owns its children. Removing an object takes it (and
// its children) out of the tree; a handle kept elsewhere stays valid to test (`removed()`) and every
// call on it is harmless. Positions are in the parent group's coordinates; the stage's coordinates
// are content points of the 480 by 320 view.
//
// An object's local coordinates have their origin at its reference point (x, y); its own drawing
// spans from -anchorX * width to (1 - anchorX) * width (likewise for y). Groups ignore anchors.
//
// This header fixes the shape that the game codes against; the drawing back end lives in the
// renderer, the object kinds in objects.h and their factories in graphics.h.
#pragma once

#include <any>
#include <functional>
#include <map>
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
  float width() const { return xMax - xMin; }
  float height() const { return yMax - yMin; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

enum class BlendMode { Normal, Add, Multiply, Screen };
// "normal", "add", "multiply", "screen"; anything else is Normal.
BlendMode blend_mode_from_name(const std::string& name);

// A 2D affine transform: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Point apply(float x, float y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
  Affine operator*(const Affine& o) const;  // this after o
  Affine inverse() const;
};

class DisplayObject;
class Group;
class Mask;  // objects.h
using MaskRef = std::shared_ptr<Mask>;
using ObjectRef = std::shared_ptr<DisplayObject>;

// Every event the engine or the game sends. Fields that an event kind does not use stay at their
// defaults.
struct Event {
  std::string name;    // "touch", "tap", "key", "enterFrame", "system", "unhandledError", or the game's own
  std::string phase;   // touches: "began", "moved", "ended", "cancelled"; keys: "down", "up"
  float x = 0, y = 0;  // content point of a touch or tap
  float xStart = 0, yStart = 0;  // where the touch began
  int id = 0;                    // touch id
  int numTaps = 0;               // taps: 1
  std::string keyName;           // keys
  std::string type;              // "system" events: "applicationExit"
  std::string message;           // "unhandledError"
  std::string text;              // "userInput": the text field's text
  double time = 0;               // ms on the engine clock
  ObjectRef target;              // the object the event is delivered to
  std::any data;                 // whatever the game's own events carry
};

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

  void scale(float sx, float sy) {
    xScale *= sx;
    yScale *= sy;
  }
  void translate(float dx, float dy) {
    x += dx;
    y += dy;
  }
  void rotate(float degrees) { rotation += degrees; }

  // Fill colour (shapes, texts) or tint (images, sprites); other objects ignore it.
  virtual void setFillColor(Color) {}
  void setFillColor(float r, float g, float b, float a = 1) { setFillColor(Color{r, g, b, a}); }

  // Size in the object's own coordinates (before its scale).
  virtual float width() const { return 0; }
  virtual float height() const { return 0; }
  // The on-screen size (contentBounds' extent).
  float contentWidth() const { return contentBounds().width(); }
  float contentHeight() const { return contentBounds().height(); }

  // This object's transform from local coordinates to its parent's, and to content points.
  Affine localTransform() const;
  Affine contentTransform() const;
  // Conversion between this object's local coordinates and content points.
  Point localToContent(float lx, float ly) const;
  Point contentToLocal(float cx, float cy) const;
  // The on-screen box of the object (and, for a group, its children).
  virtual Bounds contentBounds() const;
  // The object's own box in its local coordinates.
  Bounds localBox() const;

  // Listeners by event name ("touch", "tap", or any name the game dispatches itself).
  int addEventListener(const std::string& event, EventListener fn);
  void removeEventListener(int id);
  void removeEventListeners(const std::string& event);
  // Calls this object's listeners for event.name, latest first; true when one handled it.
  bool dispatchEvent(Event& e);
  bool hasListener(const std::string& event) const;

  // An alpha mask, placed in the object's own coordinates: centred on the reference point moved by
  // maskX, maskY, scaled (negative: mirrored) and turned; so it moves, scales, turns and mirrors with
  // its object. A masked group is drawn as one layer through the mask (its alpha and blend mode apply
  // to the layer), and touches where the mask hides it do not reach it or its children.
  void setMask(MaskRef mask) { mask_ = std::move(mask); }
  const MaskRef& mask() const { return mask_; }
  float maskX = 0, maskY = 0;
  float maskScaleX = 1, maskScaleY = 1;
  float maskRotation = 0;  // degrees, clockwise
  // From the mask's pixels (origin at the mask's centre) to the object's local coordinates.
  Affine maskTransform() const;
  // How much the mask lets through at a content point, 0..1 (1 without a mask).
  float maskCoverage(float cx, float cy) const;

  // Game data carried by the object (the game's own marks on tile objects and the like).
  std::map<std::string, std::any> props;

 protected:
  friend class Group;
  // Called when the object leaves the tree for good (children first).
  virtual void release();
  Group* parent_ = nullptr;
  bool removed_ = false;
  struct Listener {
    int id;
    std::string event;
    EventListener fn;
  };
  std::vector<Listener> listeners_;
  int next_listener_ = 1;
  MaskRef mask_;
};

class Group : public DisplayObject {
 public:
  // Children in drawing order (first drawn first, i.e. at the back).
  const std::vector<ObjectRef>& children() const { return children_; }
  size_t numChildren() const { return children_.size(); }
  void insert(ObjectRef child);                // at the front (drawn last)
  void insert(size_t index, ObjectRef child);  // 0-based position
  void remove(const ObjectRef& child);
  void clear();  // removes every child

  float width() const override;
  float height() const override;
  Bounds contentBounds() const override;

 protected:
  void release() override;

 private:
  friend class DisplayObject;
  std::vector<ObjectRef> children_;
};

using GroupRef = std::shared_ptr<Group>;

// The root group, whose coordinates are content points. It also holds the touch focus: while an
// object has the focus of a touch id, that touch's events go to it alone.
class Stage : public Group {
 public:
  void setFocus(const ObjectRef& object, int touchId = 1);
  void releaseFocus(int touchId) { setFocus(nullptr, touchId); }
  // The object holding the focus of a touch id (nothing when none or when it was removed).
  ObjectRef focus(int touchId) const;

 private:
  std::map<int, std::weak_ptr<DisplayObject>> focus_;
};

using StageRef = std::shared_ptr<Stage>;

}  // namespace eng
