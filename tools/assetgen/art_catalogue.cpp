/*
 * Lists the pictures the game's own data asks for and lays finished pictures out on one labelled
 * sheet. The listing loads the data tables, lets the game's planner resolve each name and keeps
 * the name and folder found in the fallback pack's path. The sheet is drawn in two passes,
 * pictures first and labels second, so it is still written when the font can't be used.
 */
#include "assetgen/art_catalogue.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "assetgen/art_pixel.h"
#include "data/item_image_lookup.h"
#include "data/item_image_plan.h"
#include "engine/console.h"
#include "engine/files.h"

namespace assetgen::art {

std::vector<CatalogueEntry> catalogue_entries(const std::filesystem::path& resources) {
  std::vector<CatalogueEntry> out;
  // The game's own catalogue of the resources, so the generator asks for exactly the images the game
  // will look for.
  eng::Files files{resources, resources};
  eng::Console console;
  zandri::entity_data dt{files, console};
  zandri::tool_data td{files, console};
  dt.init_data("english");
  td.init_data("english");
  zandri::mob_data md{files, console};
  const zandri::CatalogueImageLookup lookup(dt, td, md);
  std::vector<std::string> names;
  for (const auto& [n, r] : dt.data.all()) names.push_back(n);
  for (const auto& [n, r] : td.td.all()) names.push_back(n);
  // A name found in both tables is planned twice, and repeats are not removed here.
  for (const auto& name : names) {
    auto plan = zandri::plan_item_image(lookup, name, "x", "x");
    using K = zandri::ImagePlan::Kind;
    // A fence post is listed under the plan's own name, always in "blocks"; the next line then
    // skips it, as its kind is not Image.
    if (plan.kind == K::FencePost && !plan.name.empty()) out.push_back({plan.name, "blocks"});
    if (plan.kind != K::Image || plan.fog) continue;
    // the fallback candidate is "textures/packs/default-kvn/<folder>/<name>.png"
    const std::string& c = plan.candidates.back();
    const auto base = std::string("textures/packs/") + std::string(zandri::kFallbackPack) + "/";
    if (c.rfind(base, 0) != 0) continue;
    const std::string rest = c.substr(base.size());
    const auto slash = rest.rfind('/');
    if (slash == std::string::npos) continue;
    // Cutting at the last slash keeps nested folders: "a/b/c.png" gives "a/b".
    out.push_back({plan.name, rest.substr(0, slash)});
  }
  return out;
}

void write_contact_sheet(const Context& ctx, const std::vector<ItemImage>& images) {
  const int cols = 16, cell_w = 128, cell_h = 96;
  // Rounds up, so 17 pictures take (17 + 15) / 16 = 2 rows.
  const int rows = (static_cast<int>(images.size()) + cols - 1) / cols;
  Canvas sheet(cols * cell_w, rows * cell_h, hex(0x3A3A40));
  for (int i = 0; i < static_cast<int>(images.size()); ++i) {
    const int cx = (i % cols) * cell_w, cy = (i / cols) * cell_h;
    // a checker behind see-through pictures
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        sheet.set(cx + 16 + x, cy + 4 + y, ((x / 8 + y / 8) % 2) ? hex(0x56565E) : hex(0x4A4A52));
    const Canvas& im = images[static_cast<size_t>(i)].image;
    // A square canvas as wide as the picture keeps only the top frame of an animated strip.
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
        // RGBA32 fixes the byte order in memory as r, g, b, a on any machine, which the copy below
        // reads. Rows are stepped by pitch because a surface row may be padded beyond w * 4 bytes.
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
        // The picture ends at cy + 68, so the label starts just below it.
        sheet.blit(text, cx + (cell_w - text.width()) / 2, cy + 70);
      }
      TTF_CloseFont(font);
    }
  }
  ctx.write_png("contact_sheet.png", sheet);
}

}  // namespace assetgen::art
