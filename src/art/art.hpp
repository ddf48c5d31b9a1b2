// The game's art, painted by code into RGBA images at the window's real resolution.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "art/palette.hpp"
#include "platform/layout.hpp"
#include "platform/picture.hpp"
#include "platform/sprite.hpp"

namespace pegleap::art {

// Straight-alpha pixels, 4 bytes each in the order R, G, B, A (SDL_PIXELFORMAT_RGBA32).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// A sprite at `scale` device pixels per logical pixel: the image is the sprite's logical size
// (spriteSize) times scale, rounded, and is drawn centred on the object's position. Buttons are
// painted without their caption: the frontend sets the text over them.
Image paintSprite(Sprite sprite, int frame, double scale);

// The part of a board's card that every board of a hole set shares at one scale (its face, its
// label strip, the wooden board with all its holes), kept by whoever paints many cards, so that
// a page of twelve paints it once. It holds the bases of one scale only, so that resizing the
// window never piles them up. Cards may be painted from it on several threads at once.
class CardBases {
 public:
  CardBases();
  ~CardBases();
  CardBases(const CardBases&) = delete;
  CardBases& operator=(const CardBases&) = delete;

  // Paints the base of a hole set's cards (null: the card of no board) unless it is kept for
  // that scale: ahead of a page, so that its cards need only their pegs and medals.
  void paint(const HoleSet* set, double scale);
  // Whether that base is kept for that scale.
  bool kept(const HoleSet* set, double scale) const;
  // Lets go of every base.
  void clear();
  // The bytes the kept bases take.
  std::size_t bytes() const;

 private:
  friend struct CardBaseAccess;
  struct Kept;
  std::unique_ptr<Kept> kept_;
};

// A board button: a card with a miniature of the board's starting layout and, for frames 1 to 3,
// the mark of a best of one, two or three pegs. The bottom strip of the card is left plain for
// the board's name, which the frontend writes there. The base comes from `bases`, painted there
// first when it is not kept yet; without them it is painted afresh.
Image paintBoardButton(const BoardSketch& board, int frame, double scale, CardBases& bases);
Image paintBoardButton(const BoardSketch& board, int frame, double scale);

// A band of device rows, [first, end), of a picture painted in bands on several threads at once.
struct Rows {
  int first = 0;
  int end = 0;
};

// How many device pixels a logical length takes at a scale, as every image rounds its size.
int deviceLength(float logical, double scale);

// The whole canvas behind a screen's objects (kCanvasWidth x kCanvasHeight times scale).
using ::pegleap::Backdrop;
Image paintBackdrop(Backdrop backdrop, double scale);
// Only the rows `rows` of that picture, the same pixels as those rows of the whole: a backdrop
// this large is painted in bands side by side, one a thread.
Image paintBackdrop(Backdrop backdrop, double scale, Rows rows);

// The felt that every backdrop lies on, without any backdrop's ornaments or the menu's glow.
Image paintPlainFelt(double scale);
// The device rows of a backdrop at `scale` that differ from the plain felt: outside them the
// backdrop is paintPlainFelt to the byte, so that a frontend can keep one felt and each
// backdrop's band of ornaments alone.
Rows ornamentRows(Backdrop backdrop, double scale);

// The felt of every screen's backdrop carried on beyond the picture, for the parts of a screen
// of another shape that the picture does not cover: the logical rectangle `width` x `height`
// whose top left corner is (x, y) of the picture (above it, y is negative), at `scale`.
Image paintFeltBeyond(float x, float y, float width, float height, double scale);

// The advert banner's local placeholder, the banner's logical size times scale.
Image paintBanner(double scale);

// The application icon, size x size pixels.
Image paintIcon(int size);
// The same for a launcher that cuts icons to its own shape: opaque to every edge, everything
// that matters within the middle circle of 80 % of the width.
Image paintMaskableIcon(int size);

// How many frames a sprite's image has (1 for buttons, 0 for Sprite::None).
int frameCount(Sprite sprite);

// The colours a frontend draws with itself are the art's too (art/palette.hpp): the text's
// and the dialog's, in 8-bit RGBA (the bars round the canvas take the colours of its edges).
using palette::kBannerEdgeColour;
using palette::kDarkTextColour;
using palette::kTextColour;
using palette::kTextShadowColour;

// Where the screens' texts stand is the game's layout; the art leaves room for them there.
using layout::kBoardButtonLabelHeight;
using layout::kInfoTextArea;
using layout::kMenuTitleArea;
using layout::kPageTitleArea;
using layout::kRestartCaptionShift;
using layout::TextArea;

}  // namespace pegleap::art
