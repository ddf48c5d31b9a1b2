// A piece of the runtime's work that a dialog can pause and the player's answer resume.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace pegleap {

// A coroutine that starts at once and runs until it waits for an answer or is done. The runtime
// holds the one that waits; a browser cannot block in an event handler, so the rest of a frame
// after a dialog is kept here instead of on a nested event loop's stack.
class PausedWork {
 public:
  struct promise_type {
    PausedWork get_return_object() {
      return PausedWork(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // A handler's exception (a test's unanswered question, say) reaches whoever resumed.
    void unhandled_exception() { std::rethrow_exception(std::current_exception()); }
  };

  PausedWork() = default;
  PausedWork(PausedWork&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  PausedWork& operator=(PausedWork&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  PausedWork(const PausedWork&) = delete;
  PausedWork& operator=(const PausedWork&) = delete;
  ~PausedWork() { reset(); }

  bool waiting() const { return handle_ && !handle_.done(); }
  void resume() {
    if (waiting()) handle_.resume();
  }
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  explicit PausedWork(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace pegleap
