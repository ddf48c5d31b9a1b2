// The game registers its screens and starts on the main menu.
#include "game.hpp"

#include "board/board.hpp"
#include "board/daily_board.hpp"
#include "board/position_advisor.hpp"
#include "board/solver_advisor.hpp"
#include "catalogue/catalogue.hpp"
#include "platform/layout.hpp"
#include "records/best_results.hpp"
#include "records/player_record.hpp"
#include "screens/back_button.hpp"
#include "screens/captions.hpp"
#include "screens/controler.hpp"
#include "screens/info_room.hpp"
#include "screens/main_menu.hpp"
#include "screens/menu_extras.hpp"
#include "screens/record_room.hpp"
#include "screens/selection_pages.hpp"
#include "screens/sound_setting.hpp"

namespace pegleap {

Game::Game(Runtime& runtime)
    : runtime_(runtime),
      records_(std::make_unique<BestResults>(runtime.facilities().ini)),
      playerRecord_(std::make_unique<PlayerRecord>(runtime.facilities().ini)),
      board_(std::make_unique<Board>(runtime, *records_)),
      soundSetting_(
          std::make_unique<SoundSetting>(runtime.facilities().ini, runtime.facilities().sound)) {
  soundSetting_->load();
  board_->setPlayerRecord(playerRecord_.get());
  today_ = [] { return CalendarDay::today(); };
  daily_ = std::make_unique<DailyBoard>(runtime.facilities().ini, [this] { return today_(); });
  runtime_.setBannerTips(bannerTips());
  // Every screen has its back-key handler before its own set-up runs. Leaving a board (or
  // restarting it) drops the question its advisor was still working on.
  runtime_.setScreenPreamble([this] {
    if (PositionAdvisor* advisor = board_->advisor()) advisor->withdraw();
    runtime_.create<controler>({0, 0});
  });
  runtime_.addScreen(
      kMainMenu,
      [this] {
        setUpMainMenu(runtime_);
        runtime_.createOverlay<SoundButton>(layout::kSoundButton, *soundSetting_);
        runtime_.createOverlay<ScreenLinkButton>(layout::kDailyButton, ScreenLinkButton::kDaily);
        runtime_.createOverlay<ScreenLinkButton>(layout::kRecordButton, ScreenLinkButton::kRecord);
      },
      paintMainMenu);
  // The info screen has no set-up: it only shows its text, and leaves banner and music alone.
  // Its back button is an overlay, which the rules never see.
  runtime_.addScreen(
      kInfoRoom, [this] { runtime_.createOverlay<BackButton>(layout::kScreenBackButton); },
      paintInfoRoom);
  runtime_.addScreen(
      kChooseBoard, [this] { setUpChooseBoard(runtime_, *records_); }, paintSelectionPage);
  runtime_.addScreen(
      kChooseBoardNormal, [this] { setUpChooseBoardNormal(runtime_, *records_); },
      paintSelectionPage);
  // Today's puzzle is a board screen like the others, whose end is kept as a day solved.
  runtime_.addScreen(
      kDailyPuzzle, [this] { board_->setUp(daily_->prepare(), daily_.get()); },
      [this](Picture& picture) {
        picture.backdrop =
            daily_->puzzle().board != nullptr && daily_->puzzle().board->holeSet == HoleSet::Holes37
                ? Backdrop::Board37
                : Backdrop::Board33;
      });
  runtime_.addScreen(
      kRecordRoom,
      [this] {
        runtime_.createOverlay<BackButton>(layout::kScreenBackButton);
        runtime_.createOverlay<RecordTable>({0, 0}, *playerRecord_);
      },
      paintRecordRoom);
  for (const BoardDefinition& definition : catalogue()) {
    const BoardDefinition* board = &definition;
    const Backdrop backdrop =
        board->holeSet == HoleSet::Holes37 ? Backdrop::Board37 : Backdrop::Board33;
    runtime_.addScreen(
        std::string(definition.key), [this, board] { board_->setUp(*board); },
        [backdrop](Picture& picture) { picture.backdrop = backdrop; });
  }
}

Game::~Game() = default;

void Game::setAdvisor(PositionAdvisor* advisor) {
  board_->setAdvisor(advisor);
}

void Game::adviseWithSolver() {
  advisor_ = std::make_unique<SolverAdvisor>();
  board_->setAdvisor(advisor_.get());
}

void Game::start() {
  runtime_.switchTo(kMainMenu);
}

std::unique_ptr<GameInstance> makeGame(Runtime& runtime) {
  auto game = std::make_unique<Game>(runtime);
  // The player's game says what is still possible; tests and tools choose their own advisor.
  game->adviseWithSolver();
  game->start();
  return game;
}

}  // namespace pegleap
