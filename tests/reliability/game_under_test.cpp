// Launching the game headless and watching its store.
#include "game_under_test.hpp"

namespace pegleap::reliability {

void WatchedStore::open(const std::string& fileName, IniAccess access) {
  open_ = true;
  fileName_ = fileName;
  file_.open(fileName, access);
}

long WatchedStore::readNumber(const std::string& section, const std::string& key, long fallback) {
  ++reads_;
  return file_.readNumber(section, key, fallback);
}

void WatchedStore::writeNumber(const std::string& section, const std::string& key, long value) {
  writes_.push_back({fileName_, section, key, value});
  file_.writeNumber(section, key, value);
}

bool WatchedStore::close() {
  open_ = false;
  return file_.close();
}

GameUnderTest::GameUnderTest(std::filesystem::path storage) : storage_(std::move(storage)) {
  launch();
}

GameUnderTest::~GameUnderTest() {
  shutDown();
}

void GameUnderTest::shutDown() {
  // Torn down in the reverse of launch order, since each part holds references to those built
  // before it.
  game_.reset();
  runtime_.reset();
  store_.reset();
  facilities_.reset();
}

void GameUnderTest::launch() {
  shutDown();
  ++launches_;
  facilities_ = std::make_unique<HeadlessFacilities>();
  store_ = std::make_unique<WatchedStore>(storage_);
  runtime_ = std::make_unique<Runtime>(Facilities{*facilities_, *facilities_, *store_});
  runtime_->setDialogServer(facilities_.get());
  runtime_->onScreenEntered = [this](const std::string& name) { entered_.push_back(name); };
  game_ = std::make_unique<Game>(*runtime_);
  // The daily puzzle of a fixed day, so that a stream plays the same game whenever it runs.
  game_->setToday([] { return CalendarDay{2027, 1, 4}; });
  game_->start();
}

std::vector<std::string> GameUnderTest::takeEntered() {
  std::vector<std::string> entered;
  entered.swap(entered_);
  return entered;
}

}  // namespace pegleap::reliability
