#pragma once
// The rules of the inventory window's backpack grid, stats and texts, apart from the objects:
// which cells a filter keeps, how a stack splits, how a stat readout moves, the money text.
#include <optional>
#include <string>

#include "foundation/data/records/DictItems.hpp"

namespace GridRules {

// Why a backpack cell with an icon is taken out of the grid, in the order the checks run.
enum class CellFate {
  Keep,
  Wearable,        // place types 1 to 6 and 8 never show in the grid
  FilterMismatch,  // neither the place type nor the colour digit is the filter ("DO DEST 1")
  WeaponFilter,    // place type 11 or more shows only under filters 0 and 3 ("DO DEST 2")
};
CellFate FateOf(int placeType, int coloreTypeDigit, int filterType);

// A stack split in two: `kept` stays on the old row (worn fraction included), `split` goes to
// the new one, at full durability. None for a count that cannot split (1 or less, not finite).
struct Split {
  float kept = 0;
  float split = 0;
  bool forceBadge = false;  // the new stack holds more than one
};
std::optional<Split> SplitStack(float count);

// The arrow of a stat readout against the value shown before.
enum class Arrow { Hidden, Up, Down };
Arrow ArrowFor(int previous, int next);
// Whether the item changes stat k (1 attack, 2 speed, 3 shooting, 4 health): its factor is
// neither 1 nor 0.
bool Influences(const DictTypes::Equipment& item, int k);

// Money as shown: the plain number with one "." before its last three characters when the
// text is longer than three (12500 shows 12.500, 1234567 shows 1234.567, 999 stays 999).
std::string MoneyText(int amount);
// The same for a stored balance, which may hold a fraction: the shortest decimal text that reads
// back as the same number, in plain digits whatever its size (no exponent, no separators, '.' as
// the point in every locale), whole values without decimals; then the same one "." (12.5 is
// written 12.5 and shows 1.2.5). A balance that is not a number, or infinite, shows "0".
std::string MoneyText(double amount);

}  // namespace GridRules
