// What the page paints ahead on its own thread, one piece in each idle moment, so that the first
// visit of a selection page, a board or a dialog only draws its art: a page's arrows and the
// cards of the first page (and of the next page, once a page has been shown), then the banner
// and the pieces and buttons a board opens with and its first jump shows, then the buttons of a
// message and a question. A guess that proves wrong costs only the memory of a piece never
// drawn: what a picture asks for and finds missing it paints as ever.
#pragma once

#include "frontends/web/picture_painter.hpp"
#include "platform/picture.hpp"

namespace pegleap::web {

class ArtAhead {
 public:
  // Paints the next piece wanted ahead, given the picture on the screen; false when none is
  // wanted now (all painted, or the painter's own art comes first).
  bool paintNext(PicturePainter& painter, const Picture& shown);

 private:
  bool paintCard(PicturePainter& painter) const;
  // The cards of the pages before this one are wanted.
  int pagesWanted_ = 1;
};

}  // namespace pegleap::web
