// Pixels of an image file or a drawn text (engine-internal: the game sees only TextureRef).
// The pixels stay in memory as a surface; a renderer uploads them when it first draws them.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/objects.h"

namespace eng {

class Texture {
 public:
  // Takes ownership of the surface (converted to RGBA).
  Texture(SDL_Surface* surface, Filter filter);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return surface_ ? surface_->w : 0; }
  int height() const { return surface_ ? surface_->h : 0; }
  SDL_Surface* surface() const { return surface_; }
  Filter filter() const { return filter_; }

  // The uploaded texture for a renderer (made on first use); nothing when it cannot be made.
  // `alive` expires when the renderer goes; an upload outliving it is then only forgotten.
  SDL_Texture* upload(SDL_Renderer* renderer, const std::weak_ptr<void>& alive);
  // Drops the uploaded copy (before its renderer goes).
  void drop_upload();

 private:
  SDL_Surface* surface_ = nullptr;
  Filter filter_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::weak_ptr<void> alive_;
};

}  // namespace eng
