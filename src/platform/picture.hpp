// The portable picture of the live screen: what a frontend draws, in order, and nothing more.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/geometry.hpp"
#include "platform/hole_sets.hpp"
#include "platform/sprite.hpp"

namespace pegleap {

// The whole canvas behind a screen's objects: its panels, its felt, its wooden board.
enum class Backdrop { Menu, Info, SelectionPage, Board33, Board37 };

// Light ink for the dark and saturated grounds that carry nearly every text; dark ink for the
// few words that stand on a card's pale face.
enum class Ink { Light, Dark };

struct TextStyle {
  int size = 24;  // logical pixels
  bool bold = false;
  Ink ink = Ink::Light;
  friend constexpr bool operator==(TextStyle, TextStyle) = default;
};

enum class Align { Left, Centre };

// A sprite: one frame of a named image, centred on a logical point.
struct SpriteItem {
  Sprite image = Sprite::None;
  int frame = 0;
  Point centre;
  friend bool operator==(const SpriteItem&, const SpriteItem&) = default;
};

// One line of text, centred on a logical point.
struct TextItem {
  std::string text;
  TextStyle style;
  Point centre;
  friend bool operator==(const TextItem&, const TextItem&) = default;
};

// Paragraphs wrapped to the width of an area and stacked from the top down, with a gap before
// each; the whole block is centred vertically in the area.
struct Paragraph {
  std::string text;
  TextStyle style;
  int gapBefore = 0;  // logical pixels above this paragraph (ignored for the first)
  friend bool operator==(const Paragraph&, const Paragraph&) = default;
};
struct TextBlock {
  Rect area;
  Align align = Align::Left;
  std::vector<Paragraph> paragraphs;
  friend bool operator==(const TextBlock&, const TextBlock&) = default;
};

// A board as seven rows of seven cells, row 0 first: 'o' a hole with a peg, '.' an empty hole,
// '-' no hole; and the set of holes it is drilled with.
struct BoardSketch {
  std::array<std::string, 7> rows;
  HoleSet holeSet = HoleSet::Holes33;
  friend bool operator==(const BoardSketch&, const BoardSketch&) = default;
};

// A board's card on a selection page: a miniature of the board's start, the medal of its frame
// (0 none, 1 to 3 a best of one, two or three pegs) and the board's name along its bottom edge.
struct BoardCardItem {
  std::string key;  // names the card, so a frontend can keep what it painted for it
  std::string name;
  BoardSketch sketch;
  int frame = 0;
  Point centre;
  friend bool operator==(const BoardCardItem&, const BoardCardItem&) = default;
};

// The advert banner, which carries the game's own tips: its strip and its line of text.
inline constexpr TextStyle kBannerTextStyle{21, false};
struct BannerItem {
  Rect area;
  std::string label;
  TextStyle style = kBannerTextStyle;
  friend bool operator==(const BannerItem&, const BannerItem&) = default;
};

using PictureItem = std::variant<SpriteItem, TextItem, TextBlock, BoardCardItem, BannerItem>;

// A modal dialog over the dimmed screen: its text and its buttons, left to right ("OK", or
// "Yes" and "No"); the first is the one Enter chooses.
struct DialogPicture {
  std::string text;
  std::vector<std::string> buttons;
  std::optional<int> held;  // the button under a pointer that is down
};

// A message's dialog (OK) and a question's (Yes and No), as the runtime opens them.
inline DialogPicture messageDialog(std::string text) {
  return {std::move(text), {"OK"}, std::nullopt};
}
inline DialogPicture questionDialog(std::string text) {
  return {std::move(text), {"Yes", "No"}, std::nullopt};
}

struct Picture {
  Backdrop backdrop = Backdrop::Menu;
  std::vector<PictureItem> items;  // in drawing order: later items over earlier ones
  std::optional<DialogPicture> dialog;

  // Adds an item over those already there. Built in place: GCC 12 warns, wrongly, that a
  // variant moved in from a temporary may be read uninitialised.
  template <class Item>
  void add(Item item) {
    items.emplace_back(std::in_place_type<Item>, std::move(item));
  }
};

}  // namespace pegleap
