// A damaged game.ini reads as no result where it holds no usable number, and recording a result
// over it keeps every entry of the other boards.
#include <ostream>
#include <string>
#include <vector>

#include "records_fixture.hpp"

namespace pegleap::records_test {
namespace {

using namespace std::string_literals;

// Checks how a damaged game.ini reads and what is left of it after a record. Each row of
// damagedFiles pairs contents with the numbers two boards must read as, 10 standing for no result.
// The parameterised tests write those contents, then read them, record a better result over them,
// or record one that is no better. The remaining tests make the trouble in the file system
// instead, with a directory in the file's place, missing permissions, a missing folder or an empty
// path.
struct DamagedFile {
  const char* name;
  std::string contents;
  int rcrest;  // what RCrest reads as
  int arrow;   // what R_Arrow, an intact neighbour where there is one, reads as
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of DamagedFile;
// without it a failure could print a row's contents, up to a megabyte long.
void PrintTo(const DamagedFile& file, std::ostream* out) {
  *out << file.name;
}

// The fixed seed gives the same 4096 bytes on each run, so a failure can be repeated. Unsigned
// overflow wraps by definition, and the shift by 16 skips the low bits, which repeat after short
// periods in such a generator.
std::string binaryGarbage() {
  std::string bytes;
  unsigned state = 12345;
  for (int i = 0; i < 4096; ++i) {
    state = state * 1103515245u + 12345u;
    bytes += static_cast<char>(state >> 16);
  }
  return bytes;
}

const std::vector<DamagedFile>& damagedFiles() {
  static const std::vector<DamagedFile> files = {
      {"Empty", "", 10, 10},
      {"BinaryGarbage", binaryGarbage(), 10, 10},
      {"GarbageAroundRealEntries",
       binaryGarbage().substr(0, 300) + "\n[board_settings]\nR_Arrow=4\n" +
           binaryGarbage().substr(0, 300),
       10, 4},
      // What the parse takes in from these comes out of a save first, and would then read as a
      // byte-order mark.
      {"NulThenALittleEndianMark", "\0\xFF\xFE=1\n[board_settings]\nRCrest=3\nR_Arrow=4\n"s, 3, 4},
      {"NulThenABigEndianMark", "\0\xFE\xFF=1\n[board_settings]\nRCrest=3\nR_Arrow=4\n"s, 3, 4},
      {"ControlCharactersInAKey", "[board_settings]\nR_Arrow=4\nR\x01C=5\nRCrest=3\n", 3, 4},
      {"NulBytesBetweenEntries", "[board_settings]\nRCrest=3\n\0\0\0\nR_Arrow=4\n"s, 3, 4},
      {"NotANumber", "[board_settings]\nRCrest=three\nR_Arrow=4\n", 10, 4},
      {"NumberWithJunk", "[board_settings]\nRCrest=3x\nR_Arrow=4\n", 10, 4},
      {"Empty value", "[board_settings]\nRCrest=\nR_Arrow=4\n", 10, 4},
      {"Negative", "[board_settings]\nRCrest=-3\nR_Arrow=4\n", 10, 4},
      {"Zero", "[board_settings]\nRCrest=0\nR_Arrow=4\n", 10, 4},
      {"Ten", "[board_settings]\nRCrest=10\nR_Arrow=4\n", 10, 4},
      {"MoreThanTen", "[board_settings]\nRCrest=32\nR_Arrow=4\n", 10, 4},
      {"LargerThanAnyInteger",
       "[board_settings]\nRCrest=99999999999999999999999999999\nR_Arrow=4\n", 10, 4},
      {"KeyTwiceReadsTheLower", "[board_settings]\nRCrest=5\nR_Arrow=4\nRCrest=3\n", 3, 4},
      {"KeyTwiceWithZeroKeepsTheRealCount", "[board_settings]\nRCrest=0\nRCrest=6\n", 6, 10},
      {"MissingSection", "RCrest=3\nR_Arrow=4\n", 10, 10},
      {"OtherSectionOnly", "[settings]\nRCrest=3\n", 10, 10},
      {"SecondSection", "[settings]\nRCrest=3\n[board_settings]\nR_Arrow=4\n", 10, 4},
      {"SectionTwice", "[board_settings]\nRCrest=3\n[other]\n[board_settings]\nR_Arrow=4\n", 3, 4},
      {"Utf16LittleEndian", utf16(u"[board_settings]\r\nRCrest=3\r\nR_Arrow=4\r\n", false), 3, 4},
      {"Utf16BigEndian", utf16(u"[board_settings]\nRCrest=3\nR_Arrow=4\n", true), 3, 4},
      {"Utf16BeyondAscii",
       utf16(u"; caf\u00e9 \u2615 \U0001F600\n[board_settings]\nRCrest=3\nR_Arrow=4\n", false), 3,
       4},
      {"CrlfAndByteOrderMark", "\xEF\xBB\xBF[board_settings]\r\nRCrest=3\r\nR_Arrow=4\r\n", 3, 4},
      {"SpacesAroundValues", "[board_settings]\nRCrest = 3 \nR_Arrow=\t4\n", 3, 4},
      {"KeysAreCaseSensitive", "[board_settings]\nrcrest=3\nR_Arrow=4\n", 10, 4},
      {"VeryLongLine", "[board_settings]\nR_Arrow=4\n" + std::string(1 << 20, 'x') + "\nRCrest=3\n",
       3, 4},
      {"VeryLongValue", "[board_settings]\nR_Arrow=4\nRCrest=" + std::string(1 << 20, '1') + "\n",
       10, 4},
  };
  return files;
}

class DamagedFileTest : public RecordsTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedFileTest, ReadsAsNoResultWhereThereIsNoUsableNumber) {
  writeFile(ini(), GetParam().contents);
  EXPECT_EQ(read("RCrest"), GetParam().rcrest);
  EXPECT_EQ(read("R_Arrow"), GetParam().arrow);
}

TEST_P(DamagedFileTest, ARecordOverItKeepsTheOtherBoardsAndIsReadBack) {
  writeFile(ini(), GetParam().contents);
  const int arrowBefore = read("R_Arrow");
  const auto otherSectionBefore = sectionEntries(GetParam().contents, "settings");

  // 2 is lower than each rcrest in the table (3, 6 or 10), so this record is an improvement for
  // each row.
  record("RCrest", 2);

  EXPECT_EQ(read("RCrest"), 2);
  EXPECT_EQ(read("R_Arrow"), arrowBefore);
  const std::string after = readFile(ini());
  // The entries hold a list of values for each key, so a leftover duplicate would show: RCrest=5
  // and RCrest=3 must end as the single value 2.
  EXPECT_EQ(sectionEntries(after, "board_settings")["RCrest"], std::vector<std::string>{"2"})
      << "the recorded key stands once, with the number recorded";
  EXPECT_EQ(sectionEntries(after, "settings"), otherSectionBefore);
}

TEST_P(DamagedFileTest, ARecordThatIsNoBetterLeavesTheFileUntouched) {
  writeFile(ini(), GetParam().contents);
  const auto before = snapshot(ini());
  // For the empty file this records 10 over a reading of 10, and for RCrest=3 it records 3 over 3.
  record("RCrest", GetParam().rcrest);  // equal to what it reads: never strictly lower
  const auto after = snapshot(ini());
  ASSERT_TRUE(after.has_value());
  // Equal contents alone would not rule out that the file was replaced by an identical copy; the
  // same inode does.
  EXPECT_EQ(after->inode, before->inode);
  EXPECT_EQ(after->contents, before->contents);
}

INSTANTIATE_TEST_SUITE_P(Records, DamagedFileTest, ::testing::ValuesIn(damagedFiles()),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           // GoogleTest does not accept spaces in test names, so "Empty value"
                           // becomes "Emptyvalue".
                           std::erase(name, ' ');
                           return name;
                         });

TEST_F(RecordsTest, AGameIniThatIsADirectoryReadsEmptyAndIsNeverReplaced) {
  fs::create_directory(ini());
  fs::path inside = ini() / "keep";
  writeFile(inside, "kept");
  EXPECT_EQ(read("RCrest"), 10);
  EXPECT_FALSE(recordAt(dir(), "RCrest", 2));
  EXPECT_TRUE(fs::is_directory(ini()));
  EXPECT_EQ(readFile(inside), "kept");
}

TEST_F(RecordsTest, AFileThatCannotBeReadIsNeverOverwritten) {
  writeFile(ini(), "[board_settings]\nR_Arrow=4\n");
  fs::permissions(ini(), fs::perms::none);
  fs::permissions(dir(), fs::perms::all);  // the folder itself could be written to
  const fs::path storage = dir();
  // Permission bits do not hold back root, so the check has to run without privileges. R_Arrow
  // reads as 10 although the file holds 4, because the file cannot be opened.
  EXPECT_TRUE(runWithoutPrivileges(
      [&] { return readAt(storage, "R_Arrow") == 10 && !recordAt(storage, "RCrest", 2); }));
  // Gives the owner access again so that the test itself can compare the contents.
  fs::permissions(ini(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(readFile(ini()), "[board_settings]\nR_Arrow=4\n");
  // Also shows that the refused record left no temporary file behind.
  EXPECT_EQ(listDirectory(dir()), std::set<std::string>{"game.ini"});
}

TEST_F(RecordsTest, AFolderThatCannotBeWrittenFailsQuietlyAndKeepsTheOldFileWhole) {
  writeFile(ini(), "[board_settings]\nR_Arrow=4\nRCrest=5\n");
  const auto before = snapshot(ini());
  const fs::path storage = dir();
  // The file stays readable here, so RCrest reads as 5 both before and after the refused record.
  EXPECT_TRUE(runWithoutPrivileges([&] {
    return readAt(storage, "RCrest") == 5 && !recordAt(storage, "RCrest", 2) &&
           readAt(storage, "RCrest") == 5;
  }));
  const auto after = snapshot(ini());
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(after->inode, before->inode);
  EXPECT_EQ(after->contents, before->contents);
  EXPECT_EQ(listDirectory(dir()), std::set<std::string>{"game.ini"});
}

TEST_F(RecordsTest, AStorageFolderThatDoesNotExistReadsEmptyAndRecordsNothing) {
  const fs::path missing = dir() / "not-there";
  EXPECT_EQ(readAt(missing, "RCrest"), 10);
  EXPECT_FALSE(recordAt(missing, "RCrest", 2));
  // A record must not create the folder it was given.
  EXPECT_FALSE(fs::exists(missing));
}

TEST_F(RecordsTest, NoStorageAtAllReadsEmptyAndPlaysOn) {
  EXPECT_EQ(readAt(fs::path(), "RCrest"), 10);
  // The return value is left unchecked: what counts is that the call comes back and the board
  // still reads as 10.
  recordAt(fs::path(), "RCrest", 2);
  EXPECT_EQ(readAt(fs::path(), "RCrest"), 10);
}

}  // namespace
}  // namespace pegleap::records_test
