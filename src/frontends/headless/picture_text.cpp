// Each kind of item prints the fields a frontend draws it from, in the picture's order.
#include "frontends/headless/picture_text.hpp"

#include <sstream>
#include <variant>

namespace pegleap {

namespace {

// Renders a picture as text in a fixed order: the backdrop line, then the items, then the dialog
// if there is one. Small helpers format the shared pieces such as quoted text, styles, points and
// boxes, and a visitor picks the layout for each kind of item. Everything is written to one
// stream, whose contents are returned as the result.
const char* backdropName(Backdrop backdrop) {
  switch (backdrop) {
    case Backdrop::Menu: return "Menu";
    case Backdrop::Info: return "Info";
    case Backdrop::SelectionPage: return "SelectionPage";
    case Backdrop::Board33: return "Board33";
    case Backdrop::Board37: return "Board37";
  }
  // Reached only by a value outside the listed cases; without a default label, compilers can warn
  // when a new backdrop has no case.
  return "?";
}

std::string quoted(const std::string& text) {
  return '"' + text + '"';
}

// Dark ink is named and any other ink is left out: size 30 in bold gives "30 bold dark" or just
// "30 bold".
std::string styleOf(TextStyle style) {
  return std::to_string(style.size) + (style.bold ? " bold" : " plain") +
         (style.ink == Ink::Dark ? " dark" : "");
}

std::string at(Point point) {
  return "at " + std::to_string(point.x) + " " + std::to_string(point.y);
}

std::string box(const Rect& rect) {
  return std::to_string(rect.x) + " " + std::to_string(rect.y) + " " + std::to_string(rect.w) +
         " " + std::to_string(rect.h);
}

// std::visit needs a call that accepts each kind of item, so a new kind without one does not
// compile. The stream is held by reference and must outlive the visitor.
struct ItemText {
  std::ostringstream& out;
  void operator()(const SpriteItem& item) const {
    out << "sprite " << spriteName(item.image) << ' ' << item.frame << ' ' << at(item.centre)
        << '\n';
  }
  void operator()(const TextItem& item) const {
    out << "text " << quoted(item.text) << ' ' << styleOf(item.style) << ' ' << at(item.centre)
        << '\n';
  }
  void operator()(const TextBlock& item) const {
    out << "block " << box(item.area) << (item.align == Align::Left ? " left" : " centre") << '\n';
    for (const Paragraph& paragraph : item.paragraphs) {
      out << "  " << quoted(paragraph.text) << ' ' << styleOf(paragraph.style) << " gap "
          << paragraph.gapBefore << '\n';
    }
  }
  void operator()(const BoardCardItem& item) const {
    out << "card " << item.key << ' ' << quoted(item.name) << " frame " << item.frame << ' '
        << at(item.centre) << (item.sketch.holeSet == HoleSet::Holes37 ? " holes37" : " holes33")
        << '\n';
    for (const std::string& row : item.sketch.rows) out << "  " << row << '\n';
  }
  void operator()(const BannerItem& item) const {
    out << "banner " << box(item.area) << ' ' << quoted(item.label) << '\n';
  }
};

}  // namespace

std::string describePicture(const Picture& picture) {
  std::ostringstream out;
  out << "backdrop " << backdropName(picture.backdrop);
  out << '\n';
  for (const PictureItem& item : picture.items) std::visit(ItemText{out}, item);
  if (picture.dialog) {
    out << "dialog " << quoted(picture.dialog->text) << " buttons";
    for (const std::string& button : picture.dialog->buttons) out << ' ' << quoted(button);
    out << " held "
        << (picture.dialog->held ? std::to_string(*picture.dialog->held) : std::string("-"))
        << '\n';
  }
  return out.str();
}

}  // namespace pegleap
