// The game's art, painted by code into RGBA images at the window's real resolution.
#pragma once

#include <cstdint>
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

// A board button: a card with a miniature of the board's starting layout and, for frames 1 to 3,
// the mark of a best of one, two or three pegs. The bottom strip of the card is left plain for
// the board's name, which the frontend writes there.
Image paintBoardButton(const BoardSketch& board, int frame, double scale);

// The whole canvas behind a screen's objects (kCanvasWidth x kCanvasHeight times scale).
using ::pegleap::Backdrop;
Image paintBackdrop(Backdrop backdrop, double scale);

// The advert banner's local placeholder, the banner's logical size times scale.
Image paintBanner(double scale);

// The application icon, size x size pixels.
Image paintIcon(int size);

// How many frames a sprite's image has (1 for buttons, 0 for Sprite::None).
int frameCount(Sprite sprite);

// The colours a frontend draws with itself are the art's too (art/palette.hpp): the text's,
// the letterbox's and the dialog's, in 8-bit RGBA.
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
