// The scenario runner refuses every malformed line with a reason that names it.
#include <gtest/gtest.h>

#include "game_fixture.hpp"

namespace pegleap {
namespace {

// Holds a whole scenario text and the complete message expected for it. The message is compared
// for equality, line prefix included, so rewording a reason in the parser means changing its case
// here.
struct Malformed {
  std::string script;
  std::string reason;
};

TEST(ScenarioParse, RefusesMalformedLinesNamingThem) {
  const Malformed cases[] = {
      {"dump\njump 1 2\n", "line 2: unknown command 'jump'"},
      {"press 1\n", "line 1: 'press' takes X Y or @KIND"},
      {"tap 1 2 3\n", "line 1: 'tap' takes X Y or @KIND"},
      {"press x 2\n", "line 1: x is not a whole number: 'x'"},
      {"press 99999999999999999999 2\n", "line 1: x is not a whole number: '99999999999999999999'"},
      {"press 100001 2\n", "line 1: x 100001 is outside -100000 to 100000"},
      {"tap-cell 7 0\n", "line 1: column 7 is outside 0 to 6"},
      {"tap-cell 0 -1\n", "line 1: row -1 is outside 0 to 6"},
      {"tap-cell @dirka\n", "line 1: 'tap-cell' takes C R"},
      {"tap @\n", "line 1: 'tap' takes X Y or @KIND"},
      {"tap @BoardButton:R_Crest\n", "line 1: no board button 'BoardButton:R_Crest'"},
      {"tap @goMM:RCrest\n", "line 1: no board button 'goMM:RCrest'"},
      {"answer maybe\n", "line 1: 'answer' takes yes or no"},
      {"frames\n", "line 1: 'frames' takes a number of frames"},
      {"frames -1\n", "line 1: frames -1 is outside 0 to 1000000"},
      {"frames 2.5\n", "line 1: frames is not a whole number: '2.5'"},
      {"dump now\n", "line 1: 'dump' takes no arguments"},
      {"open Main_Menu\n", "line 1: no screen named 'Main_Menu'"},
      {"# fine\n\nini-raw\n[board_settings]\n", "line 3: 'ini-raw' has no closing 'end'"},
      {"back 2\n", "line 1: 'back' takes no arguments"},
      {"undo 2\n", "line 1: 'undo' takes no arguments"},
      {"hint here\n", "line 1: 'hint' takes no arguments"},
      {"back-button now\n", "line 1: 'back-button' takes no arguments"},
      {"overlays all\n", "line 1: 'overlays' takes no arguments"},
      {"show-me now\n", "line 1: 'show-me' takes no arguments"},
      {"record 2\n", "line 1: 'record' takes no arguments"},
      {"date\n", "line 1: 'date' takes a day as YYYY-MM-DD"},
      {"date 2027-02-29\n", "line 1: 'date' takes a day as YYYY-MM-DD"},
      {"date 4 Jan 2027\n", "line 1: 'date' takes a day as YYYY-MM-DD"},
      {"record-raw\n[RCrest]\n", "line 1: 'record-raw' has no closing 'end'"},
      // A NUL or a control byte is shown, not passed on: a NUL would cut the reason short, and
      // an escape sequence would reach the terminal.
      {std::string("du\0mp\n", 6), "line 1: unknown command 'du\\x00mp'"},
      {"\x1b[2Jdump\n", "line 1: unknown command '\\x1b[2Jdump'"},
      {"open R\xc3\xa9\n", "line 1: no screen named 'R\\xc3\\xa9'"},
      // A reason stays one short line, however long the word it quotes.
      {std::string(5000, 'x') + "\n",
       "line 1: unknown command '" + std::string(240 - 17, 'x') + "..."},
      {"dump\n" + std::string(64 * 1024 + 1, '#') + "\n",
       "line 2: the line is longer than 65536 bytes"},
      {"ini-raw\n" + std::string(64 * 1024 + 1, 'k') + "\nend\n",
       "line 2: the line is longer than 65536 bytes"},
  };
  for (const Malformed& bad : cases) {
    try {
      scenario::parse(bad.script);
      ADD_FAILURE() << "accepted: " << bad.script;
    } catch (const scenario::ScenarioError& error) {
      EXPECT_EQ(std::string(error.what()), bad.reason) << bad.script;
    }
  }
}

TEST(ScenarioParse, ReadsCommentsBlanksAndTheFileOfIniRawVerbatim) {
  const auto commands = scenario::parse(
      "  # a comment\n\n tap-cell 3 1   # and another\nini-raw\n# kept\n  x = 1\r\nend\nframes "
      "0\n");
  // Fatal on a mismatch, because the checks below index the vector up to 2.
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].text, "tap-cell 3 1");
  EXPECT_EQ(commands[0].line, 3);
  EXPECT_EQ(*commands[0].point, layout::cellPoint(3, 1));
  // Between ini-raw and end the '#', the leading spaces and the carriage return survive, whereas a
  // command's own text is trimmed and loses its trailing comment.
  EXPECT_EQ(commands[1].lines, (std::vector<std::string>{"# kept", "  x = 1\r"}));
  EXPECT_EQ(commands[2].line, 8);
}

TEST_F(GameFixture, AQuestionWithNoAnswerQueuedStopsTheScenario) {
  try {
    session.run(scenario::parse("open RCrest\nback\n"));
    ADD_FAILURE() << "the question went unanswered";
  } catch (const scenario::ScenarioError& error) {
    EXPECT_EQ(std::string(error.what()),
              "line 2: no answer queued for the question \"Are you sure you want to quit?\"");
  }
}

TEST_F(GameFixture, APointerCommandOnAKindThatIsNotThereStopsTheScenario) {
  EXPECT_THROW(session.run(scenario::parse("tap @goMM\n")), scenario::ScenarioError);
}

TEST_F(GameFixture, AButtonCommandOnAScreenWithoutThatButtonStopsTheScenario) {
  // The main menu has no back button, no undo and no Show me; the info screen has a back button
  // only, and no daily button.
  for (const char* script : {"back-button\n", "undo\n", "tap @button_info\nredo\n", "show-me\n",
                             "tap @button_play\nshow-back\n", "tap @button_info\ndaily-button\n"}) {
    try {
      session.run(scenario::parse(script));
      ADD_FAILURE() << "accepted: " << script;
    } catch (const scenario::ScenarioError& error) {
      EXPECT_NE(std::string(error.what()).find("no "), std::string::npos) << error.what();
    }
    open(kMainMenu);
  }
}

}  // namespace
}  // namespace pegleap
