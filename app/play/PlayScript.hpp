#pragma once
// A scripted play for the headless runner (`valdra --play FILE`): one step a line, blank lines
// are skipped, `#` at the start of a line or after a space starts a comment (directly after a
// name it is a child index, below).
//
//   until-scene NAME        run until NAME is the active scene (at most 60 s of game time)
//   wait SECONDS            run the game for that long
//   tap TARGET              a tap on the target's centre
//   doubletap TARGET        two taps 0.25 s apart
//   hold TARGET SECONDS     press, hold still, release
//   drag TARGET -> TARGET   press, hold 0.25 s, move there in 8 frames, release
//   search PATH : LOOT      a search of that object ends: ShowWindow with this loot list
//   zone ID                 the survivor reaches building zone ID (ZoneEvent Reached, type 1)
//   load SCENE              the game's scene switch to SCENE
//   print                   the scene, vitals, balances, the bag's cells, the inventory rows and
//                           the loot left by ended searches
//
// A TARGET is an object path ("Windows/ShopWindow/SellButton"), a path with "#N" for its N-th
// child (0-based), or "item:ID" for the first shown icon of item ID, optionally "item:ID in
// PATH" for one below PATH ("money" for the first money icon). LOOT is a list of ID*COUNT for
// items and $AMOUNT for money: "21*2 16*1 $250". Numbers are plain decimals (no sign, exponent
// or hexadecimal); SECONDS are at most kMaxSeconds.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace play {

// The longest wait or hold a play may ask for, in game seconds: an hour.
constexpr double kMaxSeconds = 3600.0;

struct LootEntry {
  int itemId = 0;      // 0: money
  std::string count;   // the item's count text
  int amount = 0;      // money
};

struct Step {
  enum class Kind { UntilScene, Wait, Tap, DoubleTap, Hold, Drag, Search, Zone, Load, Print };
  Kind kind{};
  int line = 0;
  std::string text;    // the line as written (without its comment), for the report
  std::string target;  // tap, double tap, hold, drag (from), search (the searched object)
  std::string to;      // drag
  std::string name;    // scene
  double seconds = 0;  // wait, hold
  int id = 0;          // zone
  std::vector<LootEntry> loot;
};

// A play that cannot be read. line() is the play's line, 0 for the file as a whole.
class PlayError : public std::runtime_error {
 public:
  PlayError(int line, const std::string& what) : std::runtime_error(what), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Throws PlayError naming the line for an unknown step or a malformed argument.
std::vector<Step> ParsePlay(const std::string& text);
// Reads and parses the play file at path; a missing, unreadable or directory path throws
// PlayError with line 0.
std::vector<Step> LoadPlay(const std::string& path);

}  // namespace play
