// The best result only ever falls, only board keys are written, and each save is whole and new.
#include <ostream>
#include <string>
#include <vector>

#include "records_fixture.hpp"

namespace pegleap::records_test {
namespace {

// Puts results through the fixture's record and read, then judges game.ini from outside with the
// independent reader and with snapshots. The parameterised test takes its rows from the table
// below it, where an expected 10 is what a board without an entry reads as. The other tests look
// at the file as a whole: its sections, the entries it held before, and the inode and mode a save
// leaves. Record and read each open a store of their own, so a value read back has come through
// the file.
struct RecordCase {
  int stored;  // 0: no entry
  int result;
  int expected;
};

void PrintTo(const RecordCase& c, std::ostream* out) {
  *out << "stored " << c.stored << ", result " << c.result << " -> " << c.expected;
}

class KeepTheLowest : public RecordsTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(KeepTheLowest, WritesOnlyAStrictlyLowerResultInOneToNine) {
  const auto [stored, result, expected] = GetParam();
  if (stored != 0) writeFile(ini(), "[board_settings]\nRCrest=" + std::to_string(stored) + "\n");
  const auto before = snapshot(ini());

  record("RCrest", result);

  EXPECT_EQ(read("RCrest"), expected);
  const auto after = snapshot(ini());
  // True when the row expects something other than what a read gave at the start. For {5, 5, 5} it
  // is 5 != 5, so the inode must stay the same; for {0, 31, 10} it is 10 != 10, so no file may
  // appear.
  const bool written = expected != (stored == 0 ? 10 : stored);
  if (!written) {
    EXPECT_EQ(after.has_value(), before.has_value()) << "a file appeared for nothing";
    if (before && after) {
      EXPECT_EQ(after->inode, before->inode) << "the file was saved again";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Records, KeepTheLowest,
                         ::testing::Values(RecordCase{0, 1, 1}, RecordCase{0, 9, 9},
                                           RecordCase{0, 10, 10}, RecordCase{0, 31, 10},
                                           RecordCase{0, 0, 10}, RecordCase{0, -2, 10},
                                           RecordCase{5, 4, 4}, RecordCase{5, 5, 5},
                                           RecordCase{5, 6, 5}, RecordCase{5, 1, 1},
                                           RecordCase{1, 1, 1}, RecordCase{2, 0, 2},
                                           RecordCase{9, 10, 9}));

TEST_F(RecordsTest, OnlyBoardKeysAreEverWrittenAndEachReadsBackAsItsOwn) {
  const auto keys = allBoardKeys();
  // The results cycle through 1 to 9, index 8 getting 9 and index 9 getting 1 again. Each one is
  // low enough to be written, and neighbouring keys differ, so an entry filed under the next key
  // would show.
  for (std::size_t i = 0; i < keys.size(); ++i) record(keys[i], 1 + static_cast<int>(i % 9));

  const std::string text = readFile(ini());
  EXPECT_EQ(sectionNames(text), std::vector<std::string>{"board_settings"});
  const auto entries = sectionEntries(text, "board_settings");
  ASSERT_EQ(entries.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(entries.at(keys[i]), std::vector<std::string>{std::to_string(1 + i % 9)});
    EXPECT_EQ(read(keys[i]), 1 + static_cast<int>(i % 9)) << keys[i];
  }
}

TEST_F(RecordsTest, EntriesOfOtherBoardsAndSectionsSurviveARecord) {
  writeFile(ini(), "; kept by hand\n[settings]\nvolume=7\n[board_settings]\nR_Arrow=4\n");
  record("RCrest", 3);
  const std::string text = readFile(ini());
  EXPECT_EQ(sectionEntries(text, "settings").at("volume"), std::vector<std::string>{"7"});
  EXPECT_EQ(sectionEntries(text, "board_settings").at("R_Arrow"), std::vector<std::string>{"4"});
  EXPECT_EQ(read("RCrest"), 3);
}

TEST_F(RecordsTest, ASaveReplacesTheFileWholeAndLeavesNoTemporaryBehind) {
  record("RCrest", 5);
  const auto first = snapshot(ini());
  ASSERT_TRUE(first.has_value());
  record("RCrest", 4);
  const auto second = snapshot(ini());
  ASSERT_TRUE(second.has_value());
  // A new file made while the old one still exists cannot share its inode number, whereas writing
  // over the old one would keep it.
  EXPECT_NE(second->inode, first->inode) << "saved in place, not renamed over";
  EXPECT_EQ(listDirectory(dir()), std::set<std::string>{"game.ini"});
  EXPECT_EQ(fs::status(ini()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
}

}  // namespace
}  // namespace pegleap::records_test
