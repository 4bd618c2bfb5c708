// The two older inventory panels: their fill of an empty inventory (all or nothing, known items
// only), their grid and header, and an eat that changes the icon but never the row.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>

#include "player/windows/PickupFull.hpp"
#include "player/windows/ShowInventorySimple.hpp"
#include "tests/support/player/WindowsWorld.hpp"

using namespace player_test;

namespace {

// Runs the two older panels against a real progress database and reads the outcome from three
// sides. A test boots one panel, prepares rows or settings, and then calls Show, which draws the
// grid and, on an empty inventory, triggers the fill. Panel actions work on selectedItem, which
// the tests set directly to an icon's object instead of tapping. StoredRows then gives what the
// database holds, Rows the cache, and CellItems the drawn cells.
constexpr int kMeat = 21;
constexpr int kCap = 75;
constexpr int kMap = 84;
constexpr int kNails = 3;

// object stays null until Boot has run, and Grid and Title dereference it, so Boot has to come
// first in each test.
class OlderPanelsTest : public ::testing::Test {
 protected:
  WindowsWorld w;
  engine::GameObject* object = nullptr;

  // The panel type is a template argument because both panels are tested on the same layout. The
  // world has to be booted before the layout is added to it.
  template <class Panel>
  Panel* Boot() {
    w.BootWindows();
    // Named as the older panel's own paths expect ("InventoryWindow/Filter switches").
    object = w.AddLayout("InventoryWindow");
    return object->AddComponent<Panel>();
  }
  engine::GameObject* Grid() const { return WindowLookup::FindUnder(*object, "Inventory/Scroll View/Viewport/Content", true); }
  std::string Title() const {
    return WindowLookup::FindUnder(*object, "Inventory/Inventory title", true)->GetComponent<engine::TextMesh>()->text;
  }
  // Matches on the row id and not the item id, because a test may hold two stacks of the same
  // item. Icons that are destroyed or carry no row are skipped, and null means that the row has no
  // live icon.
  DragHandler* IconOfRow(int rowId) {
    for (auto* go : w.world.engine.FindGameObjectsWithTag("Item Object"))
      if (auto* dh = go->GetComponent<DragHandler>(); dh && go->IsAlive() && dh->rowData && dh->rowData->id == rowId)
        return dh;
    return nullptr;
  }
};

TEST_F(OlderPanelsTest, PickupFullFillsAnEmptyInventoryWithThirtyKnownItems) {
  // Ids 10 to 79 missing: the fill must still write only items the static data holds.
  w.world.EditDictionary("DELETE FROM Equipment WHERE id BETWEEN 10 AND 79;");
  auto* panel = Boot<PickupFull>();
  w.Show(object);
  const auto rows = w.StoredRows();
  // Thirty rows drawn from at most nine item ids must contain repeats, so the fill writes a
  // separate row of count 1 for each pick and does not stack them.
  ASSERT_EQ(rows.size(), 30u);
  for (const auto& [item, count, placement] : rows) {  // weapons among them go to their slots
    EXPECT_GE(item, 1);
    EXPECT_LE(item, 9);
    EXPECT_EQ(count, "1");
  }
  EXPECT_EQ(WindowsWorld::CellItems(Grid()).size(), 40u) << "always 40 cells";
  // The header counts stored rows, including those that went to weapon slots and have no cell in
  // the grid.
  EXPECT_EQ(Title(), "РЮКЗАК    <color=#E1B155>30</color>/40");
  EXPECT_FALSE(panel->isScriptDisabled);

  // Not again on the next showing: the inventory is no longer empty.
  w.Hide(object);
  EXPECT_TRUE(WindowLookup::LiveChildren(*Grid()).empty()) << "hiding empties the grid";
  w.Show(object);
  EXPECT_EQ(w.StoredRows().size(), 30u);
}

TEST_F(OlderPanelsTest, AFillThatFailsPartWayAddsNothing) {
  Boot<PickupFull>();
  {
    SQLite::Database db(w.world.ProgressFile(), SQLite::OPEN_READWRITE);
    // The condition looks at the table before each insert, so ten rows go in and the eleventh
    // aborts. An empty table afterwards proves that the first ten were rolled back. The inner
    // scope closes this second connection before the panel writes.
    db.exec("CREATE TRIGGER refuse BEFORE INSERT ON Inventory WHEN (SELECT COUNT(*) FROM Inventory) >= 10 "
            "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  }
  engine::LogCapture capture;
  w.Show(object);
  EXPECT_TRUE(w.StoredRows().empty());
  EXPECT_TRUE(w.Rows().empty()) << "the cache too";
  EXPECT_TRUE(capture.Contains("nothing added"));
  EXPECT_EQ(WindowsWorld::CellItems(Grid()).size(), 40u) << "the panel still draws";
}

TEST_F(OlderPanelsTest, ShowInventorySimpleStartsAnEmptyInventoryWithTheInitialItems) {
  auto* panel = Boot<ShowInventorySimple>();
  // Set before Show, because the fill happens on showing. The unknown id is skipped without
  // stopping the fill, so kMeat after it still arrives.
  G::O->Variables->initialItems = {kNails, 9999, kMeat};  // 9999 has no static row
  w.Show(object);
  EXPECT_EQ(w.StoredRows(), (std::vector<std::tuple<int, std::string, int>>{{kNails, "1", 0}, {kMeat, "1", 0}}));
  // A 0 stands for an empty cell: two items and six empty cells make the eight of this panel.
  EXPECT_EQ(WindowsWorld::CellItems(Grid()), (std::vector<int>{kNails, kMeat, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Title(), "РЮКЗАК    <color=#E1B155>2</color>/8");
  (void)panel;
}

TEST_F(OlderPanelsTest, PickupFullCountsEveryRowAndFiltersByColourDigitOnly) {
  auto* panel = Boot<PickupFull>();
  // These three rows have a placement other than 0, so they count in the header (3 + 2 = 5) but
  // get no cell in the grid.
  w.AddRow(kCap, "1", 1);
  w.AddRow(77, "1", 2);
  w.AddRow(78, "1", 4);
  w.AddRow(kCap, "1");  // a helmet in the backpack shows here
  w.AddRow(kNails, "2");
  w.Show(object);
  EXPECT_EQ(Title(), "РЮКЗАК    <color=#E1B155>5</color>/40");
  auto cells = WindowsWorld::CellItems(Grid());
  EXPECT_EQ(std::vector<int>(cells.begin(), cells.begin() + 2), (std::vector<int>{kCap, kNails}));
  panel->redrawInventoryItems(1);  // the cap's colour
  w.Frame();
  cells = WindowsWorld::CellItems(Grid());
  // The filtered-out nails lose their cell and no empty one replaces it, so 40 becomes 39.
  EXPECT_EQ(cells.size(), 39u);
  EXPECT_EQ(cells.front(), kCap);
}

TEST_F(OlderPanelsTest, EatChangesTheIconButNeverTheRow) {
  auto* panel = Boot<ShowInventorySimple>();
  // Two stacks cover both outcomes: eating from 3 leaves an icon showing 2, while eating from 1
  // removes the icon.
  const auto meat = w.AddRow(kMeat, "3");
  const auto single = w.AddRow(kMeat, "1");
  w.player->food = 10;
  w.Show(object);
  DragHandler* icon = IconOfRow(meat->id);
  panel->selectedItem = &icon->gameObject();
  w.sent.Clear();
  panel->eatSelectedItem();
  EXPECT_FLOAT_EQ(icon->countValue, 2);
  EXPECT_EQ(meat->count, "3") << "the shared row keeps its count";
  DragHandler* last = IconOfRow(single->id);
  panel->selectedItem = &last->gameObject();
  panel->eatSelectedItem();
  w.Frame();
  EXPECT_FALSE(IconOfRow(single->id));
  EXPECT_EQ(w.StoredRows(), (std::vector<std::tuple<int, std::string, int>>{{kMeat, "3", 0}, {kMeat, "1", 0}}));
  // Eating here does not feed the player either: food keeps its starting 10 and no status goes
  // out.
  EXPECT_FLOAT_EQ(w.player->food, 10);
  EXPECT_TRUE(w.sent.statuses.empty());
}

TEST_F(OlderPanelsTest, SplitAndDeleteWriteAndPermanentItemsGoInPickupFull) {
  auto* panel = Boot<PickupFull>();
  const auto map = w.AddRow(kMap, "1");
  const auto nails = w.AddRow(kNails, "5");
  w.Show(object);
  panel->selectedItem = &IconOfRow(nails->id)->gameObject();
  panel->splitSelectedItem();
  // Five does not halve evenly, so the split stores whole counts of 2 and 3, and the sum stays 5.
  EXPECT_EQ(w.StoredRows(), (std::vector<std::tuple<int, std::string, int>>{
                                {kMap, "1", 0}, {kNails, "2", 0}, {kNails, "3", 0}}));
  panel->selectedItem = &IconOfRow(map->id)->gameObject();
  // Cleared after the split so that the single ConsumeItem counted below can come only from the
  // delete.
  w.sent.Clear();
  panel->deleteSelectedItem();
  w.Frame();
  EXPECT_EQ(w.StoredRows().size(), 2u);
  EXPECT_EQ(w.sent.Count("ConsumeItem"), 1);
}

TEST_F(OlderPanelsTest, ShowInventorySimpleSaysWhenNothingIsSelected) {
  auto* panel = Boot<ShowInventorySimple>();
  // Gives a wrongly executed delete something to remove, and keeps the inventory non-empty so that
  // no initial fill changes the count.
  w.AddRow(kNails, "1");
  w.Show(object);
  engine::LogCapture capture;
  panel->deleteSelectedItem();
  EXPECT_TRUE(capture.Contains("NO SELECTED ITEM"));
  EXPECT_EQ(w.StoredRows().size(), 1u);
}

TEST_F(OlderPanelsTest, AFailedSplitInAnOlderPanelChangesNothing) {
  auto* panel = Boot<ShowInventorySimple>();
  const auto nails = w.AddRow(kNails, "4");
  w.Show(object);
  {
    SQLite::Database db(w.world.ProgressFile(), SQLite::OPEN_READWRITE);
    // Installed after AddRow, which needs an insert itself. A split has to shrink the old row and
    // insert a new one; with the insert refused, the stored count, the cached row and the icon
    // must all still say 4.
    db.exec("CREATE TRIGGER refuse BEFORE INSERT ON Inventory BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  }
  DragHandler* icon = IconOfRow(nails->id);
  panel->selectedItem = &icon->gameObject();
  panel->splitSelectedItem();
  w.Frame();
  EXPECT_EQ(w.StoredRows(), (std::vector<std::tuple<int, std::string, int>>{{kNails, "4", 0}}));
  EXPECT_EQ(nails->count, "4");
  EXPECT_FLOAT_EQ(icon->countValue, 4);
}

}  // namespace
