// The game's art, painted by code into RGBA images at the window's real resolution.
#pragma once

#include <cstdint>
#include <vector>

#include "catalogue/catalogue.hpp"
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
Image paintBoardButton(const BoardDefinition& board, int frame, double scale);
inline constexpr int kBoardButtonLabelHeight = 40;  // logical pixels at the card's bottom

// The whole canvas behind a screen's objects (kCanvasWidth x kCanvasHeight times scale).
enum class Backdrop { Menu, Info, SelectionPage, Board33, Board37 };
Image paintBackdrop(Backdrop backdrop, double scale);

// The advert banner's local placeholder, the banner's logical size times scale.
Image paintBanner(double scale);

// The application icon, size x size pixels.
Image paintIcon(int size);

}  // namespace pegleap::art
