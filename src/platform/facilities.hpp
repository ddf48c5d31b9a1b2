// The facilities the game reaches the platform through: sound, the banner, the INI store. Dialogs
// are the runtime's own (runtime.hpp), since what runs after the answer is held there.
#pragma once

#include <optional>
#include <string>

namespace pegleap {

// The game's list of sounds, by number.
enum class SoundId { Fon = 0, Chpok = 1, Button = 2 };
inline constexpr int kSoundCount = 3;

constexpr const char* soundName(SoundId sound) {
  switch (sound) {
    case SoundId::Fon: return "Fon";
    case SoundId::Chpok: return "Chpok";
    case SoundId::Button: return "button";
  }
  return "?";
}

class Sound {
 public:
  virtual ~Sound() = default;
  virtual void play(SoundId sound) = 0;
  virtual void loop(SoundId sound) = 0;
  // Stops every playing instance of the sound.
  virtual void stop(SoundId sound) = 0;
  // The player's sound switch: while muted the game plays and stops its sounds as ever, and the
  // platform lets none of them be heard.
  virtual void setMuted(bool muted) { (void)muted; }
};

// Advert banners by number; the game uses banner 0 only. Show and hide are idempotent.
class Banner {
 public:
  virtual ~Banner() = default;
  virtual void show(int banner, int x, int y) = 0;
  virtual void hide(int banner) = 0;
};

// How an access uses the store: to read only, or to read and then maybe write. An update takes
// turns with other copies of the game from its open to its close; a read needs no turn, since
// every save replaces the file whole in one step.
enum class IniAccess { Read, Update };

// A small INI file in the game's storage. Every access opens it, reads or writes numbers and
// closes it; close makes what was written durable. Nothing here ever throws: a file that cannot
// be read reads as empty and is never saved over, and a save that fails leaves the old file as
// it was and says so.
class IniStore {
 public:
  virtual ~IniStore() = default;
  virtual void open(const std::string& fileName, IniAccess access) = 0;
  // The whole number under section and key, or fallback when the file, section or key is
  // absent or the value is not a whole number.
  virtual long readNumber(const std::string& section, const std::string& key, long fallback) = 0;
  // Only in an update.
  virtual void writeNumber(const std::string& section, const std::string& key, long value) = 0;
  // Only in an update: writes value under section and key unless what is stored there at the
  // moment of saving is already a count from 1 to value. For a count that only falls (a best
  // result), which another copy of the game may have lowered since this access read it. Where
  // the access reads what is stored at that moment (the desktop's, inside its lock) it is a
  // plain write.
  virtual void writeLowerNumber(const std::string& section, const std::string& key, long value) {
    writeNumber(section, key, value);
  }
  // Gives whether what was written is kept: false when a save failed, true when it succeeded or
  // there was nothing to save.
  virtual bool close() = 0;
  // Once, after the save that did it: the name under which a damaged file was set aside so that
  // a new one could be started, for the player to be told.
  virtual std::optional<std::string> takeSetAside() { return std::nullopt; }
};

struct Facilities {
  Sound& sound;
  Banner& banner;
  IniStore& ini;
};

}  // namespace pegleap
