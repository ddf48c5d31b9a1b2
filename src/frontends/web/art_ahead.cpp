// The cards painted ahead come from the catalogue of boards: the web frontend reads their places
// and sketches there (and nothing else of the game), as a page's picture would give them, each
// as a board without a medal shows it.
#include "frontends/web/art_ahead.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <variant>

#include "catalogue/catalogue.hpp"

namespace pegleap::web {

namespace {

struct Piece {
  Sprite sprite;
  int frame;
};

// What a selection page shows besides its cards.
constexpr std::array kPagePieces{Piece{Sprite::ArrowLeft, 0}, Piece{Sprite::ArrowRight, 0},
                                 Piece{Sprite::Back, 0}};
// A board as it opens (nothing to undo or redo yet; hint and show me waiting for the solver or
// ready), then a peg picked up over a target, and undo and redo once there is something to take
// back.
constexpr std::array kBoardPieces{
    Piece{Sprite::Hole, 0}, Piece{Sprite::Peg, 0},    Piece{Sprite::Restart, 0},
    Piece{Sprite::Undo, 1}, Piece{Sprite::Redo, 1},   Piece{Sprite::Hint, 0},
    Piece{Sprite::Hint, 1}, Piece{Sprite::ShowMe, 0}, Piece{Sprite::ShowMe, 1},
    Piece{Sprite::Back, 0}, Piece{Sprite::Peg, 1},    Piece{Sprite::Hole, 1},
    Piece{Sprite::Peg, 2},  Piece{Sprite::Undo, 0},   Piece{Sprite::Redo, 0},
};

template <std::size_t N>
bool paintOneOf(PicturePainter& painter, const std::array<Piece, N>& pieces) {
  return std::any_of(pieces.begin(), pieces.end(), [&](const Piece& piece) {
    return painter.paintSpriteAhead(piece.sprite, piece.frame);
  });
}

}  // namespace

bool ArtAhead::paintCard(PicturePainter& painter) const {
  for (const BoardDefinition& board : catalogue()) {
    if (board.place.page >= pagesWanted_) continue;
    if (painter.paintCardAhead(std::string(board.key), sketchOf(board), 0)) return true;
  }
  return false;
}

bool ArtAhead::paintNext(PicturePainter& painter, const Picture& shown) {
  for (const PictureItem& item : shown.items) {
    const auto* card = std::get_if<BoardCardItem>(&item);
    const BoardDefinition* board = card ? findBoard(card->key) : nullptr;
    if (board) pagesWanted_ = std::max(pagesWanted_, board->place.page + 2);
  }
  return paintOneOf(painter, kPagePieces) || paintCard(painter) || painter.paintBannerAhead() ||
         paintOneOf(painter, kBoardPieces) || painter.paintDialogButtonAhead();
}

}  // namespace pegleap::web
