// One line per board that has been played, in the order of the selection pages, under the
// totals; a board never played takes no room.
#include "screens/record_room.hpp"

#include <array>

#include "catalogue/catalogue.hpp"
#include "platform/layout.hpp"
#include "records/player_record.hpp"

namespace pegleap {
namespace {

constexpr TextStyle kTitleStyle{32, true};
constexpr TextStyle kHeadingStyle{24, true};
constexpr TextStyle kLineStyle{18, false};
constexpr int kTitleY = 150;
constexpr int kFirstLineY = 200;
constexpr int kLineStep = 32;

std::string describe(const std::string& name, const BoardRecord& record) {
  std::string line = (name.empty() ? "" : name + ": ") + std::to_string(record.played) +
                     " played, " + std::to_string(record.finished) + " finished";
  if (record.best < 10) line += ", best " + std::to_string(record.best);
  if (record.onePeg > 0) {
    line += ", one peg " + std::to_string(record.onePeg);
    if (record.onePegHelped > 0) line += " (" + std::to_string(record.onePegHelped) + " helped)";
  }
  return line;
}

}  // namespace

std::vector<std::string> recordLines(PlayerRecord& record) {
  std::vector<std::string_view> keys;
  for (const BoardDefinition& board : catalogue()) keys.push_back(board.key);
  std::vector<std::string> lines = {"All boards", describe("", record.totals(keys)),
                                    "Board by board"};
  for (const BoardDefinition& board : catalogue()) {
    const BoardRecord one = record.read(std::string(board.key));
    if (one.played > 0 || one.finished > 0) lines.push_back(describe(std::string(board.name), one));
  }
  if (lines.size() == 3) lines.back() = "No game played yet: every board is waiting.";
  return lines;
}

void RecordTable::paint(Picture& picture) const {
  picture.add(TextItem{"My record", kTitleStyle, {layout::kCentreX, kTitleY}});
  int y = kFirstLineY;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // The two headings, over the totals and over the boards, stand out.
    const bool heading = i == 0 || (i == 2 && lines_.size() > 3);
    picture.add(TextItem{lines_[i], heading ? kHeadingStyle : kLineStyle, {layout::kCentreX, y}});
    y += kLineStep;
  }
}

void paintRecordRoom(Picture& picture) {
  picture.backdrop = Backdrop::Info;
}

}  // namespace pegleap
