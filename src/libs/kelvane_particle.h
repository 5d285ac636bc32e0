// The particle library: emitters that fill a display group with short-lived images in bursts driven
// by a timer, and one per-frame step that moves every live particle.
//
// A caller hands `create_particle` an option record (`emitter_spec`) and gets back the emitter's
// group, which it inserts where the particles belong. The emitter keeps a reference to the record:
// `numberParticles`, `delay` and `loop` are read once, every other option at every burst.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/graphics.h"
#include "engine/json.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/timers.h"

namespace zandri {

struct particle_range {
  double a = 0, b = 0;
};
struct particle_color {
  double r = 1, g = 1, b = 1;
};

struct emitter_spec {
  std::optional<std::string> name;
  std::optional<int> numberParticles;  // per burst; 1
  std::optional<double> delay;         // ms between bursts; 1
  std::optional<int> loop;             // bursts; 0 endless; 1
  std::optional<std::string> pth;      // a block texture cut into three 8 by 8 crumbs
  std::vector<std::string> img;        // one path, or several of which each particle takes one
  std::optional<eng::Point> startLocs;
  std::optional<eng::Point> emitterLocs;
  std::optional<std::string> emissionShape;  // "circle"
  std::optional<double> emissionRadius;
  bool faceEmitter = false;
  std::optional<particle_range> areaX, areaY;
  std::optional<double> scale;
  std::optional<particle_range> random_scale;
  std::optional<std::string> blendMode;  // "screen"
  std::optional<double> start_alpha;
  std::optional<double> lifespan;  // 1000 ms
  std::optional<double> imgRotation;
  bool randomRotation = false;
  std::optional<particle_range> rotation_speed;
  std::optional<double> emitterRotation, directionVariation, velocityStart, velocityVariation;
  std::optional<double> weight, xVel, yVel;
  std::optional<particle_range> random_xvel, random_yvel;
  std::optional<particle_color> colorStart, colorChange, colorEnd;
  std::optional<double> color_changeSpeed;
  std::optional<double> fadeInTime, fadeInSpeed, fadeOutTime, fadeOutSpeed;
  std::optional<double> scaleInTime, scaleInSpeed, scaleOutTime, scaleOutSpeed, scaleOutDelay;
  bool destroy_alpha = false;
  bool destroy_offScreen = false;
};

// An option record from its JSON form (the preset files): keys as the option names, ranges and
// points as two-number lists, colours as three-number lists, `img` a text or a list of texts.
// Unknown keys (and the options without effect) are ignored.
emitter_spec emitter_spec_from_json(const eng::Json& j);

// The library's image loader on the engine's graphics: an image file, or crumb `frame` (1 to 3) of
// a block texture. A block texture is cut like the block-particle sheet: three 8 by 8 crumbs of a
// 32-unit texture, from its middle (16, 16), its top-left corner and (24, 24).
class img_get {
 public:
  explicit img_get(eng::Graphics& g) : g_(g) {}
  eng::ObjectRef image(eng::Group& parent, const std::string& path);
  eng::ObjectRef crumb(eng::Group& parent, const std::string& pth, int frame);

 private:
  eng::Graphics& g_;
  std::map<std::string, eng::SheetRef> sheets_;
};

// The screen's edges in content points.
struct screen_edges {
  float top = 0, bot = 320, left = 0, right = 480;
};

class particle {
 public:
  particle(eng::Timers& timers, eng::Random& rnd, img_get& images, std::function<double()> clock,
           screen_edges edges = {});
  ~particle();
  particle(const particle&) = delete;
  particle& operator=(const particle&) = delete;

  // Adds the library's per-frame listener to the runtime's "enterFrame" event (without a runtime,
  // the holder calls enterFrame itself).
  void start_engine(eng::Runtime* runtime = nullptr);
  // Removes every live particle's image and empties both lists; emitter groups stay with their holders.
  void stop_engine();
  eng::GroupRef create_particle(std::shared_ptr<emitter_spec> spec);
  // Ends the bursts of every emitter of that name; their live particles finish their lives.
  void remove(const std::string& name);
  // The library's per-frame listener (acts only while the engine is started and not held).
  void enterFrame(double now_ms);
  // Holds every particle where it is and every emitter's bursts; release lets them go on, their
  // lives and fades lengthened by the time held. Emitters made while held start held.
  void hold();
  void release();
  bool held() const { return held_; }

  bool running() const { return running_; }
  std::size_t live_particles() const { return parts_.size(); }
  std::size_t emitters() const { return emitters_.size(); }

 private:
  struct emitter {
    int count = 1;
    double delay = 1;
    int loop = 1;
    eng::GroupRef group;
    std::string name;
    eng::Timer timer;
    bool received = false;
    std::shared_ptr<emitter_spec> spec;
  };
  struct live {
    eng::ObjectRef img;
    std::shared_ptr<emitter_spec> spec;
    double death = 0;
    double scale = 1;
    double vx = 0, vy = 0, dx = 0, dy = 0, weight = 0;
    std::optional<double> turn;
    particle_color color;
    bool color_started = false;
    double fadeInEnd = 0, fadeOutEnd = 0, scaleInEnd = 0, scaleOutEnd = 0;
    bool dead = false;
    bool fresh = true;  // born since the last frame: first stepped in the next one
  };

  void burst(const std::shared_ptr<emitter>& em);
  void step(live& p, double dt);
  int whole(double lo, double hi);
  void apply_color(live& p);

  eng::Timers& timers_;
  eng::Random& rnd_;
  img_get& images_;
  std::function<double()> clock_;
  screen_edges edges_;
  bool running_ = false;
  bool held_ = false;
  double held_at_ = 0;
  eng::Runtime* runtime_ = nullptr;
  int listener_ = 0;
  double prev_frame_s_ = 0;
  double last_step_ = 0;
  std::vector<std::shared_ptr<emitter>> emitters_;
  std::vector<live> parts_;
};

}  // namespace zandri
