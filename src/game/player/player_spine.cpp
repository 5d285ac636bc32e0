/*
 * Builds and poses the player's three skeleton views, right, left and back, which share one
 * position and of which the fully opaque one counts as visible. Creating a player sets up each
 * view with a callback that picks an image for every attachment: skin, armour, item or a
 * placeholder. Each frame the animations drive all views, while aiming turns head and arm images
 * by hand and locks them until a reset. Armour and held items are changed on the existing views,
 * using the world's equipped item as shared state. The skeleton data has to be loaded before a
 * player is created.
 */
#include "game/player/player_spine.h"

#include "game/game_content.h"
#include "game/player/player.h"
#include "game/world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace zandri {

namespace {

template <size_t N>
bool in(const std::array<std::string_view, N>& set, std::string_view name) {
  return std::find(set.begin(), set.end(), name) != set.end();
}

constexpr std::array<std::string_view, 8> kHeadSet = {"head_right",       "head_left",      "hat_right",
                                                      "hat_left",         "helmet_right",   "helmet_left",
                                                      "helmet_right_acc", "helmet_left_acc"};
// The bow belongs to the arms so that it is locked and released with them, though update_armsRot
// places it in its own way.
constexpr std::array<std::string_view, 11> kArmSet = {"right_arm_right",
                                                      "right_arm_left",
                                                      "left_arm_right",
                                                      "left_arm_left",
                                                      "right_arm_right_overlay",
                                                      "right_arm_left_overlay",
                                                      "left_arm_right_overlay",
                                                      "left_arm_left_overlay",
                                                      "armor_arm_right",
                                                      "armor_arm_left",
                                                      "bow_standby"};
constexpr std::array<std::string_view, 12> kLegSet = {"right_leg_right",
                                                      "right_leg_left",
                                                      "left_leg_right",
                                                      "left_leg_left",
                                                      "right_leg_right_overlay",
                                                      "right_leg_left_overlay",
                                                      "left_leg_right_overlay",
                                                      "left_leg_left_overlay",
                                                      "legging_right",
                                                      "legging_left",
                                                      "boot_right",
                                                      "boot_left"};
// Attachment names that create_image must not look up as items. When the skin has no frame for one
// of them, it goes on to the placeholder image.
constexpr std::array<std::string_view, 21> kNeverItem = {
    "body_right_overlay",     "body_left_overlay",       "body_back_overlay",       "left_arm_right",
    "left_arm_right_overlay", "left_arm_left_overlay",   "left_arm_back",           "left_arm_back_overlay",
    "right_arm_left",         "right_arm_left_overlay",  "right_arm_right_overlay", "right_arm_back",
    "right_arm_back_overlay", "left_leg_right_overlay",  "left_leg_left_overlay",   "left_leg_back",
    "left_leg_back_overlay",  "right_leg_right_overlay", "right_leg_left_overlay",  "right_leg_back",
    "right_leg_back_overlay"};

struct KindParts {
  std::string_view kind;
  std::array<std::string_view, 6> parts;
};
// Kinds with fewer than six parts are filled up with empty names, which armor_kind_of_part turns
// away before searching.
constexpr std::array<KindParts, 4> kArmorParts = {{
    {"helmet",
     {"helmet_right", "helmet_left", "helmet_back", "helmet_right_acc", "helmet_left_acc",
      "helmet_back_acc"}},
    {"chestplate", {"armor_right", "armor_left", "armor_back", "armor_arm_right", "armor_arm_left", ""}},
    {"leggings", {"legging_right", "legging_left", "legging_back", "belt_right", "belt_left", "belt_back"}},
    {"boots", {"boot_right", "boot_left", "boot_back", "", "", ""}},
}};

// In the order of the armour slots, which count from 1: slot 3 is index 2, "leggings".
constexpr std::array<std::string_view, 4> kSlotKinds = {"helmet", "chestplate", "leggings", "boots"};

// The direction in degrees from (x, y) to (tx, ty), 0 pointing right, growing clockwise, to two places.
double angle_to(double x, double y, double tx, double ty) {
  // With y growing downward, a target straight below gives 90. Rounding makes nearly equal targets
  // yield the same angle, which lets update_headRot skip images that already have it.
  const double a = std::atan2(ty - y, tx - x) * 180 / std::numbers::pi;
  return std::round(a * 100) / 100;
}

}  // namespace

bool in_head_set(std::string_view n) {
  return in(kHeadSet, n);
}
bool in_arm_set(std::string_view n) {
  return in(kArmSet, n);
}
bool in_leg_set(std::string_view n) {
  return in(kLegSet, n);
}
bool never_an_item(std::string_view n) {
  return in(kNeverItem, n);
}

std::optional<std::string> armor_kind_of_part(std::string_view part) {
  if (part.empty()) return std::nullopt;
  for (const auto& k : kArmorParts)
    if (in(k.parts, part)) return std::string(k.kind);
  return std::nullopt;
}

// Gives null for an unknown side, and also once clean_spine has released the views, so callers
// test the result. The entry keeps ownership.
DisplaySkeleton* PlayerEntry::base(std::string_view v) {
  return v == "right"  ? right_base.get()
         : v == "left" ? left_base.get()
         : v == "back" ? back_base.get()
                       : nullptr;
}
eng::skel::AnimationState* PlayerEntry::anim(std::string_view v) {
  return v == "right"  ? right_anim.get()
         : v == "left" ? left_anim.get()
         : v == "back" ? back_anim.get()
                       : nullptr;
}
eng::GroupRef PlayerEntry::group(std::string_view v) const {
  return v == "right" ? right : v == "left" ? left : v == "back" ? back : nullptr;
}

// The timer callbacks hold `this`, so none may fire after the object is gone.
PlayerSpine::~PlayerSpine() {
  for (auto t : timers_) eng_.timers.cancel(t);
}

// Has to run before create_player, which gives nothing while the skeleton data is not loaded.
void PlayerSpine::init_playerSpine() {
  right_data_ = read_skeleton(eng_.files, eng_.console, kRight);
  left_data_ = read_skeleton(eng_.files, eng_.console, kLeft);
  back_data_ = read_skeleton(eng_.files, eng_.console, kBack);
  players_.clear();
}

// All three views start at the same place with alpha 1. As long as that holds, the visibility
// checks report "right", the side they look at first.
std::shared_ptr<PlayerEntry> PlayerSpine::create_player(const std::string& skin, double x, double y) {
  if (!loaded()) return nullptr;
  auto p = std::make_shared<PlayerEntry>();
  eng::Group& layer = player_.layer_group(3);
  auto make = [&](const std::shared_ptr<const eng::skel::SkeletonData>& data, const char* side,
                  std::unique_ptr<DisplaySkeleton>& base, std::unique_ptr<eng::skel::AnimationState>& st,
                  eng::GroupRef& group) {
    base = std::make_unique<DisplaySkeleton>(data, eng_.console);
    DisplaySkeleton* view = base.get();
    // The callback keeps its own copy of the skin name and a plain pointer to the view. The
    // pointer holds because the callback is stored in that same view.
    base->createImage = [this, skin, view](DisplaySkeleton&, eng::skel::RegionAttachment& a) {
      return create_image(*view, skin, a);
    };
    base->skeleton.flipX = false;
    base->skeleton.flipY = false;
    base->skeleton.setToSetupPose();
    group = base->group;
    group->xScale = group->yScale = 2;
    group->x = static_cast<float>(x);
    group->y = static_cast<float>(y);
    group->alpha = 1;
    group->name = side;
    group->props["side"] = std::string(side);
    layer.insert(group);
    st = std::make_unique<eng::skel::AnimationState>(std::make_shared<eng::skel::AnimationStateData>(data));
    st->onComplete = [](int, int) {};
  };
  make(right_data_, "right", p->right_base, p->right_anim, p->right);
  make(left_data_, "left", p->left_base, p->left_anim, p->left);
  make(back_data_, "back", p->back_base, p->back_anim, p->back);
  // The body starts where the groups were placed; from here on the body leads and the views follow
  // it.
  p->body.x = x;
  p->body.y = y;
  players_.push_back(p);
  return p;
}

// Tries the sources in a fixed order: skin frame, armour part, item, placeholder. Whatever is
// found gets the attachment's name, because the head, arm and leg sets select images by it.
eng::ObjectRef PlayerSpine::create_image(DisplaySkeleton& view, const std::string& skin,
                                         eng::skel::RegionAttachment& a) {
  const std::string& name = a.name;
  eng::Group& g = *view.group;
  if (name == "none" || name == "hand") {
    eng_.console.print("no player found error");
    return nullptr;
  }
  if (auto img = player_.skin_image(g, skin, name)) {
    img->name = name;
    return img;
  }
  if (armor_kind_of_part(name).has_value()) {
    // Armour parts start as hidden leather images and are remembered in `armor_`. Wearing a piece
    // then only changes the frame and shows the image, without rebuilding the skeleton.
    auto img = world_.content.armor.get_armorFrame(g, "leather", name).sprite;
    if (img) {
      img->name = name;
      img->isVisible = false;
      armor_.push_back({img, name});
    }
    return img;
  }
  if (!never_an_item(name)) {
    auto img = world_.content.sprites.get_frame(g, name).object;
    if (img) {
      img->name = name;
      // The held item wears the tint of its slot (a dyed piece), else the catalogue's colour.
      if (name == world_.state.equipped && held_colour_)
        img->setFillColor(*held_colour_);
      else if (auto c = player_.item_colour(name))
        img->setFillColor(*c);
      // The binding places the image once it is made: the hand placement applies to the attachment.
      update_itemLoc();
    }
    return img;
  }
  // Reached by parts that the skin lacks and that may not be items; the placeholder keeps the
  // attachment from being without an image.
  auto img = eng_.graphics.newImage(g, "textures/masks/skin_ref.png");
  if (img) img->name = name;
  return img;
}

// Hidden views are advanced too, so a change of side shows a pose that is in step. Within a view
// the order matters: time moves on, the pose is applied to the skeleton, and only then are the
// world transforms computed from it.
void PlayerSpine::run_spine(double dt) {
  const auto t = static_cast<float>(dt);
  for (auto& p : players_) {
    for (const char* v : {"right", "left", "back"}) {
      auto* st = p->anim(v);
      auto* base = p->base(v);
      if (!st || !base) continue;
      st->update(t);
      st->apply(base->skeleton);
      base->updateWorldTransform();
    }
  }
}

// Only an alpha of exactly 1 counts, so a view that is fading is not visible here. With several
// opaque views, right goes before left and left before back.
std::optional<std::string> PlayerSpine::visible_side() const {
  for (const auto& p : players_) {
    if (p->right && p->right->alpha == 1) return "right";
    if (p->left && p->left->alpha == 1) return "left";
    if (p->back && p->back->alpha == 1) return "back";
  }
  return std::nullopt;
}

// `side` is written only when a view is found; after a null result it holds whatever the caller
// put there.
PlayerEntry* PlayerSpine::visible_player(std::string* side) {
  for (const auto& p : players_) {
    for (const char* v : {"right", "left", "back"}) {
      auto g = p->group(v);
      if (g && g->alpha == 1) {
        *side = v;
        return p.get();
      }
    }
  }
  return nullptr;
}

// Visits images by the name create_image gave them. Slots without an image are passed over, so
// `fn` may use `img.obj` without a check.
void PlayerSpine::aim_angle_images(DisplaySkeleton& view, bool (*in_set)(std::string_view),
                                   const std::function<void(SkelImage&)>& fn) {
  for (auto& [slot, img] : view.images)
    if (img.obj && in_set(img.obj->name)) fn(img);
}

// Turns the head images of the visible side toward a level point, measured from 35 px above the
// body's position. The back view has no aim and is left alone.
void PlayerSpine::update_headRot(PlayerEntry& p, double x, double y) {
  auto side = visible_side();
  if (!side || *side == "back") return;
  double angle = angle_to(p.body.x, p.body.y - 35, x, y);
  // The left view already faces left, so its resting direction is 180. A target straight to the
  // left at head height gives 180 - 180 = 0, an unturned head.
  if (*side == "left") angle -= 180;
  DisplaySkeleton* view = p.base(*side);
  if (!view) return;
  const auto a = static_cast<float>(angle);
  aim_angle_images(*view, in_head_set, [&](SkelImage& img) {
    eng::DisplayObject& o = *img.obj;
    if (o.rotation == a) return;
    // The lock marks the image as posed by hand; reset_rotation takes it off again.
    img.locked = true;
    // The head now turns about its lower edge, at the neck, instead of its middle. As y then means
    // that edge, a position higher than -22.5 is brought down to keep the head on the body.
    o.anchorY = 1;
    if (o.y < -22.5f) o.y = -22.5f;
    o.rotation = a;
  });
  p.headRotation = angle;
}

// Puts back the resting pose and releases the lock on both side views, because the player may have
// turned since the aim. A sleeping player keeps the head as it is.
void PlayerSpine::reset_rotation(PlayerEntry& p) {
  if (p.animation == "sleep") return;
  for (const char* v : {"right", "left"}) {
    DisplaySkeleton* view = p.base(v);
    if (!view) continue;
    aim_angle_images(*view, in_head_set, [](SkelImage& img) {
      img.obj->anchorY = 0.5f;
      img.obj->rotation = 0;
      img.obj->x = 0;
      img.obj->y = -26;
      img.locked = false;
    });
  }
  p.headRotation = 0;
}

// Reads the rotation from the first head image in drawing order, that is, the one really drawn and
// not the stored `headRotation`.
std::optional<double> PlayerSpine::get_headRot(PlayerEntry& p) {
  auto side = visible_side();
  if (!side || *side == "back") return std::nullopt;
  DisplaySkeleton* view = p.base(*side);
  for (int si : view->skeleton.drawOrder) {
    auto it = view->images.find(si);
    if (it != view->images.end() && it->second.obj && in_head_set(it->second.obj->name))
      return it->second.obj->rotation;
  }
  return std::nullopt;
}

// The head looks at a point 5 px lower than the one the arms aim at.
void PlayerSpine::aim(PlayerEntry& p, double x, double y) {
  update_headRot(p, x, y + 5);
  update_armsRot(p, x, y);
}

// Works on the player's own `side` and not on the visible view. Arms are turned at once; the bow
// follows a moment later, since its place is worked out from an arm.
void PlayerSpine::update_armsRot(PlayerEntry& p, double x, double y) {
  const std::string side = p.side;
  DisplaySkeleton* view = p.base(side);
  if (!view || (side != "right" && side != "left")) return;
  const double angle = angle_to(p.body.x, p.body.y - 35, x, y);
  // Finds the shared owner of `p`, so that the delayed callback can notice a removed player
  // without keeping it alive.
  std::weak_ptr<PlayerEntry> weak;
  for (auto& e : players_)
    if (e.get() == &p) weak = e;
  aim_angle_images(*view, in_arm_set, [&](SkelImage& img) {
    img.locked = true;
    if (img.obj->name == "bow_standby") {
      std::weak_ptr<eng::DisplayObject> bow = img.obj;
      // Timers that have run out are dropped first, as aiming would otherwise make the list grow
      // without end.
      std::erase_if(timers_, [this](eng::Timer t) { return !eng_.timers.exists(t); });
      // The images are not visited in a fixed arm-then-bow order. The delay makes sure that the
      // arm has its new position before the bow is hung on it.
      timers_.push_back(eng_.timers.start(10, [this, weak, bow, side, angle](const eng::TimerEvent&) {
        auto pl = weak.lock();
        auto b = bow.lock();
        auto vis = visible_side();
        // Player, bow or visible view may all have changed during the delay. If the view now shown
        // has no arm of the old side, the bow stays where it is.
        if (!pl || !b || !vis || b->removed()) return;
        DisplaySkeleton* shown = pl->base(*vis);
        if (!shown) return;
        SkelImage* arm = shown->imageNamed("left_arm_" + side);
        if (!arm) return;
        const double r = angle * std::numbers::pi / 180;
        // Puts the bow 10 px from the arm's pivot along the aim: aiming level to the right adds 10
        // to x, straight down adds 10 to y.
        b->x = static_cast<float>(arm->obj->x + 10 * std::cos(r));
        b->y = static_cast<float>(arm->obj->y + 10 * std::sin(r));
        b->rotation = static_cast<float>(angle - (side == "right" ? 225 : 135));
        pl->bowX = b->x;
      }));
      return;
    }
    // The arm turns about its upper end, the shoulder. At rotation 0 it hangs down, hence the 90:
    // aiming level to the right gives -90, straight down gives 0.
    img.obj->anchorY = 0;
    img.obj->x = 0;
    img.obj->y = -22;
    img.obj->rotation = static_cast<float>(angle - 90);
    p.armRotation = angle - 90;
  });
}

// Returns the arms and the bow to rest and unlocks them on both side views. It waits as long as
// the bow's timer in update_armsRot, so it does not come due before the bow placement of an
// earlier aim.
void PlayerSpine::reset_arms(PlayerEntry& p) {
  std::weak_ptr<PlayerEntry> weak;
  for (auto& e : players_)
    if (e.get() == &p) weak = e;
  std::erase_if(timers_, [this](eng::Timer t) { return !eng_.timers.exists(t); });
  timers_.push_back(eng_.timers.start(10, [this, weak](const eng::TimerEvent&) {
    auto pl = weak.lock();
    if (!pl) return;
    for (const char* v : {"right", "left"}) {
      DisplaySkeleton* view = pl->base(v);
      if (!view) continue;
      const bool right = std::string_view(v) == "right";
      aim_angle_images(*view, in_arm_set, [&](SkelImage& img) {
        eng::DisplayObject& o = *img.obj;
        // The pivot goes back to the middle of the image, and the y values below are meant for
        // that pivot; the two have to change together.
        o.anchorY = 0.5f;
        o.x = 0;
        img.locked = false;
        if (o.name == "bow_standby") {
          o.rotation = right ? 225.0f : -45.0f;
          o.y = -12;
          pl->bowX = o.x;
        } else {
          o.rotation = 0;
          o.y = -16;
        }
      });
    }
    pl->armRotation = 0;
  }));
}

// Locks leg, legging and boot images on both side views without changing their pose, so that the
// sides agree after a turn. unlock_legs is the counterpart.
void PlayerSpine::lock_legs(PlayerEntry& p) {
  for (const char* v : {"right", "left"})
    if (auto* view = p.base(v))
      aim_angle_images(*view, in_leg_set, [](SkelImage& img) { img.locked = true; });
}

void PlayerSpine::unlock_legs(PlayerEntry& p) {
  for (const char* v : {"right", "left"})
    if (auto* view = p.base(v))
      aim_angle_images(*view, in_leg_set, [](SkelImage& img) { img.locked = false; });
}

// Dresses every live image of the given armour kind, in all views at once. An item without an
// armour material changes nothing.
void PlayerSpine::update_armr(const std::string& kind, const std::string& item,
                              const std::optional<eng::Color>& colour) {
  auto material = player_.armor_kind(item);
  if (!material) return;
  for (auto& a : armor_) {
    if (!a.obj || a.obj->removed() || armor_kind_of_part(a.part) != kind) continue;
    // A new frame keeps the size the binding gave the image.
    auto* img = dynamic_cast<eng::Image*>(a.obj.get());
    const float w = img ? img->width() : 0, h = img ? img->height() : 0;
    player_.set_armor(*a.obj, a.part, *material);
    if (img) img->setSize(w, h);
    // White is set when no colour is given, so the tint of a dyed piece worn before does not stay
    // on. The "color" property is kept in step for the same reason.
    a.obj->setFillColor(colour.value_or(eng::Color{1, 1, 1, 1}));
    if (colour)
      a.obj->props["color"] = *colour;
    else
      a.obj->props.erase("color");
    a.obj->isVisible = true;
  }
}

// The images are only hidden and stay in the list, so update_armr can show them again. Slot
// numbers outside 1 to 4 are ignored.
void PlayerSpine::remove_armr(int slot) {
  if (slot < 1 || slot > 4) return;
  const std::string kind(kSlotKinds[static_cast<size_t>(slot - 1)]);
  for (auto& a : armor_)
    if (a.obj && armor_kind_of_part(a.part) == kind) a.obj->isVisible = false;
}

// Hides the images at fixed positions of the visible side view; update_equipped calls it first so
// that the former item does not stay in sight.
void PlayerSpine::hide_held() {
  std::string side;
  PlayerEntry* p = visible_player(&side);
  if (!p || side == "back") return;
  DisplaySkeleton* view = p->base(side);
  for (int pos : side == "right" ? kHiddenRight : kHiddenLeft)
    if (SkelImage* img = view->imageAt(pos); img && img->obj) img->obj->isVisible = false;
}

void PlayerSpine::update_equipped(const std::string& item, const std::optional<eng::Color>& colour) {
  std::string side;
  PlayerEntry* p = visible_player(&side);
  if (!p || side == "back") return;
  hide_held();
  held_colour_ = colour;
  // With an empty hand the slot keeps its attachment and hidden image, so the same item can be
  // shown again without a rebuild.
  if (item == "hand" || item == "none") return;
  DisplaySkeleton* view = p->base(side);
  const int held = side == "right" ? kHeldRight : kHeldLeft;
  // A copy of the former item. It keeps the comparison in the loop steady when the state is
  // changed to the new item on the way.
  const std::string equipped = world_.state.equipped;
  for (size_t i = 0; i < view->skeleton.drawOrder.size(); ++i) {
    const int si = view->skeleton.drawOrder[i];
    eng::skel::Slot& slot = view->skeleton.slots[static_cast<size_t>(si)];
    if (!slot.attachment) continue;
    auto it = view->images.find(si);
    const bool has_image = it != view->images.end() && it->second.obj;
    // The item already in the slot was only hidden, so it is shown and tinted again.
    if (slot.attachment->name == equipped && has_image && !it->second.obj->isVisible) {
      it->second.obj->isVisible = true;
      if (colour) it->second.obj->setFillColor(*colour);
    }
    // Held positions count from 1, the loop from 0. A slot with another item is renamed and
    // rebuilt; the equipped state is set before that, because create_image compares the name with
    // it to choose the tint.
    if (static_cast<int>(i) + 1 == held && slot.attachment->name != item && has_image) {
      world_.state.equipped = item;
      slot.attachment->name = item;
      view->forceRebuild(si, item);
    }
  }
}

// Places the held item's attachment from catalogue keys made of class, side and property. It
// changes the attachment and not the image, so it has an effect when the binding next places the
// image.
void PlayerSpine::update_itemLoc() {
  std::string side;
  PlayerEntry* p = visible_player(&side);
  if (!p || side == "back") return;
  DisplaySkeleton* view = p->base(side);
  const std::string equipped = world_.state.equipped;
  for (int si : view->skeleton.drawOrder) {
    eng::skel::Slot& slot = view->skeleton.slots[static_cast<size_t>(si)];
    if (!slot.attachment) continue;
    const std::string& name = slot.attachment->name;
    if (name != equipped && name != "spawn_egg_overlay") continue;
    std::string cls = player_.tool_class(name).value_or("default");
    // The rotation entry stands for the whole set. On the right side, a class without one reads
    // "default_right_rotation" and the other default values; a single missing value keeps what the
    // attachment has.
    if (cls == "armor" || !player_.loc_data(cls + "_" + side + "_rotation")) cls = "default";
    auto val = [&](const char* what, float def) {
      return static_cast<float>(player_.loc_data(cls + "_" + side + "_" + what).value_or(def));
    };
    slot.attachment->rotation = val("rotation", slot.attachment->rotation);
    slot.attachment->x = val("x", slot.attachment->x);
    slot.attachment->y = val("y", slot.attachment->y);
    slot.attachment->scaleX = val("scaleX", slot.attachment->scaleX);
    slot.attachment->scaleY = val("scaleY", slot.attachment->scaleY);
  }
}

// What comes back is the bow's image in the visible view, not an arm; it is null when no view is
// visible or the view has no bow.
eng::ObjectRef PlayerSpine::get_arm() {
  std::string side;
  PlayerEntry* p = visible_player(&side);
  if (!p) return nullptr;
  SkelImage* img = p->base(side)->imageNamed("bow_standby");
  return img ? img->obj : nullptr;
}

// Images, timers and groups go before the skeletons they belong to. An entry still held elsewhere
// survives with empty views, which base() and anim() then report as null.
void PlayerSpine::clean_spine() {
  for (auto& a : armor_)
    if (a.obj) a.obj->removeSelf();
  armor_.clear();
  for (auto t : timers_) eng_.timers.cancel(t);
  timers_.clear();
  for (auto& p : players_) {
    for (const char* v : {"right", "left", "back"})
      if (auto g = p->group(v)) g->removeSelf();
    p->right_anim.reset();
    p->left_anim.reset();
    p->back_anim.reset();
    p->right_base.reset();
    p->left_base.reset();
    p->back_base.reset();
  }
  players_.clear();
}

}  // namespace zandri
