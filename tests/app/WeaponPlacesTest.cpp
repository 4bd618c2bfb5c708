// The bundled weapons carry their weapon slot as place type, the slot their gun type sends them
// to: the grid's filters, the double tap, the shop's tabs and the stats readout treat them as
// slot items, and a death, which takes place types 0 and 7, leaves them with the survivor.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "engine/core/Paths.hpp"
#include "player/inventory/Placement.hpp"

TEST(WeaponPlaces, EveryBundledWeaponHasTheSlotOfItsGunTypeAsPlaceType) {
  SQLite::Database db((engine::DatabaseDir() / "dictionary.db").string(), SQLite::OPEN_READONLY);
  SQLite::Statement q(db, "SELECT id, gun_type, place_type FROM Equipment WHERE gun_type <> 0 ORDER BY id");
  int weapons = 0;
  while (q.executeStep()) {
    ++weapons;
    const int id = q.getColumn(0).getInt(), gunType = q.getColumn(1).getInt(), placeType = q.getColumn(2).getInt();
    SCOPED_TRACE("item " + std::to_string(id) + ", gun_type " + std::to_string(gunType));
    EXPECT_NE(Placement::WeaponSlotFor(gunType), 0);  // a gun type with a slot
    EXPECT_EQ(placeType, Placement::WeaponSlotFor(gunType));
  }
  EXPECT_GE(weapons, 7);  // knife, pistol, rifle, grenade, axe, throwing knife, shotgun
}
