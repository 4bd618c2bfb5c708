// Building zones open their building's window: the shop for building 6, production otherwise.
// A zone or building that the static data lacks is logged and opens nothing.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "tests/support/ui/RouterWorld.hpp"

namespace {

// Tests that need extra static rows must insert them before calling Boot, so booting is left to
// each test instead of being done in a constructor.
class ZoneWindowsTest : public ::testing::Test {
 protected:
  ui_test::RouterWorld r;
  void Boot() { r.Boot(); }
  bool ShopOpen() { return r.router->shopWindow.Get()->activeSelf(); }
  bool ProductionOpen() { return r.router->productionWindow.Get()->activeSelf(); }
  // A missing progress row counts as locked, and the row is not read unless `exists` is set.
  bool Unlocked(int building) {
    bool exists = false;
    auto row = r.w.Progress().GetRowData<MetricsTypes::Buildings>(building, exists);
    return exists && row->is_production_unlocked == 1;
  }
};

TEST_F(ZoneWindowsTest, TheShopZoneOpensTheShop) {
  Boot();
  engine::LogCapture log;
  r.Zone(2);
  // The log line ties zone 2 to building 6, which is why the shop opens here and building 6 is the
  // one checked for its unlock.
  EXPECT_TRUE(log.Contains("POrB: 6 = 2 ZT 1 ZPID: 2"));
  EXPECT_TRUE(ShopOpen());
  EXPECT_FALSE(ProductionOpen());
  EXPECT_TRUE(Unlocked(6));
}

TEST_F(ZoneWindowsTest, AWorkshopZoneOpensProduction) {
  Boot();
  r.Zone(1);
  EXPECT_TRUE(ProductionOpen());
  EXPECT_FALSE(ShopOpen());
  EXPECT_TRUE(Unlocked(2));
}

TEST_F(ZoneWindowsTest, OtherZonesAndStatusesOpenNothing) {
  Boot();
  r.Zone(2, 2);
  // Same zone as the one that opens the shop, but leaving it must not open the window.
  r.Zone(2, 1, ZoneEvent::Status::Leaved);
  r.Zone(3, 2);
  EXPECT_FALSE(ShopOpen());
  EXPECT_FALSE(ProductionOpen());
}

TEST_F(ZoneWindowsTest, MissingRowsAreLoggedAndOpenNothing) {
  // Two different gaps: zone 90 points at building 99, which has no row, while zone 91 points at
  // building 97, which has a row but no type key. Zone 404 is not inserted at all.
  r.w.world.EditDictionary(
      "INSERT INTO OnLevelZone (id, zone_type, popups_id, PersonOrBuilding_id) VALUES (90, 1, 0, 99);"
      "INSERT INTO OnLevelZone (id, zone_type, popups_id, PersonOrBuilding_id) VALUES (91, 1, 0, 97);"
      "INSERT INTO Buildings (id, name, name_text_id) VALUES (97, 'Shed', 0);");
  Boot();
  struct Case {
    int zone;
    const char* logged;
  };
  for (const Case& c : {Case{404, "ZONE 404: no such zone row"}, Case{90, "ZONE 90: no building row 99"}}) {
    engine::LogCapture log;
    EXPECT_NO_THROW(r.Zone(c.zone));
    EXPECT_TRUE(log.Contains(c.logged)) << c.zone;
  }
  r.Zone(91);  // a building without a type key opens nothing
  EXPECT_FALSE(ShopOpen());
  EXPECT_FALSE(ProductionOpen());
  // A building that opens no window must not be marked as unlocked either.
  EXPECT_FALSE(Unlocked(97));
}

}  // namespace
