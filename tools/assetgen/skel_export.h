// A small builder of skeleton exports (the JSON layout that engine/skeleton.h reads).
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

class SkelExport {
 public:
  struct Bone {
    std::string name, parent;
    float x = 0, y = 0, rotation = 0, length = 0;
  };
  struct Region {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
  };
  // A key of a bone: time, angle; or time, x, y for translate.
  struct Rot {
    float t, angle;
  };
  struct Move {
    float t, x, y;
  };
  struct Anim {
    std::string name;
    float duration = 0;
    std::map<std::string, std::vector<Rot>> rotate;
    std::map<std::string, std::vector<Move>> translate;
    std::map<std::string, std::vector<std::pair<float, std::string>>> colour;  // slot: (t, "rrggbbaa")
    bool stepped = false;
  };

  void bone(Bone b) { bones_.push_back(std::move(b)); }
  // A slot in draw order with its one attachment.
  void slot(const std::string& name, const std::string& bone, const std::string& attachment, Region r) {
    slots_.push_back({name, bone, attachment, r});
  }
  void anim(Anim a) { anims_.push_back(std::move(a)); }

  // Every bone keyed at time 0 (rest where an animation does not name it), so an animation never
  // inherits the pose of the one before it.
  nlohmann::json json() const {
    nlohmann::json j;
    j["skeleton"] = {{"generator", "assetgen"}};
    for (const auto& b : bones_) {
      nlohmann::json jb = {{"name", b.name}};
      if (!b.parent.empty()) jb["parent"] = b.parent;
      if (b.x != 0) jb["x"] = b.x;
      if (b.y != 0) jb["y"] = b.y;
      if (b.rotation != 0) jb["rotation"] = b.rotation;
      if (b.length != 0) jb["length"] = b.length;
      j["bones"].push_back(jb);
    }
    nlohmann::json skin = nlohmann::json::object();
    for (const auto& s : slots_) {
      j["slots"].push_back({{"name", s.name}, {"bone", s.bone}, {"attachment", s.attachment}});
      skin[s.name][s.attachment] = {
          {"x", s.r.x},           {"y", s.r.y},         {"rotation", s.r.rotation}, {"scaleX", s.r.scaleX},
          {"scaleY", s.r.scaleY}, {"width", s.r.width}, {"height", s.r.height}};
    }
    j["skins"]["default"] = skin;
    j["animations"] = nlohmann::json::object();
    for (const auto& a : anims_) {
      nlohmann::json ja;
      for (const auto& b : bones_) {
        nlohmann::json rot = nlohmann::json::array();
        if (auto it = a.rotate.find(b.name); it != a.rotate.end())
          for (const auto& k : it->second) rot.push_back(key(k.t, a.stepped, {{"angle", k.angle}}));
        else
          rot.push_back({{"time", 0}, {"angle", 0}});
        nlohmann::json mv = nlohmann::json::array();
        if (auto it = a.translate.find(b.name); it != a.translate.end())
          for (const auto& k : it->second) mv.push_back(key(k.t, a.stepped, {{"x", k.x}, {"y", k.y}}));
        else
          mv.push_back({{"time", 0}, {"x", 0}, {"y", 0}});
        ja["bones"][b.name] = {{"rotate", rot}, {"translate", mv}};
      }
      for (const auto& [slot, keys] : a.colour)
        for (const auto& [t, c] : keys) ja["slots"][slot]["color"].push_back({{"time", t}, {"color", c}});
      // The last key sets the length of an animation; pad it to the intended duration.
      auto& pad = ja["bones"][bones_.front().name]["rotate"];
      if (a.duration > pad.back()["time"].get<float>())
        pad.push_back({{"time", a.duration}, {"angle", pad.back()["angle"]}});
      j["animations"][a.name] = ja;
    }
    return j;
  }

 private:
  static nlohmann::json key(float t, bool stepped, nlohmann::json fields) {
    fields["time"] = t;
    if (stepped) fields["curve"] = "stepped";
    return fields;
  }
  struct SlotRec {
    std::string name, bone, attachment;
    Region r;
  };
  std::vector<Bone> bones_;
  std::vector<SlotRec> slots_;
  std::vector<Anim> anims_;
};

}  // namespace assetgen
