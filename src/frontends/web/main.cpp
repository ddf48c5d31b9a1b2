// The entry points the page (app.js) calls: start, input, the animation-frame tick, the store's
// transactions and the sounds' samples. Everything runs on the page's one thread.
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "art/art.hpp"
#include "frontends/web/art_ahead.hpp"
#include "frontends/web/longer_books.hpp"
#include "frontends/web/page_constants.hpp"
#include "frontends/web/web_game.hpp"
#include "frontends/web/web_sound.hpp"
#include "frontends/web/worker_messages.hpp"
#include "frontends/web/worker_search.hpp"
#include "solver/solver_service.hpp"

// clang-format off
EM_JS(void, pl_start_save, (const char* fileName), {
  Pegleap.storage.save(UTF8ToString(fileName));
});
EM_JS(void, pl_feel, (int what), {
  Pegleap.haptics.pulse(what);
});
// clang-format on

namespace {

pegleap::web::WebIniStore store([](const std::string& fileName) {
  pl_start_save(fileName.c_str());
});
std::unique_ptr<pegleap::web::WebGame> game;
std::string received;         // a record's text, put here by the page (pegleap_text_space)
std::string merged;           // the text of the last merge, alive until the page has read it
pegleap::art::Image painted;  // the last backdrop a worker painted, until the page copied it
std::vector<std::int16_t> synthesised;    // the last sound a worker made, until it copied it
pegleap::web::WorkerSearch workerSearch;  // the page's side of the solver's searches
pegleap::web::ArtAhead artAhead;          // what the page paints ahead, and when
// In the worker's copy: the service that searches the page's questions, and the latest one.
std::unique_ptr<pegleap::solver::SolverService> workerService;
pegleap::solver::SolverService::Ticket workerTicket = 0;
pegleap::web::LongerBooks longerBooks;  // the worker's, fetched from the site
std::vector<std::string> booksWanted;   // the book files the last question's board wants, if any
std::string bookWanted;                 // the one handed to the worker last

pegleap::Point logical(double x, double y) {
  return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

}  // namespace

extern "C" {

// The most bytes a record may hold to be read.
EMSCRIPTEN_KEEPALIVE int pegleap_largest_record() {
  return static_cast<int>(pegleap::web::WebIniStore::kLargestRecord);
}

// Room for a record's text of `bytes` bytes in UTF-8, which the page writes there before it calls
// pegleap_loaded or pegleap_merge; null for a record larger than any file the game reads, which
// the page then hands over as damage. The text is never passed on the stack: a planted record of
// megabytes would overflow it.
EMSCRIPTEN_KEEPALIVE char* pegleap_text_space(int bytes) {
  if (bytes < 0 || static_cast<std::size_t>(bytes) > pegleap::web::WebIniStore::kLargestRecord) {
    return nullptr;
  }
  received.assign(static_cast<std::size_t>(bytes), '\0');
  return received.data();
}

// Before the start: what IndexedDB held for a file: `length` bytes of text in the text space, or
// -1 for something that is not text or is too large.
EMSCRIPTEN_KEEPALIVE void pegleap_loaded(const char* fileName, int length) {
  if (length >= 0 && static_cast<std::size_t>(length) <= received.size()) {
    store.loaded(fileName, received.substr(0, static_cast<std::size_t>(length)));
  } else {
    store.loadedUnreadable(fileName);
  }
  received.clear();
}

// Before the start: the browser gives no storage.
EMSCRIPTEN_KEEPALIVE void pegleap_no_storage() {
  store.noStorage();
}

EMSCRIPTEN_KEEPALIVE void pegleap_start(double scale) {
  // The board's questions go to the worker, and to the frames' slices only if it fails.
  pegleap::solver::SolverService::useRemoteSearch(&workerSearch);
  game = std::make_unique<pegleap::web::WebGame>(store);
  game->setScale(scale);
  game->onFeel([](pegleap::Runtime::Feel what) { pl_feel(pegleap::web::feelNumber(what)); });
}

// What a screen reader should say now, once; null when nothing changed.
EMSCRIPTEN_KEEPALIVE const char* pegleap_announcement() {
  static std::string said;
  if (!game) return nullptr;
  std::optional<std::string> next = game->takeAnnouncement();
  if (!next) return nullptr;
  said = std::move(*next);
  return said.c_str();
}

// The system asks for less motion (1) or no longer does (0).
EMSCRIPTEN_KEEPALIVE void pegleap_set_reduced_motion(int reduced) {
  if (game) game->setReducedMotion(reduced != 0);
}

EMSCRIPTEN_KEEPALIVE void pegleap_set_scale(double scale) {
  if (game) game->setScale(scale);
}

// A pointer press (kind 0), release (kind 1) or move while held (kind 2) at a logical point.
EMSCRIPTEN_KEEPALIVE void pegleap_pointer(int kind, double x, double y) {
  if (!game) return;
  if (kind == 0) {
    game->input().press(logical(x, y));
  } else if (kind == 1) {
    game->input().release(logical(x, y));
  } else {
    game->input().move(logical(x, y));
  }
}

EMSCRIPTEN_KEEPALIVE void pegleap_back() {
  if (game) game->input().backKey();
}

EMSCRIPTEN_KEEPALIVE void pegleap_enter() {
  if (game) game->input().enterKey();
}

EMSCRIPTEN_KEEPALIVE void pegleap_space() {
  if (game) game->input().spaceKey();
}

// Space or Enter let go.
EMSCRIPTEN_KEEPALIVE void pegleap_press_key_up() {
  if (game) game->input().pressKeyUp();
}

// A shortcut or a cursor key, as the number of its pegleap::Command (input.js reads them from
// pegleap_constants).
EMSCRIPTEN_KEEPALIVE void pegleap_command(int command) {
  if (!game || command < 0 || command > static_cast<int>(pegleap::Command::MyRecord)) return;
  game->input().command(static_cast<pegleap::Command>(command));
}

// The numbers the page's scripts share with the module, as JSON (page_constants.hpp).
EMSCRIPTEN_KEEPALIVE const char* pegleap_constants() {
  static const std::string json = pegleap::web::pageConstantsJson();
  return json.c_str();
}

// Bits: run the next animation frame too; the game has ended; the picture is a preview, to be
// painted in full once the browser has shown it.
EMSCRIPTEN_KEEPALIVE int pegleap_tick(double nowMs) {
  using namespace pegleap::web;
  if (!game) return 0;
  const TickResult result = game->tick(nowMs);
  return (result.wantsTicks ? kTickWantsMore : 0) | (result.ended ? kTickEnded : 0) |
         (result.previewing ? kTickPreview : 0) | (result.waking ? kTickWaking : 0) |
         (result.newScreen ? kTickNewScreen : 0);
}

// Paints the picture now, for the page's measurements: 1 when painted, 0 while art it shows is
// being read back (the next tick paints it then).
EMSCRIPTEN_KEEPALIVE int pegleap_repaint() {
  return game && game->repaint() ? 1 : 0;
}

// A resting image whose file could not be read back: painted again where it is next shown.
EMSCRIPTEN_KEEPALIVE void pegleap_forget_image(int id) {
  if (game) game->painter().forget(id);
}

// The number the painter keeps a backdrop's image (or the felt's) under, 0 when none.
EMSCRIPTEN_KEEPALIVE int pegleap_backdrop_image(int backdrop) {
  return game ? game->painter().backdropImage(backdrop) : 0;
}

// How many frames the game has run, for the page's frame-rate figure.
EMSCRIPTEN_KEEPALIVE double pegleap_frames_run() {
  return game ? static_cast<double>(game->framesRun()) : 0;
}

// The backdrop of the picture on the screen now, by number.
EMSCRIPTEN_KEEPALIVE int pegleap_picture_backdrop() {
  return game ? static_cast<int>(game->picture().backdrop) : 0;
}

// Paints ahead what the cards of a hole set share (0: 33 holes, 1: 37), on the page's thread,
// one set a task, so that a selection page's first visit paints only each card's own parts.
EMSCRIPTEN_KEEPALIVE void pegleap_paint_card_base(int set) {
  if (!game || set < 0 || set > 1) return;
  game->painter().paintCardBase(set == 0 ? pegleap::HoleSet::Holes33 : pegleap::HoleSet::Holes37);
}

// Paints one piece of art ahead (art_ahead.hpp), on the page's thread, while it has nothing else
// to do: 1 when it painted one (there may be more), 0 when none is wanted now.
EMSCRIPTEN_KEEPALIVE int pegleap_paint_ahead() {
  if (!game) return 0;
  return artAhead.paintNext(game->painter(), game->picture()) ? 1 : 0;
}

// A backdrop painted by the worker at `scale`: the number to keep it under, or 0.
EMSCRIPTEN_KEEPALIVE int pegleap_adopt_backdrop(int backdrop, double scale, int width, int height) {
  if (!game || backdrop < 0 || backdrop > static_cast<int>(pegleap::Backdrop::Board37)) return 0;
  return game->painter().adoptBackdrop(static_cast<pegleap::Backdrop>(backdrop), scale, width,
                                       height);
}

// The pieces of art kept at the current scale, for the page to keep across launches (JSON).
EMSCRIPTEN_KEEPALIVE const char* pegleap_kept_pieces() {
  static std::string json;
  json = game ? game->painter().keptPiecesJson() : "[]";
  return json.c_str();
}

// The names of the pieces of art the picture on the screen shows (JSON).
EMSCRIPTEN_KEEPALIVE const char* pegleap_picture_pieces() {
  static std::string json;
  json = game ? pegleap::web::PicturePainter::pieceKeysJson(game->picture()) : "[]";
  return json.c_str();
}

// A piece of art kept by an earlier launch: the number to keep it under, or 0.
EMSCRIPTEN_KEEPALIVE int pegleap_adopt_piece(const char* key, double scale, int width, int height) {
  return game ? game->painter().adoptPiece(key, scale, width, height) : 0;
}

// In the painting worker's copy of the module, where no game runs: paints one backdrop's band of
// ornaments, or the plain felt (kPlainFelt) they are drawn over; its size is given by
// pegleap_painted_width and pegleap_painted_height.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* pegleap_paint_backdrop(int backdrop, double scale) {
  if (backdrop < 0 || backdrop > pegleap::web::kPlainFelt || !(scale > 0 && scale < 16)) {
    return nullptr;
  }
  if (backdrop == pegleap::web::kPlainFelt) {
    painted = pegleap::art::paintPlainFelt(scale);
  } else {
    const auto which = static_cast<pegleap::Backdrop>(backdrop);
    painted = pegleap::art::paintBackdrop(which, scale, pegleap::art::ornamentRows(which, scale));
  }
  return painted.rgba.data();
}

// Whether a backdrop (or the plain felt) of that size is one the game takes at that scale.
EMSCRIPTEN_KEEPALIVE int pegleap_backdrop_fits(int backdrop, double scale, int width, int height) {
  return game && game->painter().backdropFits(backdrop, scale, width, height) ? 1 : 0;
}

// The plain felt painted by the worker: the number to keep it under, or 0. Once its pixels are
// kept, pegleap_trim_backdrops cuts the whole backdrops down to their bands.
EMSCRIPTEN_KEEPALIVE int pegleap_adopt_felt(double scale, int width, int height) {
  return game ? game->painter().adoptFelt(scale, width, height) : 0;
}

EMSCRIPTEN_KEEPALIVE void pegleap_trim_backdrops() {
  if (game) game->painter().trimBackdrops();
}

// In the painting worker's copy of the module: synthesises one of the game's sounds, as
// pegleap_sound_samples gives it; pegleap_synthesised_length says how many samples it has, and
// pegleap_drop_synthesised frees them.
EMSCRIPTEN_KEEPALIVE const std::int16_t* pegleap_synthesise(int sound) {
  if (sound < 0 || sound >= pegleap::kSoundCount) return nullptr;
  synthesised = pegleap::web::synthesise(static_cast<pegleap::SoundId>(sound));
  return synthesised.data();
}

EMSCRIPTEN_KEEPALIVE int pegleap_synthesised_length() {
  return static_cast<int>(synthesised.size());
}

EMSCRIPTEN_KEEPALIVE void pegleap_drop_synthesised() {
  synthesised = {};
}

// For a bar of a screen of another shape than the picture's: the felt beyond the picture over
// the logical rectangle from (x, y), `width` x `height`, at `scale`; its size is given by
// pegleap_painted_width and pegleap_painted_height, and pegleap_drop_painted frees it.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* pegleap_paint_felt_beyond(double x, double y, double width,
                                                                   double height, double scale) {
  if (!(width > 0 && height > 0 && scale > 0 && width * height * scale * scale < 64e6)) {
    return nullptr;
  }
  painted =
      pegleap::art::paintFeltBeyond(static_cast<float>(x), static_cast<float>(y),
                                    static_cast<float>(width), static_cast<float>(height), scale);
  return painted.rgba.data();
}

EMSCRIPTEN_KEEPALIVE void pegleap_drop_painted() {
  painted = {};
}

// Whether the picture shows the banner (the part of a taller screen above it then carries the
// banner's band), and whether a dialog dims the screen (the parts beside the picture with it).
EMSCRIPTEN_KEEPALIVE int pegleap_banner_shown() {
  return game && game->bannerShown() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int pegleap_dialog_open() {
  return game && game->dialogOpen() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int pegleap_painted_width() {
  return painted.width;
}

EMSCRIPTEN_KEEPALIVE int pegleap_painted_height() {
  return painted.height;
}

// From the worker, through the page: the answer to the question of `ticket`, as
// pegleap::web::encodeAnswer gives it. A number that is no answer means the worker cannot be
// trusted to search, and the game's service searches itself from then on.
EMSCRIPTEN_KEEPALIVE void pegleap_solver_answered(double ticket, int code) {
  const std::optional<pegleap::solver::Answer> answer = pegleap::web::decodeAnswer(code);
  if (answer && ticket >= 0) {
    workerSearch.answered(static_cast<std::uint64_t>(ticket), *answer);
  } else {
    workerSearch.fail();
  }
}

// The worker could not start, or stopped.
EMSCRIPTEN_KEEPALIVE void pegleap_solver_failed() {
  workerSearch.fail();
}

// In the worker's copy of the module: a question from the page, as the masks of its holes and
// pegs; 0 for numbers that are no position, which the worker answers as such.
EMSCRIPTEN_KEEPALIVE int pegleap_worker_ask(double holes, double pegs) {
  const std::optional<pegleap::solver::Position> position =
      pegleap::web::positionFromNumbers(holes, pegs);
  if (!position) return 0;
  if (!workerService) {
    workerService = std::make_unique<pegleap::solver::SolverService>(
        pegleap::solver::SolverService::Mode::Stepped);
  }
  workerTicket = workerService->submit(*position);
  const std::vector<std::string_view> wanted = longerBooks.wanted(position->holes);
  booksWanted.assign(wanted.begin(), wanted.end());
  return 1;
}

// After pegleap_worker_ask, called until it gives null: the name of each longer book file (in the
// site's books/) to fetch for the question's board, the first time that board is asked about.
EMSCRIPTEN_KEEPALIVE const char* pegleap_worker_book_wanted() {
  if (booksWanted.empty()) return nullptr;
  bookWanted = std::move(booksWanted.back());
  booksWanted.pop_back();
  return bookWanted.c_str();
}

// Room for the fetched book file's `bytes` bytes, which the worker copies in.
EMSCRIPTEN_KEEPALIVE std::uint8_t* pegleap_worker_book_space(int bytes) {
  return longerBooks.space(static_cast<std::size_t>(std::max(bytes, 0)));
}

// Reads the fetched book into the worker's service: 1 if it is used from the next search on, 0
// if it did not read or covers no more than the book in use.
EMSCRIPTEN_KEEPALIVE int pegleap_worker_take_book() {
  return workerService && longerBooks.take(*workerService) ? 1 : 0;
}

// Searches for about `microseconds`; 1 while there is more to search (the question, or ahead of
// its answer), 0 once the worker may rest.
EMSCRIPTEN_KEEPALIVE int pegleap_worker_step(int microseconds) {
  if (!workerService) return 0;
  workerService->step(std::chrono::microseconds(microseconds));
  return workerService->busy() ? 1 : 0;
}

// The answer to the latest question, as pegleap::web::encodeAnswer gives it; -1 while it is
// searched.
EMSCRIPTEN_KEEPALIVE int pegleap_worker_answer() {
  if (!workerService || workerTicket == 0) return -1;
  const pegleap::solver::SolverService::Reply reply = workerService->poll(workerTicket);
  if (reply.status != pegleap::solver::SolverService::Reply::Status::Ready) return -1;
  return pegleap::web::encodeAnswer(reply.answer);
}

// The board was left: the worker searches nothing more.
EMSCRIPTEN_KEEPALIVE void pegleap_worker_withdraw() {
  if (workerService) workerService->withdraw();
  workerTicket = 0;
}

// The file the save in progress writes; null when no save is in progress.
EMSCRIPTEN_KEEPALIVE const char* pegleap_saving_file() {
  return store.savePending() ? store.savingFile().c_str() : nullptr;
}

// Inside the save's transaction: given the record as it is now (`length` bytes of text in the text
// space; -1 and `present` 0 for none; -1 and `present` 1 for a record that is not text or is too
// large), the text to put, or null to put nothing.
EMSCRIPTEN_KEEPALIVE const char* pegleap_merge(int length, int present) {
  std::optional<std::string> now;
  if (length >= 0 && static_cast<std::size_t>(length) <= received.size()) {
    now = received.substr(0, static_cast<std::size_t>(length));
  }
  received.clear();
  const bool readable = now.has_value() || present == 0;
  std::optional<std::string> text = store.merge(now, readable);
  if (!text) return nullptr;
  merged = std::move(*text);
  return merged.c_str();
}

// After pegleap_merge: the name under which the transaction keeps the damaged record it found,
// before it puts the merged text; null when the record was sound.
EMSCRIPTEN_KEEPALIVE const char* pegleap_set_aside_name() {
  return store.setAsideName().empty() ? nullptr : store.setAsideName().c_str();
}

EMSCRIPTEN_KEEPALIVE void pegleap_saved(int ok) {
  store.saveFinished(ok != 0);
}

// The sound's interleaved 16-bit stereo samples at 44100 frames a second, and how many there are.
EMSCRIPTEN_KEEPALIVE const std::int16_t* pegleap_sound_samples(int sound) {
  if (!game || sound < 0 || sound >= pegleap::kSoundCount) return nullptr;
  return game->sound().samples(static_cast<pegleap::SoundId>(sound)).data();
}

EMSCRIPTEN_KEEPALIVE int pegleap_sound_length(int sound) {
  if (!game || sound < 0 || sound >= pegleap::kSoundCount) return 0;
  return static_cast<int>(game->sound().samples(static_cast<pegleap::SoundId>(sound)).size());
}

}  // extern "C"

int main() {
  // The page starts the game once the store and the fonts are there (pegleap_start).
  return 0;
}
