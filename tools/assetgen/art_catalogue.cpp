#include "assetgen/art_catalogue.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "assetgen/art_pixel.h"
#include "data/item_image_plan.h"

namespace assetgen::art {

namespace {

nlohmann::json read_json(const std::filesystem::path& p) {
  std::ifstream in(p);
  if (!in) return nlohmann::json::object();
  auto j = nlohmann::json::parse(in, nullptr, false);
  return j.is_discarded() ? nlohmann::json::object() : j;
}

// The catalogue's data files seen through the factory's own lookup, so the generator asks for
// exactly the images the game will look for.
class JsonLookup : public zandri::ImageLookup {
 public:
  explicit JsonLookup(const std::filesystem::path& data)
      : items_(read_json(data / "entity_data.json").value("items", nlohmann::json::object())),
        tools_(read_json(data / "tool_data.json").value("td", nlohmann::json::object())) {
    // The damage causes stand in the same table as the items.
    const auto causes = read_json(data / "entity_data.json").value("causes", nlohmann::json::object());
    for (const auto& [k, v] : causes.items())
      if (!items_.contains(k)) items_[k] = v;
    auto mobs = read_json(data / "mob_data.json");
    kinds_ = mobs.value("kinds", nlohmann::json::object());
    conversion_ = mobs.value("conversion", nlohmann::json::object());
  }
  std::optional<std::string> block_text(std::string_view n, std::string_view p) const override {
    return text(items_, n, p);
  }
  std::optional<std::string> tool_text(std::string_view n, std::string_view p) const override {
    return text(tools_, n, p);
  }
  bool is_mob_kind(std::string_view n) const override { return kinds_.contains(std::string(n)); }
  std::optional<std::string> old_egg_kind(std::string_view n) const override {
    auto it = conversion_.find(std::string(n));
    if (it == conversion_.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  }
  std::vector<std::string> names() const {
    std::vector<std::string> v;
    for (const auto* t : {&items_, &tools_})
      for (auto it = t->begin(); it != t->end(); ++it) v.push_back(it.key());
    return v;
  }

 private:
  static std::optional<std::string> text(const nlohmann::json& t, std::string_view n, std::string_view p) {
    auto it = t.find(std::string(n));
    if (it == t.end() || !it->is_object()) return std::nullopt;
    auto v = it->find(std::string(p));
    if (v == it->end() || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
  }
  nlohmann::json items_, tools_, kinds_, conversion_;
};

}  // namespace

std::vector<CatalogueEntry> catalogue_entries(const std::filesystem::path& resources) {
  std::vector<CatalogueEntry> out;
  JsonLookup lookup(resources / "data");
  for (const auto& name : lookup.names()) {
    auto plan = zandri::plan_item_image(lookup, name, "x", "x");
    using K = zandri::ImagePlan::Kind;
    if (plan.kind == K::FencePost && !plan.name.empty()) out.push_back({plan.name, "blocks"});
    if (plan.kind != K::Image || plan.fog) continue;
    // the fallback candidate is "textures/packs/default-kvn/<folder>/<name>.png"
    const std::string& c = plan.candidates.back();
    const auto base = std::string("textures/packs/") + std::string(zandri::kFallbackPack) + "/";
    if (c.rfind(base, 0) != 0) continue;
    const std::string rest = c.substr(base.size());
    const auto slash = rest.rfind('/');
    if (slash == std::string::npos) continue;
    out.push_back({plan.name, rest.substr(0, slash)});
  }
  return out;
}

void write_contact_sheet(const Context& ctx, const std::vector<ItemImage>& images) {
  const int cols = 16, cell_w = 128, cell_h = 96;
  const int rows = (static_cast<int>(images.size()) + cols - 1) / cols;
  Canvas sheet(cols * cell_w, rows * cell_h, hex(0x3A3A40));
  for (int i = 0; i < static_cast<int>(images.size()); ++i) {
    const int cx = (i % cols) * cell_w, cy = (i / cols) * cell_h;
    // a checker behind see-through pictures
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        sheet.set(cx + 16 + x, cy + 4 + y, ((x / 8 + y / 8) % 2) ? hex(0x56565E) : hex(0x4A4A52));
    const Canvas& im = images[static_cast<size_t>(i)].image;
    Canvas first(im.width(), im.width());
    first.blit(im, 0, 0);
    sheet.blit(first.scaled(64, 64), cx + 16, cy + 4);
    // the second pack's look beside it, at the size it has on a tile
    Canvas second = second_pack_style(first, images[static_cast<size_t>(i)].name);
    sheet.blit(second, cx + 84, cy + 20);
  }
  const auto font_path = ctx.out() / "fonts" / "font_main.ttf";
  if (std::filesystem::exists(font_path) && (TTF_WasInit() || TTF_Init() == 0)) {
    if (TTF_Font* font = TTF_OpenFont(font_path.string().c_str(), 10)) {
      for (int i = 0; i < static_cast<int>(images.size()); ++i) {
        const auto& im = images[static_cast<size_t>(i)];
        std::string label = (im.folder == "blocks" ? "" : "i:") + im.name;
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, label.c_str(), SDL_Color{240, 240, 240, 255},
                                                        static_cast<Uint32>(cell_w - 4));
        if (!s) continue;
        SDL_Surface* t = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!t) continue;
        Canvas text(t->w, t->h);
        for (int y = 0; y < t->h; ++y) {
          auto* row = static_cast<std::uint8_t*>(t->pixels) + static_cast<size_t>(y) * t->pitch;
          for (int x = 0; x < t->w; ++x)
            text.set(x, y, {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]});
        }
        SDL_FreeSurface(t);
        const int cx = (i % cols) * cell_w, cy = (i / cols) * cell_h;
        sheet.blit(text, cx + (cell_w - text.width()) / 2, cy + 70);
      }
      TTF_CloseFont(font);
    }
  }
  ctx.write_png("contact_sheet.png", sheet);
}

}  // namespace assetgen::art
