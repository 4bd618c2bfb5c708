#pragma once
// A new backpack row of one item, never merged into an existing one, with no events: what the
// item factory's GenerateInventoryItem writes. The first run seeds the starting items through
// this until that factory is on the global object; the factory can write its rows through it too.
class DataManager;

// Inserts {item_id, count, placement 0} and returns the id the store assigned.
int InsertBackpackRow(DataManager& progress, int itemId, float count);
