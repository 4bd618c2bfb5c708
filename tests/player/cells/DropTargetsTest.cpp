// Drops on cells through the pointer pipeline (hold, drag, release): moves, swaps, eating,
// splitting and throwing away, the ghost cell, and each drop's writes as one transaction.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "player/inventory/Placement.hpp"
#include "tests/support/player/IconsWorld.hpp"

namespace player_test {
namespace {

// Item ids in the static data. The all-or-nothing tests repeat 77 and 189 as plain text inside
// their refusal conditions, so a change to Jacket or Kevlar has to be made there too.
constexpr int Knife = 1, Cap = 75, Jacket = 77, Kevlar = 189, CannedMeat = 21, FirstAid = 16, Planks = 83,
              OldMap = 84, SmallBackpack = 76;

using Stored = std::vector<std::tuple<int, std::string, int>>;

TEST(Drops, AHelmetOnTheEmptyHelmetSlotIsWornAndTheSurvivorRedressed) {
  IconsWorld w;
  auto row = w.AddRow(Cap, "1");
  DragHandler* cap = w.Icon(row, w.cells[0]);
  engine::LogCapture log;
  w.HoldDrag(&cap->gameObject(), w.helmetSlot);
  EXPECT_EQ(cap->gameObject().parent(), w.helmetSlot);
  EXPECT_EQ(w.StoredRows(), (Stored{{Cap, "1", 1}}));
  EXPECT_EQ(log.Count("SLOT TYPE: 1"), 1u);
  EXPECT_EQ(DragHandler::itemBeingDragged.Get(), nullptr);
  EXPECT_FALSE(w.ghost->activeSelf());
  // The redressing comes about half a second after the drop, so the count is read only once 0.52 s
  // have passed.
  w.Wait(0.52f);
  EXPECT_EQ(w.sent.dressing, 1);
  EXPECT_EQ(w.sent.Count("Profile"), 1);
}

// Both items are caps, told apart by their counts "1" and "0.5". The rows keep their table order
// and only trade placements: the worn one goes from 1 to 0, the spare from 0 to 1.
TEST(Drops, AHelmetOnAWornHelmetSwapsCellsAndRows) {
  IconsWorld w;
  auto worn = w.AddRow(Cap, "1", Placement::Helmet);
  auto spare = w.AddRow(Cap, "0.5");
  DragHandler* wornIcon = w.Icon(worn, w.helmetSlot);
  DragHandler* spareIcon = w.Icon(spare, w.cells[1]);
  w.HoldDrag(&spareIcon->gameObject(), w.helmetSlot);
  EXPECT_EQ(spareIcon->gameObject().parent(), w.helmetSlot);
  EXPECT_EQ(wornIcon->gameObject().parent(), w.cells[1]);
  // startParent has to follow the swapped icon to its new cell; left behind, it would name the
  // slot the other cap now fills.
  EXPECT_EQ(wornIcon->startParent.Get(), w.cells[1]);
  EXPECT_EQ(w.StoredRows(), (Stored{{Cap, "1", 0}, {Cap, "0.5", 1}}));
}

// A row stores the backpack as placement 0 and not which cell it lies in, so this swap shows only
// in the icons' parents and the stored rows read the same before and after.
TEST(Drops, TwoBackpackItemsSwapCellsWhateverTheirKinds) {
  IconsWorld w;
  auto planks = w.AddRow(Planks, "3");
  auto food = w.AddRow(CannedMeat, "1");
  DragHandler* a = w.Icon(planks, w.cells[0]);
  DragHandler* b = w.Icon(food, w.cells[2]);
  w.HoldDrag(&a->gameObject(), w.cells[2]);
  EXPECT_EQ(a->gameObject().parent(), w.cells[2]);
  EXPECT_EQ(b->gameObject().parent(), w.cells[0]);
  EXPECT_EQ(w.StoredRows(), (Stored{{Planks, "3", 0}, {CannedMeat, "1", 0}}));
}

// Refused drops change nothing; the drag end returns the icon to its cell.
TEST(Drops, RefusedDropsReturnTheIconTable) {
  struct Case {
    const char* what;
    int item;
    const char* count;
    int target;  // 0 helmet slot (worn cap there), 1 consume, 2 split, 3 trash, 4 armour slot
  };
  // A split needs more than one unit: "1" and "0.7" are both refused, the second because a worn
  // single is still one item. The cap is refused by the armour slot although the helmet slot takes
  // it, so the slot's kind decides.
  const Case cases[] = {{"a knife on the occupied helmet slot", Knife, "1", 0},
                        {"planks on the consume target", Planks, "3", 1},
                        {"a single item on the split target", Planks, "1", 2},
                        {"a worn single on the split target", Planks, "0.7", 2},
                        {"a permanent item on the trash target", OldMap, "1", 3},
                        {"a cap on the armour slot", Cap, "1", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IconsWorld w;
    auto worn = w.AddRow(Cap, "1", Placement::Helmet);
    w.Icon(worn, w.helmetSlot);
    auto row = w.AddRow(c.item, c.count);
    DragHandler* icon = w.Icon(row, w.cells[1]);
    // The position is kept as well as the parent, since an icon could be back under its cell and
    // still be drawn where the finger let go.
    const glm::vec3 at = icon->transform().position();
    engine::GameObject* targets[] = {w.helmetSlot, w.consume, w.split, w.trash, w.armourSlot};
    const Stored before = w.StoredRows();
    w.HoldDrag(&icon->gameObject(), targets[c.target]);
    EXPECT_EQ(icon->gameObject().parent(), w.cells[1]);
    EXPECT_EQ(icon->transform().position(), at);
    EXPECT_EQ(w.StoredRows(), before);
    EXPECT_EQ(w.sent.Count("ConsumeItem"), 0);
  }
}

// The drop is handled as a swap of the icon with itself. The row is therefore placed twice with
// the same value, giving two placement lines in the log, and the stored row ends as it began.
TEST(Drops, AnIconDroppedBackOnItsOwnCellStaysAndIsWrittenAgain) {
  IconsWorld w;
  auto worn = w.AddRow(Cap, "1", Placement::Helmet);
  DragHandler* cap = w.Icon(worn, w.helmetSlot);
  engine::LogCapture log;
  const glm::vec2 at = w.Centre(w.helmetSlot);
  w.Pointer().PointerDown(at);
  w.Frame();
  w.Wait(0.2f);
  // The pointer leaves the slot by up to 80 units and returns to the exact start. The pointer
  // calls are made by hand because the path has to end where it began. The 0.2 s wait before it
  // makes this a lift and not a scrolling swipe.
  for (glm::vec2 to : {at + glm::vec2(40, -30), at + glm::vec2(80, -60), at + glm::vec2(10, 0), at}) {
    w.Pointer().PointerMove(to);
    w.Frame();
  }
  w.Pointer().PointerUp(at);
  w.Frame();
  EXPECT_EQ(cap->gameObject().parent(), w.helmetSlot);
  EXPECT_EQ(w.StoredRows(), (Stored{{Cap, "1", 1}}));
  EXPECT_EQ(log.Count("SET PLACEMENT :1 FOR"), 2u);
  EXPECT_EQ(log.Count("try to bounce"), 3u);  // release, then both partners of the swap
}

// One unit goes per meal: 3 leaves 2, 1.5 leaves 0.5, and 1 leaves nothing, so the row is deleted
// and the icon destroyed. Food rises by the same 30, from 10 to 40, whatever the count was.
TEST(Drops, EatingOnTheConsumeTarget) {
  struct Case {
    const char* count;
    Stored stored;
    bool iconLives;
  };
  const Case cases[] = {{"3", {{CannedMeat, "2", 0}}, true}, {"1", {}, false}, {"1.5", {{CannedMeat, "0.5", 0}}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    IconsWorld w;
    w.player->food = 10;
    auto row = w.AddRow(CannedMeat, c.count);
    DragHandler* icon = w.Icon(row, w.cells[0]);
    // The handle answers whether the icon still exists without touching `icon`, which may point at
    // a destroyed object after the drop.
    engine::Handle<engine::GameObject> alive(&icon->gameObject());
    w.HoldDrag(&icon->gameObject(), w.consume);
    EXPECT_EQ(w.player->food, 40);
    EXPECT_EQ(w.StoredRows(), c.stored);
    EXPECT_EQ(static_cast<bool>(alive.Get()), c.iconLives);
    EXPECT_EQ(w.sent.Count("ConsumeItem"), 1);
    ASSERT_EQ(w.router->eaten.size(), 1u);
    EXPECT_EQ(w.router->eaten[0].itemId, CannedMeat);
    if (c.iconLives) {
      EXPECT_EQ(icon->gameObject().parent(), w.cells[0]);
    }
  }
}

TEST(Drops, ThrowingAwayDeletesTheRowAndTellsTheQuickButtons) {
  IconsWorld w;
  auto row = w.AddRow(Planks, "4");
  DragHandler* icon = w.Icon(row, w.cells[0]);
  engine::Handle<engine::GameObject> alive(&icon->gameObject());
  w.HoldDrag(&icon->gameObject(), w.trash);
  EXPECT_TRUE(w.StoredRows().empty());
  EXPECT_FALSE(alive.Get());
  EXPECT_EQ(w.sent.Count("ConsumeItem"), 1);
  // The planks were not worn, so nothing about the survivor's look changes and no "Profile" status
  // may go out; the worn item in the next test does send one.
  EXPECT_EQ(w.sent.Count("Profile"), 0);
}

// A worn item thrown away redresses the survivor, as taking it off would.
TEST(Drops, ThrowingAwayAWornItemRedressesTheSurvivor) {
  IconsWorld w;
  auto row = w.AddRow(IconsWorld::kCharm, "1", 7);
  DragHandler* icon = w.Icon(row, w.otherSlot);
  icon->isDraggable = true;
  w.HoldDrag(&icon->gameObject(), w.trash);
  EXPECT_TRUE(w.StoredRows().empty());
  EXPECT_EQ(w.sent.Count("Profile"), 1);
  EXPECT_EQ(w.sent.Count("ConsumeItem"), 1);
  w.Wait(0.52f);
  EXPECT_EQ(w.sent.dressing, 1);
}

TEST(Drops, LootIsNeverThrownAwayOrSplit) {
  // Pointers to members, because each pass builds a new world and the target has to be looked up
  // in that one. Stored planks can be thrown away and a stack of them split, so here only being
  // loot can be the reason for the refusal.
  for (engine::GameObject* IconsWorld::*target : {&IconsWorld::trash, &IconsWorld::split}) {
    IconsWorld w;
    auto loot = std::make_shared<MetricsTypes::Inventory>();
    loot->item_id = Planks;
    loot->count = "4";
    DragHandler* icon = w.Icon(loot, w.cells[0]);
    w.HoldDrag(&icon->gameObject(), w.*target);
    EXPECT_EQ(icon->gameObject().parent(), w.cells[0]);
    EXPECT_EQ(loot->count, "4");
    EXPECT_TRUE(w.StoredRows().empty());
  }
}

TEST(Drops, SplittingTable) {
  struct Case {
    const char* count;
    const char* kept;
    const char* added;
    bool addedBadge;
    int addedDurability;
  };
  // The new row gets half the count rounded up and the old row keeps the rest. From 5 the half is
  // 2.5, so 3 go and 2 stay; from 2.5 it is 1.25, so 2 go and 0.5 stays. The worn fraction thus
  // remains with the old row and the added one shows full durability.
  const Case cases[] = {{"5", "2", "3", true, 100}, {"2", "1", "1", false, 100}, {"2.5", "0.5", "2", true, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    IconsWorld w;
    auto row = w.AddRow(Planks, c.count);
    DragHandler* icon = w.Icon(row, w.cells[0]);
    engine::LogCapture log;
    w.HoldDrag(&icon->gameObject(), w.split);
    EXPECT_EQ(w.StoredRows(), (Stored{{Planks, c.kept, 0}, {Planks, c.added, 0}}));
    EXPECT_EQ(icon->gameObject().parent(), w.cells[0]);
    EXPECT_EQ(log.Count(std::string("DIV: ") + c.added + " = " + c.kept), 1u);
    // Cell 0 still holds the old stack, so the new icon belongs in cell 1, the first free one. The
    // child count is asked first so that a missing icon fails the test instead of reading a child
    // that is not there.
    engine::GameObject* made = w.cells[1]->childCount() ? w.cells[1]->GetChild(0) : nullptr;
    ASSERT_NE(made, nullptr);
    auto* added = made->GetComponent<DragHandler>();
    // The new icon must be set up like those the window made itself: draggable, and tied to the
    // grid as its scroll content.
    EXPECT_TRUE(added->isDraggable);
    EXPECT_EQ(added->scrollContent.Get(), w.grid);
    EXPECT_EQ(added->countBlock->activeSelf(), c.addedBadge);
    EXPECT_EQ(added->durabiltyValue, c.addedDurability);
    // The old icon is redrawn too: with 0.5 left it is a single item, so the badge goes and the
    // bar shows 50.
    if (std::string(c.count) == "2.5") {
      EXPECT_FALSE(icon->countBlock->activeSelf());
      EXPECT_EQ(icon->durabiltyValue, 50);
    }
  }
}

TEST(Drops, ASplitWithoutAFreeGridCellChangesNothing) {
  IconsWorld w;
  auto row = w.AddRow(Planks, "5");
  DragHandler* icon = w.Icon(row, w.cells[0]);
  // The loop starts at 1 because the planks fill cell 0. The stack of 5 could be split, so the
  // full grid is the only reason left for refusing, and the snapshot is taken after these rows are
  // added.
  for (int i = 1; i < IconsWorld::kCells; ++i) w.Icon(w.AddRow(Knife, "1"), w.cells[i]);
  const Stored before = w.StoredRows();
  w.HoldDrag(&icon->gameObject(), w.split);
  EXPECT_EQ(w.StoredRows(), before);
  EXPECT_EQ(icon->countValue, 5);
}

// The ghost cell follows the finger near its cell only: dragged 100 units away it follows
// the first 60, then goes back and stays.
TEST(Drops, TheGhostCellFollowsOnlyNearItsCell) {
  IconsWorld w;
  DragHandler* icon = w.Icon(w.AddRow(Planks, "1"), w.cells[0]);
  const glm::vec2 start = w.Centre(&icon->gameObject());
  w.Pointer().PointerDown(start);
  w.Frame();
  w.Wait(0.2f);
  auto* mover = w.ghost->GetComponent<SlotMover>();
  float farthest = 0;
  // The finger moves 100 units in steps of 10. The largest distance is recorded on the way,
  // because by the end the ghost may already be going back and its last position would not show
  // how far it went.
  for (int i = 1; i <= 10; ++i) {
    w.Pointer().PointerMove(start + glm::vec2(0, 10.0f * i));
    w.Frame();
    EXPECT_TRUE(w.ghost->activeSelf());
    farthest = std::max(farthest, w.ghost->transform().position().y - start.y);
  }
  EXPECT_TRUE(mover->lockTarget);
  // The limit of 60 gets one unit of slack. The lower bound proves that the ghost moved at all, as
  // one that never followed would pass the first check.
  EXPECT_LE(farthest, 61.0f);
  EXPECT_GT(farthest, 5.0f);
  // The finger is still down during this wait, so the ghost has to return and stay by itself and
  // not because of the release.
  w.Wait(2.0f);
  EXPECT_NEAR(w.ghost->transform().position().y, start.y, 0.5f);
  w.Pointer().PointerUp(start + glm::vec2(0, 100));
  w.Frame();
  EXPECT_FALSE(w.ghost->activeSelf());
  EXPECT_EQ(icon->gameObject().parent(), w.cells[0]);
}

// ---- each drop all or nothing ----

// The file refuses a write part-way; the rows, the icons and the survivor are as before and
// no listener hears of it.
TEST(DropsAllOrNothing, ASwapWhoseSecondWriteFailsChangesNothing) {
  IconsWorld w;
  auto worn = w.AddRow(Jacket, "1", Placement::Armor);
  auto spare = w.AddRow(Kevlar, "1");
  DragHandler* wornIcon = w.Icon(worn, w.armourSlot);
  DragHandler* spareIcon = w.Icon(spare, w.cells[1]);
  w.Refuse("BEFORE UPDATE ON Inventory WHEN NEW.item_id = 77");  // the worn jacket's half
  // The spare is written first here, so refusing the jacket fails the swap after one row has
  // already changed. Undoing that row is what the checks below prove, in the table and in the row
  // objects alike.
  const Stored before = w.StoredRows();
  w.HoldDrag(&spareIcon->gameObject(), w.armourSlot);
  EXPECT_EQ(w.StoredRows(), before);
  EXPECT_EQ(worn->placement, Placement::Armor);
  EXPECT_EQ(spare->placement, Placement::Backpack);
  EXPECT_EQ(wornIcon->gameObject().parent(), w.armourSlot);
  EXPECT_EQ(spareIcon->gameObject().parent(), w.cells[1]);
  EXPECT_EQ(wornIcon->startParent.Get(), w.armourSlot);
  // Longer than the half second before a redressing, so one scheduled by mistake would have run by
  // now.
  w.Wait(0.6f);
  EXPECT_EQ(w.sent.Count("Profile"), 0);
  EXPECT_EQ(w.sent.dressing, 0);
}

// A double tap writes the two rows in the other order from a drag, jacket first and then Kevlar.
// The refusal therefore names the Kevlar, so that again the second write fails.
TEST(DropsAllOrNothing, ADoubleTapSwapWhoseSecondWriteFailsChangesNothing) {
  IconsWorld w;
  auto worn = w.AddRow(Jacket, "1", Placement::Armor);
  auto spare = w.AddRow(Kevlar, "1");
  DragHandler* wornIcon = w.Icon(worn, w.armourSlot);
  DragHandler* spareIcon = w.Icon(spare, w.cells[1]);
  w.Refuse("BEFORE UPDATE ON Inventory WHEN NEW.item_id = 189");  // written after the jacket
  const Stored before = w.StoredRows();
  w.Tap(&spareIcon->gameObject());
  w.Wait(0.2f);
  w.Tap(&spareIcon->gameObject());
  EXPECT_EQ(w.StoredRows(), before);
  EXPECT_EQ(worn->placement, Placement::Armor);
  EXPECT_EQ(wornIcon->gameObject().parent(), w.armourSlot);
  EXPECT_EQ(spareIcon->gameObject().parent(), w.cells[1]);
  EXPECT_EQ(w.sent.Count("Profile"), 0);
}

TEST(DropsAllOrNothing, AFailedEatLeavesTheCountTheFoodAndTheListeners) {
  for (const char* count : {"3", "1"}) {
    SCOPED_TRACE(count);
    IconsWorld w;
    w.player->food = 10;
    auto row = w.AddRow(CannedMeat, count);
    DragHandler* icon = w.Icon(row, w.cells[0]);
    engine::Handle<engine::GameObject> alive(&icon->gameObject());
    // Eating from 3 updates the row, while eating the last unit deletes it. Each count needs its
    // own refusal, or the write would go through.
    w.Refuse(std::string(count) == "3" ? "BEFORE UPDATE ON Inventory" : "BEFORE DELETE ON Inventory");
    const Stored before = w.StoredRows();
    w.HoldDrag(&icon->gameObject(), w.consume);
    EXPECT_EQ(w.StoredRows(), before);
    EXPECT_EQ(row->count, count);
    EXPECT_EQ(w.player->food, 10);
    EXPECT_TRUE(alive.Get());
    EXPECT_EQ(icon->gameObject().parent(), w.cells[0]);
    EXPECT_EQ(icon->countValue, std::stof(count));
    EXPECT_EQ(w.sent.Count("ConsumeItem"), 0);
    EXPECT_TRUE(w.router->eaten.empty());
  }
}

TEST(DropsAllOrNothing, AFailedThrowAwayKeepsTheRowAndTheIcon) {
  IconsWorld w;
  auto row = w.AddRow(IconsWorld::kCharm, "1", 7);
  DragHandler* icon = w.Icon(row, w.otherSlot);
  engine::Handle<engine::GameObject> alive(&icon->gameObject());
  w.Refuse("BEFORE DELETE ON Inventory");
  w.HoldDrag(&icon->gameObject(), w.trash);
  EXPECT_EQ(w.StoredRows(), (Stored{{IconsWorld::kCharm, "1", 7}}));
  EXPECT_TRUE(alive.Get());
  EXPECT_EQ(icon->gameObject().parent(), w.otherSlot);
  // The wait outlasts the redressing delay, so a late one would still be counted.
  w.Wait(0.6f);
  EXPECT_EQ(w.sent.Count("ConsumeItem"), 0);
  EXPECT_EQ(w.sent.Count("Profile"), 0);
  EXPECT_EQ(w.sent.dressing, 0);
}

TEST(DropsAllOrNothing, ASplitWhoseNewRowFailsKeepsTheStack) {
  // Two points of failure: the new row cannot be inserted, or it is inserted and its following
  // update is refused. Id 2 is the row the split adds beside the planks. In the second case the
  // inserted row has to disappear again.
  for (const char* when : {"BEFORE INSERT ON Inventory", "BEFORE UPDATE ON Inventory WHEN NEW.id = 2"}) {
    SCOPED_TRACE(when);
    IconsWorld w;
    auto row = w.AddRow(Planks, "5");
    DragHandler* icon = w.Icon(row, w.cells[0]);
    w.Refuse(when);
    w.HoldDrag(&icon->gameObject(), w.split);
    EXPECT_EQ(w.StoredRows(), (Stored{{Planks, "5", 0}}));
    EXPECT_EQ(row->count, "5");
    EXPECT_EQ(icon->countValue, 5);
    EXPECT_EQ(w.Rows().size(), 1u);
    // A frame runs first so that an icon made for the split and then discarded is really gone
    // before the objects are counted.
    w.Frame();
    EXPECT_EQ(w.cells[1]->childCount(), 0u);
    EXPECT_EQ(w.world.engine.FindGameObjectsWithTag("Item Object").size(), 1u);
  }
}

// The events of a drop reach their listeners after its commit: a listener finds the file
// holding the drop.
TEST(DropsAllOrNothing, ListenersHearOfADropOnceItIsStored) {
  IconsWorld w;
  auto row = w.AddRow(CannedMeat, "3");
  DragHandler* icon = w.Icon(row, w.cells[0]);
  // Starts empty, so the test fails both ways: without an event it stays empty, and an event sent
  // before the commit would find the count still at 3.
  Stored seen;
  G::O->EventsServer->AddListener<UpdateStatusEvent>(engine::Handle<engine::Object>(G::O), &seen,
                                                     [&](const auto& e) {
                                                       if (e->type == "ConsumeItem") seen = w.StoredRows();
                                                     });
  w.HoldDrag(&icon->gameObject(), w.consume);
  EXPECT_EQ(seen, (Stored{{CannedMeat, "2", 0}}));
}

}  // namespace
}  // namespace player_test

namespace player_test {
namespace {

// Loot dropped on a loot cell holding money: the money is collected once, as by a tap, and the
// icon takes the cell. When the file refuses the credit, nothing moves and nothing is credited.
TEST(Drops, LootOnACellHoldingMoneyCollectsTheMoneyOnce) {
  // Both outcomes share the setup. Only the refused pass blocks the update of Variables, the table
  // that holds the balance.
  for (bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused" : "written");
    IconsWorld w;
    auto loot = std::make_shared<MetricsTypes::Inventory>();
    loot->item_id = 83;
    loot->count = "2";
    DragHandler* icon = w.Icon(loot, w.cells[0]);
    auto money = std::make_shared<MetricsTypes::Inventory>();
    // A money entry carries its amount in `placement`, which is why the balance below is expected
    // to rise by 250.
    money->placement = 250;
    engine::GameObject* coins = w.factory->GenerateItemObject(0, money, false, false);
    auto* coinsIcon = coins->GetComponent<DragHandler>();
    coinsIcon->MoveInto(*w.cells[1]);
    const double before = w.Variable("wood_rubles");
    if (refused) w.Refuse("BEFORE UPDATE ON Variables");
    w.HoldDrag(&icon->gameObject(), w.cells[1]);
    if (refused) {
      EXPECT_EQ(w.Variable("wood_rubles"), before);
      // Still marked as money, so the entry can be collected later.
      EXPECT_TRUE(coinsIcon->isMoneyItem);
      EXPECT_EQ(coins->parent(), w.cells[1]);
      EXPECT_EQ(icon->gameObject().parent(), w.cells[0]);
      EXPECT_EQ(w.sent.balance, 0);
    } else {
      EXPECT_EQ(w.Variable("wood_rubles"), before + 250);
      EXPECT_EQ(icon->gameObject().parent(), w.cells[1]);
      EXPECT_EQ(coins->parent(), w.windows);  // on its way to the bag
      EXPECT_EQ(w.sent.balance, 1);
    }
    // Holds in both passes: the loot only changes loot cells and the money goes to the balance, so
    // no inventory row is made.
    EXPECT_TRUE(w.StoredRows().empty());
  }
}

}  // namespace
}  // namespace player_test
