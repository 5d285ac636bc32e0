// The crack and the dropped items drawn by the engine: what a player sees of a dig.
#include <gtest/gtest.h>

#include "../routines/fake_world.h"
#include "engine/engine.h"
#include "engine_fixture.h"
#include "game/animated/break_anim.h"
#include "game/animated/particles.h"
#include "game/routines/destroy.h"
#include "game/routines/drop.h"
#include "test_util.h"

namespace zandri {
namespace {

// A core whose images are real engine images of one white test picture.
class engine_core : public fake::core {
 public:
  engine_core(fake::log_t& log, fake::tiles& t, eng::Engine& e, std::string file)
      : fake::core(log, t), e_(e), file_(std::move(file)) {}
  eng::ObjectRef new_image(const std::string&, float w, float h) override {
    return e_.graphics.newImageRect(e_.stage(), file_, w, h, eng::Dir::Documents);
  }
  ItemSprite get_imgPth(const std::string&) override {
    return {e_.graphics.newImageRect(e_.stage(), file_, 32.1f, 32.1f, eng::Dir::Documents), file_};
  }

 private:
  eng::Engine& e_;
  std::string file_;
};

// The map's layer groups on the stage, so that sprites are drawn.
class engine_tiles : public fake::tiles {
 public:
  engine_tiles(fake::log_t& log, eng::Stage& stage) : fake::tiles(log) {
    for (int l = 0; l < 6; ++l) {
      layers_[static_cast<size_t>(l)] = std::make_shared<eng::Group>();
      stage.insert(layers_[static_cast<size_t>(l)]);
    }
  }
  void addSprite(const eng::ObjectRef& obj, int layer) override {
    fake::tiles::addSprite(obj, layer);
    layers_[static_cast<size_t>(layer - 1)]->insert(obj);
  }

 private:
  std::array<eng::GroupRef, 6> layers_;
};

class none_images : public particle_images {
 public:
  eng::ObjectRef image(eng::Group&, const std::string&) override { return nullptr; }
  eng::ObjectRef crumb(eng::Group&, const std::string&, int) override { return nullptr; }
};

struct RenderedDig : ::testing::Test {
  testutil::TempDir dir;
  eng::Engine engine{testutil::headless_options(dir.path)};
  std::string white = [&] {
    auto g = engine.graphics.newGroup(engine.stage());
    engine.graphics.newRect(*g, 8, 8, 16, 16);
    EXPECT_TRUE(engine.capture((dir.path / "white.png").string(), eng::Bounds{0, 0, 16, 16}));
    g->removeSelf();
    return std::string("white.png");
  }();
  fake::log_t log;
  fake::catalogue cat;
  engine_tiles map{log, engine.stage()};
  engine_core game{log, map, engine, white};
  fake::rules rule{log};
  world_ports ports{cat, map, game, rule};
  none_images imgs;
  particle lib{engine.timers, engine.random, imgs, [this] { return engine.now(); }};
  particles parts{ports, lib, [](const std::string&) { return nullptr; }, engine.console};
  game_physics gp;
  drop_routine drops{ports, gp, engine.transitions, engine.random};
  break_anim brk{ports, engine.timers};
  destroy_routine destroy{ports, brk, drops, parts};

  eng::Renderer::Pixel at(int x, int y) {
    engine.renderer.draw(engine.stage(), engine.background);
    return engine.renderer.pixel(x, y);
  }
};

TEST_F(RenderedDig, TheCrackShowsOverTheCellAndTheDropAppearsSmall) {
  cat.add("stone", {.id = 1, .hardness = 1, .drops = std::vector<int>{1, 1, 1, 1, 1, 1, 1}, .snd = "stone"});
  brk.set_destroy(&destroy);
  game.on_drop = [this](const DropSpec& d) { drops.drop(d); };
  brk.init_break();
  map.set(4, 4, 2, 1);
  EXPECT_LT(at(112, 112).r, 20);  // nothing drawn yet: the crack group is hidden
  brk.animate_break(*map.getTileAt(4, 4, 2), 4, 4);
  for (int i = 0; i < 40; ++i) engine.step();  // 500 ms stages with the hand: stage 1 shows
  EXPECT_EQ(brk.cnt(), 1);
  EXPECT_GT(at(112, 112).r, 200);  // the crack over the cell at (96..128, 96..128)
  EXPECT_LT(at(140, 112).r, 20);
  ASSERT_TRUE(engine.capture((dir.path / "crack.png").string()));
  for (int i = 0; i < 9 * 31; ++i) engine.step();
  EXPECT_EQ(map.at(4, 4, 2), 0);
  ASSERT_EQ(drops.drps().size(), 1u);
  auto d = drops.drps()[0];
  drops.drop_collision(0);
  const int x = static_cast<int>(d->px()), y = static_cast<int>(d->py());
  EXPECT_GT(at(x, y).r, 200);  // the item, drawn at 0.4 of a tile
  EXPECT_LT(at(x + 10, y).r, 20);
  ASSERT_TRUE(engine.capture((dir.path / "drop.png").string()));
}

}  // namespace
}  // namespace zandri
