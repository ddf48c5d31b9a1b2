// The selection pages. Each button reads its own board's best result when it is created, so a
// result recorded at the end of a game shows the next time its page is entered.
#include "screens/selection_pages.hpp"

#include "platform/layout.hpp"
#include "records/best_results.hpp"
#include "screens/back_button.hpp"
#include "screens/captions.hpp"
#include "screens/screen_names.hpp"

namespace pegleap {

const PageLayout& pageLayout(int page) {
  static const std::array<PageLayout, 2> kPages = [] {
    std::array<PageLayout, 2> pages{};
    for (const BoardDefinition& board : catalogue()) {
      pages.at(board.place.page).at(board.place.row).at(board.place.column) = board.key;
    }
    return pages;
  }();
  return kPages.at(page);
}

namespace {

void setUpPage(Runtime& runtime, BestResults& records, int page) {
  runtime.facilities().banner.hide(0);
  runtime.create<goRight>(layout::kRightArrow);
  runtime.create<goLeft>(layout::kLeftArrow);
  // The catalogue lists the boards row by row, so its order is the order of creation.
  for (const BoardDefinition& board : catalogue()) {
    if (board.place.page != page) continue;
    runtime.create<BoardButton>(layout::pageButton(board.place.row, board.place.column), board,
                                records);
  }
  runtime.createOverlay<PageInfo>({0, 0}, page, records);
  runtime.createOverlay<BackButton>(layout::kScreenBackButton);
}

constexpr TextStyle kPageInfoStyle{22, true};
// On the card's pale face, in the top corner the medal would take, clear of the board's top row.
constexpr TextStyle kSmallResultStyle{15, true, Ink::Dark};

// Both arrows lead to the other page; the name is read once so that one press switches once.
void toOtherPage(Runtime& runtime, std::string& CurentRoom) {
  CurentRoom = runtime.screenName();
  if (CurentRoom == kChooseBoard) runtime.switchTo(kChooseBoardNormal);
  if (CurentRoom == kChooseBoardNormal) runtime.switchTo(kChooseBoard);
}

}  // namespace

void setUpChooseBoard(Runtime& runtime, BestResults& records) {
  setUpPage(runtime, records, 0);
}

void setUpChooseBoardNormal(Runtime& runtime, BestResults& records) {
  setUpPage(runtime, records, 1);
}

void BoardButton::onCreate() {
  showStoredBest();
}

void BoardButton::showStoredBest() {
  image_ = records_.ReadBestResult(key_);
  if (image_ == 1) setFrame(1);
  if (image_ == 2) setFrame(2);
  if (image_ == 3) setFrame(3);
  if (image_ == BestResults::kNoResult) setFrame(0);
}

void BoardButton::paint(Picture& picture) const {
  picture.add(BoardCardItem{key_, std::string(board_.name), sketchOf(board_), frame(), position()});
  // The name sits in the plain strip along the card's bottom edge.
  const int bottom = position().y + spriteSize(Sprite::BoardButton).h / 2;
  picture.add(TextItem{std::string(board_.name),
                       kBoardNameStyle,
                       {position().x, bottom - layout::kBoardButtonLabelHeight / 2}});
}

void PageInfo::onCreate() {
  medals_ = 0;
  smallResults_.clear();
  for (const BoardDefinition& board : catalogue()) {
    const int best = records_.ReadBestResult(std::string(board.key));
    medals_ += best >= 1 && best <= 3 ? 1 : 0;
    // A best of four to nine earns no medal but is worth seeing: small, in the medal's corner.
    if (board.place.page == page_ && best >= 4 && best <= 9) {
      smallResults_.push_back({layout::pageButton(board.place.row, board.place.column), best});
    }
  }
}

void PageInfo::onStoreChanged() {
  runtime().forEachLive<BoardButton>([](BoardButton& button) { button.showStoredBest(); });
  onCreate();
}

void PageInfo::paint(Picture& picture) const {
  picture.add(TextItem{std::to_string(page_ + 1) + " / 2     Medals: " + std::to_string(medals_) +
                           " of " + std::to_string(catalogue().size()),
                       kPageInfoStyle, layout::kPageInfoLine});
  const Size card = spriteSize(Sprite::BoardButton);
  for (const auto& [centre, best] : smallResults_) {
    picture.add(TextItem{"best " + std::to_string(best),
                         kSmallResultStyle,
                         {centre.x + card.w / 2 - 35, centre.y - card.h / 2 + 14}});
  }
}

void paintSelectionPage(Picture& picture) {
  picture.backdrop = Backdrop::SelectionPage;
  picture.add(TextItem{kPageTitle, kPageTitleStyle, layout::kPageTitleArea.centre()});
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
