// The two board selection pages: twelve board buttons each and the two arrows.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/catalogue.hpp"
#include "platform/runtime.hpp"
#include "records/best_results.hpp"

namespace pegleap {

// Which board key stands on which page, row by row, as the catalogue places them.
using PageLayout = std::array<std::array<std::string_view, 3>, 4>;
const PageLayout& pageLayout(int page);
inline const PageLayout& kFirstPage = pageLayout(0);
inline const PageLayout& kSecondPage = pageLayout(1);

void setUpChooseBoard(Runtime& runtime, BestResults& records);
void setUpChooseBoardNormal(Runtime& runtime, BestResults& records);
// A page's backdrop and its title.
void paintSelectionPage(Picture& picture);

// A board's button: its frame marks a best of one, two or three pegs left.
class BoardButton : public Object {
 public:
  BoardButton(const BoardDefinition& board, BestResults& records)
      : Object(Sprite::BoardButton), board_(board), key_(board.key), records_(records) {}
  std::string_view kind() const override { return "BoardButton"; }
  void onCreate() override;
  void onPress() override;
  // Reads the board's best again and shows it, as at creation.
  void showStoredBest();
  // The board's card: a miniature of its start, the medal of the frame, the board's name.
  void paint(Picture& picture) const override;

  const std::string& key() const { return key_; }
  // The best result read at creation; 10 for a board without one.
  int image() const { return image_; }

 private:
  const BoardDefinition& board_;
  std::string key_;
  BestResults& records_;
  int image_ = BestResults::kNoResult;
};

// Beyond the rules: under the title, which page this is and how many boards carry a medal (a
// best of one, two or three pegs), counted over both pages when the page is entered; and on each
// card with a best of four to nine, that best, small. An overlay,
// so a page's objects stay its arrows, its buttons and its back-key handler.
class PageInfo : public Overlay {
 public:
  PageInfo(int page, BestResults& records)
      : Overlay(Sprite::None), page_(page), records_(records) {}
  std::string_view kind() const override { return "PageInfo"; }
  void onCreate() override;
  void paint(Picture& picture) const override;
  // Another window or tab kept a result: the cards and the counts show what is stored now.
  void onStoreChanged() override;
  int medals() const { return medals_; }

 private:
  int page_;
  BestResults& records_;
  int medals_ = 0;
  std::vector<std::pair<Point, int>> smallResults_;  // a card's centre and its best, 4 to 9
};

// The left arrow leads to the other page; so does the right one.
class goLeft : public Object {
 public:
  goLeft() : Object(Sprite::ArrowLeft) {}
  std::string_view kind() const override { return "goLeft"; }
  void onPress() override;

 private:
  std::string CurentRoom;
};

class goRight : public Object {
 public:
  goRight() : Object(Sprite::ArrowRight) {}
  std::string_view kind() const override { return "goRight"; }
  void onPress() override;

 private:
  std::string CurentRoom;
};

}  // namespace pegleap
