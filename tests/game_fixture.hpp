// A whole game on the headless frontend, with game.ini in a directory of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "board/board.hpp"
#include "board/checker.hpp"
#include "board/dirka.hpp"
#include "platform/layout.hpp"
#include "scenario.hpp"

namespace pegleap {

// Gives a test a whole headless game whose files live in a temporary directory that lasts as long
// as the fixture. TemporaryDirectory makes the folder when it is built and removes it with its
// contents when it is destroyed. GameFixture hands that path to the session, and its helpers reach
// the runtime, board and facilities through the session. Cells become screen points through
// layout::cellPoint, both for pointer input and for finding pegs and holes.
class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pegleap-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TemporaryDirectory() {
    // The overload with an error code reports a failed removal there, so it does not throw out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct GameFixture : ::testing::Test {
  TemporaryDirectory storage;
  std::ostringstream transcript;
  // Must stay below storage and transcript: members are built in this order and destroyed in
  // reverse.
  scenario::Session session{storage.path(), transcript};

  Runtime& runtime() { return session.runtime(); }
  Board& board() { return session.game().board(); }
  PlayState& state() { return board().state(); }
  HeadlessFacilities& facilities() { return session.facilities(); }

  void open(const std::string& screen) { runtime().switchTo(screen); }
  void press(int column, int row) { runtime().press(layout::cellPoint(column, row)); }
  void release(int column, int row) { runtime().release(layout::cellPoint(column, row)); }
  void tap(int column, int row) {
    press(column, row);
    release(column, row);
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) runtime().runFrame();
  }

  // The live peg, or the hole, standing on a cell; nullptr when there is none.
  checker* pegAt(int column, int row) {
    checker* found = nullptr;
    runtime().forEachLive<checker>([&](checker& peg) {
      if (peg.position() == layout::cellPoint(column, row)) found = &peg;
    });
    return found;
  }
  dirka* holeAt(int column, int row) {
    dirka* found = nullptr;
    runtime().forEachLive<dirka>([&](dirka& hole) {
      if (hole.position() == layout::cellPoint(column, row)) found = &hole;
    });
    return found;
  }

  // The seven board rows of the state dump.
  std::string boardRows() {
    const std::string text = session.dump();
    const auto begin = text.find("board\n");
    if (begin == std::string::npos) return "";
    const auto end = text.find("play ", begin);
    // 6 is the length of "board\n".
    return text.substr(begin + 6, end - begin - 6);
  }
};

}  // namespace pegleap
