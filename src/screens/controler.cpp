// The back key leads to the main menu, asking first where a game would be lost, and on the main
// menu asks before quitting.
#include "screens/controler.hpp"

#include "screens/captions.hpp"
#include "screens/screen_names.hpp"

namespace pegleap {

void controler::onBackKey() {
  // Every test below reads the name taken here, so one press acts once even though a switch
  // asked for on the way only happens when the handler is done.
  CurentRoom = runtime().screenName();
  // The record is read only, like the info screen: nothing is lost by leaving it.
  const bool menuPage = CurentRoom == kInfoRoom || CurentRoom == kChooseBoard ||
                        CurentRoom == kChooseBoardNormal || CurentRoom == kRecordRoom;
  if (menuPage) runtime().switchTo(kMainMenu);
  if (CurentRoom == kMainMenu) {
    runtime().ask(kQuitQuestion, [this](bool yes) {
      if (yes) runtime().endGame();
    });
  }
  if (!menuPage && CurentRoom != kMainMenu) {
    runtime().ask(kLeaveBoardQuestion, [this](bool yes) {
      if (yes) runtime().switchTo(kMainMenu);
    });
  }
}

}  // namespace pegleap
