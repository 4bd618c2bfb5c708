#pragma once
// A scripted play for the headless runner (`valdra --play FILE`): one step a line, `#` starts a
// comment, blank lines are skipped.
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
//   print                   inventory rows, balances and the loot left by ended searches
//
// A TARGET is an object path ("Windows/ShopWindow/SellButton"), a path with "#N" for its N-th
// child (0-based), or "item:ID" for the first shown icon of item ID, optionally "item:ID in
// PATH" for one below PATH ("money" for the first money icon). LOOT is a list of ID*COUNT for
// items and $AMOUNT for money: "21*2 16*1 $250".
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace play {

struct LootEntry {
  int itemId = 0;      // 0: money
  std::string count;   // the item's count text
  int amount = 0;      // money
};

struct Step {
  enum class Kind { UntilScene, Wait, Tap, DoubleTap, Hold, Drag, Search, Zone, Load, Print };
  Kind kind{};
  int line = 0;
  std::string text;    // the line as written, for the report
  std::string target;  // tap, double tap, hold, drag (from), search (the searched object)
  std::string to;      // drag
  std::string name;    // scene
  double seconds = 0;  // wait, hold
  int id = 0;          // zone
  std::vector<LootEntry> loot;
};

class PlayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws PlayError naming the line for an unknown step or a malformed argument.
std::vector<Step> ParsePlay(const std::string& text);

}  // namespace play
