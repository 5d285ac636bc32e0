// The frame budget, each goal as the ratio of two sides measured in the same run (counter `ratio`):
//   BM_DrawVsBare              a full view's draw against a bare SDL2 loop of the quads the view shows
//   BM_UpdateVsDraw            a survival frame's update against its draw
//   BM_LargestVsSmallestWorld  a panning frame in the largest world against the smallest
//   BM_PanWorstVsMedian        the worst frame of a pan against its median, per world type
//   BM_SaveVsBareJson          a save of the largest world against the JSON library writing its map
// Run them with scripts/bench (a Release build).
#include <SDL.h>

#include <fstream>
#include <map>

#include "bench/side_by_side.h"
#include "engine/texture.h"
#include "game/routines/block_rules.h"

namespace {

using namespace zbench;

// ---- draw against a bare loop ----

// The tile quads of the map group that the view shows, in drawing order, and a bare SDL2 software
// renderer of the same size that draws them batched by texture, as plainly as SDL allows.
class BareLoop {
 public:
  explicit BareLoop(zandri::TileEngine& te) {
    // The pixel format that SDL's software blitters handle fastest, as the game's headless target uses.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, eng::kContentWidth, eng::kContentHeight, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!sdl_) return;
    for (int l = 1; l <= te.numLayers; ++l) {
      const eng::Group* g = te.layer_group(l);
      if (!g || !g->isVisible || g->alpha <= 0) continue;
      for (const auto& c : g->children()) {
        const auto* img = dynamic_cast<const eng::Image*>(c.get());
        if (!img || !img->isVisible || img->alpha <= 0 || !img->texture()) continue;
        const eng::Bounds b = img->contentBounds();
        if (b.xMax <= 0 || b.yMax <= 0 || b.xMin >= eng::kContentWidth || b.yMin >= eng::kContentHeight)
          continue;
        add(*img, b, g->alpha);
      }
    }
  }
  ~BareLoop() {
    for (auto& [_, t] : textures_) SDL_DestroyTexture(t);
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool ok() const { return sdl_ != nullptr; }
  size_t quads() const { return quads_.size(); }

  void draw() {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    SDL_Texture* current = nullptr;
    auto flush = [&] {
      if (current && !idx_.empty())
        SDL_RenderGeometry(sdl_, current, verts_.data(), static_cast<int>(verts_.size()), idx_.data(),
                           static_cast<int>(idx_.size()));
      verts_.clear();
      idx_.clear();
    };
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    for (const Quad& q : quads_) {
      if (q.tex != current) {
        flush();
        current = q.tex;
      }
      const int base = static_cast<int>(verts_.size());
      verts_.push_back({{q.x0, q.y0}, q.color, {q.u0, q.v0}});
      verts_.push_back({{q.x1, q.y0}, q.color, {q.u1, q.v0}});
      verts_.push_back({{q.x1, q.y1}, q.color, {q.u1, q.v1}});
      verts_.push_back({{q.x0, q.y1}, q.color, {q.u0, q.v1}});
      for (int i : {0, 1, 2, 0, 2, 3}) idx_.push_back(base + i);
    }
    flush();
  }

 private:
  struct Quad {
    SDL_Texture* tex;
    float x0, y0, x1, y1, u0, v0, u1, v1;
    SDL_Color color;
  };
  static Uint8 byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

  void add(const eng::Image& img, const eng::Bounds& b, float alpha) {
    eng::Texture* t = img.texture().get();
    auto it = textures_.find(t);
    if (it == textures_.end()) {
      SDL_Surface* fast =
          t->surface() ? SDL_ConvertSurfaceFormat(t->surface(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
      SDL_Texture* up = fast ? SDL_CreateTextureFromSurface(sdl_, fast) : nullptr;
      if (fast) SDL_FreeSurface(fast);
      if (up) {
        SDL_SetTextureBlendMode(up, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(
            up, t->filter() == eng::Filter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      }
      it = textures_.emplace(t, up).first;
    }
    if (!it->second) return;
    const float tw = static_cast<float>(t->width()), th = static_cast<float>(t->height());
    const eng::FrameRect& s = img.source();
    quads_.push_back({it->second, b.xMin, b.yMin, b.xMax, b.yMax, s.x / tw, s.y / th, (s.x + s.width) / tw,
                      (s.y + s.height) / th,
                      SDL_Color{byte(img.tint.r), byte(img.tint.g), byte(img.tint.b),
                                byte(img.tint.a * img.alpha * alpha)}});
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::map<eng::Texture*, SDL_Texture*> textures_;
  std::vector<Quad> quads_;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> idx_;
};

// Under the ground of the largest world in sandbox (no fog: the tinted back walls and the blocks in
// front of them show), so every cell of the view holds blocks, at the zoom a new world starts at (80)
// and the slider's widest (26).
void BM_DrawVsBare(benchmark::State& state) {
  RunningWorld w("Wandermere", "draw");
  if (!w.running()) {
    state.SkipWithError("the world did not start");
    return;
  }
  w.world->core().change_mode("sandbox");
  w.place(static_cast<double>(state.range(0)) / 100, 30);
  BareLoop bare(w.te());
  if (!bare.ok()) {
    state.SkipWithError("no software renderer");
    return;
  }
  SideBySide t;
  for (auto _ : state) {
    t.a([&] { w.engine->render(); });
    t.b([&] { bare.draw(); });
  }
  t.report(state, "game", "bare");
  state.counters["quads"] = static_cast<double>(bare.quads());
  state.counters["draw_calls"] = w.engine->renderer.drawCalls();
}
BENCHMARK(BM_DrawVsBare)->Arg(80)->Arg(26)->Unit(benchmark::kMicrosecond)->Apply(add_spread);

// ---- update against draw ----

// A survival frame at the surface with 500 dropped items and particles from digging. Mobs (20) and
// fluid cells (300) join the frame here once the world has them.
void BM_UpdateVsDraw(benchmark::State& state) {
  RunningWorld w("Wandermere", "update", false);
  if (!w.running()) {
    state.SkipWithError("the world did not start");
    return;
  }
  for (int i = 0; i < 30; ++i) w.frame();  // the view where the player stands
  auto& core = w.world->core();
  const auto bounds = w.te().getCullingBounds();
  const int c0 = bounds ? bounds->left : 1, c1 = bounds ? bounds->right : 20;
  const int r0 = bounds ? bounds->top : 1;
  const char* items[] = {"dirt", "cobblestone", "sand", "oak_log", "coal", "apple"};
  for (int i = 0; i < 500; ++i) {
    zandri::DropSpec d;
    d.name = items[i % 6];
    d.levelPosX = (c0 + i % std::max(1, c1 - c0 + 1)) * 32.0 - 16;
    d.levelPosY = (r0 + 1) * 32.0 - 16 - (i / 40) * 4.0;
    core.drop_item(d);
  }
  for (int i = 0; i < 30; ++i) w.frame();
  int n = 0;
  SideBySide t;
  for (auto _ : state) {
    if (++n % 10 == 0 && core.rules())  // a dig's dust every few frames
      core.rules()->block_particles("stone", (c0 + n % 12) * 32.0, (r0 + 4) * 32.0);
    t.a([&] { w.engine->step(); });
    t.b([&] { w.engine->render(); });
  }
  t.report(state, "update", "draw");
}
BENCHMARK(BM_UpdateVsDraw)->Unit(benchmark::kMicrosecond)->Apply(add_spread);

// ---- the largest world against the smallest ----

// A frame of a pan under the ground, at the default zoom: the largest built-in world (Wandermere)
// against the smallest (Grasmere); the frames alternate between them, so both see the same noise.
void BM_LargestVsSmallestWorld(benchmark::State& state) {
  RunningWorld big("Wandermere", "largest");
  RunningWorld small("Grasmere", "smallest");
  if (!big.running() || !small.running()) {
    state.SkipWithError("a world did not start");
    return;
  }
  big.place(kDefaultZoom, 20, 300);
  small.place(kDefaultZoom, 20, 300);
  SideBySide t;
  int n = 0;
  for (auto _ : state) {
    const float dx = (n++ / 300) % 2 ? -4.0f : 4.0f;  // back and forth over a stretch of ground
    t.a([&] {
      big.te().moveCamera(dx, 0, 0);
      big.frame();
    });
    t.b([&] {
      small.te().moveCamera(dx, 0, 0);
      small.frame();
    });
  }
  t.report(state, "largest", "smallest");
}
BENCHMARK(BM_LargestVsSmallestWorld)->Iterations(1200)->Unit(benchmark::kMicrosecond)->Apply(add_spread);

// ---- the worst pan frame against the median ----

// A pan at 8 points a frame along the ground, as the camera follows a walking player: to the right,
// then back to the left over the same ground (the view crosses a chunk of 32 columns every ~100
// frames at the default zoom; on the way back an endless world reads the chunks it dropped). Each pass starts
// a fresh world, so an endless world generates its chunks anew; a frame's cost is its least over the passes
// (scheduler noise is not the game's), and the ratio is the costliest frame over the median one.
void pan_step(RunningWorld& w, float dx = 8) {
  auto& te = w.te();
  te.moveCamera(dx, 0, 0);
  // The ground under the screen centre settles 75 points below it, where the camera holds a player.
  if (auto loc = te.get_cameraLoc())
    if (auto surface = te.searchVert(loc->col, 12, 1)) {
      const float want = 160 + 75 - static_cast<float>(*surface * 32) * te.m_scale;
      te.main_group->y += (want - te.main_group->y) * 0.1f;
    }
  w.frame();
}

void BM_PanWorstVsMedian(benchmark::State& state) {
  static const char* const kTypes[] = {"Grasmere", "Brairs Glen", "Wandermere", "Flatlands"};
  const std::string type = kTypes[state.range(0)];
  constexpr int kPasses = 3, kWarm = 10, kFrames = 1000;
  for (auto _ : state) {
    std::vector<double> best(kFrames, 1e9);
    for (int p = 0; p < kPasses; ++p) {
      state.PauseTiming();
      RunningWorld w(type, "pan");
      if (!w.running()) {
        state.SkipWithError("the world did not start");
        return;
      }
      w.place(kDefaultZoom, 0, type == "Flatlands" ? 16 : 200);
      for (int i = 0; i < kWarm; ++i) pan_step(w);
      state.ResumeTiming();
      for (int i = 0; i < kFrames; ++i) {
        const double s = seconds([&] { pan_step(w, i < kFrames / 2 ? 8.0f : -8.0f); });
        best[static_cast<size_t>(i)] = std::min(best[static_cast<size_t>(i)], s);
      }
    }
    const double worst = *std::max_element(best.begin(), best.end());
    const double mid = median(best);
    // `spike`: the costliest frame against the median of the frames around it (a second either
    // side), which leaves out the slow change of cost with the ground in view.
    double spike = 0;
    for (int i = 0; i < kFrames; ++i) {
      const auto from = best.begin() + std::max(0, i - 60), to = best.begin() + std::min(kFrames, i + 61);
      const double around = median(std::vector<double>(from, to));
      if (around > 0) spike = std::max(spike, best[static_cast<size_t>(i)] / around);
    }
    state.counters["worst_us"] = worst * 1e6;
    state.counters["median_us"] = mid * 1e6;
    state.counters["ratio"] = mid > 0 ? worst / mid : 0;
    state.counters["spike"] = spike;
  }
  state.SetLabel(type);
}
BENCHMARK(BM_PanWorstVsMedian)
    ->DenseRange(0, 3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Apply(add_spread);

// ---- a save against the bare JSON ----

// The game's whole save of the largest world (every store, then the map) against the JSON library
// encoding the same map and writing it to a file.
void BM_SaveVsBareJson(benchmark::State& state) {
  RunningWorld w("Wandermere", "save");
  if (!w.running()) {
    state.SkipWithError("the world did not start");
    return;
  }
  auto& core = w.world->core();
  core.save_step(false, "video");
  const auto map_file = w.dir / "worlds/Bench/map/Bench.json";
  std::ifstream in(map_file, std::ios::binary);
  const eng::Json json = eng::Json::parse(in, nullptr, false);
  if (json.is_discarded()) {
    state.SkipWithError("no saved map");
    return;
  }
  const auto bare_file = w.dir / "bare.json";
  SideBySide t;
  for (auto _ : state) {
    t.a([&] { core.save_step(false, "video"); });
    t.b([&] {
      std::ofstream out(bare_file, std::ios::binary | std::ios::trunc);
      out << json.dump();
    });
  }
  t.report(state, "save", "bare");
}
BENCHMARK(BM_SaveVsBareJson)->Unit(benchmark::kMillisecond)->Apply(add_spread);

}  // namespace
