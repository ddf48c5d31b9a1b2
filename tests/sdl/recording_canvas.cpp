// A stand-in for the page's canvas.js: the browser's painter calls it as it calls the page.
#include "recording_canvas.hpp"

#include <SDL_ttf.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>

#include "frontends/web/canvas_bridge.hpp"

namespace pegleap::web::canvas {

namespace {

struct FontCloser {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

struct Recorder {
  pegleap::sdl::FontFiles fonts;
  std::map<int, std::pair<int, int>> sizes;  // kept images by id
  std::map<std::pair<int, bool>, std::unique_ptr<TTF_Font, FontCloser>> faces;
  std::vector<DrawnCall> calls;
  std::set<int> resting;
  std::vector<int> wakes;
};

Recorder& recorder() {
  static Recorder kept;
  return kept;
}

}  // namespace

void record(const pegleap::sdl::FontFiles& fonts) {
  recorder().fonts = fonts;
  recorder().calls.clear();
}

const std::vector<DrawnCall>& recorded() {
  return recorder().calls;
}

void restAll() {
  for (const auto& [id, size] : recorder().sizes) recorder().resting.insert(id);
  recorder().wakes.clear();
}

void wakeAll() {
  recorder().resting.clear();
}

const std::vector<int>& wakesAsked() {
  return recorder().wakes;
}

bool anyResting() {
  return !recorder().resting.empty();
}

bool isResting(int id) {
  return recorder().resting.count(id) > 0;
}

bool wakeIfResting(int id) {
  if (!isResting(id)) return false;
  recorder().wakes.push_back(id);
  return true;
}

void keepImage(int id, const std::uint8_t* /*rgba*/, int width, int height) {
  recorder().sizes[id] = {width, height};
}
void keepRows(int id, const std::uint8_t* /*rgba*/, int width, int height, int /*top*/,
              int /*rows*/) {
  recorder().sizes[id] = {width, height};
}
void keepRowsOf(int id, int from, int /*top*/, int rows) {
  recorder().sizes[id] = {recorder().sizes.at(from).first, rows};
}
void dropImages() {
  recorder().sizes.clear();
  recorder().resting.clear();
}
void dropImage(int id) {
  recorder().sizes.erase(id);
  recorder().resting.erase(id);
}

void drawImage(int id, int x, int y) {
  // A resting image is never drawn: the painter wakes it first.
  if (isResting(id)) throw std::logic_error("drew a resting image");
  const auto [width, height] = recorder().sizes.at(id);
  recorder().calls.push_back({false, {x, y, width, height, id}, {}});
}

void drawRows(int id, int top, int rows) {
  if (isResting(id)) throw std::logic_error("drew a resting image");
  recorder().calls.push_back({false, {0, top, recorder().sizes.at(id).first, rows, id}, {}});
}

void drawStretched(int id, int x, int y, int width, int height) {
  recorder().calls.push_back({false, {x, y, width, height, id}, {}});
}

void fillRect(int /*x*/, int /*y*/, int /*width*/, int /*height*/, std::uint32_t /*rgba*/) {}

void drawText(const std::string& text, double pixelSize, bool /*bold*/, double x, double baseline,
              bool centred, int /*shadowDrop*/, bool /*dark*/) {
  recorder().calls.push_back({true, {}, {text, pixelSize, x, baseline, centred}});
}

double measureText(const std::string& text, double pixelSize, bool bold) {
  Recorder& r = recorder();
  const std::pair<int, bool> key{static_cast<int>(std::lround(pixelSize)), bold};
  auto& face = r.faces[key];
  if (!face) {
    if (TTF_WasInit() == 0) TTF_Init();
    face.reset(TTF_OpenFont((bold ? r.fonts.bold : r.fonts.regular).c_str(), key.first));
  }
  int width = 0;
  if (!face || TTF_SizeUTF8(face.get(), text.c_str(), &width, nullptr) != 0) return 0;
  return width;
}

}  // namespace pegleap::web::canvas
