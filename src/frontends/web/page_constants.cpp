// The shared numbers as the page reads them.
#include "frontends/web/page_constants.hpp"

#include "art/art.hpp"

namespace pegleap::web {

namespace {

std::string entry(const char* name, int value) {
  return std::string("\"") + name + "\":" + std::to_string(value);
}

int number(Command command) {
  return static_cast<int>(command);
}

int number(SoundAction action) {
  return static_cast<int>(action);
}

int number(Backdrop backdrop) {
  return static_cast<int>(backdrop);
}

std::string css(const char* name, art::Rgba8 c) {
  return std::string("\"") + name + "\":\"rgba(" + std::to_string(c.r) + ", " +
         std::to_string(c.g) + ", " + std::to_string(c.b) + ", " + std::to_string(c.a / 255.0) +
         ")\"";
}

}  // namespace

std::string pageConstantsJson() {
  std::string json = "{";
  json += "\"tick\":{" + entry("wantsMore", kTickWantsMore) + "," + entry("ended", kTickEnded) +
          "," + entry("preview", kTickPreview) + "," + entry("waking", kTickWaking) + "," +
          entry("newScreen", kTickNewScreen) + "},";
  json += "\"sound\":{" + entry("count", kSoundCount) + "," +
          entry("play", number(SoundAction::Play)) + "," +
          entry("loop", number(SoundAction::Loop)) + "," +
          entry("stop", number(SoundAction::Stop)) + "," +
          entry("mute", number(SoundAction::Mute)) + "},";
  json += "\"feel\":{" + entry("jump", feelNumber(Runtime::Feel::Jump)) + "," +
          entry("result", feelNumber(Runtime::Feel::Result)) + "},";
  json += entry("backdrops", kBackdropCount) + ",";
  json += "\"backdrop\":{" + entry("menu", number(Backdrop::Menu)) + "," +
          entry("info", number(Backdrop::Info)) + "," +
          entry("selectionPage", number(Backdrop::SelectionPage)) + "," +
          entry("board33", number(Backdrop::Board33)) + "," +
          entry("board37", number(Backdrop::Board37)) + "," + entry("felt", kPlainFelt) + "},";
  json += "\"colour\":{" + css("bannerEdge", art::kBannerEdgeColour) + "," +
          css("dialogDim", art::palette::kDialogDim) + "},";
  json += "\"command\":{" + entry("undo", number(Command::Undo)) + "," +
          entry("redo", number(Command::Redo)) + "," + entry("hint", number(Command::Hint)) + "," +
          entry("left", number(Command::CursorLeft)) + "," +
          entry("right", number(Command::CursorRight)) + "," +
          entry("up", number(Command::CursorUp)) + "," +
          entry("down", number(Command::CursorDown)) + "," +
          entry("showMe", number(Command::ShowMe)) + "," +
          entry("dailyPuzzle", number(Command::DailyPuzzle)) + "," +
          entry("myRecord", number(Command::MyRecord)) + "}";
  json += "}";
  return json;
}

}  // namespace pegleap::web
