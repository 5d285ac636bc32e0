// The views drawn from a real skin and the armour sheets: each pose is captured to
// player_shots/<name>.png in the build folder, for a look at the figure, and read back point by point.
#include "console_log.h"
#include "data/armor_data.h"
#include "data/armor_sheets.h"
#include "data/skin_data.h"
#include "player_fixture.h"

using namespace playertest;

namespace {

class SkinnedWorld : public FakeWorld {
 public:
  SkinnedWorld(eng::Engine& e, int cols, int rows)
      : FakeWorld(e, cols, rows),
        eng_(e),
        armor_(e.graphics, e.console, "dirozoz_uduzu"),
        skins_(e.graphics, e.files, armor_, [](std::string_view item) -> std::optional<std::string> {
          if (item.find("iron") != std::string_view::npos) return "iron";
          return std::nullopt;
        }) {
    armor_.create_armorSheets("dirozoz_uduzu", "nearest");
  }
  eng::ObjectRef skin_image(eng::Group& parent, std::string_view skin, std::string_view part) override {
    SkinFrame f = skins_.get_frame(skin, part);
    if (!f.sheet || !f.frame) return nullptr;
    auto s = eng_.graphics.newSprite(parent, f.sheet, f.seq);
    if (!s) return nullptr;
    s->setSequence(f.sequence);
    s->setFrame(*f.frame);
    return s;
  }
  eng::ObjectRef armor_image(eng::Group& parent, std::string_view part, std::string_view material) override {
    return armor_.get_armorFrame(parent, material, part).sprite;
  }
  void set_armor(eng::DisplayObject& img, std::string_view part, std::string_view material) override {
    auto* s = dynamic_cast<eng::Sprite*>(&img);
    auto fr = get_armr(part, material);
    if (!s || !fr) return;
    s->setSequence(fr->second);
    s->setFrame(fr->first);
  }
  eng::ObjectRef item_image(eng::Group& parent, std::string_view item) override {
    auto r = eng_.graphics.newRect(parent, 0, 0, 32, 32);
    r->setFillColor(0.55f, 0.35f, 0.15f);
    r->name = std::string(item);
    return r;
  }
  eng::ObjectRef image(eng::Group& parent, std::string_view file) override {
    return eng_.graphics.newImage(parent, std::string(file));
  }

 private:
  eng::Engine& eng_;
  ArmorData armor_;
  SkinData skins_;
};

struct Shots : ::testing::Test {
  testutil::TempDir dir;
  eng::Engine engine{engine_options(dir.path)};
  testutil::ConsoleLog console_log{engine.console};
  SkinnedWorld world{engine, 15, 10};
  PlayerCore core{engine, world};
  std::filesystem::path out = std::filesystem::path(ZANDRI_BINARY).parent_path() / "player_shots";

  Shots() {
    engine.console.set_echo(false);
    world.core = &core;
    std::filesystem::create_directories(out);
    for (int c = 1; c <= 15; ++c) world.set(2, c, 8, kStone);
    auto ground = engine.graphics.newRect(world.layer_group(1), 240, 7 * 32 + 48, 480, 96);
    ground->setFillColor(0.35f, 0.3f, 0.25f);
    core.init_playerCore();
    core.spawn_player("steve.png", 7 * 32 + 16, 6 * 32);
    frames(60);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.step();
      world.gravity();
      core.player_runtime(1.0 / 60);
    }
  }
  // Captures the view; gives the brightness (r + g + b) of every point as drawn.
  std::vector<int> shot(const std::string& name) {
    EXPECT_TRUE(engine.capture((out / (name + ".png")).string()));
    std::vector<int> px;
    for (int y = 0; y < 320; ++y)
      for (int x = 0; x < 480; ++x) {
        auto p = engine.renderer.pixel(x, y);
        px.push_back(p.r + p.g + p.b);
      }
    return px;
  }
  // Points that differ from the view without the player: the figure as drawn.
  static int figure(const std::vector<int>& empty, const std::vector<int>& px) {
    int n = 0;
    for (size_t i = 0; i < px.size(); ++i) n += std::abs(px[i] - empty[i]) > 60;
    return n;
  }
};

}  // namespace

TEST_F(Shots, EveryViewDrawsTheSkin) {
  world.layer_group(3).isVisible = false;
  const auto empty = shot("without_player");
  world.layer_group(3).isVisible = true;
  const auto stand = shot("stand_right");
  EXPECT_GT(figure(empty, stand), 200);
  world.update_selected("dirt", std::nullopt);
  frames(2);
  const auto held = shot("held_right");
  EXPECT_GT(figure(empty, held), 200);
  EXPECT_GT(figure(stand, held), 10) << "the dirt in the hand";
  core.set_dir("right");
  frames(30);
  const auto run = shot("run_right");
  EXPECT_GT(figure(empty, run), 200);
  EXPECT_GT(figure(held, run), 50) << "legs and arms moved";
  core.set_dir("left");
  frames(12);
  core.set_dir("none");
  frames(40);
  core.player_dig();
  frames(10);
  const auto dig = shot("dig_left");
  EXPECT_GT(figure(empty, dig), 200);
  core.update_armr("helmet", "helmet_iron", std::nullopt);
  core.update_armr("chestplate", "chestplate_iron", std::nullopt);
  core.set_climb(*core.get_player());
  frames(10);
  const auto climb = shot("climb_back_armour");
  EXPECT_GT(figure(empty, climb), 200);
  EXPECT_GT(figure(dig, climb), 50) << "the back view in armour";
  EXPECT_FALSE(console_log.contains("Error creating image"));
}
