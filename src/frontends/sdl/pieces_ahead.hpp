// The pieces a board screen opens with, painted ahead while a screen that leads to a board is on
// show.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "art/art.hpp"
#include "frontends/sdl/image_texture.hpp"
#include "frontends/sdl/paint_jobs.hpp"
#include "frontends/sdl/texture_cache.hpp"

namespace pegleap::sdl {

// A board's first visit painted its holes, pegs, buttons and banner at the window's scale before
// it could be drawn: about 8 ms at a phone's size. Every board shows the same few, so while a
// screen that leads to a board is on show (a page names the boards' backdrops among those
// upcoming), those that are not kept already are painted here on the painting threads, and
// their textures are made once they are all painted; the canvas takes them from here, the very
// pixels it would paint. They are let go as soon as the picture on show leads to no board.
class PiecesAhead {
 public:
  PiecesAhead(SDL_Renderer* renderer, PaintPool& pool) : renderer_(renderer), pool_(pool) {}
  ~PiecesAhead();
  PiecesAhead(const PiecesAhead&) = delete;
  PiecesAhead& operator=(const PiecesAhead&) = delete;

  // A name and a way to paint it, at one scale: any thread may paint it.
  struct Piece {
    std::string key;
    std::function<art::Image()> paint;
  };

  // With `leadsToBoard`, starts painting the pieces not in `kept` nor here; without, lets go of
  // everything. A new scale lets go of what was painted for the old one.
  void want(bool leadsToBoard, double scale, const std::vector<Piece>& pieces,
            const TextureCache& kept);

  // Lets go of everything painted for another scale.
  void setScale(double scale);

  // Hands over the texture of a piece, waiting for it if it is being painted; none when it was
  // not asked for.
  Texture take(const std::string& key);

  // The event the last job sends once everything is painted: the drawing thread then calls
  // adopt, which makes the textures.
  static Uint32 paintedEvent();
  void adopt();

  bool settled() const { return !batch_ || batch_->done(); }
  // What is kept, as textures and as images still to be made into textures.
  std::size_t bytes() const { return bytes_; }
  bool holds(const std::string& key) const { return made_.count(key) != 0; }

 private:
  struct Shared;
  void collect();
  void dropAll();

  SDL_Renderer* renderer_;
  PaintPool& pool_;
  double scale_ = 0;
  PaintPool::Handle batch_;
  std::shared_ptr<Shared> shared_;
  std::set<std::string> making_;  // what the batch paints
  std::map<std::string, Texture> made_;
  std::size_t bytes_ = 0;
};

}  // namespace pegleap::sdl
