// Questions to the solver from the game thread, answered without ever holding up a frame.
//
// The board screen asks after every jump and looks for the answer in each frame; it never waits.
// Two ways of running the search behind it, chosen when the service is made:
// - Worker: a thread of its own runs the search. submit() hands a position over and returns at
//   once; a newer question raises a cancel flag that the search reads every thousand positions,
//   so the worker turns to the newest question within a fraction of a millisecond.
// - Stepped: for a build without threads (a browser without shared memory). The game gives the
//   service a slice of each frame through step(budget); the search stops at the slice's end. The
//   memo keeps every subtree that was proved, so the next slice goes through the finished part
//   in a few lookups and carries on where the last one stopped: a frame never waits longer than
//   its slice, and an answer comes once enough slices have been given.
// - Remote: the search runs where the service cannot call into it, such as a browser's worker
//   (see RemoteSearch below); the service hands each question over and is told the answer. Should
//   the remote search fail, the service goes on in slices, with the question still open.
// Either way an answer is exact or not given: poll() says "thinking" until it is ready.
//
// The worker also looks ahead: once a question is answered and no other is open, it searches the
// positions after each jump from there, then those after each jump from a few positions further
// down the best line (for two seconds at most), and keeps the last few hundred answers, so that
// the question after the player's next jump, or after an undo, is answered at once. A new
// question stops the looking ahead within the same fraction of a millisecond. In slices, the
// looking ahead goes on in the slices the caller gives while busy() says so.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "solver/position.hpp"
#include "solver/solver.hpp"

namespace pegleap::solver {

// A search that runs somewhere else, and answers when it has searched.
class RemoteSearch {
 public:
  virtual ~RemoteSearch() = default;
  // Starts on `position`; the questions handed over before it are dropped.
  virtual void ask(std::uint64_t ticket, const Position& position) = 0;
  // The open question is dropped, and nothing goes on searching.
  virtual void withdraw() = 0;
  // The answer to the question of `ticket`, once it has come; nothing before.
  virtual std::optional<Answer> answerFor(std::uint64_t ticket) = 0;
  // Whether it can no longer search (it could not start, or it stopped): for good.
  virtual bool failed() const = 0;
};

class SolverService {
 public:
  enum class Mode { Worker, Stepped, Remote };
  using Ticket = std::uint64_t;

  struct Reply {
    enum class Status { Thinking, Ready, Superseded };
    Status status = Status::Thinking;
    Answer answer;  // set when Ready
  };

  // Remote once a frontend has given its remote search, else Worker where the build has threads
  // and Stepped where it has none.
  static Mode defaultMode();
  // The remote search for the services made from now on, or none. It must outlive them.
  static void useRemoteSearch(RemoteSearch* remote);

  // `helpers`: the threads that search a hard question beside the worker (none in slices);
  // `books`: the opening books its solver answers from (none given: the built-in ones).
  explicit SolverService(Mode mode = defaultMode(), std::size_t memoBytes = kDefaultMemoBytes,
                         int helpers = HelperThreads::suitableCount(),
                         std::optional<Books> books = std::nullopt);
  ~SolverService();
  SolverService(const SolverService&) = delete;
  SolverService& operator=(const SolverService&) = delete;

  Mode mode() const;
  // Asks about `position`; every question asked before it is dropped.
  Ticket submit(const Position& position);
  // Ready with the exact answer, Thinking while it is being searched, Superseded once a newer
  // question was asked. Never waits for the search.
  Reply poll(Ticket ticket) const;
  // Drops the open question, if any: its search stops, and the worker waits for the next one.
  void withdraw();
  // A longer book for a board, come later than the service was made (a browser fetches it in
  // the background): used from the next search on when it extends the one in use (see
  // OpeningBook::extends); false, and nothing changed, otherwise.
  bool useBook(std::shared_ptr<const OpeningBook> book);
  // Busy while a question is open or positions after the last answer's jumps are still to be
  // searched ahead (in Stepped mode, the time to give slices).
  bool busy() const;
  // How many questions were answered from an answer found before, without a search.
  std::uint64_t answeredAtOnce() const;
  // Stepped mode: searches the open question on the calling thread for about `budget`.
  // Worker mode: does nothing, the worker needs no slices.
  void step(std::chrono::microseconds budget);
  // The positions the last slice visited: what a slice's length is made of, whatever the
  // machine's speed.
  std::uint64_t lastSlicePositions() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace pegleap::solver
