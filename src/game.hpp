// The game: its screens, its object kinds and the play state; both frontends start it here.
#pragma once

#include <functional>
#include <memory>

#include "daily/calendar_day.hpp"
#include "platform/game_entry.hpp"
#include "platform/runtime.hpp"
#include "screens/screen_names.hpp"

namespace pegleap {

class Board;
class BestResults;
class DailyBoard;
class PlayerRecord;
class PositionAdvisor;
class SoundSetting;

class Game : public GameInstance {
 public:
  explicit Game(Runtime& runtime);
  ~Game() override;
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Opens the main menu.
  void start();

  Board& board() { return *board_; }
  PlayerRecord& playerRecord() { return *playerRecord_; }
  SoundSetting& soundSetting() { return *soundSetting_; }
  // Who answers the board screen's questions; tools pass one that answers at once.
  void setAdvisor(PositionAdvisor* advisor);
  // The solver, off the game thread, answers the board screen's questions from now on.
  void adviseWithSolver();
  Runtime& runtime() { return runtime_; }
  // The day the daily puzzle is made for; the system's clock unless a tool sets its own.
  void setToday(std::function<CalendarDay()> today) { today_ = std::move(today); }
  DailyBoard& daily() { return *daily_; }

  static constexpr const char* kStoreFile = "game.ini";

 private:
  Runtime& runtime_;
  std::unique_ptr<BestResults> records_;
  std::unique_ptr<PlayerRecord> playerRecord_;
  std::unique_ptr<Board> board_;
  std::unique_ptr<SoundSetting> soundSetting_;
  std::unique_ptr<PositionAdvisor> advisor_;
  std::function<CalendarDay()> today_;
  std::unique_ptr<DailyBoard> daily_;
};

}  // namespace pegleap
