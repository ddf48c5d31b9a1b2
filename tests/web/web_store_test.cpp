// The browser's store of game.ini, with IndexedDB's transactions played by the test: what each
// save writes, what another tab's save keeps, what a failed or refused save leaves.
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

// The test stands in for the browser: a changed entry makes the store ask for a save, which lands
// in `started`; the test then calls merge with what the database holds and saveFinished with how
// the transaction ended.
class WebStoreTest : public ::testing::Test {
 protected:
  WebStoreTest() {
    store.onSaveFailed = [this] { ++failures; };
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

TEST_F(WebStoreTest, ARecordThatIsNotTextReadsAsEmptyAndIsNeverWrittenOver) {
  store.loadedUnreadable(kFile);
  EXPECT_EQ(read("RCrest"), 10);
  EXPECT_FALSE(write("RCrest", 1)) << "the game hears at once that the result is not kept";
  EXPECT_TRUE(started.empty()) << "no transaction is even begun";
  EXPECT_EQ(failures, 0) << "the game tells the player itself";
  EXPECT_EQ(read("RCrest"), 10);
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

TEST_F(WebStoreTest, ARecordThatBecameUnreadableDuringTheSaveIsNotReplaced) {
  write("RCrest", 1);
  // The false is what tells an unreadable record from an absent one: nullopt with true would yield
  // a text to put.
  EXPECT_FALSE(store.merge(std::nullopt, false).has_value());
}

TEST_F(WebStoreTest, ARecordLargerThanAnyFileReadIsTreatedAsDamage) {
  // A result the game would read, padded past the largest record by a comment line.
  const std::string padding(WebIniStore::kLargestRecord, ';');
  // The header line, the entry and the last newline add 17 + 9 + 1 = 27 bytes to the padding, so
  // the record is over the limit by that much.
  store.loaded(kFile, "[board_settings]\nRCrest=1\n" + padding + "\n");
  EXPECT_EQ(read("RCrest"), 10) << "nothing of it is read";
  EXPECT_FALSE(write("RCrest", 2)) << "and it is never written over";
  EXPECT_TRUE(started.empty());
}

TEST_F(WebStoreTest, ARecordThatGrewTooLargeDuringTheSaveIsNotReplaced) {
  write("RCrest", 1);
  const std::string large(WebIniStore::kLargestRecord + 1, ';');
  EXPECT_FALSE(store.merge(large, true).has_value());
  // The largest that is read still merges.
  const std::string largest =
      "[board_settings]\n" + std::string(WebIniStore::kLargestRecord - 40, ';') + "\n";
  // The text is 17 + (kLargestRecord - 40) + 1 bytes, 22 under the limit. No saveFinished came
  // between, so this merge serves the same pending write as the refused one.
  EXPECT_TRUE(store.merge(largest, true).has_value());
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

}  // namespace
}  // namespace pegleap::web
