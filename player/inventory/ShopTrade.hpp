#pragma once
// The shop's two writes, each one progress-store transaction: a purchase charges the price and
// then adds the piece (nothing is added unless the charge went through, nothing is charged
// unless the piece is added), a sale pays for a backpack row and deletes it. The balance,
// GetItem and "ConsumeItem" events reach listeners once the transaction commits. A refusal
// (no room, too little money, a row that is gone or not in the backpack) writes nothing.
class DataManager;
class ObjectsGenerator;
class PlayerData;

namespace ShopTrade {

enum class Result { Done, NoRoom, NoSelection, TooLittleMoney, Refused };

// One piece of the item: needs a free backpack cell and 3 x price in the item's currency
// (hard for premium items, soft otherwise).
Result Buy(PlayerData& player, ObjectsGenerator& items, DataManager& progress, DataManager& dictionary, int itemId);

// The inventory row rowId, read again now: only a backpack row of a sellable item (strength
// type other than 5) is sold, for price x count rounded up in soft currency.
Result Sell(PlayerData& player, DataManager& progress, DataManager& dictionary, int rowId);

}  // namespace ShopTrade
