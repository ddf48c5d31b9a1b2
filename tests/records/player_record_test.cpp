// The player's record on real files: what a run of games adds up to, that it never touches
// game.ini, and that a damaged record file is set aside untouched while a new one carries on.
#include "records/player_record.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "records_fixture.hpp"

namespace pegleap::records_test {
namespace {

struct Game {
  const char* board;
  int pegsLeft;  // 0: played and left before its end
  bool helped;
};

// Each game is one run of the game with a store of its own, as it would be.
void play(const fs::path& storage, const Game& game) {
  IniFileStore store(storage);
  PlayerRecord record(store);
  ASSERT_TRUE(record.gamePlayed(game.board));
  if (game.pegsLeft > 0) {
    ASSERT_TRUE(record.gameFinished(game.board, game.pegsLeft, game.helped));
  }
}

BoardRecord boardRecordAt(const fs::path& storage, const std::string& board) {
  IniFileStore store(storage);
  return PlayerRecord(store).read(board);
}

}  // namespace
}  // namespace pegleap::records_test

namespace pegleap {
void PrintTo(const BoardRecord& r, std::ostream* out) {
  *out << "played " << r.played << ", finished " << r.finished << ", best " << r.best
       << ", one peg " << r.onePeg << " (with help " << r.onePegHelped << ")";
}
}  // namespace pegleap

namespace pegleap::records_test {
namespace {

struct Run {
  const char* name;
  std::vector<Game> games;
  BoardRecord crest;  // what RCrest's record then reads
};

class PlayerRecordRuns : public RecordsTest, public ::testing::WithParamInterface<Run> {};

TEST_P(PlayerRecordRuns, AddUpPerBoard) {
  for (const Game& game : GetParam().games) play(dir(), game);
  EXPECT_EQ(boardRecordAt(dir(), "RCrest"), GetParam().crest);
}

INSTANTIATE_TEST_SUITE_P(
    Games, PlayerRecordRuns,
    ::testing::Values(
        Run{"Nothing", {}, {0, 0, 10, 0, 0}},
        Run{"LeftBeforeTheEnd", {{"RCrest", 0, false}}, {1, 0, 10, 0, 0}},
        Run{"OnePegAloneAndWithHelp",
            {{"RCrest", 1, false}, {"RCrest", 1, true}, {"RCrest", 0, true}},
            {3, 2, 1, 2, 1}},
        Run{"TheBestOnlyFalls",
            {{"RCrest", 4, false}, {"RCrest", 2, true}, {"RCrest", 5, false}},
            {3, 3, 2, 0, 0}},
        Run{"HelpWithoutOnePegCountsNoOnePeg", {{"RCrest", 3, true}}, {1, 1, 3, 0, 0}},
        Run{"ResultsOfTenOrMoreAreNoBest", {{"RCrest", 12, false}}, {1, 1, 10, 0, 0}},
        Run{"OtherBoardsStayApart",
            {{"R_Arrow", 1, false}, {"RCrest", 3, false}, {"R_Arrow", 1, true}},
            {1, 1, 3, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordsTest, TheRecordNeverWritesGameIni) {
  play(dir(), {"RCrest", 1, true});
  EXPECT_EQ(listDirectory(dir()), (std::set<std::string>{PlayerRecord::kFile}));
}

TEST_F(RecordsTest, TotalsSumTheBoardsAndKeepTheLowestBest) {
  play(dir(), {"RCrest", 3, false});
  play(dir(), {"R_Arrow", 1, true});
  play(dir(), {"R_Grid", 0, false});
  IniFileStore store(dir());
  const std::vector<std::string_view> keys = {"RCrest", "R_Arrow", "R_Grid", "R_Node"};
  EXPECT_EQ(PlayerRecord(store).totals(keys), (BoardRecord{3, 2, 1, 1, 1}));
}

TEST_F(RecordsTest, HandEditedCountsReadAsSenseAllows) {
  writeFile(dir() / PlayerRecord::kFile,
            "[RCrest]\nplayed=-4\nfinished=abc\nbest=0\none_peg=2\none_peg_with_help=9\n");
  EXPECT_EQ(boardRecordAt(dir(), "RCrest"), (BoardRecord{0, 0, 10, 2, 2}));
}

TEST_F(RecordsTest, ADamagedRecordIsSetAsideUntouchedAndANewOneCarriesOn) {
  std::string garbage;
  for (int i = 0; i < 3000; ++i) garbage += static_cast<char>((i * 7919 + 13) % 251);
  // Half a UTF-16 character after its byte-order mark: no INI text at all.
  const std::string damaged = "\xFF\xFE" + garbage.substr(0, 2999);
  writeFile(dir() / PlayerRecord::kFile, damaged);
  IniFileStore store(dir());
  PlayerRecord record(store);
  ASSERT_TRUE(record.gameFinished("RCrest", 1, false));
  const std::optional<std::string> aside = record.takeSetAside();
  ASSERT_TRUE(aside);
  EXPECT_EQ(record.takeSetAside(), std::nullopt) << "told of once";
  EXPECT_EQ(readFile(dir() / *aside), damaged);
  EXPECT_EQ(boardRecordAt(dir(), "RCrest"), (BoardRecord{0, 1, 1, 1, 0}));
  EXPECT_FALSE(fs::exists(ini()));
}

}  // namespace
}  // namespace pegleap::records_test
