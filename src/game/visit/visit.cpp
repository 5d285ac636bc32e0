/*
 * Assembles what a world runs with and wires the parts together. The settings and the sound
 * library come from the caller or are made here, the tile engine and the environment are built on
 * them, and the core and the loading screen come last because they take references to the rest.
 * Parts that need something made later reach it through callbacks that look it up when called.
 */
#include "game/visit/visit.h"

#include "engine/engine.h"
#include "game/player/player.h"
#include "game/processes/world_processes.h"
#include "game/routines/block_rules.h"

namespace zandri {

namespace {
// Settings passed in win and leave the owned objects untouched. Otherwise the store is prepared
// first, since the language to load is read from it, with "english" when it names none. The result
// refers to both `store` and `lang`, so both must outlive it.
WorldSettings* settings_of(eng::Engine& e, WorldSettings* given, std::unique_ptr<SaveSettings>& store,
                           BaseLang& lang, std::unique_ptr<WorldSettings>& own) {
  if (given) return given;
  store = std::make_unique<SaveSettings>(
      e.files, e.console, make_screen_metrics(e.metrics().screenOriginX, e.metrics().screenOriginY));
  store->load_class();
  store->create_files();
  lang.load_lang(store->string_setting("language").value_or("english"));
  own = std::make_unique<WorldSettings>(*store, lang);
  return own.get();
}

// `own` is filled only when no library is given, and it must then live as long as the returned
// reference.
SoundLib& sound_of(eng::Engine& e, SoundLib* given, std::unique_ptr<SoundLib>& own, eng::Json& settings) {
  if (given) return *given;
  own = std::make_unique<SoundLib>(e.audio, e.files, e.random, settings, ".ogg");
  return *own;
}
}  // namespace

// The callbacks capture `content` and `scratch` by reference, so both must outlive the tile engine
// that receives the result.
TileServices tile_services(eng::Engine& engine, GameContent& content, SaveChunk& chunks, eng::Group& scratch,
                           std::function<std::string()> world_name) {
  TileServices s;
  s.files = &engine.files;
  s.console = &engine.console;
  s.random = &engine.random;
  s.transitions = &engine.transitions;
  s.clock = &engine.clock;
  s.stage = &engine.stage();
  s.graphics = &engine.graphics;
  s.image = [&content, &scratch](const std::string& name) -> eng::ObjectRef {
    auto img = content.sprites.get_frame(scratch, name);
    if (!img) return nullptr;
    return img.object;  // the tile engine moves it into its layer group
  };
  s.block_name = [&content](TileId id) { return content.dt.data.name(id); };
  // Nothing for an unknown name or a record without a colour; otherwise the three stored numbers
  // become an opaque colour.
  s.block_color = [&content](const std::string& name) -> std::optional<eng::Color> {
    const ItemRecord* rec = content.dt.data.find(name);
    if (!rec || !rec->color) return std::nullopt;
    return eng::Color{static_cast<float>((*rec->color)[0]), static_cast<float>((*rec->color)[1]),
                      static_cast<float>((*rec->color)[2]), 1};
  };
  s.chunk_store = &chunks;
  s.flat_profile = make_flat_profile([&content](int row) { return content.world.flat_tile(row); });
  s.world_name = std::move(world_name);
  return s;
}

// Members are initialised in the order the class declares them, not the order written here. The
// owned store, language table and settings must stay declared ahead of `settings_`, and the owned
// sound library ahead of `sound_`, because the helpers fill them while initialising those two. The
// world name is fetched through `core_` at call time, since the core is made after the tile
// engine; until then the name is empty.
Visit::Visit(eng::Engine& engine, ModuleMakers makers, WorldDeps deps)
    : engine_(engine),
      own_lang_(engine.files, engine.console),
      settings_(settings_of(engine, deps.settings, own_store_, own_lang_, own_settings_)),
      services_(deps.services ? deps.services : &own_services_),
      sound_(sound_of(engine, deps.sound, own_sound_, sound_settings_)),
      content_(engine),
      chunk_store_(engine.files, engine.console),
      tiles_(std::make_unique<TileEngine>(
          tile_services(engine, content_, chunk_store_, scratch_,
                        [this] { return core_ ? core_->world_name() : std::string(); }))),
      particle_images_(engine.graphics),
      particles_(engine.timers, engine.random, particle_images_, [&engine] { return engine.now(); }),
      env_presets_(engine.files, engine.console),
      env_store_(engine.files, engine.console),
      standby_(engine, *settings_, *services_),
      view_(engine, *settings_) {
  exits_.main_menu = std::move(deps.main_menu);
  // Must exist before the core, whose context takes a reference to it. The texture pack is read
  // from the settings once, here.
  env_ = std::make_unique<Environment>(EnvironmentDeps{
      .engine = engine,
      .sound = sound_,
      .particles = particles_,
      .presets = env_presets_,
      .tiles = *tiles_,
      .store = env_store_,
      .screen = make_screen_metrics(engine.metrics().screenOriginX, engine.metrics().screenOriginY),
      .content_width = static_cast<float>(AppSettings::content_width),
      .texture_pack = settings_->texture_pack(),
  });
  // A maker given by the caller is kept; the default builds the game's own player on this visit's
  // engine and tiles.
  if (!makers.player) {
    makers.player = [this](GameCore& core) {
      return std::make_unique<Player>(core.world(), engine_, *tiles_);
    };
  }
  core_ = std::make_unique<GameCore>(
      CoreContext{engine, *settings_, *services_, sound_, *tiles_, *env_, content_, particles_,
                  [this](const std::string& text, bool advert) { standby_.init_standBy(text, advert); },
                  [this] {
                    // Looked up on each call, so an exit set later through `menus()` still takes
                    // effect; with none set, leaving does nothing here.
                    if (exits_.main_menu) exits_.main_menu();
                  },
                  deps.game_settings},
      std::move(makers));
  // Keeps references to the core and the view, so `build_` is declared after both and is destroyed
  // before them.
  build_ = std::make_unique<BuildWorld>(BuildContext{engine, *settings_, *services_, sound_, *tiles_,
                                                     [this] {
                                                       if (exits_.main_menu) exits_.main_menu();
                                                     }},
                                        *core_, view_);
  // The window closed or the application ending during a world: the world is saved first. While the
  // loading screen still shows, the player has changed nothing, and the world is not yet whole.
  exit_listener_ = engine.runtime.addEventListener("system", [this](eng::Event& e) {
    if (e.type == "applicationExit" && !build_->running()) core_->save_before_exit();
    return false;
  });
}

// The exit listener captures `this`, so it has to go while the core and the loading screen it uses
// still exist.
Visit::~Visit() {
  engine_.runtime.removeEventListener(exit_listener_);
}

}  // namespace zandri
