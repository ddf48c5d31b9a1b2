// Facilities for tests and tools: they record what the game asks of the platform.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/facilities.hpp"
#include "platform/runtime.hpp"

namespace pegleap {

// Raised when the game asks a question that nobody has queued an answer for.
class UnansweredQuestion : public std::runtime_error {
 public:
  explicit UnansweredQuestion(const std::string& text)
      : std::runtime_error("no answer queued for the question \"" + text + "\"") {}
};

// Every effect is passed to the log as one line of the scenario transcript's form:
// `sound Chpok`, `loop Fon`, `stop Fon`, `banner show`, `message "..."`, `question "..." -> no`.
// Dialogs are answered the moment they open: a message with OK, a question with the next
// queued answer.
class HeadlessFacilities : public DialogServer, public Sound, public Banner {
 public:
  using Log = std::function<void(const std::string&)>;
  explicit HeadlessFacilities(Log log = {}) : log_(std::move(log)) {}

  void queueAnswer(bool yes) { answers_.push_back(yes); }
  std::size_t queuedAnswers() const { return answers_.size(); }

  int answer(const DialogPicture& dialog) override;
  void play(SoundId sound) override;
  void loop(SoundId sound) override;
  void stop(SoundId sound) override;
  void show(int banner, int x, int y) override;
  void hide(int banner) override;

  bool bannerShown() const { return bannerShown_; }
  // Instances of each sound playing now; a looped one plays until it is stopped.
  int looping(SoundId sound) const { return looping_[static_cast<int>(sound)]; }
  const std::vector<std::string>& messages() const { return messages_; }
  const std::vector<std::string>& effects() const { return effects_; }
  void clearEffects() { effects_.clear(); }

 private:
  void record(const std::string& line);

  Log log_;
  std::deque<bool> answers_;
  bool bannerShown_ = false;
  int looping_[kSoundCount] = {};
  std::vector<std::string> messages_;
  std::vector<std::string> effects_;
};

}  // namespace pegleap
