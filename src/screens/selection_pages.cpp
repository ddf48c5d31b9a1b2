// The selection pages. Each button reads its own board's best result when it is created, so a
// result recorded at the end of a game shows the next time its page is entered.
#include "screens/selection_pages.hpp"

#include "platform/layout.hpp"
#include "records/best_results.hpp"
#include "screens/screen_names.hpp"

namespace pegleap {

const PageLayout kFirstPage = {{
    {"R36_37_france", "R32_33_english", "R32_33_english_corner"},
    {"R_BigSquare", "R_Arrow", "R33_Blower"},
    {"R_Pyramid", "R_Romb33", "R_Arrow2"},
    {"R_H1433", "RCrest", "R_SmallSquare"},
}};

const PageLayout kSecondPage = {{
    {"R_Node", "R_Ganteli", "R_Arrow3"},
    {"R_NLO", "R_Dinya", "R_Molot"},
    {"R_Granat", "R_Tetris", "R_Grid"},
    {"R_Airplane", "R_Android", "R_Arrow4"},
}};

namespace {

void setUpPage(Runtime& runtime, BestResults& records, const PageLayout& page) {
  runtime.facilities().banner.hide(0);
  runtime.create<goRight>(layout::kRightArrow);
  runtime.create<goLeft>(layout::kLeftArrow);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 3; ++column) {
      runtime.create<BoardButton>(layout::pageButton(row, column), std::string(page[row][column]),
                                  records);
    }
  }
}

// Both arrows lead to the other page; the name is read once so that one press switches once.
void toOtherPage(Runtime& runtime, std::string& CurentRoom) {
  CurentRoom = runtime.screenName();
  if (CurentRoom == kChooseBoard) runtime.switchTo(kChooseBoardNormal);
  if (CurentRoom == kChooseBoardNormal) runtime.switchTo(kChooseBoard);
}

}  // namespace

void setUpChooseBoard(Runtime& runtime, BestResults& records) {
  setUpPage(runtime, records, kFirstPage);
}

void setUpChooseBoardNormal(Runtime& runtime, BestResults& records) {
  setUpPage(runtime, records, kSecondPage);
}

void BoardButton::onCreate() {
  image_ = records_.ReadBestResult(key_);
  if (image_ == 1) setFrame(1);
  if (image_ == 2) setFrame(2);
  if (image_ == 3) setFrame(3);
  if (image_ == 10) setFrame(0);
}

void BoardButton::onPress() {
  runtime().switchTo(key_);
}

void goLeft::onPress() {
  toOtherPage(runtime(), CurentRoom);
}

void goRight::onPress() {
  toOtherPage(runtime(), CurentRoom);
}

}  // namespace pegleap
