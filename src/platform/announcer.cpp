// The words of a picture, and which of them are news.
#include "platform/announcer.hpp"

#include <algorithm>
#include <type_traits>
#include <variant>

namespace pegleap {

namespace {

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (!out.empty()) out += ". ";
    out += line;
  }
  return out;
}

}  // namespace

std::vector<std::string> wordsOf(const Picture& picture) {
  std::vector<std::string> words;
  for (const PictureItem& item : picture.items) {
    std::visit(
        [&](const auto& it) {
          using T = std::decay_t<decltype(it)>;
          if constexpr (std::is_same_v<T, TextItem>) {
            words.push_back(it.text);
          } else if constexpr (std::is_same_v<T, TextBlock>) {
            for (const Paragraph& paragraph : it.paragraphs) words.push_back(paragraph.text);
          }
        },
        item);
  }
  if (picture.dialog) {
    words.push_back(picture.dialog->text);
    for (const std::string& button : picture.dialog->buttons) words.push_back(button);
  }
  return words;
}

std::optional<std::string> Announcer::next(const Picture& picture) {
  std::vector<std::string> words = wordsOf(picture);
  std::optional<std::string> said;
  const std::optional<std::string> dialog =
      picture.dialog ? std::optional<std::string>(picture.dialog->text) : std::nullopt;
  if (dialog && dialog != dialog_) {
    // A dialog is all that can be answered now: its words alone.
    std::vector<std::string> spoken{*dialog};
    for (const std::string& button : picture.dialog->buttons) spoken.push_back(button);
    said = joined(spoken);
  } else if (!dialog && (backdrop_ != picture.backdrop || dialog_)) {
    said = joined(words);
  } else if (!dialog) {
    std::vector<std::string> fresh;
    for (const std::string& word : words) {
      if (std::find(words_.begin(), words_.end(), word) == words_.end()) fresh.push_back(word);
    }
    if (!fresh.empty()) said = joined(fresh);
  }
  backdrop_ = picture.backdrop;
  dialog_ = dialog;
  words_ = std::move(words);
  if (said && said->empty()) said.reset();
  return said;
}

}  // namespace pegleap
