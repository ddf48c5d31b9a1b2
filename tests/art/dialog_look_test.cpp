// The dialog's look over its layout: the panel first, each button on its darker depth, a held
// button darker and sunk onto it, its label on its face.
#include "art/dialog_look.hpp"

#include <gtest/gtest.h>

#include "art/palette.hpp"

namespace pegleap::art {
namespace {

bool same(Rgba8 a, Rgba8 b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool darkerThan(Rgba8 a, Rgba8 b) {
  return a.r + a.g + a.b < b.r + b.g + b.b;
}

TEST(DialogLook, APanelAndTwoLayersForEachButtonWithItsLabelOnItsFace) {
  for (const int buttons : {1, 2}) {
    SCOPED_TRACE(buttons);
    const DialogLayout layout = layoutDialog(80, buttons);
    DialogPicture dialog{
        "A question?",
        buttons == 1 ? std::vector<std::string>{"OK"} : std::vector<std::string>{"Yes", "No"},
        std::nullopt};
    const DialogLook look = dialogLook(layout, dialog);
    ASSERT_EQ(look.rects.size(), 1u + 2u * buttons);
    ASSERT_EQ(look.labels.size(), static_cast<std::size_t>(buttons));
    EXPECT_EQ(look.rects.front().topLeft, (Point{layout.panel.x, layout.panel.y}));
    EXPECT_EQ(look.rects.front().size.w, layout.panel.w);
    EXPECT_EQ(look.rects.front().size.h, layout.panel.h);
    for (int i = 0; i < buttons; ++i) {
      const Rect& button = layout.buttons[static_cast<std::size_t>(i)];
      const DialogRect& depth = buttonDepth(look, static_cast<std::size_t>(i));
      const DialogRect& face = buttonFace(look, static_cast<std::size_t>(i));
      EXPECT_GT(depth.topLeft.y, face.topLeft.y) << "the depth shows below the face";
      EXPECT_TRUE(darkerThan(depth.fill, face.fill));
      EXPECT_EQ(face.topLeft.x, button.x);
      EXPECT_EQ(look.labels[static_cast<std::size_t>(i)],
                (Point{face.topLeft.x + button.w / 2, face.topLeft.y + button.h / 2}));
    }
    EXPECT_TRUE(same(buttonFace(look, 0).fill, palette::kDialogYesFill));
  }
}

TEST(DialogLook, AHeldButtonIsDarkerAndSunkOntoItsDepthTheOtherUntouched) {
  const DialogLayout layout = layoutDialog(80, 2);
  DialogPicture dialog{"Leave?", {"Yes", "No"}, std::nullopt};
  const DialogLook up = dialogLook(layout, dialog);
  dialog.held = 1;
  const DialogLook held = dialogLook(layout, dialog);
  EXPECT_GT(buttonFace(held, 1).topLeft.y, buttonFace(up, 1).topLeft.y);
  EXPECT_LT(buttonFace(held, 1).topLeft.y, buttonDepth(held, 1).topLeft.y);
  EXPECT_TRUE(darkerThan(buttonFace(held, 1).fill, buttonFace(up, 1).fill));
  EXPECT_GT(held.labels[1].y, up.labels[1].y) << "the label sinks with its face";
  EXPECT_TRUE(same(buttonFace(held, 0).fill, buttonFace(up, 0).fill));
  EXPECT_EQ(buttonFace(held, 0).topLeft, buttonFace(up, 0).topLeft);
}

}  // namespace
}  // namespace pegleap::art
