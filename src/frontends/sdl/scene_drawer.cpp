// The scene is drawn from nothing each time: backdrop, objects in creation order, text, banner.
#include "frontends/sdl/scene_drawer.hpp"

#include <algorithm>

#include "catalogue/catalogue.hpp"
#include "frontends/sdl/board_names.hpp"
#include "frontends/sdl/info_text.hpp"
#include "game.hpp"
#include "platform/layout.hpp"
#include "screens/selection_pages.hpp"

namespace pegleap::sdl {

namespace {

struct Caption {
  const char* text;
  int size;    // logical pixels
  int shiftX;  // from the button's centre
};

// What is written over a button, or nothing for the pieces of the board and the arrows.
std::optional<Caption> captionFor(Sprite sprite) {
  switch (sprite) {
    case Sprite::ButtonPlay: return Caption{"Play", 46, 0};
    case Sprite::ButtonInfo: return Caption{"Info", 46, 0};
    case Sprite::ButtonExit: return Caption{"Exit", 46, 0};
    case Sprite::Restart: return Caption{"Restart", 30, art::kRestartCaptionShift};
    case Sprite::GoChooseBoard: return Caption{"Choose board", 36, 0};
    case Sprite::GoMainMenu: return Caption{"Main menu", 36, 0};
    default: return std::nullopt;
  }
}

TextStyle captionStyle(const Caption& caption) {
  return {caption.size, true};
}

constexpr const char* kMenuTitle = "Pegleap";
constexpr TextStyle kMenuTitleStyle{104, true};

void drawBoardButton(Canvas& canvas, const BoardButton& button) {
  const BoardDefinition* board = findBoard(button.key());
  if (board == nullptr) return;
  canvas.drawCentred(canvas.boardButton(*board, button.frame()), button.position());
  // The name sits in the plain strip along the card's bottom edge.
  const int bottom = button.position().y + spriteSize(Sprite::BoardButton).h / 2;
  canvas.text().drawLine(boardName(button.key()), {20, true},
                         {button.position().x, bottom - art::kBoardButtonLabelHeight / 2});
}

void drawObject(Canvas& canvas, const Object& object) {
  if (object.sprite() == Sprite::None) return;
  if (const auto* button = dynamic_cast<const BoardButton*>(&object)) {
    drawBoardButton(canvas, *button);
    return;
  }
  canvas.drawCentred(canvas.sprite(object.sprite(), object.frame()), object.position());
  if (auto caption = captionFor(object.sprite())) {
    const Point centre = object.position();
    canvas.text().drawLine(caption->text, captionStyle(*caption),
                           {centre.x + caption->shiftX, centre.y});
  }
}

Point areaCentre(const art::TextArea& area) {
  return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

// The info page's paragraphs, stacked and centred as one block in the panel's text area.
void drawInfoText(Text& text) {
  constexpr TextStyle kHeading{30, true};
  constexpr TextStyle kBody{23, false};
  constexpr int kBeforeHeading = 24;
  constexpr int kAfterHeading = 6;
  constexpr int kAfterParagraph = 10;
  const art::TextArea area = art::kInfoTextArea;
  const int width = area.right - area.left;
  auto layOut = [&](bool draw, int top) {
    int y = top;
    for (std::size_t i = 0; i < kInfoText.size(); ++i) {
      const InfoBlock& block = kInfoText[i];
      if (block.heading && i > 0) y += kBeforeHeading;
      const TextStyle style = block.heading ? kHeading : kBody;
      y += draw ? text.drawWrapped(block.text, style, area.left, y, width, Align::Left)
                : text.wrappedHeight(block.text, style, width, Align::Left);
      y += block.heading ? kAfterHeading : kAfterParagraph;
    }
    return y - top - kAfterParagraph;
  };
  const int height = layOut(false, 0);
  layOut(true, area.top + std::max(0, (area.bottom - area.top - height) / 2));
}

// What the backdrop's text areas hold on each screen.
void drawScreenText(Canvas& canvas, const std::string& screen) {
  if (screen == kMainMenu) {
    canvas.text().drawLine(kMenuTitle, kMenuTitleStyle, areaCentre(art::kMenuTitleArea));
  } else if (screen == kChooseBoard || screen == kChooseBoardNormal) {
    canvas.text().drawLine("Choose a board", {42, true}, areaCentre(art::kPageTitleArea));
  } else if (screen == kInfoRoom) {
    drawInfoText(canvas.text());
  }
}

}  // namespace

std::vector<TextLine> mainMenuLines() {
  std::vector<TextLine> lines{{kMenuTitle, kMenuTitleStyle}};
  for (Sprite button : {Sprite::ButtonPlay, Sprite::ButtonInfo, Sprite::ButtonExit}) {
    if (auto caption = captionFor(button)) lines.push_back({caption->text, captionStyle(*caption)});
  }
  return lines;
}

art::Backdrop backdropFor(const std::string& screenName) {
  if (screenName == kMainMenu) return art::Backdrop::Menu;
  if (screenName == kInfoRoom) return art::Backdrop::Info;
  if (screenName == kChooseBoard || screenName == kChooseBoardNormal) {
    return art::Backdrop::SelectionPage;
  }
  if (const BoardDefinition* board = findBoard(screenName)) {
    return board->holeSet == HoleSet::Holes37 ? art::Backdrop::Board37 : art::Backdrop::Board33;
  }
  return art::Backdrop::Menu;
}

void drawScene(Canvas& canvas, const Runtime& runtime, bool bannerShown) {
  canvas.fillOutput(kLetterboxColour);
  canvas.drawAt(canvas.backdrop(backdropFor(runtime.screenName())), {0, 0});
  drawScreenText(canvas, runtime.screenName());
  for (const auto& object : runtime.objects()) {
    if (object->live()) drawObject(canvas, *object);
  }
  if (bannerShown) {
    // The banner is a local placeholder for an advert: it says what it stands for, nothing more.
    canvas.drawAt(canvas.banner(), layout::kBannerOrigin);
    canvas.text().drawLine("Advertisement", {24, false},
                           {layout::kBannerOrigin.x + layout::kBannerSize.w / 2,
                            layout::kBannerOrigin.y + layout::kBannerSize.h / 2});
  }
}

}  // namespace pegleap::sdl
