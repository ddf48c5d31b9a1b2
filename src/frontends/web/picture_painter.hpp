// Paints the portable picture onto the page's canvas at the device's scale, keeping each piece
// of art it painted so a redraw only copies images.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "art/art.hpp"
#include "art/colour.hpp"
#include "frontends/web/text_layout.hpp"
#include "platform/dialog_layout.hpp"
#include "platform/picture.hpp"

namespace pegleap::web {

class PicturePainter {
 public:
  // The canvas's device pixels per logical pixel; a new scale forgets the art painted so far.
  void setScale(double scale);
  double scale() const { return scale_; }

  void paint(const Picture& picture);
  // A backdrop painted elsewhere (a worker) at `scale`: the number to keep its pixels under
  // (canvas.js), or 0 when it is not wanted (another scale now, or painted already).
  int adoptBackdrop(Backdrop backdrop, double scale, int width, int height);

  // Measures in logical pixels, from the device-sized font, so that lines break where they
  // will be drawn.
  Measure measure() const;
  // Where the open dialog's panel and buttons stand, its text measured by the page's fonts.
  DialogLayout layOutDialog(const DialogPicture& dialog) const;

 private:
  // The kept image for `key`, painted by `paint` the first time it is asked for.
  struct Kept {
    int id = 0;
    int width = 0;
    int height = 0;
  };
  const Kept& image(const std::string& key, const std::function<art::Image()>& paint);
  void drawCentred(const Kept& image, Point centre);
  void drawAt(const Kept& image, Point topLeft);
  void drawLine(const PlacedLine& line);
  void paintItem(const PictureItem& item);
  void paintDialog(const DialogPicture& dialog);
  double dialogTextHeight(const DialogPicture& dialog) const;
  const Kept& roundedRect(Size size, int radius, art::Rgba8 fill, art::Rgba8 edge);

  int device(double logical) const;
  static std::string backdropKey(Backdrop backdrop);

  double scale_ = 1;
  int nextId_ = 1;
  std::unordered_map<std::string, Kept> kept_;
};

}  // namespace pegleap::web
