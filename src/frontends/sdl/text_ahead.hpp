// Text and dialog panels of the screens and questions one step away, made ahead on the painting
// threads while the player looks at the screen.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "art/art.hpp"
#include "frontends/sdl/image_texture.hpp"
#include "frontends/sdl/letterbox.hpp"
#include "frontends/sdl/paint_jobs.hpp"
#include "frontends/sdl/text.hpp"
#include "frontends/sdl/texture_cache.hpp"
#include "platform/picture.hpp"

namespace pegleap::sdl {

// Rendering a screen's paragraphs, or a dialog's text and painting its panel, takes far longer
// than drawing them: at a phone's size a first visit to the info screen or a first question
// would wait 15 to 20 ms for it. A picture names the text that the screens and questions it
// leads to will show, and that text is rendered here ahead, with faces of its own, and the
// panels and buttons of those dialogs are painted; a Text and a Canvas then take what they would
// otherwise make, the very same pixels. What is kept is what the picture on show names and
// nothing else, within a budget in bytes: what it named before and no longer does is let go.
class TextAhead {
 public:
  TextAhead(SDL_Renderer* renderer, PaintPool& pool, FontFiles files)
      : renderer_(renderer), pool_(pool), files_(std::move(files)) {}
  ~TextAhead();
  TextAhead(const TextAhead&) = delete;
  TextAhead& operator=(const TextAhead&) = delete;

  // The bytes what is made ahead may take; what goes beyond is not kept.
  void setBudget(std::size_t bytes) { budget_ = bytes; }
  // Lets go of everything: a new scale makes it the wrong size.
  void setBox(const Letterbox& box);

  // Starts making what the picture's upcoming text and dialogs need and `text` does not keep;
  // lets go of what was made for another picture and is not needed by this one.
  void want(const Picture& picture, const Text& text);

  // Hands over the texture of a rendering or an image made ahead, waiting for it if it is still
  // being made; none when it was not asked for.
  Texture takeText(const std::string& key);
  Texture takeImage(const std::string& key);

  // The event the last job of a batch sends, once everything is made: the drawing thread then
  // calls adopt, which makes the textures, so that the first frame to show them only copies them.
  static Uint32 madeEvent();
  void adopt();

  // Whether nothing is being made: all that was asked for is made, or was let go.
  bool settled() const { return !batch_ || batch_->done(); }
  // What is kept, made or being made.
  std::size_t bytes() const { return bytes_; }
  bool holds(const std::string& key) const;

 private:
  // What a job made: renderings and images by name; each job has a slot of its own.
  struct Made {
    std::vector<std::pair<std::string, Surface>> texts;
    std::vector<std::pair<std::string, art::Image>> images;
  };
  struct Shared;
  // Skips the jobs not started, waits for those running and keeps what they made.
  void settle();
  // Keeps what the jobs that ended made.
  void collect();
  // Finishes the batch if it makes `key`: true when it did.
  bool waitFor(const std::string& key, bool image);
  void dropAll();

  SDL_Renderer* renderer_;
  PaintPool& pool_;
  FontFiles files_;
  Letterbox box_;
  std::size_t budget_ = 0;
  std::size_t bytes_ = 0;
  // The names asked for by the picture last wanted, in order: text and dialogs alike.
  std::vector<std::string> asked_;
  PaintPool::Handle batch_;
  std::shared_ptr<Shared> shared_;
  std::set<std::string> making_;  // the renderings the batch makes
  bool makingImages_ = false;
  std::map<std::string, Texture> texts_;
  std::map<std::string, Texture> images_;
};

}  // namespace pegleap::sdl
