// Recorded dialogs, sounds and banner calls.
#include "frontends/headless/headless_facilities.hpp"

namespace pegleap {

// Turns each platform request into one line, kept in order and passed to the log if one is set.
// Dialogs, sounds and banner calls all go through here, while looping counts and banner state are
// updated beside it.
void HeadlessFacilities::record(const std::string& line) {
  effects_.push_back(line);
  if (log_) log_(line);
}

int HeadlessFacilities::answer(const DialogPicture& dialog) {
  const std::string& text = dialog.text;
  if (dialog.buttons.size() < 2) {
    messages_.push_back(text);
    record("message \"" + text + "\"");
    return 0;
  }
  // Thrown before anything is popped or recorded, so the state stays unchanged.
  if (answers_.empty()) throw UnansweredQuestion(text);
  const bool yes = answers_.front();
  answers_.pop_front();
  record("question \"" + text + "\" -> " + (yes ? "yes" : "no"));
  return yes ? 0 : 1;
}

void HeadlessFacilities::play(SoundId sound) {
  record(std::string("sound ") + soundName(sound));
}

void HeadlessFacilities::loop(SoundId sound) {
  ++looping_[static_cast<int>(sound)];
  record(std::string("loop ") + soundName(sound));
}

void HeadlessFacilities::stop(SoundId sound) {
  // Ends every instance at once: after two loops, one stop leaves 0.
  looping_[static_cast<int>(sound)] = 0;
  record(std::string("stop ") + soundName(sound));
}

void HeadlessFacilities::show(int banner, int, int) {
  if (banner == 0) bannerShown_ = true;
  record("banner show");
}

void HeadlessFacilities::hide(int banner) {
  if (banner == 0) bannerShown_ = false;
  record("banner hide");
}

}  // namespace pegleap
