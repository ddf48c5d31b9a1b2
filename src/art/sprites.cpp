// paintSprite: holes and pegs here, the buttons and cards through their own painters.
#include <cassert>

#include "art/art.hpp"
#include "art/board_button.hpp"
#include "art/buttons.hpp"
#include "art/pieces.hpp"
#include "art/raster.hpp"

namespace pegleap::art {

int frameCount(Sprite sprite) {
  switch (sprite) {
    case Sprite::None: return 0;
    case Sprite::Hole: return 2;
    case Sprite::Peg: return 3;
    case Sprite::BoardButton: return 4;
    case Sprite::Undo:
    case Sprite::Redo:
    case Sprite::Hint:
    case Sprite::ShowMe:
    case Sprite::SoundToggle:
    case Sprite::HintMark: return 2;
    case Sprite::PegLeaving: return 4;
    default: return 1;
  }
}

Image paintSprite(Sprite sprite, int frame, double scale) {
  assert(frame >= 0 && (frame < frameCount(sprite) || sprite == Sprite::None) &&
         "the sprite has no such frame");
  // Holes and pegs are square, painted centred in their sprite.
  const float side = static_cast<float>(spriteSize(sprite).w), middle = side / 2;
  switch (sprite) {
    case Sprite::None: return Image{};
    case Sprite::Hole: {
      Raster canvas(side, side, scale);
      paintHole(canvas, middle, middle, kHoleRadius);
      if (frame == 1) paintTargetMark(canvas, middle, middle, kHoleRadius);
      return std::move(canvas).finish();
    }
    case Sprite::Peg: {
      Raster canvas(side, side, scale);
      const PegLook looks[] = {PegLook::Plain, PegLook::Selected, PegLook::Doomed};
      paintPeg(canvas, middle, middle, kPegRadius, looks[frame]);
      return std::move(canvas).finish();
    }
    case Sprite::BoardButton: {
      CardBases bases;
      return paintBoardCard(nullptr, frame, scale, bases);
    }
    case Sprite::Undo:
    case Sprite::Redo:
    case Sprite::Hint:
    case Sprite::ShowMe:
    case Sprite::Pill:
    case Sprite::Back:
    case Sprite::SoundToggle: return paintControl(sprite, frame, scale);
    case Sprite::HintMark: {
      Raster canvas(64, 64, scale);
      paintHintMark(canvas, 32, 32, frame == 1);
      return std::move(canvas).finish();
    }
    case Sprite::Cursor: {
      Raster canvas(72, 72, scale);
      paintCursor(canvas, 36, 36, 36);
      return std::move(canvas).finish();
    }
    case Sprite::PegLeaving: {
      Raster canvas(64, 64, scale);
      paintLeavingPeg(canvas, 32, 32, kPegRadius, frame);
      return std::move(canvas).finish();
    }
    default: return paintButton(sprite, scale);
  }
}

}  // namespace pegleap::art
