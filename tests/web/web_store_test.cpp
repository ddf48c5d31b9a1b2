// The browser's store of game.ini, with IndexedDB's transactions played by the test: what each
// save writes, what another tab's save keeps, what a failed or refused save leaves, and what
// becomes of a damaged record.
#include "frontends/web/web_store.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pegleap::web {
namespace {

constexpr const char* kFile = "game.ini";
// The record texts below spell this name out as "[board_settings]", so the two must agree or a
// read finds nothing there.
constexpr const char* kSection = "board_settings";

class WebStoreTest : public ::testing::Test {
 protected:
  WebStoreTest() {
    store.onSaveFailed = [this](const std::string&) { ++failures; };
  }

  // Falls back to 10 when the entry gives no number, so a result of 10 below means "nothing kept"
  // and no test stores 10 itself.
  long read(const std::string& key) {
    store.open(kFile, IniAccess::Read);
    const long value = store.readNumber(kSection, key, 10);
    store.close();
    return value;
  }

  // Passes on the answer of close(), which is false when the store already knows it cannot keep
  // the value.
  bool write(const std::string& key, long value) {
    store.open(kFile, IniAccess::Update);
    store.writeNumber(kSection, key, value);
    return store.close();
  }

  std::vector<std::string> started;
  int failures = 0;
  // Declared after `started`, which its callback fills, so that the list is built before the store
  // and destroyed after it.
  WebIniStore store{[this](const std::string& fileName) { started.push_back(fileName); }};
};

TEST_F(WebStoreTest, AWriteStartsOneSaveThatPutsTheNewText) {
  EXPECT_TRUE(write("RCrest", 1));
  ASSERT_EQ(started, std::vector<std::string>{kFile});
  EXPECT_TRUE(store.savePending());
  EXPECT_EQ(store.savingFile(), kFile);
  // nullopt with true stands for a database that answered but holds no record yet, so the new text
  // comes from this page's write alone.
  const std::optional<std::string> text = store.merge(std::nullopt, true);
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(text->find("[board_settings]"), std::string::npos) << *text;
  EXPECT_NE(text->find("RCrest = 1"), std::string::npos) << *text;
  store.saveFinished(true);
  EXPECT_FALSE(store.savePending());
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(read("RCrest"), 1);
}

TEST_F(WebStoreTest, AnAccessThatOnlyReadsSavesNothing) {
  store.loaded(kFile, "[board_settings]\nRCrest = 2\n");
  EXPECT_EQ(read("RCrest"), 2);
  EXPECT_TRUE(started.empty());
  EXPECT_FALSE(store.savePending());
}

TEST_F(WebStoreTest, TheSaveKeepsWhatAnotherTabSavedMeanwhile) {
  store.loaded(kFile, "[board_settings]\nR_Arrow = 3\n");
  write("RCrest", 1);
  // Another tab saved R_Grid after this page read the store.
  const auto text = store.merge("[board_settings]\nR_Arrow = 3\nR_Grid = 2\n", true);
  ASSERT_TRUE(text.has_value());
  store.saveFinished(true);
  for (const char* line : {"R_Arrow = 3", "R_Grid = 2", "RCrest = 1"}) {
    EXPECT_NE(text->find(line), std::string::npos) << line << " in " << *text;
  }
  // This page neither loaded nor wrote R_Grid, so the 2 can only come from the merged text, which
  // the store took over once the save succeeded.
  EXPECT_EQ(read("R_Grid"), 2);
}

TEST_F(WebStoreTest, AFailedSaveIsToldAndLeavesTheStoreAsItWas) {
  store.loaded(kFile, "[board_settings]\nRCrest = 4\n");
  EXPECT_TRUE(write("RCrest", 1));
  ASSERT_TRUE(store.merge("[board_settings]\nRCrest = 4\n", true).has_value());
  store.saveFinished(false);
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(store.savePending());
  // Back to the 4 the database holds: neither the write nor the merge may leave the 1 behind when
  // the transaction fails.
  EXPECT_EQ(read("RCrest"), 4);
}

// A record that is no text the game can read (not a string, too large, broken UTF-16), when the
// page started or when the transaction finds it: it reads as no result, and the save sets it
// aside under a name of its own and starts a new record with the result, telling the player once.
struct DamagedRecord {
  const char* name;
  std::optional<std::string> loaded;  // nothing: handed over as not text
  std::optional<std::string> inTheTransaction;
  bool readableThere;
};

class DamagedRecords : public WebStoreTest, public ::testing::WithParamInterface<DamagedRecord> {};

TEST_P(DamagedRecords, AreSetAsideAndANewRecordKeepsTheResult) {
  const DamagedRecord& record = GetParam();
  if (record.loaded) {
    store.loaded(kFile, *record.loaded);
  } else {
    store.loadedUnreadable(kFile);
  }
  EXPECT_EQ(read("RCrest"), 10);
  std::vector<std::string> setAside;
  store.onSetAside = [&](const std::string& name) { setAside.push_back(name); };
  EXPECT_TRUE(write("RCrest", 2));
  ASSERT_EQ(started.size(), 1u);
  const auto text = store.merge(record.inTheTransaction, record.readableThere);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->find("RCrest = 1"), std::string::npos);
  EXPECT_NE(text->find("RCrest = 2"), std::string::npos) << *text;
  EXPECT_EQ(store.setAsideName().rfind("game.ini.damaged-", 0), 0u) << store.setAsideName();
  store.saveFinished(true);
  ASSERT_EQ(setAside.size(), 1u);
  EXPECT_EQ(read("RCrest"), 2);
  // The next save finds a good record and sets nothing aside.
  write("R_Arrow", 3);
  ASSERT_TRUE(store.merge(*text, true).has_value());
  EXPECT_TRUE(store.setAsideName().empty());
  store.saveFinished(true);
  EXPECT_EQ(setAside.size(), 1u) << "the player is told once";
  EXPECT_EQ(failures, 0);
}

const std::string kTooLarge =
    "[board_settings]\nRCrest=1\n" + std::string(WebIniStore::kLargestRecord, ';') + "\n";
const std::string kOddUtf16 = std::string("\xff\xfe[\0b\0", 6) + "x";

INSTANTIATE_TEST_SUITE_P(
    Web, DamagedRecords,
    ::testing::Values(DamagedRecord{"NotText", std::nullopt, std::nullopt, false},
                      DamagedRecord{"TooLarge", kTooLarge, kTooLarge, true},
                      DamagedRecord{"BrokenUtf16", kOddUtf16, kOddUtf16, true},
                      DamagedRecord{"DamagedByAnotherTabMeanwhile", "", kOddUtf16, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebStoreTest, ABetterResultKeptByAnotherTabMeanwhileStands) {
  store.loaded(kFile, "[board_settings]\nRCrest = 5\n");
  EXPECT_TRUE(store.merge("", true) == std::nullopt) << "no save is in progress";
  store.open(kFile, IniAccess::Update);
  store.writeLowerNumber(kSection, "RCrest", 3);
  store.writeLowerNumber(kSection, "R_Arrow", 4);
  store.close();
  // Another tab kept 1 on RCrest and 6 on R_Arrow after this page read the store.
  const auto text = store.merge("[board_settings]\nRCrest = 1\nR_Arrow = 6\n", true);
  ASSERT_TRUE(text.has_value());
  EXPECT_NE(text->find("RCrest = 1"), std::string::npos) << *text;
  EXPECT_NE(text->find("R_Arrow = 4"), std::string::npos) << *text;
  int changes = 0;
  store.onChanged = [&] { ++changes; };
  store.saveFinished(true);
  EXPECT_EQ(changes, 1) << "the game is told to read again";
  EXPECT_EQ(read("RCrest"), 1) << "the page shows what is stored";
  EXPECT_EQ(read("R_Arrow"), 4);
}

TEST_F(WebStoreTest, WithoutStorageNothingIsKept) {
  store.noStorage();
  EXPECT_FALSE(write("RCrest", 1));
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(read("RCrest"), 10);
}

TEST_F(WebStoreTest, TextInUtf16IsReadAsTheDesktopReadsIt) {
  // "[board_settings]\nRCrest=2\n" in UTF-16 little endian, behind its byte-order mark.
  std::string utf16 = "\xff\xfe";
  for (char c : std::string("[board_settings]\nRCrest=2\n")) {
    utf16 += c;
    // Each of these characters is ASCII, so its high byte is zero and follows the low one;
    // appending single chars keeps the zeros, where a C string would end at the first.
    utf16 += '\0';
  }
  store.loaded(kFile, utf16);
  EXPECT_EQ(read("RCrest"), 2);
}

TEST_F(WebStoreTest, ADamagedEntryReadsAsNoResult) {
  // Three kinds of damage: a word for a number, a number with a letter behind it, which must not
  // pass as 3, and a key with no value before stray control bytes.
  store.loaded(kFile, "[board_settings]\nRCrest = one\nR_Arrow = 3x\nR_Grid\n\x01\x02");
  EXPECT_EQ(read("RCrest"), 10);
  EXPECT_EQ(read("R_Arrow"), 10);
  EXPECT_EQ(read("R_Grid"), 10);
}

TEST_F(WebStoreTest, SavesWaitTheirTurn) {
  write("RCrest", 2);
  write("R_Arrow", 3);
  ASSERT_EQ(started.size(), 1u) << "one transaction at a time";
  ASSERT_TRUE(store.merge(std::nullopt, true).has_value());
  store.saveFinished(true);
  // Finishing the first save is what starts the second; no further write or call is needed.
  ASSERT_EQ(started.size(), 2u);
  const auto second = store.merge("[board_settings]\nRCrest = 2\n", true);
  ASSERT_TRUE(second.has_value());
  EXPECT_NE(second->find("RCrest = 2"), std::string::npos);
  EXPECT_NE(second->find("R_Arrow = 3"), std::string::npos);
  store.saveFinished(true);
  EXPECT_FALSE(store.savePending());
}

// A save of one file waits its turn behind a save of another; either counts as pending besides
// a third file, and only the other's counts besides the one.
TEST_F(WebStoreTest, ASavePendingIsToldApartByItsFile) {
  store.open("record.ini", IniAccess::Update);
  store.writeNumber("RCrest", "played", 1);
  store.close();
  EXPECT_TRUE(store.savePending());
  EXPECT_FALSE(store.savePendingBesides("record.ini"));
  EXPECT_TRUE(store.savePendingBesides(kFile));
  write("RCrest", 2);  // queued behind the record's
  EXPECT_TRUE(store.savePendingBesides("record.ini"));
  ASSERT_TRUE(store.merge(std::nullopt, true).has_value());
  store.saveFinished(true);
  EXPECT_TRUE(store.savePendingBesides("record.ini"));
  EXPECT_FALSE(store.savePendingBesides(kFile));
  ASSERT_TRUE(store.merge(std::nullopt, true).has_value());
  store.saveFinished(true);
  EXPECT_FALSE(store.savePendingBesides(kFile));
  EXPECT_FALSE(store.savePendingBesides("record.ini"));
}

}  // namespace
}  // namespace pegleap::web
