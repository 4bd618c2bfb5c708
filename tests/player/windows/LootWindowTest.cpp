// The full loot window: loot sits in three cells above the backpack grid and is moved by drags
// (here: the icons are put where a drop puts them). Nothing reaches the inventory until the
// close, except money; a take-all or close is one transaction; the window closes once per
// search; a grid redraw keeps the loot where it was.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "player/cells/DragHandler.hpp"
#include "player/cells/Slot.hpp"
#include "player/windows/ShowInventory.hpp"
#include "tests/support/player/LootWorld.hpp"

namespace player_test {
namespace {

using Row = std::tuple<int, std::string, int>;  // item, count, placement
using Left = std::vector<LootTuple>;

class LootWindowTest : public ::testing::Test {
 public:
  LootWorld w;
  ShowInventory* window = nullptr;
  engine::GameObject* lootContent = nullptr;
  engine::GameObject* grid = nullptr;
  engine::GameObject* chest = nullptr;

  // Runs after every test, so a test that passes its own checks still fails if w.storedLeftovers
  // is not zero.
  void TearDown() override { EXPECT_EQ(w.storedLeftovers, 0); }
  void SetUp() override {
    w.BootLoot();
    auto* windows = w.world.engine.CreateObject("Windows");
    auto* go = w.world.engine.CreateObject("PickupFull", windows);
    // The object is inactive while the component is added and its handles are set, so the window
    // starts hidden and pickupItems is what shows it.
    go->SetActive(false);
    lootContent = w.world.engine.CreateObject("itemsContent", go);
    auto* scroll = w.world.engine.CreateObject("Scroll View", go);
    auto* viewport = w.world.engine.CreateObject("Viewport", scroll);
    grid = w.world.engine.CreateObject("Content", viewport);
    window = go->AddComponent<ShowInventory>();
    window->itemsContent = engine::Handle<engine::GameObject>(lootContent);
    window->invetoryContent = engine::Handle<engine::GameObject>(grid);
    chest = w.world.engine.CreateObject("Chest");
    w.Progress().SetVariable("wood_rubles", 100);
    // Drops what the set-up itself left in w.sent, such as traces of the 100 roubles, so that
    // later checks see the test's own effects.
    w.sent.Clear();
  }

  // Opens a search on the chest and builds the grid if it has no live cells. A test that calls
  // Open again keeps its old grid unless it destroys the cells first. Rows must be added with
  // AddRow before this call to get an icon.
  void Open(std::vector<std::shared_ptr<MetricsTypes::Inventory>> rows) {
    window->pickupItems(LootWorld::Search(std::move(rows), chest));
    // The grid as a redraw leaves it: one cell per backpack cell, stored rows first.
    if (Alive(grid).empty()) {
      for (int i = 0; i < 8; ++i) {
        auto* cell = w.factory->GenerateSlotObject(0);
        cell->SetParent(grid, false);
      }
      auto cells = Alive(grid);
      std::size_t i = 0;
      // Rows with placement 0 fill the cells from the first one on, in row order. With seven such
      // rows the icons take GridCell(0) to GridCell(6), and GridCell(7) is the free one. Rows past
      // the eighth cell get no icon.
      for (const auto& row : w.Rows())
        if (row->placement == 0 && i < cells.size())
          w.factory->GenerateItemObject(row->id, nullptr, false, false)->SetParent(cells[i++], false);
    }
    w.world.Frames(1);
  }
  // Leaves out children that are destroyed but still listed under the parent, so an index counts
  // live children and a removed icon reads as absent without waiting for a frame.
  static std::vector<engine::GameObject*> Alive(engine::GameObject* parent) {
    std::vector<engine::GameObject*> out;
    for (std::size_t i = 0; i < parent->childCount(); ++i)
      if (parent->GetChild(i)->IsAlive()) out.push_back(parent->GetChild(i));
    return out;
  }
  // The index is a position among live cells, and at() throws when there is no such cell, which
  // ends the test rather than reading past the end.
  engine::GameObject* LootCell(int k) { return Alive(lootContent).at(k); }
  engine::GameObject* GridCell(int k) { return Alive(grid).at(k); }
  static engine::GameObject* IconIn(engine::GameObject* cell) {
    for (auto* child : Alive(cell))
      if (child->GetComponent<DragHandler>()) return child;
    return nullptr;
  }
  // A drop: the icon now sits in the cell.
  void Drag(engine::GameObject* from, engine::GameObject* to) {
    // The drop is a plain change of parent and does not swap: an icon already in the target cell
    // stays there. Swaps in the tests therefore move the loot out first and the stored icon into
    // the emptied cell second.
    engine::GameObject* icon = IconIn(from);
    ASSERT_TRUE(icon);
    icon->SetParent(to, false);
    w.world.Frames(1);
  }
  // Puts an icon in mid-drag: it hangs under the window's parent, in no cell at all, and
  // startParent is the one record of where it came from. A close or redraw in this state has to
  // decide by startParent.
  void Lift(engine::GameObject* from) {
    engine::GameObject* icon = IconIn(from);
    ASSERT_TRUE(icon);
    icon->GetComponent<DragHandler>()->startParent = engine::Handle<engine::GameObject>(from);
    icon->SetParent(window->gameObject().parent(), true);
  }
  // For money that can be credited: it expects the cell to be empty right after the click, with no
  // frame in between. A refused credit leaves the icon in place, so that test clicks the handler
  // directly.
  void TapMoney(int k) {
    engine::GameObject* icon = IconIn(LootCell(k));
    ASSERT_TRUE(icon);
    auto* h = icon->GetComponent<DragHandler>();
    ASSERT_TRUE(h->isMoneyItem);
    h->ObjectClick();
    EXPECT_EQ(IconIn(LootCell(k)), nullptr);  // it flies away
  }
  // What a grid redraw does to the icons, with the loot windows' hooks around it.
  void Sweep() {
    // The order matters: the loot's places can be noted only while the icons still exist, and the
    // loot can be drawn again only once the tagged icons are destroyed.
    ShowInventory::KeepLootBeforeSweep(w.world.engine);
    for (auto* go : w.world.engine.FindGameObjectsWithTag("Item Object")) w.world.engine.Destroy(go);
    ShowInventory::RedrawLootAfterSweep(w.world.engine);
  }
  // A float is exact enough for the small sums here, but near the int limit its steps are 128
  // wide, so 2147483637 and 2147483647 would compare equal. The range tests read w.Variable
  // instead.
  float Money() { return static_cast<float>(w.Variable("wood_rubles")); }
  // Expects exactly one end of search so far, so a test with several searches must clear
  // w.endSearches first. It then closes and takes all once more on the closed window, which must
  // change nothing.
  void ExpectClosedOnce() {
    EXPECT_EQ(w.endSearches.size(), 1u);
    EXPECT_FALSE(window->gameObject().activeSelf());
    EXPECT_FALSE(G::O->Variables->lockClicks);
    const auto rows = w.StoredRows();
    window->closePickup();
    window->pickAll();
    // Eight frames outlast the 0.5 s delay of a take-all, so a close wrongly scheduled by the
    // extra pickAll would show up here.
    w.world.Frames(8);
    EXPECT_EQ(w.endSearches.size(), 1u);
    EXPECT_EQ(w.StoredRows(), rows);
  }
};

// Item 9999 gets no cell although it is third in the list, so the third cell goes to item 4. Item
// 5 finds the cells full and is held back behind 9999.
TEST_F(LootWindowTest, OpeningFillsThreeLootCellsAndHoldsTheRestBack) {
  Open({LootWorld::Loot(3, "1"), LootWorld::Money(50), LootWorld::Loot(9999, "1"), LootWorld::Loot(4, "2"),
        LootWorld::Loot(5, "1")});
  EXPECT_TRUE(window->gameObject().activeSelf());
  EXPECT_TRUE(G::O->Variables->lockClicks);
  ASSERT_EQ(Alive(lootContent).size(), 3u);
  for (int k = 0; k < 3; ++k) {
    auto* h = IconIn(LootCell(k))->GetComponent<DragHandler>();
    EXPECT_EQ(h->isMoneyItem, k == 1);
    EXPECT_EQ(h->isDraggable, k != 1);
    EXPECT_FLOAT_EQ(LootCell(k)->GetComponent<Slot>()->slotScale, 1.4f);
  }
  // dropItems follows the cells and not the list: index 2 is item 4, which was fourth in the
  // search.
  EXPECT_EQ(window->dropItems[2]->item_id, 4);
  window->closePickup();
  ASSERT_EQ(w.endSearches.size(), 1u);
  // Untouched: third, second, first, then what was held back, in list order.
  EXPECT_EQ(w.endSearches[0], (Left{{4, 0, "2"}, {0, 50, "50"}, {3, 0, "1"}, {9999, 0, "1"}, {5, 0, "1"}}));
  EXPECT_EQ(w.endSearchObjects[0].Get(), chest);
  EXPECT_TRUE(w.StoredRows().empty());
  ExpectClosedOnce();
}

// Each case starts from the same loot: cell 0 holds 3 x1, cell 1 holds 5 x1 and cell 2 holds 3 x2.
// Whatever stays in the loot cells comes back from the third cell to the first, which fixes the
// order of each expected list.
TEST_F(LootWindowTest, ClosingTakesLootFromTheBackpackAndGivesBackWhatIsInTheLootCells) {
  struct Case {
    const char* name;
    std::vector<Row> held;  // stored before opening
    // The lambdas capture nothing and get the fixture as an argument, so the table can be built
    // before any search is open.
    std::function<void(LootWindowTest&)> act;
    std::vector<Row> rows;
    float money;
    Left left;
  } cases[] = {
      {"two loot items of one kind into the backpack: one row, written at the close",
       {},
       [](LootWindowTest& t) {
         t.Drag(t.LootCell(0), t.GridCell(0));
         // The two stacks of item 3 lie in different grid cells, yet the close adds them up: 1 + 2
         // gives the single row {3, "3", 0}.
         t.Drag(t.LootCell(2), t.GridCell(1));
         EXPECT_TRUE(t.w.StoredRows().empty());
       },
       {{3, "3", 0}},
       100,
       {{5, 0, "1"}}},
      {"a stored item dragged into a loot cell becomes loot",
       {{4, "2", 0}},
       [](LootWindowTest& t) {
         // Grid cell 0 holds the stored 4, so the loot goes to cell 1. The stored icon then ends
         // in loot cell 0, which is why the 4 loses its row and comes last in the returned loot.
         t.Drag(t.LootCell(0), t.GridCell(1));
         t.Drag(t.GridCell(0), t.LootCell(0));
       },
       {{3, "1", 0}},
       100,
       {{3, 0, "2"}, {5, 0, "1"}, {4, 0, "2"}}},
      {"a stored row of the same item swapped for its loot: neither merges into the other",
       {{3, "2", 0}},
       [](LootWindowTest& t) {
         // Both stacks are item 3, so a merge by item alone would go wrong here. The stored 2 must
         // leave and the loot 1 must arrive as its own row, with "1" and not "3" as the count.
         t.Drag(t.LootCell(0), t.GridCell(1));
         t.Drag(t.GridCell(0), t.LootCell(0));
       },
       {{3, "1", 0}},
       100,
       {{3, 0, "2"}, {5, 0, "1"}, {3, 0, "2"}}},
      {"under the finger from a backpack cell: taken", {},
       [](LootWindowTest& t) {
         // The icon is first dropped in the grid and then lifted from there, so its startParent is
         // a backpack cell and it counts as taken although it is in no cell at the close.
         t.Drag(t.LootCell(1), t.GridCell(3));
         t.Lift(t.GridCell(3));
       },
       {{5, "1", 0}}, 100, {{3, 0, "2"}, {3, 0, "1"}}},
      {"under the finger from its loot cell: given back", {},
       [](LootWindowTest& t) { t.Lift(t.LootCell(2)); }, {}, 100, {{3, 0, "2"}, {5, 0, "1"}, {3, 0, "1"}}},
      {"into an equipment slot: taken", {},
       [](LootWindowTest& t) {
         // The slot lies outside both the grid and the loot cells. The item still counts as taken,
         // and its row is expected with placement 0 although the slot's itemPlacing is 1.
         auto* slotObject = t.w.world.engine.CreateObject("Helmet slot", &t.window->gameObject());
         slotObject->SetTag("ItemSlot");
         auto* slot = slotObject->AddComponent<Slot>();
         slot->slotType = 1;
         slot->itemPlacing = 1;
         t.Drag(t.LootCell(1), slotObject);
       },
       {{5, "1", 0}}, 100, {{3, 0, "2"}, {3, 0, "1"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LootWindowTest& t = *this;
    // The cases share one fixture, so rows, grid cells and recorded searches of the previous case
    // are removed first. With the old cells gone, Open builds a new grid that shows this case's
    // held rows.
    for (auto& r : w.Rows()) w.Progress().DeleteRowData<MetricsTypes::Inventory>(r->id);
    for (auto* cell : Alive(grid)) w.world.engine.Destroy(cell);
    w.world.Frames(1);
    for (const auto& [item, count, placement] : c.held) w.AddRow(item, count, placement);
    w.endSearches.clear();
    Open({LootWorld::Loot(3, "1"), LootWorld::Loot(5, "1"), LootWorld::Loot(3, "2")});
    c.act(t);
    w.rowsAtEndSearch.clear();
    // Recording is switched on just for this close, so the list has one entry: the number of rows
    // present when the end of the search was heard, for example 0 when everything is given back.
    w.countRowsAtEndSearch = true;
    window->closePickup();
    w.countRowsAtEndSearch = false;
    EXPECT_EQ(w.StoredRows(), c.rows);
    EXPECT_EQ(Money(), c.money);
    ASSERT_EQ(w.endSearches.size(), 1u);
    EXPECT_EQ(w.rowsAtEndSearch, std::vector<std::size_t>{c.rows.size()});  // heard once the close is committed
    EXPECT_EQ(w.endSearches[0], c.left);
    ExpectClosedOnce();
  }
}

// The tap brings 100 + 250 = 350 at once. The take-all and the close that follow must neither
// credit the 250 again nor return it as loot.
TEST_F(LootWindowTest, TappedMoneyIsCreditedOnceAndNeverComesBack) {
  Open({LootWorld::Money(250), LootWorld::Loot(3, "1")});
  TapMoney(0);
  EXPECT_EQ(Money(), 350);
  window->pickAll();
  // Closes at once instead of waiting for the take-all's delayed close; the search still ends a
  // single time.
  window->closePickup();
  EXPECT_EQ(Money(), 350);
  ASSERT_EQ(w.endSearches.size(), 1u);
  EXPECT_TRUE(w.endSearches[0].empty());
  EXPECT_EQ(w.StoredRows(), (std::vector<Row>{{3, "1", 0}}));
}

// Six rows of item 2 and one of item 4 leave one free cell of eight, and the loot 3 is dragged
// into it before the take-all.
TEST_F(LootWindowTest, TakeAllTakesWhatFitsCountingLootInBackpackCellsAndLeavesStoredRowsTheirOwn) {
  for (int i = 0; i < 6; ++i) w.AddRow(2, "1");
  w.AddRow(4, "5");  // 7 of 8 cells used
  Open({LootWorld::Loot(3, "1"), LootWorld::Money(40), LootWorld::Loot(5, "2")});
  Drag(LootCell(0), GridCell(7));  // the loot 3 into the last free cell
  // Grid cell 6 now looks empty, but the stored 4 keeps its claim to a place: 6 + 1 + the loot 3
  // makes 8, so the 5 must not go there.
  Drag(GridCell(6), LootCell(0));  // the stored 4 into the loot cell it left
  window->pickAll();
  // The 3 sits in a backpack cell, so no cell is free for the 5; money is credited at once.
  EXPECT_EQ(Money(), 140);
  w.world.Frames(2);
  EXPECT_EQ(w.endSearches.size(), 0u);
  w.world.Frames(5);  // 0.5 s later the window closes
  ASSERT_EQ(w.endSearches.size(), 1u);
  EXPECT_EQ(w.endSearches[0], (Left{{5, 0, "2"}}));
  std::vector<Row> rows(6, Row{2, "1", 0});
  rows.push_back({4, "5", 0});
  rows.push_back({3, "1", 0});
  EXPECT_EQ(w.StoredRows(), rows);
  ExpectClosedOnce();
}

// Each icon counts the free cells anew: a merge into a held stack takes none, so the one free
// cell still goes to a new item after it.
TEST_F(LootWindowTest, TakeAllMergesIntoAHeldStackWithoutUsingTheFreeCell) {
  for (int i = 0; i < 6; ++i) w.AddRow(2, "1");
  w.AddRow(4, "5");  // 7 of 8 cells used
  Open({LootWorld::Loot(3, "1"), LootWorld::Loot(5, "1"), LootWorld::Loot(4, "2")});
  // The loot is taken from the third cell to the first. The 4 x2 joins the held 5 and makes 7
  // without a new cell, the 5 gets the one free cell, and the 3 finds none and goes back.
  window->pickAll();
  w.world.Frames(7);
  ASSERT_EQ(w.endSearches.size(), 1u);
  EXPECT_EQ(w.endSearches[0], (Left{{3, 0, "1"}}));
  std::vector<Row> rows(6, Row{2, "1", 0});
  rows.push_back({4, "7", 0});
  rows.push_back({5, "1", 0});
  EXPECT_EQ(w.StoredRows(), rows);
}

// A credit past the int range is refused: the money stays in the loot, the rest is taken.
TEST_F(LootWindowTest, MoneyThatWouldPassTheIntRangeStaysInTheLoot) {
  // Leaves room for 10 more: 2147483637 + 40 would be 2147483677, past the limit of 2147483647.
  w.Progress().SetVariable("wood_rubles", 2147483647.0 - 10);
  Open({LootWorld::Money(40), LootWorld::Loot(3, "1")});
  engine::LogCapture log;
  window->pickAll();
  w.world.Frames(7);
  EXPECT_EQ(w.Variable("wood_rubles"), 2147483647.0 - 10);
  EXPECT_EQ(w.StoredRows(), (std::vector<Row>{{3, "1", 0}}));
  ASSERT_EQ(w.endSearches.size(), 1u);
  EXPECT_EQ(w.endSearches[0], (Left{{0, 40, "40"}}));
  // One message for the whole run: the delayed close must return the money without trying to
  // credit it a second time.
  EXPECT_EQ(log.Count("refused, nothing written"), 1u);
}

TEST_F(LootWindowTest, TappedMoneyThatWouldPassTheIntRangeStaysInItsCell) {
  w.Progress().SetVariable("wood_rubles", 2147483647.0);
  Open({LootWorld::Money(40)});
  engine::GameObject* icon = IconIn(LootCell(0));
  ASSERT_TRUE(icon);
  icon->GetComponent<DragHandler>()->ObjectClick();
  // The same icon object must still be there, neither redrawn nor removed, so that the money can
  // be returned at the close.
  EXPECT_EQ(IconIn(LootCell(0)), icon);
  EXPECT_TRUE(icon->GetComponent<DragHandler>()->isMoneyItem);
  EXPECT_EQ(w.Variable("wood_rubles"), 2147483647.0);
  window->closePickup();
  ASSERT_EQ(w.endSearches.size(), 1u);
  EXPECT_EQ(w.endSearches[0], (Left{{0, 40, "40"}}));
}

// A take-all differs here from a plain close. The close turns a stored item in a loot cell into
// loot, while the take-all leaves it its row, neither adding its 5 again nor handing it back.
TEST_F(LootWindowTest, AStoredRowInALootCellAtTakeAllStaysThePlayersAndIsNotDoubled) {
  w.AddRow(4, "5");
  Open({LootWorld::Loot(3, "1")});
  Drag(LootCell(0), GridCell(1));
  Drag(GridCell(0), LootCell(0));
  window->pickAll();
  w.world.Frames(6);
  ASSERT_EQ(w.endSearches.size(), 1u);
  EXPECT_TRUE(w.endSearches[0].empty());
  EXPECT_EQ(w.StoredRows(), (std::vector<Row>{{4, "5", 0}, {3, "1", 0}}));
}

// The first search is over before its delayed close is due, and a second one is open when that
// moment comes. The eight frames pass it, and the second search must stay open until its own
// close.
TEST_F(LootWindowTest, TheDelayedCloseOfATakeAllNeverClosesALaterSearch) {
  Open({LootWorld::Loot(3, "1")});
  window->pickAll();
  window->closePickup();  // the close button within the 0.5 s
  ASSERT_EQ(w.endSearches.size(), 1u);
  auto* body = w.world.engine.CreateObject("Body");
  // Calls pickupItems directly because Open ties every search to the chest; a different object
  // shows which search an end belongs to.
  window->pickupItems(LootWorld::Search({LootWorld::Loot(5, "1")}, body));
  w.world.Frames(8);
  EXPECT_EQ(w.endSearches.size(), 1u);
  EXPECT_TRUE(window->gameObject().activeSelf());
  window->closePickup();
  ASSERT_EQ(w.endSearches.size(), 2u);
  EXPECT_EQ(w.endSearches[1], (Left{{5, 0, "1"}}));
  EXPECT_EQ(w.endSearchObjects[1].Get(), body);
}

// The second pickupItems has to settle the first search before it fills the cells: the 3 in the
// grid is stored, the 5 goes back, and the end names the chest and not the new body.
TEST_F(LootWindowTest, ANewSearchWhileOneIsOpenClosesTheFirstWithItsOwnEndSearch) {
  Open({LootWorld::Loot(3, "1"), LootWorld::Loot(5, "1")});
  Drag(LootCell(0), GridCell(0));
  auto* body = w.world.engine.CreateObject("Body");
  window->pickupItems(LootWorld::Search({LootWorld::Loot(4, "2")}, body));
  ASSERT_EQ(w.endSearches.size(), 1u);
  EXPECT_EQ(w.endSearches[0], (Left{{5, 0, "1"}}));
  EXPECT_EQ(w.endSearchObjects[0].Get(), chest);
  EXPECT_EQ(w.StoredRows(), (std::vector<Row>{{3, "1", 0}}));
  EXPECT_TRUE(window->gameObject().activeSelf());
  window->closePickup();
  ASSERT_EQ(w.endSearches.size(), 2u);
  EXPECT_EQ(w.endSearches[1], (Left{{4, 0, "2"}}));
  EXPECT_EQ(w.endSearchObjects[1].Get(), body);
}

TEST_F(LootWindowTest, AGridRedrawDrawsTheLootAgainWhereItWas) {
  w.AddRow(4, "1");
  Open({LootWorld::Loot(3, "1"), LootWorld::Loot(5, "2"), LootWorld::Money(30)});
  Drag(LootCell(0), GridCell(2));
  Lift(LootCell(1));  // mid-drag: back to its loot cell
  Sweep();
  w.world.Frames(1);
  // The grid's loot is in a free cell again, the rest in the loot cells; nothing was written.
  int lootInGrid = 0;
  // Loot has no stored row yet, so its rowData id is 0, which tells it from a stored item's icon.
  // A count of one shows that the 3 was neither lost nor drawn twice.
  for (auto* cell : Alive(grid))
    if (auto* icon = IconIn(cell)) lootInGrid += icon->GetComponent<DragHandler>()->rowData->id == 0;
  EXPECT_EQ(lootInGrid, 1);
  EXPECT_EQ(IconIn(LootCell(0)), nullptr);
  ASSERT_NE(IconIn(LootCell(1)), nullptr);
  ASSERT_NE(IconIn(LootCell(2)), nullptr);
  EXPECT_TRUE(IconIn(LootCell(2))->GetComponent<DragHandler>()->isMoneyItem);
  EXPECT_EQ(w.StoredRows(), (std::vector<Row>{{4, "1", 0}}));
  window->closePickup();
  EXPECT_EQ(w.StoredRows(), (std::vector<Row>{{4, "1", 0}, {3, "1", 0}}));
  ASSERT_EQ(w.endSearches.size(), 1u);
  // The lifted 5 is back in the second loot cell and the money in the third, so the money comes
  // first.
  EXPECT_EQ(w.endSearches[0], (Left{{0, 30, "30"}, {5, 0, "2"}}));
}

TEST_F(LootWindowTest, AnyWindowsGridRedrawKeepsTheLoot) {
  w.AddRow(4, "1");
  auto* inventory = w.world.engine.CreateObject("InventoryWindow", window->gameObject().parent());
  inventory->SetActive(false);
  // A second ShowInventory that is never opened, so its redraw below has no search of its own and
  // must still spare the loot of the first window.
  auto* other = inventory->AddComponent<ShowInventory>();
  Open({LootWorld::Loot(3, "1"), LootWorld::Loot(5, "2")});
  Drag(LootCell(0), GridCell(3));
  window->redrawInventoryItems(0);  // the loot window's own, as a backpack item's move does
  w.world.Frames(1);
  other->redrawInventoryItems(0);  // a hidden window's, which fills the grid it finds shown
  w.world.Frames(1);
  int lootInGrid = 0;
  for (auto* cell : Alive(grid))
    if (auto* icon = IconIn(cell)) lootInGrid += icon->GetComponent<DragHandler>()->rowData->id == 0;
  EXPECT_EQ(lootInGrid, 1);
  EXPECT_NE(IconIn(LootCell(1)), nullptr);
  window->closePickup();
  EXPECT_EQ(w.StoredRows(), (std::vector<Row>{{4, "1", 0}, {3, "1", 0}}));
  ASSERT_EQ(w.endSearches.size(), 1u);
  EXPECT_EQ(w.endSearches[0], (Left{{5, 0, "2"}}));
}

TEST_F(LootWindowTest, EatenLootIsGoneAndTheRestComesBack) {
  Open({LootWorld::Loot(21, "1"), LootWorld::Loot(3, "1")});
  w.world.engine.Destroy(IconIn(LootCell(0)));  // the last piece eaten
  // No frame runs between the destruction and the close, so the close must already treat the icon
  // as gone and not return item 21.
  window->closePickup();
  ASSERT_EQ(w.endSearches.size(), 1u);
  EXPECT_EQ(w.endSearches[0], (Left{{3, 0, "1"}}));
}

TEST_F(LootWindowTest, ACloseWhoseWriteFailsPartWayLeavesWindowInventoryAndFileAsBefore) {
  w.AddRow(4, "2");
  Open({LootWorld::Loot(3, "1"), LootWorld::Loot(5, "1")});
  Drag(LootCell(0), GridCell(1));
  Drag(GridCell(0), LootCell(0));  // the stored 4 is deleted first, then 3 is inserted
  const auto before = w.StoredRows();
  w.sent.Clear();
  // The trigger lets the delete of the 4 through and stops the insert of the 3, so the failure
  // comes with half of the work done.
  w.Refuse("BEFORE INSERT ON Inventory");
  EXPECT_ANY_THROW(window->closePickup());
  // The deleted 4 must be back both in w.StoredRows() and in w.Rows(); a rollback that restored
  // one of them would leave the two apart.
  EXPECT_EQ(w.StoredRows(), before);
  EXPECT_EQ(Counts(w.Rows()), (std::vector<std::string>{"2"}));
  EXPECT_TRUE(w.endSearches.empty());
  EXPECT_TRUE(w.sent.hero.empty());
  EXPECT_TRUE(window->gameObject().activeSelf());
  // The search stays open along with the window, and that is what lets the second closePickup
  // finish the same work.
  EXPECT_TRUE(window->loot().open());
  w.Allow();
  window->closePickup();
  EXPECT_EQ(w.StoredRows(), (std::vector<Row>{{3, "1", 0}}));
  ASSERT_EQ(w.endSearches.size(), 1u);
  // Icons are where the drags left them: the 5 in the second loot cell comes back first, then the
  // 4 from the first.
  EXPECT_EQ(w.endSearches[0], (Left{{5, 0, "1"}, {4, 0, "2"}}));
}

TEST_F(LootWindowTest, ATakeAllWhoseWriteFailsPartWayLeavesEverythingAsBefore) {
  Open({LootWorld::Loot(3, "1"), LootWorld::Money(70), LootWorld::Loot(5, "1")});
  w.sent.Clear();
  w.Refuse("BEFORE INSERT ON Inventory WHEN NEW.item_id = 3");  // 5 and the money go through first
  EXPECT_ANY_THROW(window->pickAll());
  EXPECT_TRUE(w.StoredRows().empty());
  // The 70 was already added when the insert failed, so the balance must return to 100 in the live
  // value and in the stored one, with nothing sent.
  EXPECT_EQ(Money(), 100);
  EXPECT_EQ(w.StoredVariable("wood_rubles"), 100);
  EXPECT_EQ(w.sent.balance, 0);
  EXPECT_TRUE(w.sent.hero.empty());
  for (int k = 0; k < 3; ++k) EXPECT_NE(IconIn(LootCell(k)), nullptr);
  w.Allow();
  w.world.Frames(8);
  EXPECT_TRUE(w.endSearches.empty());  // no close was scheduled
  // The second attempt starts from the same three icons and takes them in the same order, so the 5
  // gets its row before the 3 and the money makes 170, not 240.
  window->pickAll();
  w.world.Frames(8);
  EXPECT_EQ(Money(), 170);
  EXPECT_EQ(w.StoredRows(), (std::vector<Row>{{5, "1", 0}, {3, "1", 0}}));
  ASSERT_EQ(w.endSearches.size(), 1u);
  EXPECT_TRUE(w.endSearches[0].empty());
}

}  // namespace
}  // namespace player_test
